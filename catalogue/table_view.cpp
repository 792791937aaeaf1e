#include "catalogue/table_view.hpp"

namespace orvenka {

std::optional<CellPos> TableView::cellShowing(char32_t character) const
{
    const auto byte = page_->byteOf(character);
    if (!byte || *byte < kFirstCode)
        return std::nullopt;
    return cellOfCode(*byte);
}

} // namespace orvenka
