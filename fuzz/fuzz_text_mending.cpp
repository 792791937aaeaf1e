// The repair of misread text on any input: every repair reads better than the input, the list is
// best first, and each character the bytes did not tell is where the repair says, holding its first
// candidate or U+FFFD when none fits.
#include "catalogue/czech_code_pages.hpp"
#include "catalogue/text_mending.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "mending property violated: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const orvenka::CodePages pages;

    // Two bytes a character, so that every code point below U+10000 (surrogates included) is reached.
    std::u32string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<char32_t>(data[i] | data[i + 1] << 8));

    const std::vector<orvenka::Repair> repairs = orvenka::mendText(text, pages);
    const int original = orvenka::plausibility(text);
    for (std::size_t r = 0; r < repairs.size(); ++r) {
        const orvenka::Repair &repair = repairs[r];
        require(repair.text != text, "a repair that changes nothing");
        require(repair.plausibility > original, "a repair that reads worse than the text");
        require(repair.plausibility == orvenka::plausibility(repair.text), "a repair's plausibility is stale");
        require(r == 0 || repairs[r - 1].plausibility >= repair.plausibility, "repairs not best first");
        for (const orvenka::LostCharacter &lost : repair.lost) {
            require(lost.position < repair.text.size(), "a lost character beyond the text");
            const char32_t held = repair.text[lost.position];
            require(lost.candidates.empty() ? held == U'\uFFFD' : held == lost.candidates.front(),
                    "a lost character's place does not hold its first candidate");
        }
    }
    return 0;
}
