/*
 * Formats a code point as number, keystrokes or HTML, preferring a Windows-1250 key or an HTML
 * name and otherwise falling back to its number.
 */
#include "catalogue/code_point_details.hpp"

#include "catalogue/character_details.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/copy_forms.hpp"
#include "catalogue/czech_names.hpp"

#include <bit>
#include <cstdio>

namespace orvenka {

namespace {

std::string hexDigits(char32_t ch)
{
    char digits[16];
    // Four is a minimum width, so U+1F600 keeps its five digits; eight digits and the terminator
    // still fit the buffer.
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(ch));
    return digits;
}

} // namespace

std::string codePointDecimal(char32_t ch) { return std::to_string(static_cast<unsigned>(ch)); }

std::string codePointHex(char32_t ch) { return "U+" + hexDigits(ch); }

std::string codePointBinary(char32_t ch)
{
    // bit_width(0) is 0, so the minimum of 1 makes U+0000 come out as "0" and not as empty text.
    const int width = std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(ch))));
    std::string digits;
    for (int bit = width - 1; bit >= 0; --bit)
        digits += (ch >> bit) & 1 ? '1' : '0';
    return digits;
}

std::string codePointTyping(char32_t ch)
{
    // Bytes below 32 skip the keyboard lookup and, like characters with no byte or no keys, get
    // the Ctrl+Shift+U form.
    if (const auto byte = windows1250().byteOf(ch); byte && *byte >= 32)
        if (std::string keys = czechKeyboardKeys(*byte); !keys.empty())
            return keys;
    return "Ctrl+Shift+U " + hexDigits(ch);
}

std::string codePointHtml(char32_t ch)
{
    const std::vector<std::string_view> names = htmlEntityNames(ch);
    if (!names.empty())
        return '&' + std::string(names.front()) + ';';
    return decimalReference(ch);
}

} // namespace orvenka
