#pragma once
// The settings file "lumor.ini": the writer's 21 lines and the reader's ordered applications.
#include "catalogue/background_styles.hpp"
#include "catalogue/types.hpp"
#include "settings/visible_panels.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

inline constexpr char kSettingsFileName[] = "lumor.ini";
inline constexpr char kInitialFontName[] = "Arial";
// "Příliš žluťoučký kůň úpěl ďábelsé ódy." in Windows-1250.
inline constexpr char kInitialSampleText[] =
    "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65ls\xE9 \xF3\x64y.";

// What the writer stores; the defaults are the window's initial values.
struct SettingsSnapshot {
    std::string fontName = kInitialFontName;
    std::string sampleText = kInitialSampleText;
    bool specialFont = true; // ToolButton13 down
    FontStyle previewStyle;
    int previewSize = 24;
    TColor previewColour = 0;
    TColor previewBackground = kInitialFirstColour;
    FontStyle gridStyle;
    int gridSize = 8;
    TColor gridColour = 0;
    TColor firstColour = kInitialFirstColour;
    TColor secondColour = kInitialSecondColour;
    std::string backgroundStyle{kBackgroundStyleNames[0]};
    PanelVisibility visiblePanels{true, true, true, true, true, true};
    friend bool operator==(const SettingsSnapshot &, const SettingsSnapshot &) = default;
};

// The 21 lines, each followed by CR LF.
std::string formatSettings(const SettingsSnapshot &settings);

enum class SettingKey {
    Font,                 // text: trimmed, case kept
    Ukazka,               // text
    ZobrazovatSpecZnaky,  // flag: value is "ANO"
    StylPismaNahledu,     // styleDown: buttons to set down (never up)
    VelikostPismaNahledu, // number, not yet clamped
    BarvaPismaNahledu,    // number
    BarvaPozadiNahledu,   // number
    StylPismaSeznamu,     // styleDown
    VelikostPismaSeznamu, // number, not yet clamped
    BarvaPismaSeznamu,    // number
    PrvniBarvaPozadi,     // number
    DruhaBarvaPozadi,     // number
    styleName,            // text
    formatVisiblePanels,  // panels
};

// One recognised line, to be applied to the window's controls in file order.
struct SettingApplication {
    SettingKey key{};
    std::string text;
    std::int32_t number = 0;
    bool flag = false;
    FontStyle styleDown;
    PanelVisibility panels{};
    friend bool operator==(const SettingApplication &, const SettingApplication &) = default;
};

struct SettingsReadResult {
    std::vector<SettingApplication> applications; // the lines before an error have taken effect
    std::optional<std::string> error;             // the message, without the display's full stop
};

// One line of the file as the reader takes it: nothing for an empty line, a section line, a line
// whose key or value is shorter than two characters, or an unknown key. Throws ConversionError for
// a number that does not convert.
std::optional<SettingApplication> parseSettingLine(std::string_view line);

// Pure: the file's bytes in, the applications of the recognised lines out, stopping at the first
// value that does not convert.
SettingsReadResult parseSettings(std::string_view bytes);

} // namespace orvenka
