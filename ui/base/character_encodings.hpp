#pragma once
// A character's codes in the encodings Czech text is found in, as the window parts show them: the
// four single-byte pages (Windows-1250, ISO-8859-2, CP852, Kamenický), UTF-8 bytes and UTF-16 units.
#include "catalogue/czech_code_pages.hpp"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace orvenka {

struct PageCode {
    const CodePage *page = nullptr;
    std::optional<std::uint8_t> byte; // nothing when the page lacks the character
};

// Windows-1250, ISO-8859-2, CP852 and Kamenický, in that order. A byte the page leaves undefined
// counts as lacking: it stands for no character.
std::array<PageCode, 4> czechPageCodes(char32_t character, const CodePages &pages);

QString pageNameText(const CodePage &page); // "Kamenický"
QString utf8Text(char32_t character);       // "C5 99"
QString utf16Text(char32_t character);      // "0159"; "D83D DE00" beyond U+FFFF

// The short line of the codes in the pages other than `tablePage` (one of `pages`) and the UTF-8 bytes:
// "ISO-8859-2 216 · CP852 252 · Kamenický 158 · UTF-8 C5 98"; a page that lacks it says "CP852 nemá".
QString otherEncodingsLine(char32_t character, const CodePage &tablePage, const CodePages &pages);
// The same line for a character shown by its code point, with no page of the table: only the pages
// that hold it, "Windows-1250 154 · ISO-8859-2 185 · UTF-8 C5 A1", or, when none does,
// "Žádná kódová stránka tento znak nemá · UTF-8 E2 86 90".
QString holdingEncodingsLine(char32_t character, const CodePages &pages);

} // namespace orvenka
