#pragma once
// A letter style band: "Seznam" (ToolBar1) for the grid, "Náhled" (ToolBar2) for the preview.
// Three style toggles, a size field and a letter colour.
#include "catalogue/types.hpp"
#include "ui/bands/tool_band.hpp"

#include <array>

class QToolButton;

namespace orvenka {

class ColourSelector;
class SpinEdit;

// The names, hints and size range of one style band.
struct StyleBandDesign {
    int number;
    QString text;
    std::array<const char *, 3> buttons; // bold, italic, underline
    std::array<QString, 3> hints;
    const char *sizeName;
    int minSize, maxSize;
    QString sizeHint;
    const char *colourName;
    QString colourHint;
};

StyleBandDesign gridStyleBandDesign();
StyleBandDesign previewStyleBandDesign();

class StyleBand : public ToolBand {
    Q_OBJECT
public:
    enum Member { Bold, Italic, Underline };

    StyleBand(const StyleBandDesign &design, FontStyle style, int size, TColor colour, QWidget *parent);

    FontStyle style() const;
    bool isDown(Member member) const;
    void setStyle(FontStyle style);
    int size() const;
    // Runs the size reaction only when the number shown changes.
    void setSize(int size);
    TColor colour() const;
    void setColour(TColor colour);

    SpinEdit *sizeField() const { return size_; }
    ColourSelector *colourSelector() const { return colour_; }

Q_SIGNALS:
    void styleClicked(StyleBand::Member member);
    void sizeChanged();
    // The colour box was clicked or a colour was picked.
    void colourChanged();

private:
    std::array<QToolButton *, 3> buttons_{};
    SpinEdit *size_;
    ColourSelector *colour_;
};

} // namespace orvenka
