#pragma once
// A label that takes its text in label form ("&&" for one ampersand) and shows the text itself.
#include <QLabel>

namespace orvenka {

class MnemonicLabel : public QLabel {
    Q_OBJECT
public:
    explicit MnemonicLabel(QWidget *parent = nullptr);

    void setLabelText(const QString &labelForm);
    QString labelText() const { return labelText_; }
    // The text as the user sees it, with one "&" where the label form holds "&&".
    QString displayedText() const;

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString labelText_;
};

} // namespace orvenka
