/*
 * Offers two kept lists of characters as menus and records the uses that change them. The lists
 * are restored from the preferences first, then shown in menus that are refilled from them at each
 * opening. Uses arrive from the grid's copy signal, from the items added to a cell's menu and from
 * callers of `noteUsed`; a change that the list reports writes both lists back. Choosing a listed
 * character leads back to the grid, through the shown table when the view is Unicode.
 */
#include "ui/window/kept_menus.hpp"

#include "ui/base/menu_access_keys.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/character_identity.hpp"
#include "ui/panel/character_panel.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace orvenka {

namespace {

constexpr auto kRecentKey = "kept/recent";
constexpr auto kFavouritesKey = "kept/favourites";

const QString kRecentCaption = QStringLiteral(u"Nedávno použité");
const QString kFavouritesCaption = QStringLiteral(u"Oblíbené");

} // namespace

QString keptItemText(char32_t character)
{
    // A single ampersand in a menu text marks the access letter and is not drawn, so it is
    // doubled: the character & gives "&& — AMPERSAND, U+0026", shown with one.
    QString shown = QString::fromUcs4(&character, 1);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown + QStringLiteral(u" — ") + unicodeName(character) + QStringLiteral(", ") + codePointText(character);
}

KeptMenus::KeptMenus(ShownTable &shown, CharacterGrid &grid, CharacterPanel &panel, QWidget *parent)
    : QObject(parent), shown_(shown), grid_(grid), panel_(panel)
{
    connect(&grid_, &CharacterGrid::characterCopied, this, &KeptMenus::noteUsed);
    const auto preferences = openPreferences();
    // Both lists are restored before the menus are made, because `makeListMenu` fills its menu at
    // once.
    recent_.restore(preferences->value(QLatin1String(kRecentKey)));
    favourites_.restore(preferences->value(QLatin1String(kFavouritesKey)));
    recentMenu_ = makeListMenu(parent, recent_, "Nedavnopouzite1");
    favouritesMenu_ = makeListMenu(parent, favourites_, "Oblibene1");
}

QMenu *KeptMenus::makeListMenu(QWidget *parent, const KeptCharacters &list, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    // The list is told by its address, so callers must pass the member itself; a copy of `recent_`
    // would get the other caption, and the lambda below would keep a reference to that copy.
    menu->setAccessibleName(&list == &recent_ ? kRecentCaption : kFavouritesCaption);
    fill(menu, list);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, &list] { fill(menu, list); });
    return menu;
}

void KeptMenus::fill(QMenu *menu, const KeptCharacters &list)
{
    // Clearing deletes the actions this menu owns, and their connections with them, so refilling
    // does not pile up handlers.
    menu->clear();
    if (list.characters().empty()) {
        QAction *none = menu->addAction(QStringLiteral(u"(žádné znaky)"));
        none->setObjectName(QStringLiteral("Zadneznaky"));
        none->setEnabled(false);
        return;
    }
    for (const char32_t character : list.characters()) {
        QAction *item = menu->addAction(keptItemText(character));
        // Another code page may not hold it; it stays in the list for when the page comes back. A
        // Unicode view holds every character, in the view that has it.
        const QString text = QString::fromUcs4(&character, 1);
        const bool unicode = shown_.view().isUnicode();
        item->setEnabled(unicode || grid_.cellShowing(text).has_value());
        // The view is asked again when the item is triggered, since it may have changed after the
        // menu was filled; a character that no cell shows by then selects nothing.
        connect(item, &QAction::triggered, this, [this, text, character] {
            if (shown_.view().isUnicode())
                grid_.chooseCell(shown_.showCharacter(character));
            else if (const std::optional<CellPos> cell = grid_.cellShowing(text))
                grid_.chooseCell(*cell);
        });
    }
}

void KeptMenus::noteUsed(const QString &text)
{
    const auto character = KeptCharacters::singleCharacter(text);
    // Text that is not one single character leaves the list alone, and the preferences are written
    // only when `add` returns true.
    if (character && recent_.add(*character))
        store();
}

void KeptMenus::setFavourite(char32_t character, bool favourite)
{
    if (favourite ? favourites_.add(character) : favourites_.remove(character))
        store();
}

void KeptMenus::store()
{
    const auto preferences = openPreferences();
    preferences->setValue(QLatin1String(kRecentKey), recent_.stored());
    preferences->setValue(QLatin1String(kFavouritesKey), favourites_.stored());
}

// The menu must already hold its earlier items and the "KopirovatJako" submenu, as both are looked
// up here once. The texts are worked out first, because access letters are shared out over all the
// items together, and the items are added after that.
void KeptMenus::addCellItems(QMenu *menu, const QString &text)
{
    if (auto *forms = menu->findChild<QMenu *>(QStringLiteral("KopirovatJako"), Qt::FindDirectChildrenOnly))
        connect(forms, &QMenu::triggered, this, [this, text] { noteUsed(text); });

    const auto character = KeptCharacters::singleCharacter(text);
    const bool favourite = character && favourites_.contains(*character);
    QStringList earlier;
    for (const QAction *action : menu->actions())
        earlier << action->text();
    QStringList captions;
    if (character)
        captions << QStringLiteral(u"Kopírovat") << QStringLiteral(u"Přidat do kopírovacího pole")
                 << QStringLiteral(u"Přidat do oblíbených");
    captions << kRecentCaption << kFavouritesCaption;
    QStringList texts = withFreeAccessKeys(earlier, captions);
    if (favourite) {
        // The other letters stay as they are whichever way the toggle goes.
        QStringList others = earlier + texts;
        // Takes out the add caption, third of the new texts, so that its letter is free again for
        // the remove caption. With 4 earlier items and 5 new texts, index 6 of the 9 is dropped.
        // `favourite` implies a character, so the third text exists.
        others.removeAt(earlier.size() + 2);
        texts[2] = withFreeAccessKeys(others, {QStringLiteral(u"Odebrat z oblíbených")}).front();
    }

    menu->addSeparator();
    if (character) {
        QAction *copy = menu->addAction(texts[0]);
        copy->setObjectName(QStringLiteral("Kopirovat1"));
        connect(copy, &QAction::triggered, this, [this, text] {
            QGuiApplication::clipboard()->setText(text);
            noteUsed(text);
        });
        QAction *pick = menu->addAction(texts[1]);
        pick->setObjectName(QStringLiteral("Pridatdokopirovacihopole1"));
        connect(pick, &QAction::triggered, this, [this, text] {
            panel_.appendToCopyField(text);
            noteUsed(text);
        });
        QAction *toggle = menu->addAction(texts[2]);
        toggle->setObjectName(QStringLiteral("Oblibenyznak1"));
        // A full list blocks only adding; a character already in it can still be removed.
        toggle->setEnabled(favourite || !favourites_.isFull());
        connect(toggle, &QAction::triggered, this, [this, c = *character, favourite] { setFavourite(c, !favourite); });
    }
    // The two list captions are last in either case: with a character there are 5 texts and they
    // start at 3, without one there are 2 and they start at 0.
    const qsizetype lists = texts.size() - 2;
    QMenu *recent = makeListMenu(menu, recent_, "Nedavnopouzite1");
    recent->menuAction()->setText(texts[lists]);
    menu->addMenu(recent);
    QMenu *favourites = makeListMenu(menu, favourites_, "Oblibene1");
    favourites->menuAction()->setText(texts[lists + 1]);
    menu->addMenu(favourites);
}

} // namespace orvenka
