// The settings file's number conversion: checked against a model written from the rules (an
// optional sign and decimal digits in the 32-bit range, or one to eight hexadecimal digits after
// "$", "X" or "0X" in either letter case), and small and capital letters must convert alike.
#include "settings/integer_conversion.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "number conversion property violated: %s\n", what);
        std::abort();
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> model(std::string_view text)
{
    std::size_t prefix = 0;
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X'))
        prefix = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        prefix = 2;
    if (prefix) {
        const std::string_view digits = text.substr(prefix);
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        std::uint64_t value = 0;
        for (char c : digits) {
            if (hexValue(c) < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(hexValue(c));
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    long double magnitude = 0; // wide enough to see any overflow of 32 bits
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 4294967296.0L)
            return std::nullopt;
    }
    const long double value = negative ? -magnitude : magnitude;
    if (value < -2147483648.0L || value > 2147483647.0L)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> convert(std::string_view text)
{
    try {
        return orvenka::parseStoredInteger(text);
    } catch (const orvenka::ConversionError &error) {
        // The message is a C string, as the error display gets it, so it ends at a NUL.
        const std::string expected = "'" + std::string(text) + "' is not a valid integer value";
        require(std::string(error.what()) == expected.substr(0, expected.find('\0')),
                "the error message is not the runtime's text");
        return std::nullopt;
    }
}

std::string capitals(std::string_view text)
{
    std::string result(text);
    for (char &c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> value = convert(text);
    require(value == model(text), "the conversion differs from the model");
    require(convert(capitals(text)) == value, "small and capital letters convert differently");
    return 0;
}
