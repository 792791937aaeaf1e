#pragma once
// Which code page the table shows: the submenu "Kódová stránka" of the menu "Zobrazit", the pages it
// offers, and the choice kept in the preferences (never in the settings file). Windows-1250 is the
// default; the pages read from ICU's converters are made only once one of them is chosen.
#include "catalogue/czech_code_pages.hpp"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace orvenka {

enum class TablePage { Windows1250, Iso88592, Cp852, Kamenicky };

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
    // Starts with the stored choice; Windows-1250 should its page not be readable. Errors of a
    // later choice are shown over `window`.
    explicit CodePageChoice(QWidget *window);
    ~CodePageChoice() override;

    // One exclusive checkable item per page, the current one checked.
    QMenu *menu() const { return menu_; }
    TablePage current() const { return current_; }
    const CodePage &page() const { return pageOf(current_); }

    // What a page's item does: the page becomes the current one, is stored and reported.
    void choose(TablePage page);

Q_SIGNALS:
    void pageChanged(const CodePage &page);

private:
    // Throws std::runtime_error when ICU cannot give the page.
    const CodePage &pageOf(TablePage page) const;

    QWidget *window_;
    QMenu *menu_;
    std::array<QAction *, 4> items_{}; // by TablePage
    TablePage current_ = TablePage::Windows1250;
    mutable std::unique_ptr<CodePages> icuPages_; // made on first need
};

} // namespace orvenka
