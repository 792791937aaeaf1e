#include "catalogue/background_styles.hpp"

#include "catalogue/character_table.hpp"

#include <algorithm>

namespace orvenka {

std::optional<BackgroundStyle> backgroundStyleNamed(std::string_view StylPozadi)
{
    const auto found = std::ranges::find(kStylPozadi, StylPozadi);
    if (found == kStylPozadi.end())
        return std::nullopt;
    return static_cast<BackgroundStyle>(found - kStylPozadi.begin());
}

BackgroundColour BarvaBunky(std::optional<BackgroundStyle> style, int ACol, int ARow)
{
    bool second = false;
    switch (style.value_or(BackgroundStyle::PrvniBarva)) {
    case BackgroundStyle::Cikcak: second = (ACol + ARow) % 2 != 0; break;
    case BackgroundStyle::Sloupce: second = ACol % 2 != 0; break;
    case BackgroundStyle::Radky: second = ARow % 2 != 0; break;
    case BackgroundStyle::PismenaACislice: second = PismenoNeboCislice(KodBunky(ACol, ARow)); break;
    case BackgroundStyle::PrvniBarva: second = false; break;
    case BackgroundStyle::DruhaBarva: second = true; break;
    }
    return second ? BackgroundColour::Second : BackgroundColour::First;
}

BackgroundColour BarvaBunky(std::string_view StylPozadi, int ACol, int ARow)
{
    return BarvaBunky(backgroundStyleNamed(StylPozadi), ACol, ARow);
}

} // namespace orvenka
