/*
 * Turns one character into the ASCII text that stands for it in HTML, source code or a URL. The
 * numeric forms are built directly from the code point, while the byte forms first obtain bytes,
 * from UTF-8 or from a code page, and then write each one in hexadecimal behind a prefix. The
 * named form is a binary search in a constant table sorted by character. No state is kept between
 * calls, and a character that has no name or no byte gives nullopt.
 */
#include "catalogue/copy_forms.hpp"

#include "catalogue/text_encoding.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace orvenka {
namespace {

// The name is stored bare; namedReference adds the ampersand and the semicolon. Sixteen bits are
// enough for the character because every entry lies below U+10000.
struct EntityName {
    char16_t character;
    std::string_view name;
};

// HTML's character reference names (the WHATWG entity list) for the printable characters of
// Windows-1250, ISO-8859-2, CP852 and Kamenický; where HTML has several, HTML 4's or the shortest.
// Sorted by character.
// clang-format off
constexpr std::array<EntityName, 195> kEntityNames = {{
    {0x0022, "quot"}, // "
    {0x0026, "amp"}, // &
    {0x0027, "apos"}, // '
    {0x003C, "lt"}, // <
    {0x003E, "gt"}, // >
    {0x00A0, "nbsp"}, //  
    {0x00A4, "curren"}, // ¤
    {0x00A6, "brvbar"}, // ¦
    {0x00A7, "sect"}, // §
    {0x00A8, "uml"}, // ¨
    {0x00A9, "copy"}, // ©
    {0x00AB, "laquo"}, // «
    {0x00AC, "not"}, // ¬
    {0x00AD, "shy"}, // ­
    {0x00AE, "reg"}, // ®
    {0x00B0, "deg"}, // °
    {0x00B1, "plusmn"}, // ±
    {0x00B2, "sup2"}, // ²
    {0x00B4, "acute"}, // ´
    {0x00B5, "micro"}, // µ
    {0x00B6, "para"}, // ¶
    {0x00B7, "middot"}, // ·
    {0x00B8, "cedil"}, // ¸
    {0x00BB, "raquo"}, // »
    {0x00BC, "frac14"}, // ¼
    {0x00C1, "Aacute"}, // Á
    {0x00C2, "Acirc"}, // Â
    {0x00C4, "Auml"}, // Ä
    {0x00C7, "Ccedil"}, // Ç
    {0x00C9, "Eacute"}, // É
    {0x00CB, "Euml"}, // Ë
    {0x00CD, "Iacute"}, // Í
    {0x00CE, "Icirc"}, // Î
    {0x00D3, "Oacute"}, // Ó
    {0x00D4, "Ocirc"}, // Ô
    {0x00D6, "Ouml"}, // Ö
    {0x00D7, "times"}, // ×
    {0x00DA, "Uacute"}, // Ú
    {0x00DC, "Uuml"}, // Ü
    {0x00DD, "Yacute"}, // Ý
    {0x00DF, "szlig"}, // ß
    {0x00E1, "aacute"}, // á
    {0x00E2, "acirc"}, // â
    {0x00E4, "auml"}, // ä
    {0x00E7, "ccedil"}, // ç
    {0x00E9, "eacute"}, // é
    {0x00EB, "euml"}, // ë
    {0x00ED, "iacute"}, // í
    {0x00EE, "icirc"}, // î
    {0x00F3, "oacute"}, // ó
    {0x00F4, "ocirc"}, // ô
    {0x00F6, "ouml"}, // ö
    {0x00F7, "divide"}, // ÷
    {0x00FA, "uacute"}, // ú
    {0x00FC, "uuml"}, // ü
    {0x00FD, "yacute"}, // ý
    {0x0102, "Abreve"}, // Ă
    {0x0103, "abreve"}, // ă
    {0x0104, "Aogon"}, // Ą
    {0x0105, "aogon"}, // ą
    {0x0106, "Cacute"}, // Ć
    {0x0107, "cacute"}, // ć
    {0x010C, "Ccaron"}, // Č
    {0x010D, "ccaron"}, // č
    {0x010E, "Dcaron"}, // Ď
    {0x010F, "dcaron"}, // ď
    {0x0110, "Dstrok"}, // Đ
    {0x0111, "dstrok"}, // đ
    {0x0118, "Eogon"}, // Ę
    {0x0119, "eogon"}, // ę
    {0x011A, "Ecaron"}, // Ě
    {0x011B, "ecaron"}, // ě
    {0x0139, "Lacute"}, // Ĺ
    {0x013A, "lacute"}, // ĺ
    {0x013D, "Lcaron"}, // Ľ
    {0x013E, "lcaron"}, // ľ
    {0x0141, "Lstrok"}, // Ł
    {0x0142, "lstrok"}, // ł
    {0x0143, "Nacute"}, // Ń
    {0x0144, "nacute"}, // ń
    {0x0147, "Ncaron"}, // Ň
    {0x0148, "ncaron"}, // ň
    {0x0150, "Odblac"}, // Ő
    {0x0151, "odblac"}, // ő
    {0x0154, "Racute"}, // Ŕ
    {0x0155, "racute"}, // ŕ
    {0x0158, "Rcaron"}, // Ř
    {0x0159, "rcaron"}, // ř
    {0x015A, "Sacute"}, // Ś
    {0x015B, "sacute"}, // ś
    {0x015E, "Scedil"}, // Ş
    {0x015F, "scedil"}, // ş
    {0x0160, "Scaron"}, // Š
    {0x0161, "scaron"}, // š
    {0x0162, "Tcedil"}, // Ţ
    {0x0163, "tcedil"}, // ţ
    {0x0164, "Tcaron"}, // Ť
    {0x0165, "tcaron"}, // ť
    {0x016E, "Uring"}, // Ů
    {0x016F, "uring"}, // ů
    {0x0170, "Udblac"}, // Ű
    {0x0171, "udblac"}, // ű
    {0x0179, "Zacute"}, // Ź
    {0x017A, "zacute"}, // ź
    {0x017B, "Zdot"}, // Ż
    {0x017C, "zdot"}, // ż
    {0x017D, "Zcaron"}, // Ž
    {0x017E, "zcaron"}, // ž
    {0x02C7, "caron"}, // ˇ
    {0x02D8, "breve"}, // ˘
    {0x02D9, "dot"}, // ˙
    {0x02DB, "ogon"}, // ˛
    {0x02DD, "dblac"}, // ˝
    {0x0393, "Gamma"}, // Γ
    {0x0398, "Theta"}, // Θ
    {0x03A3, "Sigma"}, // Σ
    {0x03A6, "Phi"}, // Φ
    {0x03A9, "Omega"}, // Ω
    {0x03B1, "alpha"}, // α
    {0x03B4, "delta"}, // δ
    {0x03B5, "epsilon"}, // ε
    {0x03C0, "pi"}, // π
    {0x03C3, "sigma"}, // σ
    {0x03C4, "tau"}, // τ
    {0x03C6, "phi"}, // φ
    {0x2013, "ndash"}, // –
    {0x2014, "mdash"}, // —
    {0x2018, "lsquo"}, // ‘
    {0x2019, "rsquo"}, // ’
    {0x201A, "sbquo"}, // ‚
    {0x201C, "ldquo"}, // “
    {0x201D, "rdquo"}, // ”
    {0x201E, "bdquo"}, // „
    {0x2020, "dagger"}, // †
    {0x2021, "Dagger"}, // ‡
    {0x2022, "bull"}, // •
    {0x2026, "hellip"}, // …
    {0x2030, "permil"}, // ‰
    {0x2039, "lsaquo"}, // ‹
    {0x203A, "rsaquo"}, // ›
    {0x20AC, "euro"}, // €
    {0x2122, "trade"}, // ™
    {0x221A, "radic"}, // √
    {0x221E, "infin"}, // ∞
    {0x2229, "cap"}, // ∩
    {0x2248, "asymp"}, // ≈
    {0x2261, "equiv"}, // ≡
    {0x2264, "le"}, // ≤
    {0x2265, "ge"}, // ≥
    {0x2500, "boxh"}, // ─
    {0x2502, "boxv"}, // │
    {0x250C, "boxdr"}, // ┌
    {0x2510, "boxdl"}, // ┐
    {0x2514, "boxur"}, // └
    {0x2518, "boxul"}, // ┘
    {0x251C, "boxvr"}, // ├
    {0x2524, "boxvl"}, // ┤
    {0x252C, "boxhd"}, // ┬
    {0x2534, "boxhu"}, // ┴
    {0x253C, "boxvh"}, // ┼
    {0x2550, "boxH"}, // ═
    {0x2551, "boxV"}, // ║
    {0x2552, "boxdR"}, // ╒
    {0x2553, "boxDr"}, // ╓
    {0x2554, "boxDR"}, // ╔
    {0x2555, "boxdL"}, // ╕
    {0x2556, "boxDl"}, // ╖
    {0x2557, "boxDL"}, // ╗
    {0x2558, "boxuR"}, // ╘
    {0x2559, "boxUr"}, // ╙
    {0x255A, "boxUR"}, // ╚
    {0x255B, "boxuL"}, // ╛
    {0x255C, "boxUl"}, // ╜
    {0x255D, "boxUL"}, // ╝
    {0x255E, "boxvR"}, // ╞
    {0x255F, "boxVr"}, // ╟
    {0x2560, "boxVR"}, // ╠
    {0x2561, "boxvL"}, // ╡
    {0x2562, "boxVl"}, // ╢
    {0x2563, "boxVL"}, // ╣
    {0x2564, "boxHd"}, // ╤
    {0x2565, "boxhD"}, // ╥
    {0x2566, "boxHD"}, // ╦
    {0x2567, "boxHu"}, // ╧
    {0x2568, "boxhU"}, // ╨
    {0x2569, "boxHU"}, // ╩
    {0x256A, "boxvH"}, // ╪
    {0x256B, "boxVh"}, // ╫
    {0x256C, "boxVH"}, // ╬
    {0x2580, "uhblk"}, // ▀
    {0x2584, "lhblk"}, // ▄
    {0x2588, "block"}, // █
    {0x2591, "blk14"}, // ░
    {0x2592, "blk12"}, // ▒
    {0x2593, "blk34"}, // ▓
}};
// clang-format on

static_assert(std::ranges::is_sorted(kEntityNames, {}, &EntityName::character));

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Upper-case hexadecimal, padded with zeros on the left to at least minimumDigits and never cut
// when the value needs more. With a minimum of 0, the value 0 would give empty text, so callers
// ask for at least 1.
std::string hexNumber(char32_t value, int minimumDigits)
{
    std::string digits;
    // The lowest four bits are taken first, so each digit goes in front of the earlier ones. For
    // 0x11B and a minimum of 4 the text grows "B", "1B", "11B"; the value is then 0, but the size
    // is still 3, so one more pass gives "011B".
    for (; value != 0 || static_cast<int>(digits.size()) < minimumDigits; value >>= 4)
        digits.insert(digits.begin(), kHexDigits[value & 0xF]);
    return digits;
}

// The prefix is repeated before every byte, so the two bytes C4 9B with the prefix "%" become
// "%C4%9B". Empty input gives empty text.
std::string escapedBytes(std::string_view bytes, std::string_view prefix)
{
    std::string text;
    for (const char byte : bytes) {
        text += prefix;
        // Where char is signed, a byte such as 0xC4 is negative and would widen to FFFFFFC4; going
        // through unsigned char keeps it at two digits.
        text += hexNumber(static_cast<unsigned char>(byte), 2);
    }
    return text;
}

} // namespace

