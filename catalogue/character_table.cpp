/*
 * Makes one-byte strings from codes and tests for ASCII letters and digits by plain range
 * comparison, independent of locale.
 */
#include "catalogue/character_table.hpp"

namespace orvenka {

std::string byteText(Code code) { return std::string(1, static_cast<char>(code)); }

bool isPlainLetterOrDigit(Code code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

} // namespace orvenka
