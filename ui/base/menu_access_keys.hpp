#pragma once
// Access letters for one menu level: each item, in order, takes the first character of its caption
// that is a digit or a letter A to Z (ignoring case) that no earlier item has taken.
#include <QStringList>

#include <span>
#include <vector>

class QAction;
class QMenuBar;

namespace orvenka {

// The captions with "&" before each item's letter; empty captions (separators) take none.
QStringList withAccessKeys(const QStringList &captions);

// The captions with letters that the texts (captions already marked) have not taken, so that items added to a
// menu after others leave the earlier ones their letters.
QStringList withFreeAccessKeys(const QStringList &texts, const QStringList &captions);

// One menu of a menu bar and what it holds, in order; a null action is a separator, named
// `separatorName`. Each item is captioned with `captions`' text under its menu's access letter.
struct MenuOfBar {
    const char *name;
    QString caption;
    const char *separatorName;
    std::vector<QAction *> actions;
    QStringList captions;
};

// Adds the menus to the bar, the menus' captions too taking their access letters in order.
void fillMenuBar(QMenuBar *bar, std::span<const MenuOfBar> menus);

} // namespace orvenka
