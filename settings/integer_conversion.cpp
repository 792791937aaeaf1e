#include "settings/integer_conversion.hpp"

#include <limits>
#include <optional>
#include <string>

namespace orvenka {

namespace {

constexpr std::size_t kMaxHexDigits = 8;
// Enough of a bad value to recognise it; a message box does not hold a megabyte.
constexpr std::size_t kMaxQuotedLength = 80;
constexpr char kEllipsis[] = "\x85"; // "…" in Windows-1250

std::string quoted(std::string_view text)
{
    if (text.size() <= kMaxQuotedLength)
        return std::string(text);
    return std::string(text.substr(0, kMaxQuotedLength)) + kEllipsis;
}

std::optional<int> hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

// The digits after "$", "X" or "0X", or nothing when the text has no such prefix.
std::optional<std::string_view> hexDigits(std::string_view text)
{
    if (text.starts_with('$') || text.starts_with('X') || text.starts_with('x'))
        return text.substr(1);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'X' || text[1] == 'x'))
        return text.substr(2);
    return std::nullopt;
}

std::optional<std::int32_t> parseHex(std::string_view digits)
{
    if (digits.empty() || digits.size() > kMaxHexDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = hexDigitValue(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(*digit);
    }
    // Eight digits with the top bit set are the two's complement of a negative number.
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> parseDecimal(std::string_view text)
{
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::int32_t parseStoredInteger(std::string_view text)
{
    const auto hex = hexDigits(text);
    const auto value = hex ? parseHex(*hex) : parseDecimal(text);
    if (!value)
        throw ConversionError("'" + quoted(text) + "' is not a valid integer value");
    return *value;
}

} // namespace orvenka
