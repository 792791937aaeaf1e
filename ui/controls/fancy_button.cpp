#include "ui/controls/fancy_button.hpp"

#include "ui/controls/colour_contrast.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvenka {

namespace {

constexpr int kFrameWidth = 6;
constexpr qreal kCornerRadius = 10;
const QColor kFrameColor(128, 128, 128);

} // namespace

FancyButton::FancyButton(const QString &caption, const QColor &textColor, QWidget *parent)
    : QAbstractButton(parent), textColor_(textColor)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    QFont captionFont(drawingFamily(designFontFamily()));
    captionFont.setStyleHint(QFont::SansSerif);
    captionFont.setPointSize(8);
    setFont(captionFont);
}

QSize FancyButton::sizeHint() const
{
    // The caption's room (captionRoom) holds its advance, the raised copy's pixel and the pressed pixel.
    const QFontMetricsF metrics(font());
    const int corner = static_cast<int>(std::ceil(std::max<qreal>(kCornerRadius - kFrameWidth, 0)));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2 * 2 + 2 * (kFrameWidth + corner),
            std::max(25, static_cast<int>(std::ceil(metrics.height())) + 2 * kFrameWidth + 2)};
}

QRect FancyButton::captionRoom() const
{
    const int corner = static_cast<int>(std::ceil(std::max<qreal>(kCornerRadius - kFrameWidth, 0)));
    return rect().adjusted(kFrameWidth + corner, kFrameWidth, -kFrameWidth - corner, -kFrameWidth);
}

QColor FancyButton::captionColor() const
{
    return readableOn(textColor_, palette().color(QPalette::Button), palette().color(QPalette::ButtonText),
                      kTextContrast);
}

void FancyButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(outer, kCornerRadius, kCornerRadius);
    painter.fillPath(frame, kFrameColor);

    const QColor face = palette().color(QPalette::Button);
    const QRectF inner = outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    const qreal innerRadius = std::max<qreal>(kCornerRadius - kFrameWidth, 0);
    QPainterPath facePath;
    facePath.addRoundedRect(inner, innerRadius, innerRadius);
    painter.fillPath(facePath, isDown() ? face.darker(115) : face);

    // Raised text: a white copy one pixel lower right, the caption over it; both sink while pressed.
    // A light caption of a dark palette is engraved instead, with the palette's shadow: a white
    // copy beside it would blur it. A caption wider than the face (a substituted font may run
    // wider) must not paint over the frame.
    painter.setClipPath(facePath);
    const QRect textArea = isDown() ? rect().translated(1, 1) : rect();
    const QColor caption = captionColor();
    painter.setFont(font());
    painter.setPen(caption == textColor_ ? QColor(Qt::white) : palette().color(QPalette::Shadow));
    painter.drawText(textArea.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    painter.setPen(isEnabled() ? caption : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

} // namespace orvenka
