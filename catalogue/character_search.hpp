#pragma once
// Finding characters of the table by what a user types to look for them: the character itself, words
// of its Unicode name ("caron"), a Czech description made from its decomposition ("u s kroužkem",
// "háček", also without diacritics), its code in decimal or hexadecimal, its code point ("U+016F"),
// its HTML reference or its Windows Alt code ("Alt+0249").
#include "catalogue/table_cells.hpp"
#include "catalogue/types.hpp"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace orvenka {

// The codes of the cells that match `query`, in walk order, each once; none for an empty query.
// Words match regardless of case and diacritics, every word of the query must match, and the last
// one may be the start of a word (three letters at least), so the matches follow the typing.
std::vector<Code> findCharacters(std::u16string_view query, const TableCells &table);

// Every assigned character, found by its Czech name and keywords, its Czech letter description, its
// Unicode name, its HTML5 references ("&nbsp;" and "nbsp"), the character itself and its codes
// ("U+2192", "8594", "&#8594;"). The index is built on the first search and kept while the object
// lives; nothing is paid before.
class CharacterIndex {
public:
    CharacterIndex();
    ~CharacterIndex();
    CharacterIndex(const CharacterIndex &) = delete;
    CharacterIndex &operator=(const CharacterIndex &) = delete;

    // At most `limit` code points, best first: the character, code or reference typed, then whole
    // names, keywords and references equal to the query, then names holding its words (the last
    // may be a word's start); within each, the characters of Czech writing, then the common blocks,
    // then the rest, and the shorter description first.
    std::vector<char32_t> find(std::u16string_view query, std::size_t limit);

    // Builds the index now (over a tenth of a second), so that the first search answers as fast as the rest.
    void build();

    // The bytes the built index holds; 0 before it is built.
    std::size_t memoryUse() const;

private:
    struct Index;
    std::unique_ptr<Index> index_;
};

} // namespace orvenka
