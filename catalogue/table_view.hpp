#pragma once
// What the table's 224 cells show: the bytes 32..255 of a code page, each cell's code its byte. Readers
// ask the view for a cell's code, character and whether it is defined, rather than the page itself,
// so that another kind of view (224 consecutive code points) can stand where a page stands today.
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/types.hpp"

#include <optional>

namespace orvenka {

class TableView {
public:
    enum class Kind { CodePage };

    // The page's bytes 32..255; the page must outlive the view. A page stands for its view wherever
    // a view is asked for.
    TableView(const CodePage &page) : page_(&page) {}

    Kind kind() const { return Kind::CodePage; }
    // The page whose bytes the cells show.
    const CodePage &page() const { return *page_; }

    // For a page, the cell's byte.
    Code codeAt(CellPos cell) const { return codeOfCell(cell.column, cell.row); }
    char16_t characterAt(CellPos cell) const { return page_->character(codeAt(cell)); }
    // An undefined cell stands for no character (a page's undefined byte for the C1 control of its number).
    bool isDefinedAt(CellPos cell) const { return page_->isDefined(codeAt(cell)); }
    bool isDefinedCode(Code code) const { return page_->isDefined(code); }
    char16_t characterOfCode(Code code) const { return page_->character(code); }
    // The cell that shows `character`, whether defined or not; nothing when no cell does.
    std::optional<CellPos> cellShowing(char32_t character) const;

    // Views are the same when they show the same cells from the same page object.
    friend bool operator==(const TableView &, const TableView &) = default;

private:
    const CodePage *page_;
};

} // namespace orvenka
