#pragma once
// A letter style band: "Seznam" (ToolBar1) for the grid, "Náhled" (ToolBar2) for the preview.
// Three style toggles, a size field and a letter colour.
#include "catalogue/types.hpp"
#include "settings/settings_table.hpp"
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
    SizeRange sizes;
    QString sizeHint;
    const char *colourName;
    QString colourHint;
};

StyleBandDesign gridStyleBandDesign();
StyleBandDesign previewStyleBandDesign();

class StyleBand : public ToolBand {
    Q_OBJECT
public:
    StyleBand(const StyleBandDesign &design, const LetterLook &look, QWidget *parent);

    LetterLook look() const;
    // Shows the look; reports the size only when the number shown changes, and leaves a size
    // field alone whose text already reads as the size.
    void setLook(const LetterLook &look);

    SpinEdit *sizeField() const { return size_; }
    // Bold, italic, underline: other ways to a style (menu items) click these, so that all follows as from the band.
    const std::array<QToolButton *, 3> &styleButtons() const { return buttons_; }
    ColourSelector *colourSelector() const { return colour_; }

Q_SIGNALS:
    // A style button was pressed, by a click or a toggle of its own.
    void styleChanged(FontStyle style);
    // The number the size field shows changed, typed or set.
    void sizeChanged(int size);
    // The colour box was clicked or a colour was picked.
    void colourChanged(TColor colour);

private:
    FontStyle style() const;
    std::array<QToolButton *, 3> buttons_{};
    SpinEdit *size_;
    ColourSelector *colour_;
};

} // namespace orvenka
