#include "ui/controls/color_selector.hpp"

#include "ui/controls/tcolor.hpp"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace orvenka {

namespace {

constexpr TColor rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

QString hexName(TColor color) { return toQColor(color).name().toUpper(); }

std::optional<TColor> askSystemColorDialog(TColor current, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(toQColor(current), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return toTColor(chosen);
}

// Below the anchor when the screen has room for the whole palette there, otherwise above it;
// kept inside the screen horizontally.
QPoint palettePosition(const QRect &anchor, const QSize &size, const QRect &screen)
{
    int x = anchor.left();
    if (x + size.width() > screen.right() + 1)
        x = screen.right() + 1 - size.width();
    x = std::max(x, screen.left());

    const int below = anchor.bottom() + 1;
    const int above = anchor.top() - size.height();
    const bool roomBelow = below + size.height() <= screen.bottom() + 1;
    const int y = (!roomBelow && above >= screen.top()) ? above : below;
    return {x, y};
}

constexpr int kPaletteColumns = 4;

class PaletteSwatch : public QAbstractButton {
public:
    PaletteSwatch(TColor color, QWidget *parent) : QAbstractButton(parent), color_(color)
    {
        setFixedSize(20, 20);
        setToolTip(hexName(color));
        setAccessibleName(hexName(color));
    }

    TColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect swatch = rect().adjusted(3, 3, -4, -4);
        painter.fillRect(swatch, toQColor(color_));
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(swatch);
        if (hasFocus() || underMouse()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRect(rect().adjusted(1, 1, -1, -1));
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: click(); break;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            event->ignore(); // the palette moves through its grid
            break;
        default: QAbstractButton::keyPressEvent(event);
        }
    }

    void enterEvent(QEnterEvent *event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    TColor color_;
};

} // namespace

class ColorPalette : public QFrame {
public:
    ColorPalette(ColourSelector *owner, std::function<void(TColor)> onPick, std::function<void()> onOther)
        : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint), owner_(owner)
    {
        setObjectName(QStringLiteral("TColorForm"));
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);
        auto *grid = new QGridLayout;
        grid->setSpacing(1);
        layout->addLayout(grid);

        for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
            const TColor color = kStandardPalette[i];
            auto *swatch = new PaletteSwatch(color, this);
            grid->addWidget(swatch, int(i) / kPaletteColumns, int(i) % kPaletteColumns);
            connect(swatch, &QAbstractButton::clicked, this, [this, onPick, color] {
                close();
                onPick(color);
            });
            swatches_.push_back(swatch);
        }

        auto *other = new QPushButton(QStringLiteral("&Other..."), this);
        other->setAutoDefault(false);
        layout->addWidget(other);
        connect(other, &QPushButton::clicked, this, [this, onOther] {
            close();
            onOther();
        });
    }

    void popUp(TColor current)
    {
        adjustSize();
        const QRect anchor(owner_->mapToGlobal(QPoint(0, 0)), owner_->size());
        QScreen *screen = owner_->screen();
        const QRect area = screen ? screen->availableGeometry() : anchor;
        move(palettePosition(anchor, size(), area));
        show();
        swatchFor(current)->setFocus(Qt::PopupFocusReason);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        int step = 0;
        switch (event->key()) {
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up: step = -kPaletteColumns; break;
        case Qt::Key_Down: step = kPaletteColumns; break;
        default:
            QFrame::keyPressEvent(event); // Escape closes the popup
            return;
        }
        const auto focused = std::find(swatches_.begin(), swatches_.end(), focusWidget());
        if (focused == swatches_.end()) {
            swatches_.front()->setFocus(Qt::TabFocusReason);
            return;
        }
        const int target = int(focused - swatches_.begin()) + step;
        if (target >= 0 && target < int(swatches_.size()))
            swatches_[std::size_t(target)]->setFocus(Qt::TabFocusReason);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // A press on the selector itself only closes the palette instead of reopening it at once.
        const QRect ownerArea(owner_->mapToGlobal(QPoint(0, 0)), owner_->size());
        if (ownerArea.contains(event->globalPosition().toPoint()))
            setAttribute(Qt::WA_NoMouseReplay);
        QFrame::mousePressEvent(event);
    }

private:
    PaletteSwatch *swatchFor(TColor color) const
    {
        for (PaletteSwatch *swatch : swatches_)
            if (swatch->color() == color)
                return swatch;
        return swatches_.front();
    }

    ColourSelector *owner_;
    std::vector<PaletteSwatch *> swatches_;
};

constexpr std::array<TColor, 20> kStandardPalette = {
    rgb(0x00, 0x00, 0x00), // black
    rgb(0x80, 0x00, 0x00), // maroon
    rgb(0x00, 0x80, 0x00), // green
    rgb(0x80, 0x80, 0x00), // olive
    rgb(0x00, 0x00, 0x80), // navy
    rgb(0x80, 0x00, 0x80), // purple
    rgb(0x00, 0x80, 0x80), // teal
    rgb(0x80, 0x80, 0x80), // gray
    rgb(0xC0, 0xC0, 0xC0), // silver
    rgb(0xFF, 0x00, 0x00), // red
    rgb(0x00, 0xFF, 0x00), // lime
    rgb(0xFF, 0xFF, 0x00), // yellow
    rgb(0x00, 0x00, 0xFF), // blue
    rgb(0xFF, 0x00, 0xFF), // fuchsia
    rgb(0x00, 0xFF, 0xFF), // aqua
    rgb(0xFF, 0xFF, 0xFF), // white
    rgb(0xC0, 0xDC, 0xC0), // money green
    rgb(0xA6, 0xCA, 0xF0), // sky blue
    rgb(0xFF, 0xFB, 0xF0), // cream
    rgb(0xA0, 0xA0, 0xA4), // medium gray
};

ColourSelector::ColourSelector(QWidget *parent) : QAbstractButton(parent), colorDialog_(askSystemColorDialog)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &ColourSelector::openPalette);
}

void ColourSelector::setColour(TColor color)
{
    // Every change of the window's settings hands each selector its colour again.
    if (color == color_)
        return;
    color_ = color;
    update();
}

void ColourSelector::openPalette()
{
    Q_EMIT boxClicked();
    if (!palette_)
        palette_ = new ColorPalette(
            this, [this](TColor color) { pick(color); }, [this] { askColorDialog(); });
    // The window's focus widget is where the focus goes back when the popup closes.
    setFocus(Qt::OtherFocusReason);
    palette_->popUp(color_);
}

void ColourSelector::setColorDialog(ColorDialog dialog) { colorDialog_ = std::move(dialog); }

void ColourSelector::pick(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
    Q_EMIT colourPicked();
}

void ColourSelector::askColorDialog()
{
    if (const std::optional<TColor> chosen = colorDialog_(color_, this))
        pick(*chosen);
}

QSize ColourSelector::sizeHint() const { return {42, 22}; }

void ColourSelector::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton button;
    button.initFrom(this);
    button.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, button);

    QRect swatch = rect().adjusted(5, 4, -6, -5);
    if (isDown())
        swatch.translate(1, 1);
    painter.fillRect(swatch, toQColor(color_));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(swatch);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ColourSelector::keyPressEvent(QKeyEvent *event)
{
    // Space opens on release through the button's own click; Enter opens at once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        openPalette();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace orvenka
