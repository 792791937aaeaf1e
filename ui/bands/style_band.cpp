#include "ui/bands/style_band.hpp"

#include "settings/settings_state.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/spin_edit.hpp"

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
            kGridSizeMin,
            kGridSizeMax,
            QStringLiteral(u"Velikost písma v seznamu."),
            "ColorSelector1",
            QStringLiteral(u"Barva písmen seznamu")};
}

StyleBandDesign previewStyleBandDesign()
{
    return {2,
            QStringLiteral(u"Náhled"),
            {"ToolButton4", "ToolButton5", "ToolButton6"},
            {QStringLiteral(u"Písmena nahledu tučně"), QStringLiteral(u"Písmena nahledu italic"),
             QStringLiteral(u"Písmena nahledu podtržené")},
            "SpinEdit2",
            kPreviewSizeMin,
            kPreviewSizeMax,
            QStringLiteral(u"Velikost písma v nahledu."),
            "ColorSelector2",
            QStringLiteral(u"Barva písmen nahledu")};
}

StyleBand::StyleBand(const StyleBandDesign &design, FontStyle style, int size, TColor colour, QWidget *parent)
    : ToolBand(design.number, design.text, parent)
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = addToolButton(design.buttons[i], static_cast<int>(i) + 1, design.hints[i], true);
        const auto member = static_cast<Member>(i);
        connect(buttons_[i], &QToolButton::clicked, this, [this, member] { Q_EMIT styleClicked(member); });
    }
    setStyle(style);

    size_ = new SpinEdit(design.minSize, design.maxSize, size, this);
    size_->setObjectName(QString::fromLatin1(design.sizeName));
    size_->setToolTip(design.sizeHint);
    size_->setFixedWidth(std::max(36, size_->sizeHint().width())); // the design width, unless the numbers need more
    place(size_);
    connect(size_, &SpinEdit::numberTextChanged, this, &StyleBand::sizeChanged);

    colour_ = new ColourSelector(this);
    colour_->setObjectName(QString::fromLatin1(design.colourName));
    colour_->setToolTip(design.colourHint);
    colour_->setColour(colour);
    place(colour_);
    connect(colour_, &ColourSelector::boxClicked, this, &StyleBand::colourChanged);
    connect(colour_, &ColourSelector::colourPicked, this, &StyleBand::colourChanged);
}

FontStyle StyleBand::style() const { return {isDown(Bold), isDown(Italic), isDown(Underline)}; }

bool StyleBand::isDown(Member member) const { return buttons_[static_cast<std::size_t>(member)]->isChecked(); }

void StyleBand::setStyle(FontStyle style)
{
    buttons_[Bold]->setChecked(style.bold);
    buttons_[Italic]->setChecked(style.italic);
    buttons_[Underline]->setChecked(style.underline);
}

int StyleBand::size() const { return size_->shownNumber(); }

void StyleBand::setSize(int size) { size_->setValue(size); }

TColor StyleBand::colour() const { return colour_->colour(); }

void StyleBand::setColour(TColor colour) { colour_->setColour(colour); }

} // namespace orvenka
