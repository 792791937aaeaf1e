#include "ui/preview_background_band.hpp"

#include "ui/controls/color_selector.hpp"

namespace orvenka {

PreviewBackgroundBand::PreviewBackgroundBand(TColor colour, QWidget *parent)
    : ToolBand(5, QStringLiteral(u"Pozadí náhledu"), parent), ColorSelector5(new TColorSelector(this))
{
    ColorSelector5->setObjectName(QStringLiteral("ColorSelector5"));
    ColorSelector5->setToolTip(QStringLiteral(u"Barva pozadí náhledu"));
    setColour(colour);
    place(ColorSelector5);
    connect(ColorSelector5, &TColorSelector::OnChangeColor, this, &PreviewBackgroundBand::colourChanged);
}

TColor PreviewBackgroundBand::colour() const { return ColorSelector5->Color(); }

void PreviewBackgroundBand::setColour(TColor colour) { ColorSelector5->setColor(colour); }

} // namespace orvenka
