/*
 * Turns the visibility flags into a string of digits and back, both directions taking a flag's
 * digit from one helper.
 */
#include "settings/visible_panels.hpp"

namespace orvenka {

namespace {

char digitOf(std::size_t index) { return static_cast<char>('1' + index); }

} // namespace

std::string formatVisiblePanels(const PanelVisibility &visible)
{
    std::string digits;
    for (std::size_t i = 0; i < visible.size(); ++i) {
        if (visible[i])
            digits += digitOf(i);
    }
    return digits;
}

PanelVisibility parseVisiblePanels(std::string_view text)
{
    PanelVisibility visible{};
    // Order, repeats and other characters do not matter: "6x11" shows the first and the sixth.
    for (std::size_t i = 0; i < visible.size(); ++i)
        visible[i] = text.find(digitOf(i)) != std::string_view::npos;
    return visible;
}

} // namespace orvenka
