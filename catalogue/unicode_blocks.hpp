#pragma once
// Unicode's blocks as ICU knows them, in code point order, for the chooser of a Unicode view: the
// blocks Czech writers use named in Czech, the others by ICU's English name.
#include <cstddef>
#include <string>
#include <vector>

namespace orvenka {

struct UnicodeBlock {
    char32_t first = 0; // always on a row of 16
    char32_t last = 0;
    std::u16string name;
};

// Every block, read from ICU on each call (the caller keeps the list).
std::vector<UnicodeBlock> unicodeBlocks();

// The block holding `ch`, or, where no block does, the last one before it (the first block when
// none lies before).
std::size_t blockIndexAt(const std::vector<UnicodeBlock> &blocks, char32_t ch);

} // namespace orvenka
