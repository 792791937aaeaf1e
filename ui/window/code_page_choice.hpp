#pragma once
// Which code page the table shows: the submenu "Kódová stránka" of the menu "Zobrazit", the pages it
// offers, and the choice kept in the preferences (never in the settings file). Windows-1250 is the
// default. The choice goes to the ShownTable, which every reader of the table follows.
#include "catalogue/czech_code_pages.hpp"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace orvenka {

class ShownTable;

// The name the preferences keep for a page: "windows-1250", "iso-8859-2", "cp852", "kamenicky".
QString tablePageName(TablePage page);
// Nothing for a text that names no page.
std::optional<TablePage> tablePageNamed(const QString &name);

// The choice kept in the preferences; Windows-1250 when none is kept or the value names no page.
TablePage storedTablePage();
void storeTablePage(TablePage page);

class CodePageChoice : public QObject {
    Q_OBJECT
public:
    // Has `shown` (which must outlive this) show the stored choice; Windows-1250 should its page not
    // be readable. Errors of a later choice are shown over `window`.
    CodePageChoice(QWidget *window, ShownTable &shown);

    // One exclusive checkable item per page, the current one checked.
    QMenu *menu() const { return menu_; }

    // What a page's item does: the table shows the page, and the choice is stored.
    void choose(TablePage page);

private:
    QWidget *window_;
    ShownTable *shown_;
    QMenu *menu_;
    std::array<QAction *, 4> items_{}; // by TablePage
};

} // namespace orvenka
