/*
 * Provides one band class for letter style, size and colour, used for both the list and the
 * preview; two design functions supply the names, hints and size ranges that differ. The
 * constructor builds the controls from a design and then shows the given look through setLook. The
 * controls hold the state: style() and look() read it back, and user changes go out as separate
 * style, size and colour signals.
 */
#include "ui/bands/style_band.hpp"

#include "ui/controls/color_selector.hpp"
#include "ui/controls/spin_edit.hpp"

#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace orvenka {

StyleBandDesign gridStyleBandDesign()
{
    return {1,
            QStringLiteral("Seznam"),
            {"ToolButton1", "ToolButton2", "ToolButton3"},
            {QStringLiteral(u"Písmena seznamu tučně"), QStringLiteral(u"Písmena seznamu italic"),
             QStringLiteral(u"Písmena seznamu podtržené")},
            "SpinEdit1",
            kGridSizes,
            QStringLiteral(u"Velikost písma v seznamu."),
            "ColorSelector1",
            QStringLiteral(u"Barva písmen seznamu")};
}

StyleBandDesign previewStyleBandDesign()
{
    // The values are matched to the members of StyleBandDesign by position, so they must keep the
    // same order as in gridStyleBandDesign.
    return {2,
            QStringLiteral(u"Náhled"),
            {"ToolButton4", "ToolButton5", "ToolButton6"},
            {QStringLiteral(u"Písmena nahledu tučně"), QStringLiteral(u"Písmena nahledu italic"),
             QStringLiteral(u"Písmena nahledu podtržené")},
            "SpinEdit2",
            kPreviewSizes,
            QStringLiteral(u"Velikost písma v nahledu."),
            "ColorSelector2",
            QStringLiteral(u"Barva písmen nahledu")};
}

StyleBand::StyleBand(const StyleBandDesign &design, const LetterLook &look, QWidget *parent)
    : ToolBand(design.number, design.text, parent)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Both bands pass 1, 2 and 3 here, whatever the design's own number is.
        buttons_[i] = addToolButton(design.buttons[i], static_cast<int>(i) + 1, design.hints[i], true);
        // Toggled rather than clicked: a screen reader's "Toggle" action changes the state without a click.
        connect(buttons_[i], &QToolButton::toggled, this, [this] { Q_EMIT styleChanged(style()); });
    }

    size_ = new SpinEdit(design.sizes.min, design.sizes.max, look.size, this);
    size_->setObjectName(QString::fromLatin1(design.sizeName));
    size_->setToolTip(design.sizeHint);
    // A size hint of 30 gives a width of 36, while a hint of 48 gives 48.
    size_->setFixedWidth(std::max(36, size_->sizeHint().width())); // the design width, unless the numbers need more
    place(size_);
    connect(size_, &SpinEdit::numberTextChanged, this, [this] { Q_EMIT sizeChanged(size_->shownNumber()); });

    colour_ = new ColourSelector(this);
    colour_->setObjectName(QString::fromLatin1(design.colourName));
    colour_->setToolTip(design.colourHint);
    place(colour_);
    // Shared by both connections below, so a plain click on the box also reports the present
    // colour; a receiver should not take colourChanged as proof that the colour differs.
    const auto reportColour = [this] { Q_EMIT colourChanged(colour_->colour()); };
    connect(colour_, &ColourSelector::boxClicked, this, reportColour);
    connect(colour_, &ColourSelector::colourPicked, this, reportColour);
    // Comes last because setLook uses the three buttons, the size field and the colour selector,
    // which must exist by then.
    setLook(look);
}

FontStyle StyleBand::style() const
{
    // The positions mean bold, italic and underline; the buttons and hints of a design and the
    // calls in setLook rely on this same order.
    return {buttons_[0]->isChecked(), buttons_[1]->isChecked(), buttons_[2]->isChecked()};
}

LetterLook StyleBand::look() const { return {style(), size_->shownNumber(), colour_->colour()}; }

void StyleBand::setLook(const LetterLook &look)
{
    // Showing a look reports nothing back.
    const QSignalBlocker quiet0(buttons_[0]), quiet1(buttons_[1]), quiet2(buttons_[2]);
    // Without the blockers, going from bold to italic would report twice, first with no style at
    // all and then with italic. They end with this method, so later toggles by the user are
    // reported again.
    buttons_[0]->setChecked(look.style.bold);
    buttons_[1]->setChecked(look.style.italic);
    buttons_[2]->setChecked(look.style.underline);
    // A field being typed in keeps its text while that reads as the size ("1" on the way to "12").
    if (size_->shownNumber() != look.size)
        size_->setValue(look.size);
    colour_->setColour(look.colour);
}

} // namespace orvenka
