#pragma once
// The save dialog of the HTML export. Made on first use and kept, so that it offers the last name.
#include <QFileDialog>

#include <optional>

namespace orvenka {

class ExportFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit ExportFileDialog(QWidget *parent);

    // The chosen file, or nothing when the user cancels.
    std::optional<QString> askFileName();
};

} // namespace orvenka
