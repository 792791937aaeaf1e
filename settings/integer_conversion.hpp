#pragma once
// Text to signed 32-bit integer as the settings file stores numbers.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvenka {

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string &message) : std::runtime_error(message), message_(message) {}
    // The whole message: the converted text may hold NUL bytes, where what() would end.
    const std::string &message() const noexcept { return message_; }

private:
    std::string message_;
};

// Optional sign and decimal digits, or one to eight hex digits after "$", "X" or "0X" (case-insensitive).
// Throws ConversionError "'<text>' is not a valid integer value" for anything else, quoting a text
// longer than 80 bytes by its first 80 and "…".
std::int32_t parseStoredInteger(std::string_view text);

} // namespace orvenka
