#pragma once
// The one owner of what the table shows: the page chosen, the view of the 224 cells made from it, and
// the code pages, made once. The grid's cells, the panel, the companion window, the tooltips, the
// typing ways, the mend dialog, drag and drop, printing and the export all read it, and follow
// `changed`; none of them keeps a choice of its own.
#include "catalogue/czech_code_pages.hpp"
#include "catalogue/table_view.hpp"

#include <QObject>

#include <memory>
#include <optional>

namespace orvenka {

class ShownTable : public QObject {
    Q_OBJECT
public:
    // Windows-1250's table unless another view is given; no page is read from ICU yet.
    explicit ShownTable(QObject *parent = nullptr);
    explicit ShownTable(const TableView &view, QObject *parent = nullptr);
    ~ShownTable() override;

    // The page shown, when it is one of the four the menu offers; nothing for a Unicode view.
    std::optional<TablePage> current() const { return current_; }
    const TableView &view() const { return view_; }
    const CodePage &page() const { return view_.page(); }

    // Every page the program knows, read from ICU's converters on the first call and kept; the one
    // set every reader takes. Throws std::runtime_error when ICU lacks a converter (the next call
    // tries again).
    const CodePages &codePages() const;

    // Shows `page`'s table and reports it when it differs from the one shown. Throws
    // std::runtime_error, showing what it showed, when ICU cannot give the page.
    void show(TablePage page);
    // Shows a view made elsewhere (a page of one's own, which must outlive this), reported when it
    // differs from the one shown.
    void show(const TableView &view);
    // Shows the 224 code points from `start` (brought to a row boundary and into Unicode's range).
    void showUnicode(char32_t start);
    // Shows a view holding `character` and gives its cell: the current view when it holds it,
    // otherwise the Unicode view whose first row holds it (or the last view, near Unicode's end).
    // `character` must be a code point (up to U+10FFFF).
    CellPos showCharacter(char32_t character);

Q_SIGNALS:
    void changed();

private:
    void replace(const TableView &view, std::optional<TablePage> page);

    std::optional<TablePage> current_;
    TableView view_;
    mutable std::unique_ptr<CodePages> pages_;
};

} // namespace orvenka
