#pragma once
// The save dialog of the table's PDF file. Made on first use and kept, so that it offers the last name.
#include <QFileDialog>

#include <optional>

namespace orvenka {

class PdfFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit PdfFileDialog(QWidget *parent);

    // The chosen file, or nothing when the user cancels.
    std::optional<QString> askFileName();
};

} // namespace orvenka
