#pragma once
// The tables generate_czech_names.py writes at build time: one text of UTF-8 bytes and rows that
// point into it, sorted for binary search. Only czech_names.cpp reads them.
#include <cstddef>
#include <cstdint>

namespace orvenka::names_data {

// A character CLDR annotates: its spoken name and its keywords ("a|b|c"), as spans of kText.
struct AnnotatedCharacter {
    std::uint32_t character;
    std::uint32_t nameOffset;
    std::uint32_t keywordsOffset;
    std::uint16_t nameLength;
    std::uint16_t keywordsLength;
};

// An HTML5 named reference without "&" and ";".
struct EntityName {
    std::uint32_t character;
    std::uint32_t nameOffset;
    std::uint16_t nameLength;
};

extern const char kText[];
extern const AnnotatedCharacter kAnnotated[]; // by character
extern const std::size_t kAnnotatedCount;
extern const EntityName kEntities[]; // by name, bytewise
extern const std::size_t kEntityCount;
extern const std::uint16_t kEntitiesByCharacter[]; // indices of kEntities by character, then shortest name
extern const std::size_t kEntitiesByCharacterCount;

} // namespace orvenka::names_data
