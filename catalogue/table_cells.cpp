/*
 * Copies a view into a fixed array, cell by cell in walk order, which must run row by row because
 * TableCells::at computes its index that way.
 */
#include "catalogue/table_cells.hpp"

namespace orvenka {

TableCells tableCells(const TableView &view, std::optional<BackgroundStyle> style)
{
    TableCells::Cells cells;
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos pos = cellAtWalkIndex(i);
        cells[static_cast<std::size_t>(i)] = {view.codeAt(pos), view.characterAt(pos), view.isDefinedAt(pos),
                                              cellBackground(style, pos.column, pos.row)};
    }
    return {view, cells};
}

} // namespace orvenka
