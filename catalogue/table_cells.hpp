#pragma once
// The 224 cells of the table as one value: what the grid shows, what assistive tools read and what
// the export writes, each cell's code, its character in the view and its background.
#include "catalogue/background_styles.hpp"
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/table_view.hpp"
#include "catalogue/types.hpp"

#include <array>
#include <optional>

namespace orvenka {

struct TableCell {
    Code code = 0;
    char32_t character = 0; // what the code stands for in the view
    bool defined = false;   // an undefined code stands for the C1 control of its number
    BackgroundColour background = BackgroundColour::First;
};

class TableCells {
public:
    using Cells = std::array<TableCell, kCellCount>;

    TableCells(const TableView &view, const Cells &cells) : view_(view), cells_(cells) {}

    const TableView &view() const { return view_; }
    const CodePage &page() const { return view_.page(); }
    const TableCell &at(CellPos cell) const
    {
        return cells_[static_cast<std::size_t>(cell.column + kColumns * cell.row)];
    }
    // In walk order: rows top to bottom, columns left to right.
    const Cells &cells() const { return cells_; }

private:
    TableView view_;
    Cells cells_;
};

// Every cell of the view, its background by the background rule (no style gives the first colour).
TableCells tableCells(const TableView &view, std::optional<BackgroundStyle> style);

} // namespace orvenka
