#include "catalogue/table_cells.hpp"

namespace orvenka {

TableCells tableCells(const CodePage &page, std::optional<BackgroundStyle> style)
{
    TableCells::Cells cells;
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos pos = cellAtWalkIndex(i);
        const Code code = codeOfCell(pos.column, pos.row);
        cells[static_cast<std::size_t>(i)] = {code, page.character(code), page.isDefined(code),
                                              cellBackground(style, pos.column, pos.row)};
    }
    return {page, cells};
}

} // namespace orvenka
