#pragma once
// Every setting of "lumor.ini", described once: its section and key, how its value is read and
// written, its default and range, and the member of the snapshot that holds it. The writer, the
// reader's apply step, the snapshot's defaults and the window's binding all read this table.
#include "catalogue/background_styles.hpp"
#include "catalogue/types.hpp"
#include "settings/visible_panels.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace orvenka {

inline constexpr char kSettingsFileName[] = "lumor.ini";

// How the letters of the grid or of the preview look.
struct LetterLook {
    FontStyle style;
    int size = 0; // points
    TColor colour = 0;
    friend bool operator==(const LetterLook &, const LetterLook &) = default;
};

// What the settings file stores: the window's values, as Windows-1250 bytes where they are texts.
struct SettingsSnapshot {
    SettingsSnapshot(); // every value at its default from the table
    std::string fontName;
    std::string sampleText;
    bool specialFont = false; // the copy field shows the chosen font
    LetterLook preview;
    TColor previewBackground = 0;
    LetterLook grid;
    TColor firstColour = 0;
    TColor secondColour = 0;
    std::string backgroundStyle;
    PanelVisibility visiblePanels{};
    friend bool operator==(const SettingsSnapshot &, const SettingsSnapshot &) = default;
};

struct SizeRange {
    int min;
    int max;
};
inline constexpr SizeRange kGridSizes{8, 16};
inline constexpr SizeRange kPreviewSizes{8, 128};

template <typename T>
using MemberOf = T &(*)(SettingsSnapshot &);

// The kinds of value, each with what it needs to be read, applied and written.
struct TextValue { // trimmed, letter case kept
    MemberOf<std::string> member;
    std::string_view initial;
    bool onlyListedFont = false; // a family the fonts list does not offer changes nothing
};
struct FlagValue { // "Ano" or "Ne"; reads as set for "ANO" in any letter case
    MemberOf<bool> member;
    bool initial;
};
struct StyleValue { // the letters b, i, u; reading only ever sets a style down
    MemberOf<FontStyle> member;
};
struct NumberValue { // decimal; reads by the runtime's integer rules, brought into the range
    MemberOf<std::int32_t> member;
    std::int32_t initial;
    std::int32_t min = std::numeric_limits<std::int32_t>::min();
    std::int32_t max = std::numeric_limits<std::int32_t>::max();
};
struct PanelsValue { // the digits of the visible tool bars
    MemberOf<PanelVisibility> member;
    PanelVisibility initial;
};
using SettingValue = std::variant<TextValue, FlagValue, StyleValue, NumberValue, PanelsValue>;

struct Setting {
    std::string_view section; // without brackets
    std::string_view key;     // as written; read in any letter case
    SettingValue value;
};

inline constexpr char kInitialFontName[] = "Arial";
// "Příliš žluťoučký kůň úpěl ďábelsé ódy." in Windows-1250.
inline constexpr char kInitialSampleText[] =
    "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65ls\xE9 \xF3\x64y.";

// In the order the file holds them.
inline constexpr std::array<Setting, 14> kSettings{{
    {"Hlavni", "Font",
     TextValue{[](SettingsSnapshot &s) -> std::string & { return s.fontName; }, kInitialFontName, true}},
    {"Hlavni", "Ukazka",
     TextValue{[](SettingsSnapshot &s) -> std::string & { return s.sampleText; }, kInitialSampleText}},
    {"Hlavni", "Zobrazovat spec. znaky", FlagValue{[](SettingsSnapshot &s) -> bool & { return s.specialFont; }, true}},
    {"Nahled", "Styl pisma nahledu", StyleValue{[](SettingsSnapshot &s) -> FontStyle & { return s.preview.style; }}},
    {"Nahled", "Velikost pisma nahledu",
     NumberValue{[](SettingsSnapshot &s) -> std::int32_t & { return s.preview.size; }, 24, kPreviewSizes.min,
                 kPreviewSizes.max}},
    {"Nahled", "Barva pisma nahledu",
     NumberValue{[](SettingsSnapshot &s) -> std::int32_t & { return s.preview.colour; }, 0}},
    {"Nahled", "Barva pozadi nahledu",
     NumberValue{[](SettingsSnapshot &s) -> std::int32_t & { return s.previewBackground; }, kInitialFirstColour}},
    {"Seznam", "Styl pisma seznamu", StyleValue{[](SettingsSnapshot &s) -> FontStyle & { return s.grid.style; }}},
    {"Seznam", "Velikost pisma seznamu",
     NumberValue{[](SettingsSnapshot &s) -> std::int32_t & { return s.grid.size; }, 8, kGridSizes.min, kGridSizes.max}},
    {"Seznam", "Barva pisma seznamu",
     NumberValue{[](SettingsSnapshot &s) -> std::int32_t & { return s.grid.colour; }, 0}},
    {"Seznam", "Prvni barva pozadi",
     NumberValue{[](SettingsSnapshot &s) -> std::int32_t & { return s.firstColour; }, kInitialFirstColour}},
    {"Seznam", "Druha barva pozadi",
     NumberValue{[](SettingsSnapshot &s) -> std::int32_t & { return s.secondColour; }, kInitialSecondColour}},
    {"Seznam", "Styl pozadi",
     TextValue{[](SettingsSnapshot &s) -> std::string & { return s.backgroundStyle; }, kBackgroundStyleNames[0]}},
    {"Panely", "Zapnute panely",
     PanelsValue{[](SettingsSnapshot &s) -> PanelVisibility & { return s.visiblePanels; },
                 {true, true, true, true, true, true}}},
}};

// The row of a key as written; a key the table lacks does not compile where used in a constant.
constexpr const Setting &settingNamed(std::string_view key)
{
    for (const Setting &setting : kSettings) {
        if (setting.key == key)
            return setting;
    }
    throw std::invalid_argument("no such setting");
}

} // namespace orvenka
