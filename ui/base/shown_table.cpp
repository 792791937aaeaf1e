#include "ui/base/shown_table.hpp"

namespace orvenka {

ShownTable::ShownTable(QObject *parent) : QObject(parent), current_(TablePage::Windows1250), view_(windows1250()) {}

ShownTable::ShownTable(const TableView &view, QObject *parent) : QObject(parent), view_(view) {}

ShownTable::~ShownTable() = default;

const CodePages &ShownTable::codePages() const
{
    if (!pages_)
        pages_ = std::make_unique<CodePages>();
    return *pages_;
}

void ShownTable::show(TablePage page)
{
    // The program's own pages need nothing from ICU, so showing them never reads it.
    const CodePage &chosen = page == TablePage::Windows1250 ? windows1250()
                             : page == TablePage::Kamenicky ? kamenicky()
                                                            : codePages().page(page);
    replace(TableView(chosen), page);
}

void ShownTable::show(const TableView &view) { replace(view, std::nullopt); }

void ShownTable::showUnicode(char32_t start) { replace(TableView::unicode(start), std::nullopt); }

CellPos ShownTable::showCharacter(char32_t character)
{
    if (const std::optional<CellPos> cell = view_.cellShowing(character))
        return *cell;
    showUnicode(TableView::unicodeStartFor(character));
    return *view_.cellShowing(character);
}

void ShownTable::replace(const TableView &view, std::optional<TablePage> page)
{
    current_ = page;
    if (view == view_)
        return;
    view_ = view;
    Q_EMIT changed();
}

} // namespace orvenka
