/*
 * Builds the six bands from one settings snapshot, lays them on the window and pairs each with a
 * checkable action. Two numberings meet here: the shown position, shared by inOrder(), the item
 * table and viewItems_, and the band's own number, which picks its slot in a PanelVisibility.
 * Triggering an action emits choiceChanged and moves no band itself; that takes a call of
 * showChosen().
 */
#include "ui/window/tool_bands.hpp"

#include "settings/settings_table.hpp"
#include "ui/bands/background_band.hpp"
#include "ui/bands/font_band.hpp"
#include "ui/bands/preview_background_band.hpp"
#include "ui/bands/style_band.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/spin_edit.hpp"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>

namespace orvenka {

namespace {

// The items, in the order the bands are shown.
struct ViewItem {
    const char *name;
    const char16_t *caption;
};
// Row i belongs to the band at position i of inOrder(), so the two lists must be reordered or
// extended together.
constexpr ViewItem kViewItems[] = {
    {"Panelfont1", u"Panel font"},
    {"Panelseznam1", u"Panel seznam písmen"},
    {"Panelnahled1", u"Panel nahled"},
    {"Tumikpozadseznamupsmen1", u"Panel pozadí seznamu písmen"},
    {"Panelpozadnahledu1", u"Panel pozadí nahledu"},
    {"Panelfunkce1", u"Panel funkce"},
};

// Band numbers start at 1, so band 4 uses slot 3.
std::size_t indexOf(const ToolBand *band) { return static_cast<std::size_t>(band->number() - 1); }

} // namespace

// The temporary defaults live until the delegated constructor has finished, so its reference stays
// valid throughout.
ToolBands::ToolBands(const FunctionsBand::Commands &commands, QMainWindow *window)
    : ToolBands(commands, window, SettingsSnapshot())
{
}

ToolBands::ToolBands(const FunctionsBand::Commands &commands, QMainWindow *window, const SettingsSnapshot &initial)
    : QObject(window), font(new FontBand(fromCp1250(initial.fontName), window)),
      gridStyle(new StyleBand(gridStyleBandDesign(), initial.grid, window)),
      previewStyle(new StyleBand(previewStyleBandDesign(), initial.preview, window)),
      background(
          new BackgroundBand(initial.firstColour, initial.secondColour, fromCp1250(initial.backgroundStyle), window)),
      previewBackground(new PreviewBackgroundBand(initial.previewBackground, window)),
      functions(new FunctionsBand(commands, initial.specialFont, window))
{
    const std::vector<ToolBand *> bands = inOrder();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // Positions 0 to 2 fill the first row; the break before position 3, the background band,
        // starts the second.
        if (i == 3)
            window->addToolBarBreak(Qt::TopToolBarArea);
        window->addToolBar(Qt::TopToolBarArea, bands[i]);

        auto *item = new QAction(QString::fromUtf16(kViewItems[i].caption), window);
        item->setObjectName(QString::fromLatin1(kViewItems[i].name));
        item->setCheckable(true);
        item->setChecked(true);
        // setChecked() does not emit triggered, so showChosen() can set the checks without raising
        // choiceChanged again.
        connect(item, &QAction::triggered, this, &ToolBands::choiceChanged);
        viewItems_.push_back(item);
    }
}

std::vector<ToolBand *> ToolBands::inOrder() const
{
    return {font, gridStyle, previewStyle, background, previewBackground, functions};
}

PanelVisibility ToolBands::chosen() const
{
    PanelVisibility visible{};
    const std::vector<ToolBand *> bands = inOrder();
    // Reads the checks rather than the bands' isVisible(), which is false while the window itself
    // is hidden.
    for (std::size_t i = 0; i < bands.size(); ++i)
        visible.at(indexOf(bands[i])) = viewItems_[i]->isChecked();
    return visible;
}

void ToolBands::showChosen(const PanelVisibility &visible)
{
    const std::vector<ToolBand *> bands = inOrder();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const bool shown = visible.at(indexOf(bands[i]));
        bands[i]->setVisible(shown);
        viewItems_[i]->setChecked(shown);
    }
}

// Differs from the shown order: the letter bands come before the font, and the functions band adds
// nothing.
std::vector<QWidget *> ToolBands::focusChain() const
{
    return {gridStyle->sizeField(),         gridStyle->colourSelector(), previewStyle->sizeField(),
            previewStyle->colourSelector(), font->focusTarget(),         background->firstSelector(),
            background->secondSelector(),   background->styleBox(),      previewBackground->colourSelector()};
}

} // namespace orvenka
