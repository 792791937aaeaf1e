// The commands only tool buttons used to reach, by keyboard: the grid's context menu (Shift+F10, the Menu
// key) holds the grid's style toggles, the preview's in the submenu "Náhled", the copy field's commands and
// its font toggle; the preview's own context menu holds its style toggles. Each item does what its button
// does: the button, the letters and the settings follow. A screen reader's "Toggle" on a button does so too.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/window/main_window.hpp"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

QMenu *shownPopup() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }

// The access letter an item's text marks, as the key to press.
Qt::Key accessKey(const QAction *item)
{
    const QString text = item->text();
    const qsizetype at = text.indexOf(u'&');
    if (at < 0 || at + 1 >= text.size())
        return Qt::Key_unknown;
    const QChar letter = text[at + 1].toUpper();
    return letter.isDigit() ? Qt::Key(Qt::Key_0 + letter.digitValue()) : Qt::Key(Qt::Key_A + (letter.unicode() - u'A'));
}

QAction *itemNamed(const QMenu *menu, const QString &name)
{
    for (QAction *item : menu->actions()) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

// Opens the grid's context menu by Shift+F10 and returns it.
QMenu *openGridMenu(MainWindow &window)
{
    auto *grid = find<CharacterGrid>(&window, "StringGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = shownPopup();
    return menu && menu->objectName() == u"NabidkaBunky"_qs ? menu : nullptr;
}

bool styleOf(const LetterLook &look, int which)
{
    return which == 0 ? look.style.bold : which == 1 ? look.style.italic : look.style.underline;
}

bool styleOf(const QFont &font, int which)
{
    return which == 0 ? font.bold() : which == 1 ? font.italic() : font.underline();
}

QString styleText(const FontStyle &style)
{
    return QStringLiteral("%1%2%3").arg(style.bold ? "B" : "-", style.italic ? "I" : "-", style.underline ? "U" : "-");
}

// What the toggle buttons drive: the buttons, the settings, and the letters of grid, preview and copy field.
QStringList lookOf(MainWindow &window, const QList<QToolButton *> &buttons)
{
    QStringList look;
    for (const QToolButton *button : buttons)
        look << button->objectName() + (button->isChecked() ? QStringLiteral(" down") : QStringLiteral(" up"));
    const SettingsSnapshot s = window.settingsSnapshot();
    look << QStringLiteral("settings grid %1 preview %2 special font %3")
                .arg(styleText(s.grid.style), styleText(s.preview.style), s.specialFont ? "on" : "off");
    for (const char *name : {"StringGrid1", "Label1", "Edit1"})
        look << QString::fromLatin1(name) + QLatin1Char(' ') + find<QWidget>(&window, name)->font().toString();
    return look;
}

// The tool bands' buttons that stay down, by name.
QList<QToolButton *> toggleButtons(const MainWindow &window)
{
    QList<QToolButton *> buttons;
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->isCheckable() && !button->defaultAction() && button->objectName().startsWith(u"ToolButton"))
            buttons << button;
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const QToolButton *a, const QToolButton *b) { return a->objectName() < b->objectName(); });
    return buttons;
}

const char *const kStyleItems[] = {"Tucne", "Kurziva", "Podtrzene"};
const char *const kStyleTexts[] = {"Tučné", "Kurzíva", "Podtržené"};

} // namespace

class TestLookMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void cleanup()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Each style toggle of grid and preview, reached by keys alone: on, and off again, as its button does.
    void styleTogglesByKeyboard_data()
    {
        QTest::addColumn<bool>("preview"); // else the grid
        QTest::addColumn<int>("which");    // bold, italic, underline
        QTest::addColumn<bool>("menuKey"); // else Shift+F10
        for (int which = 0; which < 3; ++which) {
            QTest::addRow("grid %s", kStyleItems[which]) << false << which << (which == 1);
            QTest::addRow("preview %s", kStyleItems[which]) << true << which << (which == 2);
        }
    }
    void styleTogglesByKeyboard()
    {
        QFETCH(bool, preview);
        QFETCH(int, which);
        QFETCH(bool, menuKey);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        const QWidget *target = preview ? static_cast<QWidget *>(find<QLabel>(&window, "Label1")) : grid;
        const QByteArray buttonName = "ToolButton" + QByteArray::number(which + 1 + (preview ? 3 : 0));
        auto *button = find<QToolButton>(&window, buttonName.constData());
        QVERIFY(button);
        const auto state = [&] {
            const SettingsSnapshot s = window.settingsSnapshot();
            return std::make_tuple(button->isChecked(), styleOf(preview ? s.preview : s.grid, which),
                                   styleOf(target->font(), which));
        };
        QCOMPARE(state(), std::make_tuple(false, false, false));

        for (const bool on : {true, false}) {
            grid->setFocus();
            if (menuKey) {
                QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), grid->mapToGlobal(QPoint()));
                QApplication::sendEvent(grid, &request);
            } else {
                QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
            }
            QMenu *menu = shownPopup();
            QVERIFY(menu);
            QCOMPARE(menu->objectName(), u"NabidkaBunky"_qs);
            if (preview) {
                auto *submenu = menu->findChild<QMenu *>(QStringLiteral("NahledStyl"));
                QVERIFY(submenu);
                QCOMPARE(QString(submenu->menuAction()->text()).remove(u'&'), u"Náhled"_qs);
                QTest::keyClick(menu, accessKey(submenu->menuAction()));
                QTRY_COMPARE(shownPopup(), submenu);
                menu = submenu;
            }
            QAction *item = itemNamed(menu, QString::fromLatin1(preview ? "Nahled" : "Seznam") + kStyleItems[which]);
            QVERIFY(item);
            QCOMPARE(QString(item->text()).remove(u'&'), QString::fromUtf8(kStyleTexts[which]));
            QVERIFY(item->isCheckable());
            QCOMPARE(item->isChecked(), !on); // shows the state it will change
            QTest::keyClick(menu, accessKey(item));
            QTRY_VERIFY(!shownPopup());
            QCOMPARE(state(), std::make_tuple(on, on, on));
        }
    }

    // The accessibility action "Toggle" on every toggle button of the bands leaves the window as a click does,
    // and a second one as it was.
    void accessibleToggleActsAsAClick()
    {
        QStringList names;
        {
            WorkingDirectory dir;
            MainWindow window;
            for (const QToolButton *button : toggleButtons(window))
                names << button->objectName();
        }
        QCOMPARE(names, QStringList({u"ToolButton1"_qs, u"ToolButton13"_qs, u"ToolButton2"_qs, u"ToolButton3"_qs,
                                     u"ToolButton4"_qs, u"ToolButton5"_qs, u"ToolButton6"_qs}));
        for (const QString &name : names) {
            QStringList before;
            QStringList clicked;
            {
                WorkingDirectory dir;
                MainWindow window;
                window.show();
                QVERIFY(QTest::qWaitForWindowExposed(&window));
                const QList<QToolButton *> buttons = toggleButtons(window);
                before = lookOf(window, buttons);
                QTest::mouseClick(find<QToolButton>(&window, qPrintable(name)), Qt::LeftButton);
                clicked = lookOf(window, buttons);
            }
            QVERIFY2(clicked != before, qPrintable(name));

            WorkingDirectory dir;
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QList<QToolButton *> buttons = toggleButtons(window);
            QCOMPARE(lookOf(window, buttons), before);
            QAccessibleInterface *button =
                QAccessible::queryAccessibleInterface(find<QToolButton>(&window, qPrintable(name)));
            QVERIFY(button && button->actionInterface());
            QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(lookOf(window, buttons), clicked);
            button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QCOMPARE(lookOf(window, buttons), before);
        }
    }

    // The preview's own menu, on a right click on it, holds its three toggles and nothing else.
    void previewMenuOnRightClick()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *preview = find<QLabel>(&window, "Label1");
        const QPoint at = preview->rect().center();
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, preview->mapTo(&window, at));
        QMenu *menu = shownPopup();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), u"NabidkaNahledu"_qs);
        QStringList texts;
        for (const QAction *item : menu->actions())
            texts << item->text();
        QCOMPARE(texts, (QStringList{u"&Tučné"_qs, u"&Kurzíva"_qs, u"&Podtržené"_qs}));

        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!shownPopup());
        QVERIFY(find<QToolButton>(&window, "ToolButton5")->isChecked());
        QVERIFY(window.settingsSnapshot().preview.style.italic);
        QVERIFY(preview->font().italic());
        QVERIFY(!find<CharacterGrid>(&window, "StringGrid1")->font().italic());
    }

    // The copy field's font toggle (the Φ button) and its two commands, from the grid's menu by their letters.
    void copyFieldItemsByKeyboard()
    {
        WorkingDirectory dir;
        QVERIFY(dir.write(u"lumor.ini"_qs, "Font = DejaVu Serif\r\n"));
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        auto *copyField = find<QLineEdit>(&window, "Edit1");
        auto *fontButton = find<QToolButton>(&window, "ToolButton13");
        QVERIFY(fontButton->isChecked());
        QCOMPARE(copyField->font().family(), u"DejaVu Serif"_qs);

        QMenu *menu = openGridMenu(window);
        QVERIFY(menu);
        QAction *fontItem = itemNamed(menu, u"ZvolenyFontKopirovani"_qs);
        QVERIFY(fontItem);
        QCOMPARE(QString(fontItem->text()).remove(u'&'), u"Použít zvolený font pro znaky ke kopírování"_qs);
        QVERIFY(fontItem->isChecked());
        QTest::keyClick(menu, accessKey(fontItem));
        QTRY_VERIFY(!shownPopup());
        QVERIFY(!fontButton->isChecked());
        QVERIFY(!window.settingsSnapshot().specialFont);
        QCOMPARE(copyField->font().family(), drawingFamily(u"MS Sans Serif"_qs));

        // "Přidat do kopírovacího pole" on two cells, then "Kopírovat znaky do schránky".
        QCOMPARE(grid->currentCell(), (CellPos{0, 0})); // the space
        for (const QString &character : {u"!"_qs, u"\""_qs}) {
            QTest::keyClick(grid, Qt::Key_Right);
            menu = openGridMenu(window);
            QVERIFY(menu);
            QAction *pick = itemNamed(menu, u"Pridatdokopirovacihopole1"_qs);
            QVERIFY(pick);
            QCOMPARE(QString(pick->text()).remove(u'&'), u"Přidat do kopírovacího pole"_qs);
            QTest::keyClick(menu, accessKey(pick));
            QTRY_VERIFY(!shownPopup());
            QVERIFY2(copyField->text().endsWith(character), qPrintable(copyField->text()));
        }
        QGuiApplication::clipboard()->setText(u"před"_qs);
        menu = openGridMenu(window);
        QVERIFY(menu);
        QAction *copy = itemNamed(menu, u"KopirovatZnakyBunky"_qs);
        QVERIFY(copy);
        QCOMPARE(QString(copy->text()).remove(u'&'), u"Kopírovat znaky do schránky"_qs);
        QTest::keyClick(menu, accessKey(copy));
        QTRY_VERIFY(!shownPopup());
        QCOMPARE(QGuiApplication::clipboard()->text(), copyField->text());
        QCOMPARE(copyField->text().size(), 2);
    }

    // Every item of the grid's menu has a letter of its own, the items that were there keep theirs, and the
    // added ones follow them.
    void gridMenuLettersAreUnique()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenu *menu = openGridMenu(window);
        QVERIFY(menu);
        QList<Qt::Key> letters;
        QStringList texts;
        for (const QAction *item : menu->actions()) {
            if (item->isSeparator())
                continue;
            texts << item->text();
            QVERIFY2(!letters.contains(accessKey(item)), qPrintable(texts.join(u'|')));
            letters << accessKey(item);
        }
        QVERIFY2(texts.contains(u"Kopírovat &jako"_qs), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(u"&Podrobnosti o znaku…"_qs), qPrintable(texts.join(u'|')));
        QVERIFY(!letters.contains(Qt::Key_unknown));
        // The added items come after those, all of them at the top level but the preview's toggles.
        const QStringList added = {u"SeznamTucne"_qs, u"SeznamKurziva"_qs, u"SeznamPodtrzene"_qs,
                                   u"KopirovatZnakyBunky"_qs, u"ZvolenyFontKopirovani"_qs};
        const qsizetype details = menu->actions().indexOf(find<QAction>(&window, "Podrobnostioznaku1"));
        for (const QString &name : added)
            QVERIFY2(menu->actions().indexOf(itemNamed(menu, name)) > details, qPrintable(name));
        auto *preview = menu->findChild<QMenu *>(QStringLiteral("NahledStyl"));
        QVERIFY(preview);
        QVERIFY(menu->actions().indexOf(preview->menuAction()) > details);
    }
};

QTEST_MAIN(TestLookMenus)
#include "test_look_menus.moc"
