#pragma once
// The "Pozadí náhledu" band (ToolBar5): the preview's background colour.
#include "catalogue/types.hpp"
#include "ui/tool_band.hpp"

namespace orvenka {

class TColorSelector;

class PreviewBackgroundBand : public ToolBand {
    Q_OBJECT
public:
    PreviewBackgroundBand(TColor colour, QWidget *parent);

    TColor colour() const;
    void setColour(TColor colour);
    TColorSelector *colourSelector() const { return ColorSelector5; }

Q_SIGNALS:
    void colourChanged();

private:
    TColorSelector *ColorSelector5;
};

} // namespace orvenka
