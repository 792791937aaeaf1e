#pragma once
// The "Pozadí náhledu" band (ToolBar5): the preview's background colour.
#include "catalogue/types.hpp"
#include "ui/bands/tool_band.hpp"

namespace orvenka {

class ColourSelector;

class PreviewBackgroundBand : public ToolBand {
    Q_OBJECT
public:
    PreviewBackgroundBand(TColor colour, QWidget *parent);

    TColor colour() const;
    void setColour(TColor colour);
    ColourSelector *colourSelector() const { return colourSelector_; }

Q_SIGNALS:
    void colourChanged(TColor colour);

private:
    ColourSelector *colourSelector_;
};

} // namespace orvenka
