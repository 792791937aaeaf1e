#pragma once
// The 224 cells of the table as one value: what the grid shows, what assistive tools read and what
// the export writes, each cell's code, its character in the code page and its background.
#include "catalogue/background_styles.hpp"
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/types.hpp"

#include <array>
#include <optional>

namespace orvenka {

struct TableCell {
    Code code = 0;
    char16_t character = 0; // what the code stands for in the page
    bool defined = false;   // an undefined code stands for the C1 control of its number
    BackgroundColour background = BackgroundColour::First;
};

class TableCells {
public:
    using Cells = std::array<TableCell, kCellCount>;

    TableCells(const CodePage &page, const Cells &cells) : page_(&page), cells_(cells) {}

    const CodePage &page() const { return *page_; }
    const TableCell &at(CellPos cell) const
    {
        return cells_[static_cast<std::size_t>(cell.column + kColumns * cell.row)];
    }
    // In walk order: rows top to bottom, columns left to right.
    const Cells &cells() const { return cells_; }

private:
    const CodePage *page_;
    Cells cells_;
};

// Every cell from the page, its background by the background rule (no style gives the first colour).
TableCells tableCells(const CodePage &page, std::optional<BackgroundStyle> style);

} // namespace orvenka
