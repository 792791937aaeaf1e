#pragma once
// Code pages of the tests' own: Windows-1250 with some codes standing for other characters, so a
// test can tell what comes from the page from what comes from the codes.
#include "catalogue/code_page.hpp"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace orvenka::testing {

inline CodePage::Characters windows1250With(std::initializer_list<std::pair<std::uint8_t, char16_t>> changes)
{
    CodePage::Characters characters;
    for (int byte = 0; byte < 256; ++byte)
        characters[static_cast<std::size_t>(byte)] = windows1250().character(static_cast<std::uint8_t>(byte));
    for (const auto &[byte, character] : changes)
        characters[byte] = character;
    return characters;
}

} // namespace orvenka::testing
