/*
 * Fetches names from ICU through one helper, the two public functions differing only in the kind
 * of name they ask for.
 */
#include "catalogue/unicode_names.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

namespace orvenka {
namespace {

std::string charName(char32_t ch, UCharNameChoice choice)
{
    // The longest name in Unicode 15 is 88 characters.
    std::array<char, 128> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_charName(static_cast<UChar32>(ch), choice, buffer.data(), static_cast<int32_t>(buffer.size()), &status);
    // A name too long for the buffer is an overflow error to ICU, so it comes back empty rather
    // than cut short.
    if (U_FAILURE(status) || length <= 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(std::min(length, static_cast<int32_t>(buffer.size()))));
}

} // namespace

std::string unicodeCharacterName(char32_t ch) { return charName(ch, U_UNICODE_CHAR_NAME); }

std::string unicodeNameOrLabel(char32_t ch) { return charName(ch, U_EXTENDED_CHAR_NAME); }

} // namespace orvenka
