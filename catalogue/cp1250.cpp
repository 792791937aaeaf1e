#include "catalogue/cp1250.hpp"

#include <algorithm>

namespace orvenka {
namespace {

struct UnicodeToByte {
    char16_t unicode;
    std::uint8_t byte;
};

// The forward table turned round and sorted by character, so encoding is a binary search.
constexpr std::array<UnicodeToByte, 256> kUnicodeToCp1250 = [] {
    std::array<UnicodeToByte, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = {kCp1250ToUnicode[byte], static_cast<std::uint8_t>(byte)};
    std::ranges::sort(table, {}, &UnicodeToByte::unicode);
    return table;
}();

static_assert(std::ranges::adjacent_find(kUnicodeToCp1250, {}, &UnicodeToByte::unicode) == kUnicodeToCp1250.end(),
              "two bytes share a character, so one of them could not come back");

} // namespace

char16_t cp1250ToUnicode(std::uint8_t byte) { return kCp1250ToUnicode[byte]; }

std::optional<std::uint8_t> unicodeToCp1250(char32_t ch)
{
    if (ch > 0xFFFF)
        return std::nullopt;
    const auto unicode = static_cast<char16_t>(ch);
    const auto it = std::ranges::lower_bound(kUnicodeToCp1250, unicode, {}, &UnicodeToByte::unicode);
    if (it == kUnicodeToCp1250.end() || it->unicode != unicode)
        return std::nullopt;
    return it->byte;
}

std::u16string decodeCp1250(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.push_back(cp1250ToUnicode(static_cast<std::uint8_t>(byte)));
    return text;
}

std::optional<std::string> encodeCp1250(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    // A surrogate is in no entry of the table, so both halves of a pair fail here on their own.
    for (const char16_t unit : text) {
        const auto byte = unicodeToCp1250(unit);
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

} // namespace orvenka
