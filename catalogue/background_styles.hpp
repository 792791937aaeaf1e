#pragma once
// The grid's background styles and the rule that gives each cell the first or the second colour.
#include <array>
#include <string_view>

namespace orvenka {

// In the order of the style box's list; Windows-1250 bytes.
inline constexpr std::array<std::string_view, 6> kStylPozadi = {
    "Cikcak",
    "Sloupce",
    "\xD8\xE1"
    "dky", // Řádky
    "P\xEDsmena a \xE8\xEDslice", // Písmena a číslice
    "Prvn\xED barva", // První barva
    "Druh\xE1 barva", // Druhá barva
};

enum class BackgroundColour { First, Second };

// Exact, byte-for-byte match of the style text; any other text gives the first colour everywhere.
BackgroundColour BarvaBunky(std::string_view StylPozadi, int ACol, int ARow);

} // namespace orvenka
