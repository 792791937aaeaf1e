#pragma once
// The characters related to one a user looks at: its other case, the same base letter with other
// marks (for ř: r, ŕ, ŗ), the parts of its decomposition, and the look-alikes Czech typography tells
// apart (– - — −). Case and decompositions from ICU, look-alikes from the typography table.
#include <map>
#include <vector>

namespace orvenka {

enum class Relation { OtherCase, OtherMarks, Part, LookAlike };

struct RelatedCharacter {
    char32_t character;
    Relation relation;
    friend bool operator==(const RelatedCharacter &, const RelatedCharacter &) = default;
};

class RelatedCharacters {
public:
    // Groups the letters of the Latin blocks up to U+024F by the base letter of their canonical
    // decomposition; a few hundred look-ups, so made only where the relations are shown.
    RelatedCharacters();

    // Grouped by relation in the enum's order, each character once and never `ch` itself: the other
    // case (upper, lower, title), the base letter and its other marked forms of the same case in
    // code order, the decomposition's parts (canonical, or else compatibility), the look-alikes.
    std::vector<RelatedCharacter> of(char32_t ch) const;

private:
    std::map<char32_t, std::vector<char32_t>> marked_; // base letter → its marked forms
};

// The base letter of `ch`'s canonical decomposition when the rest are marks; `ch` itself otherwise.
char32_t baseLetter(char32_t ch);

} // namespace orvenka
