/*
 * Turns a style's name into a BackgroundStyle and decides from it which of two colours a grid cell
 * gets. The overload taking a name looks it up first and passes the result on, so an unknown name
 * ends as the first colour everywhere.
 */
#include "catalogue/background_styles.hpp"

#include "catalogue/character_table.hpp"

#include <algorithm>

namespace orvenka {

std::optional<BackgroundStyle> backgroundStyleNamed(std::string_view styleName)
{
    const auto found = std::ranges::find(kBackgroundStyleNames, styleName);
    if (found == kBackgroundStyleNames.end())
        return std::nullopt;
    // The position in the list is the enum's value, so both must keep the same order: "Cikcak" at
    // 0 gives ZigZag.
    return static_cast<BackgroundStyle>(found - kBackgroundStyleNames.begin());
}

BackgroundColour cellBackground(std::optional<BackgroundStyle> style, int column, int row)
{
    bool second = false;
    switch (style.value_or(BackgroundStyle::FirstColour)) {
    // A chequerboard: column 2, row 3 sums to 5, odd, so second; its neighbours sum to 4 or 6.
    case BackgroundStyle::ZigZag: second = (column + row) % 2 != 0; break;
    case BackgroundStyle::Columns: second = column % 2 != 0; break;
    case BackgroundStyle::Rows: second = row % 2 != 0; break;
    case BackgroundStyle::LettersAndDigits: second = isPlainLetterOrDigit(codeOfCell(column, row)); break;
    case BackgroundStyle::FirstColour: second = false; break;
    case BackgroundStyle::SecondColour: second = true; break;
    }
    return second ? BackgroundColour::Second : BackgroundColour::First;
}

BackgroundColour cellBackground(std::string_view styleName, int column, int row)
{
    return cellBackground(backgroundStyleNamed(styleName), column, row);
}

} // namespace orvenka
