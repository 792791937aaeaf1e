// The companion window of the selected character: opened from the menu "Znak", it follows the
// grid's selection and shows the character's codes in every Czech encoding, each value copyable;
// "Kopírovat jako" in it and in the grid's context menu puts exactly the chosen form on the clipboard.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/copy_as_menu.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/dialogs/character_details_window.hpp"
#include "ui/dialogs/related_characters_view.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/window/main_window.hpp"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

CharacterDetailsWindow *openDetails(MainWindow &window)
{
    find<QAction>(&window, "Podrobnostioznaku1")->trigger();
    return find<CharacterDetailsWindow>(&window, "CharacterDetailsWindow");
}

void selectCode(MainWindow &window, int code)
{
    const CellPos cell = cellOfCode(Code(code));
    selectCell(window, cell.column, cell.row);
}

QString field(const CharacterDetailsWindow *details, const char *name)
{
    const auto *edit = find<QLineEdit>(details, name);
    return edit ? edit->text() : QStringLiteral("(no field %1)").arg(QLatin1String(name));
}

// A page's decimal and hexadecimal fields as "248 F8"; a page that lacks the character shows
// "nemá" and no hexadecimal value.
QString pageCode(const CharacterDetailsWindow *details, const char *name)
{
    const QString hex = field(details, (name + std::string("Hex")).c_str());
    return hex.isEmpty() ? field(details, name) : field(details, name) + QLatin1Char(' ') + hex;
}

QStringList itemTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

// The item of `menu` that shows `form`; it names what the form is after it.
QAction *itemOfForm(const QMenu *menu, const QString &form)
{
    QString shown = form;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(shown + QStringLiteral(u" — ")))
            return action;
    }
    return nullptr;
}

// The window shown, its companion open and exposed, the cell of `code` selected; null when it did not open.
CharacterDetailsWindow *shownAt(MainWindow &window, int code)
{
    window.show();
    CharacterDetailsWindow *details = openDetails(window);
    if (!details || !QTest::qWaitForWindowExposed(details))
        return nullptr;
    selectCode(window, code);
    return details;
}

RelatedCharactersView *relatedView(const CharacterDetailsWindow *details)
{
    return find<RelatedCharactersView>(details, "PribuzneZnaky");
}

// The related characters' buttons as "Ř|r|ŕ…".
QString linkTexts(const RelatedCharactersView *view)
{
    QStringList texts;
    for (const QToolButton *link : view->links())
        texts << link->text();
    return texts.join(QLatin1Char('|'));
}

QToolButton *linkOf(const RelatedCharactersView *view, const QString &text)
{
    for (QToolButton *link : view->links()) {
        if (link->text() == text)
            return link;
    }
    return nullptr;
}

QMenu *shownPopup() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }

} // namespace

class TestCharacterDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void cleanup()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    void showsTheSelectedCharacterInEveryEncoding_data()
    {
        QTest::addColumn<int>("code"); // in the table, Windows-1250
        QTest::addColumn<QString>("czechName");
        QTest::addColumn<QString>("name"); // in Unicode, on the line below
        QTest::addColumn<QString>("iso88592");
        QTest::addColumn<QString>("cp852");
        QTest::addColumn<QString>("kamenicky");
        QTest::addColumn<QString>("codePoint");
        QTest::addColumn<QString>("utf8");
        QTest::addColumn<QString>("utf16");
        // clang-format off
        QTest::newRow("ř") << 248 << u"malé r s háčkem"_qs << "LATIN SMALL LETTER R WITH CARON" << "248 F8" << "253 FD" << "169 A9" << "U+0159" << "C5 99" << "0159";
        QTest::newRow("Ř") << 216 << u"velké R s háčkem"_qs << "LATIN CAPITAL LETTER R WITH CARON" << "216 D8" << "252 FC" << "158 9E" << "U+0158" << "C5 98" << "0158";
        QTest::newRow("Ů") << 217 << u"velké U s kroužkem"_qs << "LATIN CAPITAL LETTER U WITH RING ABOVE" << "217 D9" << "222 DE" << "166 A6" << "U+016E" << "C5 AE" << "016E";
        QTest::newRow("§") << 167 << u"paragraf"_qs << "SECTION SIGN" << "167 A7" << "245 F5" << "173 AD" << "U+00A7" << "C2 A7" << "00A7";
        QTest::newRow("€") << 128 << u"euro"_qs << "EURO SIGN" << u"nemá"_qs << u"nemá"_qs << u"nemá"_qs << "U+20AC" << "E2 82 AC" << "20AC";
        QTest::newRow("Ą, not in Kamenický") << 165 << u"velké A s ocáskem"_qs << "LATIN CAPITAL LETTER A WITH OGONEK" << "161 A1" << "164 A4" << u"nemá"_qs << "U+0104" << "C4 84" << "0104";
        // clang-format on
    }
    void showsTheSelectedCharacterInEveryEncoding()
    {
        QFETCH(int, code);
        QFETCH(QString, czechName);
        QFETCH(QString, name);
        QFETCH(QString, iso88592);
        QFETCH(QString, cp852);
        QFETCH(QString, kamenicky);
        QFETCH(QString, codePoint);
        QFETCH(QString, utf8);
        QFETCH(QString, utf16);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        CharacterDetailsWindow *details = openDetails(window);
        QVERIFY(details && details->isVisible() && !details->isModal() && details->isWindow());
        QCOMPARE(details->windowTitle(), u"Podrobnosti o znaku"_qs);
        selectCode(window, code);

        QCOMPARE(find<QLabel>(details, "VelkyZnak")->text(),
                 find<CharacterGrid>(&window, "StringGrid1")->cells()->text(cellOfCode(Code(code))));
        QCOMPARE(field(details, "NazevUnicode"), czechName);
        QCOMPARE(find<QLabel>(details, "KodANazevUnicode")->text(), codePoint + QLatin1Char(' ') + name);
        QCOMPARE(pageCode(details, "KodIso88592"), iso88592);
        QCOMPARE(pageCode(details, "KodCp852"), cp852);
        QCOMPARE(pageCode(details, "KodKamenicky"), kamenicky);
        QCOMPARE(field(details, "KodUnicode"), codePoint);
        QCOMPARE(field(details, "KodUtf8"), utf8);
        QCOMPARE(field(details, "KodUtf16"), utf16);
        const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        QCOMPARE(pageCode(details, "KodWindows1250"), QStringLiteral("%1 %2").arg(code).arg(hex));
        QCOMPARE(find<QLabel>(details, "KodVTabulce")->text(),
                 QStringLiteral(u"V tabulce: kód %1 (%2) ve Windows-1250").arg(code).arg(hex));
    }

    // Opened, it shows the current cell; then every move of the selection, by mouse or key.
    void followsTheSelection()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        selectCode(window, 216); // Ř
        CharacterDetailsWindow *details = openDetails(window);
        QCOMPARE(field(details, "KodUnicode"), u"U+0158"_qs);
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QTest::keyClick(grid, Qt::Key_Right); // Ů
        QCOMPARE(field(details, "KodUnicode"), u"U+016E"_qs);
        QCOMPARE(field(details, "KodCp852"), u"222"_qs);
        selectCode(window, 154); // š
        QCOMPARE(field(details, "KodUnicode"), u"U+0161"_qs);
        QCOMPARE(find<QLabel>(details, "VelkyZnak")->text(), u"š"_qs);

        // Closed and opened again: still the same window, at the current cell.
        details->close();
        QTest::keyClick(grid, Qt::Key_Left); // ™
        QCOMPARE(openDetails(window), details);
        QCOMPARE(field(details, "KodUnicode"), u"U+2122"_qs);
        QCOMPARE(window.findChildren<CharacterDetailsWindow *>().size(), 1);
    }

    // An undefined code of the table says so; a character from outside the table shows no code of it.
    void codesTheTableLacks()
    {
        const ShownTable shown;
        CharacterDetailsWindow details(shown);
        details.showCharacter(U'\u0081', Code(0x81));
        QCOMPARE(find<QLabel>(&details, "KodVTabulce")->text(), u"V tabulce: Windows-1250 kód 129 (81) nedefinuje"_qs);
        QCOMPARE(field(&details, "KodWindows1250"), u"nemá"_qs);
        details.showCharacter(U'\U0001F642', std::nullopt);
        QCOMPARE(find<QLabel>(&details, "KodVTabulce")->text(), QString());
        QCOMPARE(field(&details, "NazevUnicode"), u"obličej s mírným úsměvem"_qs);
        QCOMPARE(find<QLabel>(&details, "KodANazevUnicode")->text(), u"U+1F642 SLIGHTLY SMILING FACE"_qs);
        for (const char *page : {"KodWindows1250", "KodIso88592", "KodCp852", "KodKamenicky"})
            QCOMPARE(pageCode(&details, page), u"nemá"_qs);
        QCOMPARE(field(&details, "KodUtf8"), u"F0 9F 99 82"_qs);
        QCOMPARE(field(&details, "KodUtf16"), u"D83D DE42"_qs);
    }

    // Tab walks the values top down, each named for assistive tools; Ctrl+C copies the one reached.
    void everyValueIsReachedByTabAndCopied()
    {
        const ShownTable shown;
        CharacterDetailsWindow details(shown);
        details.showCharacter(U'ř', Code(248));
        details.show();
        QVERIFY(QTest::qWaitForWindowActive(&details));
        find<QLineEdit>(&details, "NazevUnicode")->setFocus(Qt::TabFocusReason);
        const QStringList expected = {"NazevUnicode",          "KodWindows1250", "KodWindows1250Hex", "KodIso88592",
                                      "KodIso88592Hex",        "KodCp852",       "KodCp852Hex",       "KodKamenicky",
                                      "KodKamenickyHex",       "KodUnicode",     "KodUtf8",           "KodUtf16",
                                      "KopirovatJakoTlacitko", "Zavrit"};
        QStringList walked = {QApplication::focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
        for (const auto &[name, accessible] :
             {std::pair{"KodIso88592", u"ISO-8859-2"_qs}, std::pair{"KodKamenickyHex", u"Kamenický šestnáctkově"_qs},
              std::pair{"KodUtf8", u"UTF-8"_qs}})
            QCOMPARE(find<QLineEdit>(&details, name)->accessibleName(), accessible);

        QGuiApplication::clipboard()->clear();
        auto *cp852 = find<QLineEdit>(&details, "KodCp852");
        cp852->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cp852, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"253"_qs);
        // Nothing selected (a click put the cursor in it): the whole value still.
        auto *utf8 = find<QLineEdit>(&details, "KodUtf8");
        utf8->setFocus(Qt::MouseFocusReason);
        utf8->deselect();
        QTest::keyClick(utf8, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"C5 99"_qs);
    }

    // A section another part adds sits below the codes and comes after them in the tab order.
    void addedSectionFollowsTheCodes()
    {
        const ShownTable shown;
        CharacterDetailsWindow details(shown);
        auto *section = new QGroupBox(QStringLiteral("Jinde"));
        auto *inside = new QLineEdit(section);
        inside->setObjectName(QStringLiteral("Uvnitr"));
        (new QVBoxLayout(section))->addWidget(inside);
        details.addSection(section);
        details.show();
        QVERIFY(QTest::qWaitForWindowExposed(&details));
        QCOMPARE(section->window(), &details);
        QVERIFY(section->geometry().top() >= find<QGroupBox>(&details, "KodyZnaku")->geometry().bottom());
        find<QLineEdit>(&details, "KodUtf16")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), inside);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"KopirovatJakoTlacitko"_qs);
    }

    // On a screen that holds the main window with room to spare, the companion window opens whole on
    // it, its buttons too, and never over the grid, at every scale.
    void opensWholeOnTheScreenBesideTheGrid()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect room = window.screen()->availableGeometry();
        if (room.width() < 1200)
            QSKIP("the screen is too small to leave the grid free; test_character_details_large_screen_scale2 has one");
        // A quarter of the screen down, as a desktop may have left it.
        window.move(room.left(), room.top() + room.height() / 4);
        CharacterDetailsWindow *details = openDetails(window);
        QVERIFY(QTest::qWaitForWindowExposed(details));
        const QRect frame = details->frameGeometry();
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(room.width())
                                                      .arg(room.height())));
        for (const char *name : {"KopirovatJakoTlacitko", "Zavrit"}) {
            const auto *button = find<QPushButton>(details, name);
            QVERIFY(button->isVisible());
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(details->geometry().contains(shown) && room.contains(shown), name);
        }
        const auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QVERIFY(!frame.intersects(QRect(grid->mapToGlobal(QPoint(0, 0)), grid->size())));
    }

    // Where the screen has no room beside the main window, the companion window lies below it where
    // the screen has room for half of it (its content scrolls), over neither the grid nor the
    // preview; whole on the screen, its buttons too, at every scale, and kept there when its note grows.
    void withoutRoomBesideLeavesGridAndPreviewFree()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect room = window.screen()->availableGeometry();
        window.move(room.left(), room.top());
        CharacterDetailsWindow *details = openDetails(window);
        QVERIFY(QTest::qWaitForWindowExposed(details));
        const QRect frame = details->frameGeometry();
        const auto globalRect = [](const QWidget *widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        const QRect grid = globalRect(find<CharacterGrid>(&window, "StringGrid1"));
        const QRect preview = globalRect(find<QWidget>(&window, "Label1"));
        const auto shown = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const QString where = QStringLiteral("companion %1, main %2, screen %3")
                                  .arg(shown(frame), shown(window.frameGeometry()), shown(room));
        if (room.width() < details->minimumSizeHint().width())
            QSKIP("the screen is narrower than the companion window; the narrow-screen tests have a wider one");
        QVERIFY2(room.contains(frame), qPrintable(where));
        for (const char *name : {"KopirovatJakoTlacitko", "Zavrit"}) {
            const QRect button = globalRect(find<QPushButton>(details, name));
            QVERIFY2(room.contains(button), name);
        }
        // A screen that holds the main window with room below it for the companion at half its height.
        if (window.frameGeometry().width() <= room.width() &&
            room.bottom() - window.frameGeometry().bottom() >= details->sizeHint().height() / 2) {
            QVERIFY2(!frame.intersects(grid), qPrintable(where));
            QVERIFY2(!frame.intersects(preview), qPrintable(where));
            QVERIFY2(!frame.intersects(window.frameGeometry()), qPrintable(where));
        }
        // A note of two lines (a font without the table's letters) scrolls within that room.
        const QRect before = details->frameGeometry();
        auto *fonts = find<FontsCombo>(&window, "STFontsCombo1");
        window.activateWindow();
        fonts->setFocus();
        typeText(fonts, u"Noto Kufi"_qs);
        QTRY_VERIFY(details->fontNote().contains(QLatin1Char('\n')));
        QCOMPARE(details->frameGeometry().top(), before.top());
        QVERIFY(room.contains(details->frameGeometry()));
        if (!before.intersects(preview))
            QVERIFY(!details->frameGeometry().intersects(preview));
    }

    // A font without the table's letters makes the note beside the character two lines long; the Alt
    // codes' help below stays whole, the window grown for it or scrolled to it.
    void altCodeHelpStaysWholeBesideATwoLineNote_data()
    {
        QTest::addColumn<bool>("chosenFirst");
        QTest::newRow("font chosen before opening") << true;
        QTest::newRow("font chosen while open") << false;
    }
    void altCodeHelpStaysWholeBesideATwoLineNote()
    {
        QFETCH(bool, chosenFirst);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *fonts = find<FontsCombo>(&window, "STFontsCombo1");
        const auto chooseFont = [&] {
            fonts->setFocus();
            typeText(fonts, u"Noto Kufi"_qs);
        };
        if (chosenFirst)
            chooseFont();
        selectCode(window, 200); // Č
        CharacterDetailsWindow *details = openDetails(window);
        QVERIFY(QTest::qWaitForWindowExposed(details));
        if (!chosenFirst) {
            QCOMPARE(details->fontNote().count(QLatin1Char('\n')), 0);
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            chooseFont();
        }
        QCOMPARE(fonts->fontName(), u"Noto Kufi Arabic"_qs);
        QCOMPARE(details->fontNote().count(QLatin1Char('\n')), 1);
        QVERIFY(find<QLabel>(details, "ChybejiciZnaky")->isVisible());
        QApplication::processEvents();
        // As a window manager does, the window is kept within the screen's available height.
        QWindow *handle = details->windowHandle();
        const QRect room = details->screen()->availableGeometry();
        if (handle->frameGeometry().height() > room.height()) {
            handle->resize(handle->width(), room.height() - (handle->frameGeometry().height() - handle->height()));
            QApplication::processEvents();
        }

        auto *help = find<QLabel>(details, "TypingWindowsNote");
        QVERIFY(help->isVisible());
        QVERIFY2(help->height() >= help->sizeHint().height() && help->width() >= help->sizeHint().width(),
                 qPrintable(QStringLiteral("%1x%2 for %3x%4")
                                .arg(help->width())
                                .arg(help->height())
                                .arg(help->sizeHint().width())
                                .arg(help->sizeHint().height())));
        if (auto *area = details->findChild<QScrollArea *>())
            area->ensureWidgetVisible(help, 0, 0);
        QCOMPARE(help->visibleRegion().boundingRect(), help->rect());
    }

    // A character Czech typography has a rule about carries its note, naming the character to use
    // instead of a look-alike; others carry none.
    void typographyNote_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("named"); // empty: no note
        // clang-format off
        QTest::newRow("quotation mark")     << 34  << QStringList{u"„"_qs, u"“"_qs};
        QTest::newRow("letter x")           << 120 << QStringList{u"×"_qs};
        QTest::newRow("multiplication")     << 215 << QStringList{u"3 × 4"_qs};
        QTest::newRow("full stop")          << 46  << QStringList{u"…"_qs};
        QTest::newRow("ellipsis")           << 133 << QStringList{u"jeden znak"_qs};
        QTest::newRow("hyphen")             << 45  << QStringList{u"–"_qs};
        QTest::newRow("en dash")            << 150 << QStringList{u"spojovník -"_qs};
        QTest::newRow("degree")             << 176 << QStringList{u"20 °C"_qs, u"90°"_qs};
        QTest::newRow("ř has none")         << 248 << QStringList{};
        // clang-format on
    }
    void typographyNote()
    {
        QFETCH(int, code);
        QFETCH(QStringList, named);
        WorkingDirectory dir;
        MainWindow window;
        CharacterDetailsWindow *details = shownAt(window, code);
        QVERIFY(details);
        auto *note = find<QLabel>(details, "TypografickaPoznamka");
        QCOMPARE(note->isVisible(), !named.isEmpty());
        QCOMPARE(relatedView(details)->note(), note->text());
        for (const QString &name : named)
            QVERIFY2(note->text().contains(name), qPrintable(note->text()));
    }

    // The related characters, each a button named for a screen reader by the character and its
    // Czech name.
    void relatedCharactersOfTheSelection_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstName");
        // clang-format off
        QTest::newRow("ř")       << 248 << u"Ř|r|ŕ|ŗ"_qs << u"Ř, velké R s háčkem"_qs;
        QTest::newRow("a")       << 97  << u"A|à|á|â"_qs << u"A, velké A"_qs;
        QTest::newRow("en dash") << 150 << u"-|‐|—|−"_qs << u"-, spojovník-minus"_qs;
        QTest::newRow("quotes")  << 34  << u"„|“|”|«"_qs << u"„, uvozovky dole"_qs;
        // clang-format on
    }
    void relatedCharactersOfTheSelection()
    {
        QFETCH(int, code);
        QFETCH(QString, first);
        QFETCH(QString, firstName);
        WorkingDirectory dir;
        MainWindow window;
        CharacterDetailsWindow *details = shownAt(window, code);
        QVERIFY(details);
        RelatedCharactersView *view = relatedView(details);
        QVERIFY(view->isVisible());
        QVERIFY2(linkTexts(view).startsWith(first), qPrintable(linkTexts(view)));
        QCOMPARE(view->links().front()->accessibleName(), firstName);
        for (const QToolButton *link : view->links())
            QVERIFY(link->isVisible() && (link->focusPolicy() & Qt::TabFocus));
    }

    // A related character chosen by click or by keyboard moves the grid's selection to it, and the
    // window follows; one the table lacks is shown in the window alone.
    void relatedLinkSelectsTheCharacter()
    {
        WorkingDirectory dir;
        OwnPreferences preferences; // the Unicode view it ends in is kept at close
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        selectCode(window, 248); // ř
        CharacterDetailsWindow *details = openDetails(window);
        QVERIFY(QTest::qWaitForWindowActive(details));
        RelatedCharactersView *view = relatedView(details);

        QTest::mouseClick(linkOf(view, u"Ř"_qs), Qt::LeftButton);
        QCOMPARE(grid->currentCell(), cellOfCode(216));
        QCOMPARE(field(details, "KodUnicode"), u"U+0158"_qs);
        QCOMPARE(linkTexts(view).left(7), u"ř|R|Ŕ|Ŗ"_qs);

        // By keyboard: Tab from the last code reaches the first link; Space chooses it.
        // A tool window counts as active beside its active parent; the keyboard must be its own.
        details->windowHandle()->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), details->windowHandle());
        find<QLineEdit>(details, "KodUtf16")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() ==
            find<QLabel>(details, "ChybejiciZnaky")) // what the font lacks, when it lacks any
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->links().front());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view->links().at(1)); // R
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(grid->currentCell(), cellOfCode(82));
        QCOMPARE(field(details, "NazevUnicode"), u"velké R"_qs);

        // A dash's look-alikes: the em dash is in the table; the minus sign is not, and the grid shows
        // the Unicode view that holds it.
        selectCode(window, 150); // –
        QTest::mouseClick(linkOf(view, u"—"_qs), Qt::LeftButton);
        QCOMPARE(grid->currentCell(), cellOfCode(151));
        QTest::mouseClick(linkOf(view, u"−"_qs), Qt::LeftButton);
        QCOMPARE(grid->cells()->text(grid->currentCell()), u"−"_qs);
        QVERIFY(grid->cells()->view().isUnicode());
        QCOMPARE(field(details, "KodUnicode"), u"U+2212"_qs);
        QCOMPARE(field(details, "KodWindows1250"), u"nemá"_qs);
        QCOMPARE(find<QLabel>(details, "KodVTabulce")->text(), QString());
        QVERIFY(find<QLabel>(details, "TypografickaPoznamka")->text().contains(u"8 − 3"_qs));
    }

    // A mark shows alone and a space by its code; both are named by the code and in Czech.
    void relatedButtonsOfMarksAndSpaces_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("lastName");
        // clang-format off
        QTest::newRow("ř's caron")   << uint(0x0159) << u"Ř|r|ŕ|ŗ|ȑ|ȓ|ˇ"_qs             << u"U+030C, kombinující háček"_qs;
        QTest::newRow("space's kin") << uint(' ')    << u"U+00A0|U+202F|U+2009"_qs        << u"U+2009, úzká mezera"_qs;
        // clang-format on
    }
    void relatedButtonsOfMarksAndSpaces()
    {
        QFETCH(uint, character);
        QFETCH(QString, links);
        QFETCH(QString, lastName);
        RelatedCharactersView view;
        view.showCharacter(character);
        QCOMPARE(linkTexts(&view), links);
        QCOMPARE(view.links().back()->accessibleName(), lastName);
        QCOMPARE(view.links().back()->toolTip(), lastName);
        QCOMPARE(view.links().front()->accessibleName(),
                 RelatedCharactersView::characterTitle(character == ' ' ? U'\u00A0' : U'Ř'));
    }

    void escapeCloses()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        CharacterDetailsWindow *details = openDetails(window);
        QVERIFY(QTest::qWaitForWindowActive(details));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!details->isVisible());
        QVERIFY(window.isVisible());
    }

    void copyAsPutsExactlyTheForm_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("what");
        QTest::newRow("character") << u"ě"_qs << u"znak"_qs;
        QTest::newRow("decimal") << u"&#283;"_qs << u"HTML, desítkově"_qs;
        QTest::newRow("hexadecimal") << u"&#x11B;"_qs << u"HTML, šestnáctkově"_qs;
        QTest::newRow("named") << u"&ecaron;"_qs << u"HTML, pojmenovaný"_qs;
        QTest::newRow("\\u") << u"\\u011B"_qs << u"C, Java, JSON"_qs;
        QTest::newRow("\\x") << u"\\xC4\\x9B"_qs << u"bajty UTF-8"_qs;
        QTest::newRow("%") << u"%C4%9B"_qs << u"UTF-8 v adrese URL"_qs;
        QTest::newRow("byte") << u"\\xEC"_qs << u"bajt ve Windows-1250"_qs;
    }
    void copyAsPutsExactlyTheForm()
    {
        QFETCH(QString, form);
        QFETCH(QString, what);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        CharacterDetailsWindow *details = openDetails(window);
        selectCode(window, 236); // ě

        // From the window's button, its context menu, and a value field's context menu alike.
        const auto opened = [](QWidget *widget) -> QMenu * {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(widget, &request);
            QMenu *menu = shownPopup();
            if (menu && menu->objectName() != u"KopirovatJako"_qs) // the field's own menu, the forms in a submenu
                menu = menu->findChild<QMenu *>(QStringLiteral("KopirovatJako"));
            return menu;
        };
        const std::function<QMenu *()> sources[] = {
            [&] { return find<QPushButton>(details, "KopirovatJakoTlacitko")->menu(); },
            [&] { return opened(details); },
            [&] { return opened(find<QLineEdit>(details, "KodUtf8")); },
        };
        for (const auto &source : sources) {
            QMenu *menu = source();
            QVERIFY(menu);
            QAction *item = itemOfForm(menu, form);
            QVERIFY2(item, qPrintable(itemTexts(menu).join(u'|')));
            QVERIFY(item->text().endsWith(u" — "_qs + what));
            QGuiApplication::clipboard()->setText(u"před"_qs);
            item->trigger();
            QCOMPARE(QGuiApplication::clipboard()->text(), form);
            cleanup(); // closes the popup
        }
    }

    // Shift+F10 or the Menu key opens the current cell's menu, its "Kopírovat jako" listing every form.
    void gridContextMenuByKeyboard_data()
    {
        QTest::addColumn<bool>("menuKey");
        QTest::newRow("Shift+F10") << false;
        QTest::newRow("Menu key") << true;
    }
    void gridContextMenuByKeyboard()
    {
        QFETCH(bool, menuKey);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        selectCode(window, 248); // ř
        QCOMPARE(grid->currentCell(), cellOfCode(248));
        if (menuKey) {
            // What the platform sends for the Menu key.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), grid->mapToGlobal(QPoint()));
            QApplication::sendEvent(grid, &request);
        } else {
            QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        }
        QMenu *menu = shownPopup();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), u"NabidkaBunky"_qs);
        // At the current cell: from it, or ending at it when the screen has no room below.
        const CellPos current = grid->currentCell();
        const QRect cell = grid->cellRect(current.column, current.row);
        QVERIFY(menu->geometry().intersects(QRect(grid->mapToGlobal(cell.topLeft()), cell.size())));
        auto *forms = menu->findChild<QMenu *>(QStringLiteral("KopirovatJako"));
        QVERIFY(forms);
        QCOMPARE(menu->actions().first(), forms->menuAction());
        QCOMPARE(itemTexts(forms),
                 (QStringList{u"ř — znak"_qs, u"&&#345; — HTML, desítkově"_qs, u"&&#x159; — HTML, šestnáctkově"_qs,
                              u"&&rcaron; — HTML, pojmenovaný"_qs, u"\\u0159 — C, Java, JSON"_qs,
                              u"\\xC5\\x99 — bajty UTF-8"_qs, u"%C5%99 — UTF-8 v adrese URL"_qs,
                              u"\\xF8 — bajt ve Windows-1250"_qs}));

        // Into the submenu by keyboard, down to the hexadecimal reference, and Enter.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Right);
        QMenu *open = shownPopup();
        QCOMPARE(open, forms);
        QTest::keyClick(forms, Qt::Key_Down);
        QTest::keyClick(forms, Qt::Key_Down);
        QCOMPARE(forms->activeAction(), forms->actions().at(2));
        QTest::keyClick(forms, Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"&#x159;"_qs);
        QVERIFY(!shownPopup());
    }

    // A right click makes the clicked cell current, then opens its menu.
    void rightClickChoosesTheCell()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        const CellPos cell = cellOfCode(217); // Ů
        // Through the window system, which turns the right press into a context menu event.
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                          grid->mapTo(&window, grid->cellRect(cell.column, cell.row).center()));
        QCOMPARE(grid->currentCell(), cell);
        QMenu *menu = shownPopup();
        QVERIFY(menu);
        auto *forms = menu->findChild<QMenu *>(QStringLiteral("KopirovatJako"));
        QVERIFY(forms);
        QCOMPARE(forms->actions().first()->text(), u"Ů — znak"_qs);
        // The window's command is in it too, and opens the window at that cell.
        QAction *details = find<QAction>(&window, "Podrobnostioznaku1");
        QVERIFY(menu->actions().contains(details));
        menu->close();
        details->trigger();
        QCOMPARE(field(find<CharacterDetailsWindow>(&window, "CharacterDetailsWindow"), "KodKamenicky"), u"166"_qs);
    }
};

QTEST_MAIN(TestCharacterDetails)
#include "test_character_details.moc"
