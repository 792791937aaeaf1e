// "Nedávno použité" and "Oblíbené" in the window: every way of adding or copying a character puts it
// first among the recent ones, the cell's context menu keeps favourites, an item selects its cell,
// both lists come back after a restart from the preferences, and the settings file stays as it was.
#include "tests/default_settings_file.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/preferences.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/window/kept_menus.hpp"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

CellPos cellOfCode(int code) { return GridCells::cellOf(Code(code)); }

void selectCode(MainWindow &window, int code)
{
    const CellPos cell = cellOfCode(code);
    selectCell(window, cell.column, cell.row);
}

// The items of a list menu as it shows them when opened; disabled ones marked "(x)".
QStringList shownItems(QMenu *menu)
{
    Q_EMIT menu->aboutToShow();
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral("(x)"));
    return texts;
}

// The menu "Znak"'s submenu of that name.
QMenu *znakSubmenu(const MainWindow &window, const char *name)
{
    for (QAction *item : find<QMenu>(&window, "Znak1")->actions()) {
        if (item->menu() && item->menu()->objectName() == QLatin1String(name))
            return item->menu();
    }
    return nullptr;
}

QStringList characterTexts(const QStringList &characters)
{
    QStringList texts;
    for (const QString &character : characters)
        texts << keptItemText(char32_t(character.toUcs4().front()));
    return texts;
}

// The cell's context menu, as the window builds it; the caller deletes it.
std::unique_ptr<QMenu> contextMenu(MainWindow &window, int code)
{
    return std::unique_ptr<QMenu>(window.cellContextMenu(cellOfCode(code)));
}

void triggerInContextMenu(MainWindow &window, int code, const char *item)
{
    const auto menu = contextMenu(window, code);
    QAction *action = find<QAction>(menu.get(), item);
    QVERIFY2(action, item);
    action->trigger();
}

} // namespace

class TestKeptMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void theMenuZnakEndsWithBothListsEmpty()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        const QList<QAction *> items = find<QMenu>(&window, "Znak1")->actions();
        QCOMPARE(items.size(), 6);
        QCOMPARE(items[4]->text(), u"&Nedávno použité"_qs);
        QCOMPARE(items[4]->menu(), znakSubmenu(window, "Nedavnopouzite1"));
        QCOMPARE(items[5]->text(), u"O&blíbené"_qs);
        QCOMPARE(items[5]->menu(), znakSubmenu(window, "Oblibene1"));
        for (QAction *list : {items[4], items[5]}) {
            QCOMPARE(shownItems(list->menu()), QStringList{u"(žádné znaky)(x)"_qs});
            QVERIFY(!list->menu()->accessibleName().isEmpty());
        }
    }

    void everyUseGoesFirstAmongTheRecent()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");

        selectCode(window, 0xC8); // Č, double click
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                           grid->mapTo(&window,
                                       grid->cellRect(cellOfCode(0xC8).column, cellOfCode(0xC8).row).center()));
        selectCode(window, 0xE8); // č, Enter
        QTest::keyClick(grid, Qt::Key_Return);
        selectCode(window, 0xA7); // §, Ctrl+C
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"§"_qs);
        selectCode(window, 0xF8); // ř, the preview's button
        QTest::mouseClick(find<QWidget>(&window, "DsFancyButton4"), Qt::LeftButton);
        triggerInContextMenu(window, 0x80, "Kopirovat1"); // €
        QCOMPARE(QGuiApplication::clipboard()->text(), u"€"_qs);
        triggerInContextMenu(window, 0x8A, "Pridatdokopirovacihopole1"); // Š
        {
            const auto menu = contextMenu(window, 0x9E); // ž, "Kopírovat jako"
            menu->findChild<QMenu *>(QStringLiteral("KopirovatJako"))->actions().at(1)->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), u"&#382;"_qs);
        }
        selectCode(window, 0xC8); // Č again, by Space: moved to the front, once
        QTest::keyClick(grid, Qt::Key_Space);

        QCOMPARE(find<QLineEdit>(&window, "Edit1")->text(), u"ČčřŠČ"_qs);
        const QStringList expected = characterTexts({u"Č"_qs, u"ž"_qs, u"Š"_qs, u"€"_qs, u"ř"_qs, u"§"_qs, u"č"_qs});
        QCOMPARE(shownItems(znakSubmenu(window, "Nedavnopouzite1")), expected);
        const auto menu = contextMenu(window, 0x41);
        QCOMPARE(shownItems(find<QMenu>(menu.get(), "Nedavnopouzite1")), expected);
    }

    void theCellMenuAddsItsItemsAfterTheExistingOnes()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        const auto menu = contextMenu(window, 0xA7);
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Other items may follow.
        QCOMPARE(texts.mid(0, 8), (QStringList{u"Kopírovat &jako"_qs, u"&Podrobnosti o znaku…"_qs, "-",
                                               u"&Kopírovat"_qs, u"Př&idat do kopírovacího pole"_qs,
                                               u"Při&dat do oblíbených"_qs, u"&Nedávno použité"_qs, u"&Oblíbené"_qs}));
        // An undefined code holds no character to keep: only the lists after the existing items.
        const auto undefined = contextMenu(window, 0x81);
        const QList<QAction *> items = undefined->actions();
        QVERIFY(!undefined->findChild<QAction *>(QStringLiteral("Kopirovat1")));
        QVERIFY(!undefined->findChild<QAction *>(QStringLiteral("Oblibenyznak1")));
        const qsizetype details = items.indexOf(window.findChild<QAction *>(QStringLiteral("Podrobnostioznaku1")));
        QVERIFY(details >= 0 && details + 3 < items.size());
        QVERIFY(items.at(details + 1)->isSeparator());
        QVERIFY(items.at(details + 2)->menu());
        QCOMPARE(items.at(details + 2)->menu()->objectName(), u"Nedavnopouzite1"_qs);
        QVERIFY(items.at(details + 3)->menu());
        QCOMPARE(items.at(details + 3)->menu()->objectName(), u"Oblibene1"_qs);
    }

    // By keyboard as a user does it: the Menu key on "§", down to the favourite's item, Enter; then
    // the list in the menu "Znak" selects the cell, and the next start has the favourite again.
    void aFavouriteIsKeptAcrossARestartAndSelectsItsCell()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        QVERIFY(dir.write(QStringLiteral("lumor.ini"), defaultSettingsFile()));
        const QString section = keptItemText(U'§');
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto *grid = find<CharacterGrid>(&window, "StringGrid1");
            selectCode(window, 0xA7);
            QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_D); // "Při&dat do oblíbených"
            QVERIFY(!QApplication::activePopupWidget());
            QCOMPARE(shownItems(znakSubmenu(window, "Oblibene1")), QStringList{section});
            window.close();
        }
        QCOMPARE(dir.read(QStringLiteral("lumor.ini")), defaultSettingsFile());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"lumor.ini"_qs});
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            auto *grid = find<CharacterGrid>(&window, "StringGrid1");
            selectCode(window, 0x41);
            QMenu *favourites = znakSubmenu(window, "Oblibene1");
            QCOMPARE(shownItems(favourites), QStringList{section});
            favourites->actions().first()->trigger();
            QCOMPARE(grid->currentCell(), cellOfCode(0xA7));
            QCOMPARE(find<MnemonicLabel>(&window, "Label8")->displayedText(), u"§"_qs);
            QVERIFY(grid->hasFocus()); // so that Enter adds it to the copy field
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(find<QLineEdit>(&window, "Edit1")->text(), u"§"_qs);

            // Removed again from the cell's menu, and gone from the lists of the next start.
            {
                const auto menu = contextMenu(window, 0xA7);
                QAction *toggle = find<QAction>(menu.get(), "Oblibenyznak1");
                QCOMPARE(toggle->text(), u"O&debrat z oblíbených"_qs); // the same letter as adding
                QCOMPARE(find<QMenu>(menu.get(), "Oblibene1")->menuAction()->text(), u"&Oblíbené"_qs);
                toggle->trigger();
            }
            QCOMPARE(shownItems(favourites), QStringList{u"(žádné znaky)(x)"_qs});
            window.close();
        }
        MainWindow window;
        QCOMPARE(shownItems(znakSubmenu(window, "Oblibene1")), QStringList{u"(žádné znaky)(x)"_qs});
        QCOMPARE(shownItems(znakSubmenu(window, "Nedavnopouzite1")), QStringList{section});
        window.close();
        QCOMPARE(dir.read(QStringLiteral("lumor.ini")), defaultSettingsFile());
    }

    // What the preferences hold, edited or broken: the menus show what can be read, and characters
    // the table does not hold stay listed but cannot be chosen.
    void storedListsAsTheMenusShowThem_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("favourites");
        QTest::addColumn<QStringList>("recent");
        const QString section = keptItemText(U'§'), rcaron = keptItemText(U'ř');
        const QString han = keptItemText(U'中') + u"(x)"_qs;
        // clang-format off
        QTest::newRow("both") << QByteArray("[kept]\nfavourites=U+00A7 U+0159\nrecent=U+0159\n")
                              << QStringList{section, rcaron} << QStringList{rcaron};
        QTest::newRow("not in the table") << QByteArray("[kept]\nfavourites=U+4E2D, U+00A7\n")
                                          << QStringList{han, section} << QStringList{u"(žádné znaky)(x)"_qs};
        QTest::newRow("garbage") << QByteArray("[kept]\nfavourites=@Variant(\\0\\0\\0\\x7f)\nrecent=\"U+D800 xx\n")
                                 << QStringList{u"(žádné znaky)(x)"_qs} << QStringList{u"(žádné znaky)(x)"_qs};
        // clang-format on
    }
    void storedListsAsTheMenusShowThem()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, favourites);
        QFETCH(QStringList, recent);
        OwnPreferences preferences;
        {
            QFile file(openPreferences()->fileName());
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stored);
        }
        WorkingDirectory dir;
        MainWindow window;
        QCOMPARE(shownItems(znakSubmenu(window, "Oblibene1")), favourites);
        QCOMPARE(shownItems(znakSubmenu(window, "Nedavnopouzite1")), recent);
    }

    void overLongRecentListsAreClampedAndRewritten()
    {
        OwnPreferences preferences;
        QStringList stored;
        for (uint code = 0x41; code <= 0x5A; ++code)
            stored << QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0'));
        openPreferences()->setValue("kept/recent", stored.join(u' '));
        WorkingDirectory dir;
        MainWindow window;
        QCOMPARE(shownItems(znakSubmenu(window, "Nedavnopouzite1")).size(), 16);
        triggerInContextMenu(window, 0xA7, "Kopirovat1");
        const QStringList items = shownItems(znakSubmenu(window, "Nedavnopouzite1"));
        QCOMPARE(items.size(), 16);
        QCOMPARE(items.first(), keptItemText(U'§'));
        QCOMPARE(items.last(), keptItemText(U'O'));
        QCOMPARE(openPreferences()->value("kept/recent").toString().split(u' ').size(), 16);
    }
};

QTEST_MAIN(TestKeptMenus)
#include "test_kept_menus.moc"
