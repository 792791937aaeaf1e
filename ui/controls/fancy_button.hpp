#pragma once
// A push button with rounded corners, a wide frame and raised text, used with the mouse only.
#include <QAbstractButton>

namespace orvenka {

class FancyButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FancyButton(const QString &caption, const QColor &textColor, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Where the caption may be drawn: the face inside the frame, clear of its rounded corners.
    QRect captionRoom() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor textColor_;
};

} // namespace orvenka
