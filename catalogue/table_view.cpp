/*
 * Maps between characters and grid cells for both kinds of view, with page_ deciding which: a code
 * page answers from its own table, a Unicode view by arithmetic from start_.
 */
#include "catalogue/table_view.hpp"

#include <unicode/uchar.h>

#include <algorithm>

namespace orvenka {

TableView TableView::unicode(char32_t start)
{
    return TableView(std::min(start, kLastUnicodeStart) / kColumns * kColumns);
}

char32_t TableView::unicodeStartFor(char32_t character)
{
    return std::min(character, kLastUnicodeStart) / kColumns * kColumns;
}

bool TableView::isDefinedCode(Code code) const
{
    if (page_)
        return page_->isDefined(code);
    // The lower bound is tested first, as characterOfCode would wrap below kFirstCode.
    return code >= kFirstCode && isAssignedCodePoint(characterOfCode(code));
}

std::optional<CellPos> TableView::cellShowing(char32_t character) const
{
    if (!page_) {
        // Testing against start_ first keeps the unsigned subtraction from wrapping.
        if (character < start_ || character - start_ >= char32_t(kCellCount))
            return std::nullopt;
        // With start_ 0x100, ř (0x159) gets code 0x59 + 32 = 121.
        return cellOfCode(static_cast<Code>(character - start_ + kFirstCode));
    }
    const auto byte = page_->byteOf(character);
    // Bytes below 32 exist in a page but have no cell.
    if (!byte || *byte < kFirstCode)
        return std::nullopt;
    return cellOfCode(*byte);
}

bool isAssignedCodePoint(char32_t codePoint)
{
    if (codePoint > kLastCodePoint)
        return false;
    const auto c = static_cast<UChar32>(codePoint);
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type != U_UNASSIGNED && type != U_SURROGATE && !u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT);
}

} // namespace orvenka
