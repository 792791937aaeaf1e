#include "catalogue/czech_code_pages.hpp"

#include <unicode/ucnv.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvenka {
namespace {

// KEYBCS2 as the Kamenický brothers published it (the table of the Czech Wikipedia's "Kód
// Kamenických"): ASCII below 128, the Czech and Slovak letters at 128 to 173 with § at 173, and
// above them the box drawing, Greek and mathematical signs of CP437, which it keeps as they are.
// clang-format off
constexpr CodePage::Characters kKamenickyCharacters = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, // 00
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017, // 10
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x010C, 0x00FC, 0x00E9, 0x010F, 0x00E4, 0x010E, 0x0164, 0x010D, // 80
    0x011B, 0x011A, 0x0139, 0x00CD, 0x013E, 0x013A, 0x00C4, 0x00C1,
    0x00C9, 0x017E, 0x017D, 0x00F4, 0x00F6, 0x00D3, 0x016F, 0x00DA, // 90
    0x00FD, 0x00D6, 0x00DC, 0x0160, 0x013D, 0x00DD, 0x0158, 0x0165,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0148, 0x0147, 0x016E, 0x00D4, // A0
    0x0161, 0x0159, 0x0155, 0x0154, 0x00BC, 0x00A7, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

constexpr CodePage kKamenicky("Kamenick\xFD", "v Kamenick\xE9m", kKamenickyCharacters, {});

static_assert(kKamenicky.hasDistinctCharacters(), "two bytes share a character, so one of them could not come back");
static_assert(kKamenicky.character(0x80) == u'\u010C' && kKamenicky.character(0xA9) == u'\u0159');

struct ConverterClose {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};

struct Supplement {
    std::uint8_t byte;
    char16_t character;
};

// Every byte of the upper half through ICU's converter on its own; the lower half is ASCII in all of
// these pages (IBM's tables, ICU's CP852 among them, swap the controls 26, 28 and 127, which DOS
// text and the system's iconv keep as ASCII's). A byte the converter does not map takes its
// character from `supplements`, or else is undefined and stands for the C1 control of its number,
// as in the program's own pages.
CodePage pageFromIcu(const char *converterName, std::string_view name, std::string_view inName,
                     std::initializer_list<Supplement> supplements = {})
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterClose> converter(ucnv_open(converterName, &status));
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU has no converter ") + converterName);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU's converter ") + converterName + " cannot be set up");

    CodePage::Characters characters{};
    std::vector<std::uint8_t> undefined;
    for (int byte = 0; byte < 0x80; ++byte)
        characters[static_cast<std::size_t>(byte)] = static_cast<char16_t>(byte);
    for (int byte = 0x80; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[4] = {};
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter.get());
        const int32_t length = ucnv_toUChars(converter.get(), out, 4, &in, 1, &status);
        const auto supplement = std::ranges::find(supplements, byte, &Supplement::byte);
        auto &character = characters[static_cast<std::size_t>(byte)];
        if (U_SUCCESS(status) && length == 1) {
            character = out[0];
        } else if (supplement != supplements.end()) {
            character = supplement->character;
        } else if (byte < 0xA0) {
            character = static_cast<char16_t>(byte);
            undefined.push_back(static_cast<std::uint8_t>(byte));
        } else {
            throw std::runtime_error(std::string("ICU's converter ") + converterName + " leaves byte " +
                                     std::to_string(byte) + " unmapped");
        }
    }
    return CodePage(name, inName, characters, undefined);
}

} // namespace

const CodePage &kamenicky() { return kKamenicky; }

CodePages::CodePages()
    : iso88592_(pageFromIcu("ISO-8859-2", "ISO-8859-2", "v ISO-8859-2")),
      // ICU's table of IBM's code page 852 leaves 170 unmapped; DOS Latin 2 has the not sign there, as
      // Microsoft's table and the system's iconv have it.
      cp852_(pageFromIcu("ibm-852", "CP852", "v CP852", {{0xAA, u'\u00AC'}})),
      windows1252_(pageFromIcu("windows-1252", "Windows-1252", "ve Windows-1252")),
      latin1_(pageFromIcu("ISO-8859-1", "Latin-1", "v Latin-1")),
      macCentralEurope_(pageFromIcu("x-mac-centraleurroman", "x-mac-ce", "v x-mac-ce"))
{
}

const CodePage &CodePages::page(TablePage page) const
{
    switch (page) {
    case TablePage::Windows1250: return windows1250();
    case TablePage::Iso88592: return iso88592();
    case TablePage::Cp852: return cp852();
    case TablePage::Kamenicky: return kamenicky();
    }
    return windows1250();
}

} // namespace orvenka
