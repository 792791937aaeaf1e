#pragma once
// What the table's 224 cells show: the bytes 32..255 of a code page, each cell's code its byte, or 224
// consecutive Unicode code points from a start on a row boundary. Readers ask the view for a cell's
// code, character and whether it is defined, rather than the page itself. A cell's code is its
// place in the grid (32..255) in either kind, so that every reader keyed by codes keeps working; the
// character behind it is the view's to say.
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/types.hpp"

#include <optional>

namespace orvenka {

inline constexpr char32_t kLastCodePoint = 0x10FFFF;
// The last start of a Unicode view whose 224 code points all lie in Unicode's range.
inline constexpr char32_t kLastUnicodeStart = (kLastCodePoint + 1) - kCellCount;

class TableView {
public:
    enum class Kind { CodePage, Unicode };

    // The page's bytes 32..255; the page must outlive the view. A page stands for its view wherever
    // a view is asked for.
    TableView(const CodePage &page) : page_(&page) {}

    // The code points `start` .. `start` + 223; `start` is brought down to a multiple of 16 and
    // into Unicode's range.
    static TableView unicode(char32_t start);
    // The start of the Unicode view whose cells hold `character` best: its row first, or, near the
    // end of Unicode, the last view.
    static char32_t unicodeStartFor(char32_t character);

    Kind kind() const { return page_ ? Kind::CodePage : Kind::Unicode; }
    bool isUnicode() const { return !page_; }
    // The first code point of a Unicode view (0 for a page).
    char32_t start() const { return start_; }
    // The page whose bytes the cells show; for a Unicode view, Windows-1250, the page the settings
    // and the sample line keep to.
    const CodePage &page() const { return page_ ? *page_ : windows1250(); }

    // The cell's code: its byte for a page, its place (32..255) in a Unicode view.
    Code codeAt(CellPos cell) const { return codeOfCell(cell.column, cell.row); }
    char32_t characterAt(CellPos cell) const { return characterOfCode(codeAt(cell)); }
    // An undefined cell stands for no character (a page's undefined byte for the C1 control of its
    // number; an unassigned code point, a surrogate or a noncharacter in a Unicode view).
    bool isDefinedAt(CellPos cell) const { return isDefinedCode(codeAt(cell)); }
    bool isDefinedCode(Code code) const;
    char32_t characterOfCode(Code code) const
    {
        return page_ ? char32_t(page_->character(code)) : start_ + char32_t(code - kFirstCode);
    }
    // The cell that shows `character`, whether defined or not; nothing when no cell does.
    std::optional<CellPos> cellShowing(char32_t character) const;

    // Views are the same when they show the same cells from the same page object or start.
    friend bool operator==(const TableView &, const TableView &) = default;

private:
    TableView(char32_t start) : page_(nullptr), start_(start) {}

    const CodePage *page_;
    char32_t start_ = 0;
};

// Whether Unicode assigns the code point to a character one can show: not unassigned, not a
// surrogate, not a noncharacter.
bool isAssignedCodePoint(char32_t codePoint);

} // namespace orvenka
