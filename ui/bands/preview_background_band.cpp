/*
 * Puts one colour selector in a tool bar band and passes its colour in and out, announcing the
 * user's pick.
 */
#include "ui/bands/preview_background_band.hpp"

#include "ui/controls/color_selector.hpp"

namespace orvenka {

PreviewBackgroundBand::PreviewBackgroundBand(TColor colour, QWidget *parent)
    : ToolBand(5, QStringLiteral(u"Pozadí náhledu"), parent), colourSelector_(new ColourSelector(this))
{
    colourSelector_->setObjectName(QStringLiteral("ColorSelector5"));
    colourSelector_->setToolTip(QStringLiteral(u"Barva pozadí náhledu"));
    setColour(colour);
    place(colourSelector_);
    // this-> is needed: a bare colour would name the constructor's parameter, the starting value,
    // instead of the method that reads the selector now.
    connect(colourSelector_, &ColourSelector::colourPicked, this, [this] { Q_EMIT colourChanged(this->colour()); });
}

TColor PreviewBackgroundBand::colour() const { return colourSelector_->colour(); }

void PreviewBackgroundBand::setColour(TColor colour) { colourSelector_->setColour(colour); }

} // namespace orvenka
