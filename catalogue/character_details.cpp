#include "catalogue/character_details.hpp"

#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace orvenka {
namespace {

struct FixedShortcut {
    Code code;
    std::string_view text;
};

// Characters typed with AltGr (Ctrl+Alt) on the Czech layout, plus the space bar and DEL.
// clang-format off
constexpr std::array<FixedShortcut, 30> kFixedShortcuts = {{
    {32, "Mezern\xEDk"},
    {35, "Ctrl+Alt+X"},
    {36, "Ctrl+Alt+\xF9"}, // ů
    {38, "Ctrl+Alt+C"},
    {42, "Ctrl+Alt+-"},
    {60, "Ctrl+Alt+,"},
    {62, "Ctrl+Alt+Y"},
    {64, "Ctrl+Alt+V"},
    {91, "Ctrl+Alt+F"},
    {93, "Ctrl+Alt+G"},
    {94, "Ctrl+Alt+\x9A"}, // š
    {96, "Ctrl+Alt+\xFD"}, // ý
    {123, "Ctrl+Alt+B"},
    {125, "Ctrl+Alt+N"},
    {126, "Ctrl+Alt++"},
    {127, "Ctrl+\x7F"},
    {128, "Ctrl+Alt+E"},
    {162, "Ctrl+Alt+\xE8"}, // č
    {163, "Ctrl+Alt+L"},
    {164, "Ctrl+Alt+\xA8"}, // ¨
    {178, "Ctrl+Alt+\x9E"}, // ž
    {179, "Ctrl+Alt+K"},
    {184, "Ctrl+Alt+\xB4"}, // ´
    {189, "Ctrl+Alt+\xE9"}, // é
    {208, "Ctrl+Alt+D"},
    {215, "Ctrl+Alt+)"},
    {223, "Ctrl+Alt+\xA7"}, // §
    {240, "Ctrl+Alt+S"},
    {247, "Ctrl+Alt+\xFA"}, // ú
    {255, "Ctrl+Alt+\xE1"}, // á
}};
// clang-format on

// Characters with a key of their own on the Czech keyboard, typed as themselves.
constexpr std::array<Code, 16> kOwnKeyCodes = {154, 158, 161, 167, 168, 176, 180, 225,
                                               232, 233, 236, 237, 248, 249, 250, 253};

// Above this code, characters without a key of their own are typed by their number on the keypad.
constexpr Code kLastTypedAsItself = 198;

struct NamedReference {
    char16_t character;
    std::string_view name;
};

// By the character a code stands for, so that the names follow the code page. The space takes
// "&nbsp;" on purpose, so that it stays visible in the page; U+00A0 itself keeps its number.
// clang-format off
constexpr std::array<NamedReference, 22> kNamedReferences = {{
    {u' ', "nbsp"},
    {u'"', "quot"},
    {u'&', "amp"},
    {u'<', "lt"},
    {u'>', "gt"},
    {u'\u20AC', "euro"},
    {u'\u2122', "trade"},
    {u'\u00A4', "curren"},
    {u'\u00A6', "brvbar"},
    {u'\u00A7', "sect"},
    {u'\u00A8', "uml"},
    {u'\u00A9', "copy"},
    {u'\u00AB', "laquo"},
    {u'\u00AC', "not"},
    {u'\u00AE', "reg"},
    {u'\u00B1', "plusmn"},
    {u'\u00B4', "acute"},
    {u'\u00B5', "micro"},
    {u'\u00B6', "para"},
    {u'\u00BB', "raquo"},
    {u'\u00D7', "times"},
    {u'\u00DF', "szlig"},
}};
// clang-format on

} // namespace

std::string decimalText(Code code) { return std::to_string(code); }

std::string hexadecimalText(Code code)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    return {digits[code / 16], digits[code % 16]};
}

std::string binaryText(Code code)
{
    std::string text;
    unsigned value = code;
    for (int digit = 0; digit < 8; ++digit) {
        text.insert(text.begin(), value % 2 != 0 ? '1' : '0');
        value /= 2;
    }
    return text;
}

std::string czechKeyboardKeys(Code code)
{
    const auto fixed = std::ranges::find(kFixedShortcuts, code, &FixedShortcut::code);
    if (fixed != kFixedShortcuts.end())
        return std::string(fixed->text);
    if (code > kLastTypedAsItself && std::ranges::find(kOwnKeyCodes, code) == kOwnKeyCodes.end())
        return "Ctrl+Alt+0" + decimalText(code);
    return byteText(code);
}

std::string czechKeyboardKeys(Code code, const CodePage &page)
{
    const char16_t character = page.character(code);
    if (const std::optional<std::uint8_t> byte = windows1250().byteOf(character))
        return czechKeyboardKeys(*byte);
    // Neither a key nor an Alt code of Windows-1250 gives it; Linux types any character by its code point.
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned value = character; value != 0 || hex.empty(); value /= 16)
        hex.insert(hex.begin(), digits[value % 16]);
    return "Ctrl+Shift+U " + hex;
}

std::string htmlReference(Code code, const CodePage &page)
{
    const char16_t character = page.character(code);
    const auto named = std::ranges::find(kNamedReferences, character, &NamedReference::character);
    if (named != kNamedReferences.end())
        return "&" + std::string(named->name) + ";";
    // Browsers read numeric references as Unicode code points, not as bytes of the page's code page.
    return "&#" + std::to_string(static_cast<unsigned>(character)) + ";";
}

std::string labelForm(std::string_view text)
{
    std::string label;
    label.reserve(text.size() + 1);
    for (const char ch : text) {
        label.push_back(ch);
        if (ch == '&')
            label.push_back('&');
    }
    return label;
}

} // namespace orvenka
