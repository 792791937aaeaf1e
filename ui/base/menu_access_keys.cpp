/*
 * Chooses one letter per caption by a greedy pass in list order and marks it with "&", so an
 * item's place in the list decides who gets a contested letter. The letters taken live in a set
 * local to each call, which makes one call one menu level. The menu bar is filled with one call
 * for its own captions and a fresh one for each menu.
 */
#include "ui/base/menu_access_keys.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <set>

namespace orvenka {

namespace {
bool canBeAccessKey(QChar ch)
{
    // Accented letters fall outside both ranges, so "Úpravy" is marked at its second letter:
    // "Ú&pravy".
    const char16_t c = ch.toUpper().unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
}
} // namespace

QStringList withAccessKeys(const QStringList &captions)
{
    QStringList result;
    std::set<char16_t> taken;
    for (const QString &caption : captions) {
        QString text = caption;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&')) {
                ++i; // the doubled ampersand is no candidate
                continue;
            }
            const char16_t upper = text[i].toUpper().unicode();
            // The test comes first so that only usable letters enter the set; the insertion fails
            // for a taken one. "Soubor", "Styl" become "&Soubor", "S&tyl".
            if (canBeAccessKey(text[i]) && taken.insert(upper).second) {
                text.insert(i, QLatin1Char('&'));
                break;
            }
        }
        result << text;
    }
    return result;
}

QStringList withFreeAccessKeys(const QStringList &texts, const QStringList &captions)
{
    // Each taken letter goes first as a caption of its own, and takes itself.
    QStringList all;
    for (const QString &text : texts) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != u'&')
                continue;
            if (text[i + 1] != u'&') {
                all << QString(text[i + 1]);
                break;
            }
            ++i; // "&&" is a plain "&"
        }
    }
    // With "&Kopie" taken and "Konec" new, the list is "K", "Konec"; dropping the first leaves
    // "K&onec".
    const qsizetype taken = all.size();
    all << captions;
    return withAccessKeys(all).mid(taken);
}

void fillMenuBar(QMenuBar *bar, std::span<const MenuOfBar> menus)
{
    QStringList topCaptions;
    for (const MenuOfBar &menu : menus)
        topCaptions << menu.caption;
    const QStringList topTexts = withAccessKeys(topCaptions);
    for (std::size_t m = 0; m < menus.size(); ++m) {
        QMenu *menu = bar->addMenu(topTexts[static_cast<qsizetype>(m)]);
        menu->setObjectName(QString::fromLatin1(menus[m].name));
        const QStringList texts = withAccessKeys(menus[m].captions);
        for (std::size_t i = 0; i < menus[m].actions.size(); ++i) {
            QAction *action = menus[m].actions[i];
            // A separator still uses up its index, so the captions need an entry for it too.
            if (!action) {
                menu->addSeparator()->setObjectName(QString::fromLatin1(menus[m].separatorName));
                continue;
            }
            action->setText(texts[static_cast<qsizetype>(i)]);
            menu->addAction(action);
        }
    }
}

} // namespace orvenka