std::string decimalReference(char32_t character)
{
    return "&#" + std::to_string(static_cast<unsigned long>(character)) + ";";
}

// A minimum of one digit leaves out leading zeros, yet still gives "&#x0;" for U+0000.
std::string hexadecimalReference(char32_t character) { return "&#x" + hexNumber(character, 1) + ";"; }

std::optional<std::string> namedReference(char32_t character)
{
    // The table's characters are widened to 32 bits for the comparison instead of narrowing the
    // argument. Narrowed, U+1011B would become U+011B and wrongly find "ecaron"; as it is,
    // anything above the last entry ends at end().
    const auto it = std::ranges::lower_bound(kEntityNames, character, {},
                                             [](const EntityName &entry) { return char32_t(entry.character); });
    // lower_bound stops at the first entry that is not smaller, which need not be a match: U+00A5
    // is not in the table and lands on U+00A6, so equality has to be checked too.
    if (it == kEntityNames.end() || it->character != character)
        return std::nullopt;
    return "&" + std::string(it->name) + ";";
}

std::string unicodeEscape(char32_t character)
{
    if (character < 0x10000 || character > 0x10FFFF)
        return "\\u" + hexNumber(character > 0x10FFFF ? 0xFFFD : character, 4);
    // What remains after the subtraction is at most 0xFFFFF, that is 20 bits, ten for each half.
    const char32_t offset = character - 0x10000;
    return "\\u" + hexNumber(0xD800 + (offset >> 10), 4) + "\\u" + hexNumber(0xDC00 + (offset & 0x3FF), 4);
}

std::string utf8Escape(char32_t character) { return escapedBytes(utf8Bytes(character), "\\x"); }

// Letters and digits that a URL could carry unescaped are escaped as well, so "A" gives "%41".
std::string percentEncoding(char32_t character) { return escapedBytes(utf8Bytes(character), "%"); }

std::optional<std::string> codePageByteEscape(char32_t character, const CodePage &page)
{
    // The result depends on the page passed in: the same character can have different bytes in two
    // pages, or a byte in just one of them.
    const auto byte = page.byteOf(character);
    // This tests whether a byte was found, not its value, so a character mapped to byte 0 still
    // gets its escape, "\x00".
    if (!byte)
        return std::nullopt;
    // The string is built with an explicit length of 1, so a zero byte counts as content and not
    // as the end of the text.
    return escapedBytes(std::string(1, static_cast<char>(*byte)), "\\x");
}

} // namespace orvenka
