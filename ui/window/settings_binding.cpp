/*
 * Carries the window's state between its controls and a settings snapshot, and turns such a
 * snapshot into the one used for export. Texts are Windows-1250 bytes in the snapshot and QString
 * in the controls, so each crossing converts them. Reading can throw on a text that encoding
 * lacks.
 */
#include "ui/window/settings_binding.hpp"

#include "ui/bands/background_band.hpp"
#include "ui/bands/font_band.hpp"
#include "ui/bands/functions_band.hpp"
#include "ui/bands/preview_background_band.hpp"
#include "ui/bands/style_band.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/panel/character_panel.hpp"

#include <QAction>
#include <QLineEdit>

#include <stdexcept>

namespace orvenka {

namespace {

// A text for a file that stores Windows-1250; refusing beats storing a different character.
std::string requireCp1250(const QString &text)
{
    if (auto bytes = toCp1250(text))
        return *std::move(bytes);
    // The message is in Windows-1250 bytes too. The letter d is written as \x64 because a hex
    // escape takes in every hex digit that follows, so a plain d would become part of \xF3.
    throw std::runtime_error("Text nelze zapsat v k\xF3\x64ov\xE1n\xED Windows-1250");
}

} // namespace

SettingsSnapshot readControls(const WindowControls &c)
{
    SettingsSnapshot s;
    s.fontName = requireCp1250(c.font->fontName());
    s.sampleText = requireCp1250(c.panel->sampleField()->text());
    s.specialFont = c.functions->specialFont();
    s.previewStyle = c.previewStyle->style();
    s.previewSize = c.previewStyle->size();
    s.previewColour = c.previewStyle->colour();
    s.previewBackground = c.previewBackground->colour();
    s.gridStyle = c.gridStyle->style();
    s.gridSize = c.gridStyle->size();
    s.gridColour = c.gridStyle->colour();
    s.firstColour = c.background->firstColour();
    s.secondColour = c.background->secondColour();
    s.backgroundStyle = requireCp1250(c.background->styleText());
    // `isHidden` tells a band's own setting; `isVisible` would be false for every band while the
    // window itself is not shown.
    for (std::size_t i = 0; i < c.bands.size(); ++i)
        s.visiblePanels[i] = !c.bands[i]->isHidden();
    return s;
}

void writeControls(const WindowControls &c, const SettingsSnapshot &s)
{
    c.font->setFontName(fromCp1250(s.fontName));
    c.panel->sampleField()->setText(fromCp1250(s.sampleText));
    c.functions->setSpecialFont(s.specialFont);
    c.previewStyle->setStyle(s.previewStyle);
    c.previewStyle->setSize(s.previewSize);
    c.previewStyle->setColour(s.previewColour);
    c.previewBackground->setColour(s.previewBackground);
    c.gridStyle->setStyle(s.gridStyle);
    c.gridStyle->setSize(s.gridSize);
    c.gridStyle->setColour(s.gridColour);
    c.background->setColours(s.firstColour, s.secondColour);
    c.background->setStyleText(fromCp1250(s.backgroundStyle));
    // Bands are numbered from 1 and the arrays from 0, so `visiblePanels[0]` goes to band 1.
    for (std::size_t i = 0; i < c.bands.size(); ++i)
        setBandShown(c, static_cast<int>(i) + 1, s.visiblePanels[i]);
}

// Sets the band and its menu item together so that the check mark agrees with what is shown;
// `bands` and `panelItems` must therefore be in the same order.
void setBandShown(const WindowControls &c, int number, bool shown)
{
    c.bands[bandIndex(number)]->setVisible(shown);
    c.panelItems[bandIndex(number)]->setChecked(shown);
}

ExportSnapshot exportSnapshotOf(const SettingsSnapshot &state, const TableCells &shownCells)
{
    // Size, style and letter colour come from the grid's values, not the preview's. The two
    // background colours are also passed to `exportCells`.
    ExportSnapshot s;
    s.fontName = state.fontName;
    s.fontSize = state.gridSize;
    s.style = state.gridStyle;
    s.letterColour = state.gridColour;
    s.firstColour = state.firstColour;
    s.secondColour = state.secondColour;
    s.backgroundStyle = state.backgroundStyle;
    s.cells = exportCells(shownCells, state.firstColour, state.secondColour);
    return s;
}

} // namespace orvenka
