#pragma once
// The one crossing between the window's state (a SettingsSnapshot) and the controls that show it.
#include "export/html_page.hpp"
#include "settings/settings_file.hpp"

#include <array>

class QAction;

namespace orvenka {

class BackgroundBand;
class CharacterPanel;
class FontBand;
class FunctionsBand;
class PreviewBackgroundBand;
class StyleBand;
class ToolBand;

struct WindowControls {
    FontBand *font = nullptr;
    StyleBand *gridStyle = nullptr;
    StyleBand *previewStyle = nullptr;
    BackgroundBand *background = nullptr;
    PreviewBackgroundBand *previewBackground = nullptr;
    FunctionsBand *functions = nullptr;
    CharacterPanel *panel = nullptr;
    std::array<ToolBand *, 6> bands{};     // by tool bar number
    std::array<QAction *, 6> panelItems{}; // the View items by tool bar number
};

// A tool bar number (1..6) as an index into the arrays above.
constexpr std::size_t bandIndex(int number) { return static_cast<std::size_t>(number - 1); }

// What the controls hold; throws where a text has no Windows-1250 form.
SettingsSnapshot readControls(const WindowControls &controls);

// Puts every value into its control in the settings file's order, so the grid size is applied
// while every band still takes its room; a control already holding its value runs no reaction.
void writeControls(const WindowControls &controls, const SettingsSnapshot &state);

// Shows or hides a band and ticks its View item to match.
void setBandShown(const WindowControls &controls, int number, bool shown);

// The page's data: the grid's letter settings and the cells the grid shows.
ExportSnapshot exportSnapshotOf(const SettingsSnapshot &state, const TableCells &shownCells);

} // namespace orvenka
