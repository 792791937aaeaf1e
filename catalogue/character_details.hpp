#pragma once
// The six detail texts of a code, as Windows-1250 byte strings, and the label form.
#include "catalogue/types.hpp"

#include <string>
#include <string_view>

namespace orvenka {

class CodePage;

std::string decimalText(Code code);       // "32" .. "255"
std::string hexadecimalText(Code code);   // "20" .. "FF"
std::string binaryText(Code code);        // eight digits, most significant first
std::string czechKeyboardKeys(Code code); // how the character is typed on a Czech keyboard
// How the character the code stands for in the page is typed: as its Windows-1250 code is, and where
// Windows-1250 lacks it, by its code point after Ctrl+Shift+U ("Ctrl+Shift+U 2591").
std::string czechKeyboardKeys(Code code, const CodePage &page);
// "&nbsp;", "&#268;", ... with one ampersand, for the character the code stands for in the page.
std::string htmlReference(Code code, const CodePage &page);

// Labels read a single "&" as an access-key mark, so texts go into them with every "&" doubled.
std::string labelForm(std::string_view text);

} // namespace orvenka
