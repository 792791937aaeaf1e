#pragma once
// The forms a character is copied in: HTML references, the escapes of programming languages and
// URLs, and its byte in a code page. All of them are ASCII.
#include "catalogue/code_page.hpp"

#include <optional>
#include <string>

namespace orvenka {

std::string decimalReference(char32_t character);     // "&#283;"
std::string hexadecimalReference(char32_t character); // "&#x11B;"
// "&ecaron;", where HTML names the character; only the characters of the Czech code pages are known.
std::optional<std::string> namedReference(char32_t character);
// "\u011B" as C, Java and JSON write it; beyond U+FFFF the two UTF-16 halves, "\uD83D\uDE00".
std::string unicodeEscape(char32_t character);
std::string utf8Escape(char32_t character);      // "\xC4\x9B"
std::string percentEncoding(char32_t character); // "%C4%9B", every byte escaped
// "\xEC" for the character's byte in the page, or nothing when the page lacks it.
std::optional<std::string> codePageByteEscape(char32_t character, const CodePage &page);

} // namespace orvenka
