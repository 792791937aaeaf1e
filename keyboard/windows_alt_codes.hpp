#pragma once
// How a character is typed on Windows with Alt held and digits on the numeric keypad. Alt+0nnn
// types byte nnn of the ANSI code page (Windows-1250 on Czech Windows) in ordinary programs;
// Alt+nnn without the leading zero types byte nnn of the OEM code page (CP852 on Czech Windows).
#include "catalogue/czech_code_pages.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace orvenka::keyboard {

struct WindowsAltCodes {
    std::optional<std::uint8_t> ansi; // the Windows-1250 byte, for Alt+0nnn
    std::optional<std::uint8_t> oem;  // the CP852 byte, for Alt+nnn
};

// By the pages' own tables; control characters have no Alt code of either kind.
WindowsAltCodes windowsAltCodes(char32_t character, const CodePages &pages);

std::string ansiAltCodeText(std::uint8_t byte); // "Alt+0217"
std::string oemAltCodeText(std::uint8_t byte);  // "Alt+222"

} // namespace orvenka::keyboard
