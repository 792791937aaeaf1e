#pragma once
// The About box: fixed texts, the program's icon and an OK button. Created once, shown modally.
#include <QDialog>

namespace orvenka {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

protected:
    // Fits the labels to their texts before the box is first drawn.
    void showEvent(QShowEvent *event) override;
    // Follows a change of the desktop's palette, so that the coloured labels stay readable.
    void changeEvent(QEvent *event) override;

private:
    void colourLabels();
    bool fitted_ = false;
};

} // namespace orvenka
