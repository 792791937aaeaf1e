#pragma once
// Mending text that was read in the wrong encoding: for each usual mistake, the bytes the text was
// read from are taken back and read as they were meant; the repairs that read better than the text
// are offered, the most plausible first.
#include "catalogue/czech_code_pages.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

// A character the bytes no longer tell: its byte was one the misreading page leaves undefined,
// so a "?" or U+FFFD took its place (or it was dropped), or the bytes stand for nothing.
struct LostCharacter {
    std::size_t position = 0; // in the repaired text
    // What it may have been, most plausible first; the repaired text holds the first. Empty when
    // nothing fits, and the text holds U+FFFD.
    std::u32string candidates;
    friend bool operator==(const LostCharacter &, const LostCharacter &) = default;
};

struct Repair {
    std::string_view mistake; // "UTF-8 čtené jako Windows-1250", in UTF-8
    std::u32string text;
    std::vector<LostCharacter> lost;
    int plausibility = 0;
    // The repair still reads as misread text: mending it once more would read better.
    bool stillBroken = false;
};

// Empty when no repair reads better than the text: nothing to mend, or nothing left to mend with
// (see bytesAreLost). Text broken only in parts is mended part by part (its lines, or the words of
// a single line), and text misread twice in the same way is mended in one go.
std::vector<Repair> mendText(std::u32string_view text, const CodePages &pages);

// The text has lost the bytes it was read from: its non-ASCII characters are mostly U+FFFD, which
// stands for any byte, so no reading can bring them back.
bool bytesAreLost(std::u32string_view text);

// How much a text reads like Czech, Slovak, Polish or Hungarian: their letters and common words
// count for it; characters that misread bytes leave (C1 controls, U+FFFD, signs inside words,
// capitals inside words) against.
int plausibility(std::u32string_view text);

} // namespace orvenka
