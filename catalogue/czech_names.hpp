#pragma once
// Characters named in Czech, in UTF-8: letters by the project's own rule from their decomposition
// ("malé r s háčkem"), symbols and punctuation by the spoken names and keywords of CLDR's Czech
// annotations, and the HTML5 named references both ways. The tables are generated at build time and
// stay untouched until first asked.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

// The Czech name: "malé r s háčkem", "velké A s čárkou" for a cased letter, "paragraf" for §,
// "pevná mezera" for U+00A0; empty where none is known (the caller shows the Unicode name instead).
std::string czechName(char32_t ch);

// The letter rule alone: the size, the base letter and "s" with the marks' names ("malé u s
// přehláskou a čárkou"); empty for a character that is no cased letter.
std::string czechLetterName(char32_t ch);

// The Czech keywords of the character ("část", "oddíl", "paragraf", ...), each once; none when it
// has none.
std::vector<std::string> czechKeywords(char32_t ch);

// The HTML5 named references of the character without "&" and ";" ("nbsp", "NonBreakingSpace"),
// shortest first; references that stand for several characters are not kept.
std::vector<std::string_view> htmlEntityNames(char32_t ch);

// The character a reference names, given as "nbsp", "&nbsp" or "&nbsp;" (names are case-sensitive);
// nothing for an unknown name.
std::optional<char32_t> htmlEntityCharacter(std::string_view name);

// A diacritic by its combining mark, with the characters that show the mark alone and its Czech
// names: nominative, then instrumental ("s háčkem"), then the other names in use.
struct CzechDiacritic {
    char32_t combining;
    std::array<char32_t, 2> spacing; // 0 where there is none
    std::array<std::u16string_view, 6> names;
};

// The diacritics the letter rule names, for the search's descriptions too.
std::span<const CzechDiacritic> czechDiacritics();

} // namespace orvenka
