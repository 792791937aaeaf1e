#include "keyboard/windows_alt_codes.hpp"

namespace orvenka::keyboard {

namespace {

bool isControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character < 0xA0); }

} // namespace

WindowsAltCodes windowsAltCodes(char32_t character, const CodePages &pages)
{
    if (isControl(character))
        return {};
    return {pages.windows1250().byteOf(character), pages.cp852().byteOf(character)};
}

std::string ansiAltCodeText(std::uint8_t byte)
{
    std::string digits = std::to_string(byte);
    return "Alt+" + std::string(4 - digits.size(), '0') + digits;
}

std::string oemAltCodeText(std::uint8_t byte) { return "Alt+" + std::to_string(byte); }

} // namespace orvenka::keyboard
