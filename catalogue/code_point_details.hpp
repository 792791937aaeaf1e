#pragma once
// The detail texts of a code point, as a Unicode view's panel shows them, as Windows-1250 bytes like
// every text below ui/ (all ASCII but a key typed as itself).
#include <string>

namespace orvenka {

std::string codePointDecimal(char32_t ch); // "10003"
std::string codePointHex(char32_t ch);     // "U+2713", at least four digits
std::string codePointBinary(char32_t ch);  // as many digits as it takes: "10011100010011"
// How it is typed: as its Windows-1250 code is on a Czech keyboard where that page has it, else its
// code point after Ctrl+Shift+U ("Ctrl+Shift+U 2713").
std::string codePointTyping(char32_t ch);
// "&check;" where HTML names it (the shortest name), else "&#10003;".
std::string codePointHtml(char32_t ch);

} // namespace orvenka
