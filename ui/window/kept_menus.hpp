#pragma once
// "Nedávno použité" and "Oblíbené": the kept characters as menus, in the menu "Znak" and in a cell's
// context menu, and the cell's items that copy its character, add it to the copy field and make it a
// favourite. Both lists are kept among the preferences, written as soon as they change.
#include "ui/base/kept_characters.hpp"

#include <QObject>

class QMenu;
class QWidget;

namespace orvenka {

class CharacterGrid;
class CharacterPanel;
class ShownTable;

class KeptMenus : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kRecentCount = 16;
    static constexpr std::size_t kFavouriteCount = 224;

    // Reads both lists from the preferences; `parent` owns the menus. A listed character selects its
    // cell of `grid`, as a click does (in a Unicode view, after showing the view that holds it);
    // "Přidat do kopírovacího pole" appends to `panel`'s copy field; a character copied from the grid
    // counts as used.
    KeptMenus(ShownTable &shown, CharacterGrid &grid, CharacterPanel &panel, QWidget *parent);

    const KeptCharacters &recent() const { return recent_; }
    const KeptCharacters &favourites() const { return favourites_; }

    // The menu "Znak"'s submenus, filled each time they open.
    QMenu *recentMenu() const { return recentMenu_; }
    QMenu *favouritesMenu() const { return favouritesMenu_; }

    // `text` was added to the copy field or copied; when it is one character, that one is used last.
    void noteUsed(const QString &text);
    void setFavourite(char32_t character, bool favourite);

    // Appends to a cell's context menu, after a separator: "Kopírovat", "Přidat do kopírovacího pole"
    // and the favourite's toggle for `text` (when the cell holds a character), then both lists.
    // Items of the menu's submenu "Kopírovat jako" count as a use too. Access letters are those the
    // menu's earlier items leave free.
    void addCellItems(QMenu *menu, const QString &text);

private:
    QMenu *makeListMenu(QWidget *parent, const KeptCharacters &list, const char *name);
    void fill(QMenu *menu, const KeptCharacters &list);
    void store();

    ShownTable &shown_;
    CharacterGrid &grid_;
    CharacterPanel &panel_;
    KeptCharacters recent_{KeptCharacters::Order::LatestFirst, kRecentCount};
    KeptCharacters favourites_{KeptCharacters::Order::AsAdded, kFavouriteCount};
    QMenu *recentMenu_;
    QMenu *favouritesMenu_;
};

// The menu item of a kept character: "§ — SECTION SIGN, U+00A7", so a screen reader says what it is.
QString keptItemText(char32_t character);

} // namespace orvenka
