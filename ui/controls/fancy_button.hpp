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
    // The caption's colour on the face of the palette now: the designed one where it reads there
    // (a contrast of 4.5 : 1), else the palette's button text, so a dark palette keeps it legible.
    QColor captionColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor textColor_;
};

} // namespace orvenka
