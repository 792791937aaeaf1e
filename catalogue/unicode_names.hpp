#pragma once
// Characters' Unicode names, from ICU: the one place the program asks for them.
#include <string>

namespace orvenka {

// The character's Unicode name, "LATIN CAPITAL LETTER C WITH CARON"; empty for a character without
// one (the controls) and for a number that is no character.
std::string unicodeCharacterName(char32_t ch);

// The name, or for a character without one ICU's label for it, "<control-0081>"; empty only for a
// number that is no character.
std::string unicodeNameOrLabel(char32_t ch);

} // namespace orvenka
