/*
 * Offers the table's code pages and a Unicode view as a menu and keeps the choice in the
 * preferences. kPageItems ties each page to its stored name and its menu item. A click goes to
 * choose() or chooseUnicode(), which change the ShownTable first and store the choice afterwards,
 * so a page that throws is not stored. The table's changed signal leads to checkShown(), which
 * notes the view and moves the check mark whoever changed it.
 */
#include "ui/window/code_page_choice.hpp"

#include "ui/base/error_display.hpp"
#include "ui/base/menu_access_keys.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"

#include "catalogue/table_view.hpp"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <stdexcept>

namespace orvenka {

namespace {

struct PageItem {
    TablePage page;
    const char *name;     // in the preferences
    const char *object;   // the item's objectName
    const char16_t *text; // the item's caption
};

// Entries must stand in the order of the TablePage values, because indexOf() turns a page into an
// index here, in the menu texts and in items_. Out of order, a page would get another page's name
// and caption.
constexpr std::array<PageItem, 4> kPageItems = {{
    {TablePage::Windows1250, "windows-1250", "Windows12501", u"Windows-1250"},
    {TablePage::Iso88592, "iso-8859-2", "ISO885921", u"ISO-8859-2"},
    {TablePage::Cp852, "cp852", "CP852DOSLatin21", u"CP852 (DOS Latin 2)"},
    {TablePage::Kamenicky, "kamenicky", "Kamenick1", u"Kamenický"},
}};

constexpr QLatin1String kPreferenceKey("table/codePage");
constexpr QLatin1String kUnicodeStartKey("table/unicodeStart");
constexpr QLatin1String kUnicodeName("unicode");

std::size_t indexOf(TablePage page) { return static_cast<std::size_t>(page); }

} // namespace

QString tablePageName(TablePage page) { return QString::fromLatin1(kPageItems[indexOf(page)].name); }

// The whole name must match, case included: "Windows-1250" names no page. Neither does "unicode",
// so storedTablePage() falls back to Windows-1250 when a Unicode view is what was kept.
std::optional<TablePage> tablePageNamed(const QString &name)
{
    for (const PageItem &item : kPageItems) {
        if (name == QLatin1String(item.name))
            return item.page;
    }
    return std::nullopt;
}

TablePage storedTablePage()
{
    const QVariant stored = openPreferences()->value(QString(kPreferenceKey));
    // A list or another type where a name belongs names no page either.
    if (stored.typeId() != QMetaType::QString)
        return TablePage::Windows1250;
    return tablePageNamed(stored.toString()).value_or(TablePage::Windows1250);
}

void storeTablePage(TablePage page) { openPreferences()->setValue(QString(kPreferenceKey), tablePageName(page)); }

// The start counts only while the page key holds "unicode"; one left from an earlier Unicode view
// is ignored once a page is stored.
std::optional<char32_t> storedUnicodeStart()
{
    const auto preferences = openPreferences();
    const QVariant stored = preferences->value(QString(kPreferenceKey));
    if (stored.typeId() != QMetaType::QString || stored.toString() != kUnicodeName)
        return std::nullopt;
    const QVariant start = preferences->value(QString(kUnicodeStartKey));
    bool number = false;
    const uint value = start.typeId() == QMetaType::QString ? start.toString().toUInt(&number) : 0;
    // Text that is no number gives 0, which is still a Unicode choice and not nullopt. A number
    // passes through TableView::unicode(), so the caller gets the start the view itself uses.
    return number ? TableView::unicode(value).start() : 0;
}

void storeUnicodeStart(char32_t start)
{
    const auto preferences = openPreferences();
    preferences->setValue(QString(kPreferenceKey), QString(kUnicodeName));
    preferences->setValue(QString(kUnicodeStartKey), static_cast<uint>(start));
}

CodePageChoice::CodePageChoice(QWidget *window, ShownTable &shown)
    : QObject(window), window_(window), shown_(&shown), menu_(new QMenu(window))
{
    menu_->setObjectName(QStringLiteral("Kdovstrnka1"));
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    QStringList captions;
    for (const PageItem &item : kPageItems)
        captions << QString::fromUtf16(item.text);
    captions << QStringLiteral("Unicode");
    // All captions get their access keys in one call, Unicode last: texts[i] belongs to the page
    // with index i, texts.back() to Unicode.
    const QStringList texts = withAccessKeys(captions);
    for (const PageItem &item : kPageItems) {
        auto *action = new QAction(texts[static_cast<qsizetype>(indexOf(item.page))], this);
        action->setObjectName(QString::fromLatin1(item.object));
        action->setCheckable(true);
        group->addAction(action);
        menu_->addAction(action);
        // Only a user's action emits triggered, setChecked() does not, so checkShown() can move
        // the check mark without starting another choice.
        connect(action, &QAction::triggered, this,
                [this, page = item.page] { runGuarded(window_, [this, page] { choose(page); }); });
        items_[indexOf(item.page)] = action;
    }
    unicodeItem_ = new QAction(texts.back(), this);
    unicodeItem_->setObjectName(QStringLiteral("Unicode1"));
    unicodeItem_->setCheckable(true);
    group->addAction(unicodeItem_);
    menu_->addAction(unicodeItem_);
    connect(unicodeItem_, &QAction::triggered, this, [this] { runGuarded(window_, [this] { chooseUnicode(); }); });

    if (const std::optional<char32_t> start = storedUnicodeStart()) {
        shown_->showUnicode(*start);
    } else {
        try {
            shown_->show(storedTablePage());
        } catch (const std::runtime_error &) {
            // The table still works in its own page; a later choice of that page shows why it fails.
        }
    }
    // The changed signal is connected only below, so the first state is read by hand.
    checkShown();
    // Others may show a Unicode view too (to show a character the page lacks).
    connect(shown_, &ShownTable::changed, this, &CodePageChoice::checkShown);
}

// The shown table may be gone by now: what it showed was noted as it changed.
CodePageChoice::~CodePageChoice()
{
    // A view opened elsewhere, as by the find bar, moves lastUnicodeStart_ without storing it;
    // this catches up.
    if (unicodeShown_)
        storeUnicodeStart(lastUnicodeStart_);
}

void CodePageChoice::checkShown()
{
    unicodeShown_ = shown_->view().isUnicode();
    if (unicodeShown_) {
        // Left alone while a page is shown, so that chooseUnicode() can return to the same place.
        lastUnicodeStart_ = shown_->view().start();
        unicodeItem_->setChecked(true);
    } else {
        items_[indexOf(shown_->current().value_or(TablePage::Windows1250))]->setChecked(true);
    }
}

void CodePageChoice::chooseUnicode()
{
    shown_->showUnicode(lastUnicodeStart_);
    unicodeItem_->setChecked(true);
    storeUnicodeStart(lastUnicodeStart_);
}

void CodePageChoice::choose(TablePage page)
{
    // The items show the current page until the chosen one is there: reading it may fail.
    if (const auto current = shown_->current())
        items_[indexOf(*current)]->setChecked(true);
    shown_->show(page);
    items_[indexOf(page)]->setChecked(true);
    storeTablePage(page);
}

} // namespace orvenka
