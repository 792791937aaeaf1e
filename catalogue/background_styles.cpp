#include "catalogue/background_styles.hpp"

#include "catalogue/character_table.hpp"

#include <algorithm>

namespace orvenka {
namespace {

// Positions in kStylPozadi.
enum Style { Cikcak, Sloupce, Radky, PismenaACislice, PrvniBarva, DruhaBarva };

bool takesSecondColour(std::size_t style, int ACol, int ARow)
{
    switch (style) {
    case Cikcak:
        return (ACol + ARow) % 2 != 0;
    case Sloupce:
        return ACol % 2 != 0;
    case Radky:
        return ARow % 2 != 0;
    case PismenaACislice:
        return PismenoNeboCislice(KodBunky(ACol, ARow));
    case DruhaBarva:
        return true;
    default:
        return false;
    }
}

} // namespace

BackgroundColour BarvaBunky(std::string_view StylPozadi, int ACol, int ARow)
{
    const auto style = static_cast<std::size_t>(std::ranges::find(kStylPozadi, StylPozadi) - kStylPozadi.begin());
    return takesSecondColour(style, ACol, ARow) ? BackgroundColour::Second : BackgroundColour::First;
}

} // namespace orvenka
