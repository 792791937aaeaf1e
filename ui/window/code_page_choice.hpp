#pragma once
// Which code page the table shows: the submenu "Kódová stránka" of the menu "Zobrazit", the pages it
// offers and, after them, Unicode (224 code points from a start), and the choice kept in the
// preferences (never in the settings file), a Unicode view with its start. Windows-1250 is the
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
// The start of the Unicode view kept in the preferences, when the choice kept is Unicode.
std::optional<char32_t> storedUnicodeStart();
void storeUnicodeStart(char32_t start);

class CodePageChoice : public QObject {
    Q_OBJECT
public:
    // Has `shown` (which must outlive this) show the stored choice; Windows-1250 should its page not
    // be readable. Errors of a later choice are shown over `window`.
    CodePageChoice(QWidget *window, ShownTable &shown);

    // A Unicode view still shown at the end is kept with its start.
    ~CodePageChoice() override;

    // One exclusive checkable item per page, then Unicode's, the current one checked.
    QMenu *menu() const { return menu_; }

    // What a page's item does: the table shows the page, and the choice is stored.
    void choose(TablePage page);
    // What the Unicode item does: the Unicode view last shown (Latin at first), stored.
    void chooseUnicode();

private:
    void checkShown();

    QWidget *window_;
    ShownTable *shown_;
    QMenu *menu_;
    std::array<QAction *, 4> items_{}; // by TablePage
    QAction *unicodeItem_ = nullptr;
    bool unicodeShown_ = false;
    char32_t lastUnicodeStart_ = 0;
};

} // namespace orvenka
