#pragma once
// The About box: fixed texts, the program's icon and an OK button. Created once, shown modally.
#include <QDialog>

namespace orvenka {

class TdfsGradientForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TdfsGradientForm2(QWidget *parent = nullptr);
};

} // namespace orvenka
