#pragma once
// Finding characters of the table by what a user types to look for them: the character itself, words
// of its Unicode name ("caron"), a Czech description made from its decomposition ("u s kroužkem",
// "háček", also without diacritics), its code in decimal or hexadecimal, its code point ("U+016F"),
// its HTML reference or its Windows Alt code ("Alt+0249").
#include "catalogue/table_cells.hpp"
#include "catalogue/types.hpp"

#include <string_view>
#include <vector>

namespace orvenka {

// The codes of the cells that match `query`, in walk order, each once; none for an empty query.
// Words match regardless of case and diacritics, every word of the query must match, and the last
// one may be the start of a word (three letters at least), so the matches follow the typing.
std::vector<Code> findCharacters(std::u16string_view query, const TableCells &table);

} // namespace orvenka
