#pragma once
// The grid's background styles and the rule that gives each cell the first or the second colour.
#include "catalogue/types.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace orvenka {

// In the order of the style box's list.
enum class BackgroundStyle { ZigZag, Columns, Rows, LettersAndDigits, FirstColour, SecondColour };

// The style names by BackgroundStyle; Windows-1250 bytes.
inline constexpr std::array<std::string_view, 6> kBackgroundStyleNames = {
    "Cikcak",
    "Sloupce",
    "\xD8\xE1"
    "dky",                        // Řádky
    "P\xEDsmena a \xE8\xEDslice", // Písmena a číslice
    "Prvn\xED barva",             // První barva
    "Druh\xE1 barva",             // Druhá barva
};

// The style a text names by an exact, byte-for-byte match; nothing for any other text.
std::optional<BackgroundStyle> backgroundStyleNamed(std::string_view styleName);

// The grid's background colours before anything is chosen.
inline constexpr TColor kInitialFirstColour = 12572863;
inline constexpr TColor kInitialSecondColour = 10461087;

enum class BackgroundColour { First, Second };

// No style gives the first colour everywhere.
BackgroundColour cellBackground(std::optional<BackgroundStyle> style, int column, int row);
BackgroundColour cellBackground(std::string_view styleName, int column, int row);

} // namespace orvenka
