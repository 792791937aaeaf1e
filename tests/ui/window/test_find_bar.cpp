// Finding a character in the real window by keys: Ctrl+F opens the field over the sample line, what is
// typed marks the cells, Enter and F3 select the matches (details included), Escape closes it and
// leaves the window as designed; matches beyond the table are listed under the field and chosen by
// keys; a character typed on the grid selects its cell.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/window/find_bar.hpp"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// Drives the real main window by simulated keys and reads the outcome back from its widgets,
// looked up by object name. Each test builds its own window inside a working directory, waits
// until that window is active, sends keys to whatever has the focus, then compares the grid's
// marks and current cell, the decimal label and the bar's status. The slots ending in _data supply
// rows to the test of the same name, which runs once per row. The window must be active before the
// first key, as the application otherwise has no focus widget to send it to.
CharacterGrid *gridOf(const MainWindow &window) { return find<CharacterGrid>(&window, "StringGrid1"); }
QString decimalValue(const MainWindow &window) { return find<MnemonicLabel>(&window, "Label7")->displayedText(); }
QLineEdit *findField(const MainWindow &window) { return find<QLineEdit>(&window, "FindField"); }
QLabel *findStatus(const MainWindow &window) { return find<QLabel>(&window, "FindStatus"); }
QListWidget *findOthers(const MainWindow &window) { return find<QListWidget>(&window, "FindOthers"); }

// Goes to the widget that has the focus, not to the window, so the shortcut has to work from
// wherever the user happens to be. There must be a focus widget, hence the wait for an active
// window before every call.
void pressCtrlF() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier); }

// The place of every shown widget of the window but the find bar's (its list of other matches
// included), and the window's own.
QList<QRect> layoutOf(const MainWindow &window)
{
    // The window's own rectangle leads the list, so a window that grew to make room for the bar
    // fails the comparison even when its widgets stayed put.
    QList<QRect> places{window.geometry()};
    const QWidget *bar = window.findChild<QWidget *>(QStringLiteral("FindBar")); // none before the first search
    const QWidget *list = window.findChild<QWidget *>(QStringLiteral("FindOthers"));
    // Rectangles are compared by position in the list, so a widget shown or hidden in between
    // changes its length and fails as well. The bar and the list of other matches are left out
    // with all their descendants, since they are meant to appear.
    for (const QWidget *widget : window.findChildren<QWidget *>())
        if (widget->isVisibleTo(&window) && (!bar || (widget != bar && !bar->isAncestorOf(widget))) &&
            (!list || (widget != list && !list->isAncestorOf(widget))))
            places << widget->geometry();
    return places;
}

// Marks are gathered in the grid's walk order, so comparing with a literal list checks their order
// as well as which cells they are.
QList<CellPos> markedCells(const CharacterGrid *grid)
{
    QList<CellPos> marked;
    for (int i = 0; i < kCellCount; ++i)
        if (grid->isMarked(cellAtWalkIndex(i)))
            marked << cellAtWalkIndex(i);
    return marked;
}

} // namespace

// Qt Test runs the private slots in order of declaration. They share no fields, so a test can be
// moved or run alone; what one leaves in the preferences is the only thing to keep apart, by
// OwnPreferences.
class TestFindBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void typedWordsMarkAndEnterSteps()
    {
        // Declared before the window because locals are destroyed in reverse order: the window is
        // gone before its directory is.
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Not there until asked for, or hidden.
        const auto *before = window.findChild<QLineEdit *>(QStringLiteral("FindField"));
        QVERIFY(!before || !before->isVisible());

        pressCtrlF();
        QVERIFY(findField(window)->isVisible());
        QCOMPARE(QApplication::focusWidget(), findField(window));
        typeText(findField(window), QStringLiteral(u"kroužek"));
        CharacterGrid *grid = gridOf(window);
        // The marks are there without Enter, from typing alone. The word for a ring matches both Ů
        // (217) and ů (249) in Windows-1250.
        QCOMPARE(markedCells(grid), (QList<CellPos>{cellOfCode(217), cellOfCode(249)}));
        QCOMPARE(decimalValue(window), QString()); // marking selects nothing yet

        // The first Enter goes to the first match, not past it: marking has left no match as the
        // current one.
        QTest::keyClick(findField(window), Qt::Key_Return);
        QCOMPARE(grid->currentCell(), cellOfCode(217)); // Ů comes first in the table
        QCOMPARE(decimalValue(window), QStringLiteral("217"));
        QTest::keyClick(findField(window), Qt::Key_F3);
        QCOMPARE(grid->currentCell(), cellOfCode(249));
        QCOMPARE(decimalValue(window), QStringLiteral("249"));
        QCOMPARE(find<MnemonicLabel>(&window, "Label1")->displayedText(), QStringLiteral(u"ů"));
        // Position and total, counted from 1: 249 is the second of the two matches.
        QCOMPARE(findStatus(window)->text(), QStringLiteral("2 z 2"));
        QTest::keyClick(findField(window), Qt::Key_F3); // round the table
        QCOMPARE(grid->currentCell(), cellOfCode(217));
        // Backwards wraps too: from 217, the first of two, Shift+F3 goes to the last, 249;
        // Shift+Enter then steps back to 217 without wrapping.
        QTest::keyClick(findField(window), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(grid->currentCell(), cellOfCode(249));
        QTest::keyClick(findField(window), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(grid->currentCell(), cellOfCode(217));
        QCOMPARE(QApplication::focusWidget(), findField(window)); // so that typing goes on
    }

    void findsByCodes_data()
    {
        // The number typed means different things by its form. U+016F is ů's code point, 367 in
        // decimal, while 249 and Alt+0249 are its byte in Windows-1250; all three must reach cell
        // 249. Read as a code point, a plain 249 would be ù, which the page lacks.
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("code");
        QTest::newRow("code point") << QStringLiteral("U+016F") << 249;
        QTest::newRow("decimal") << QStringLiteral("249") << 249;
        QTest::newRow("Alt code") << QStringLiteral("Alt+0249") << 249;
        QTest::newRow("Czech description") << QStringLiteral(u"velké r s háčkem") << 216;
        QTest::newRow("name") << QStringLiteral("section sign") << 167;
    }
    void findsByCodes()
    {
        QFETCH(QString, query);
        QFETCH(int, code);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressCtrlF();
        typeText(findField(window), query);
        QTest::keyClick(findField(window), Qt::Key_Return);
        QCOMPARE(gridOf(window)->currentCell(), cellOfCode(static_cast<Code>(code)));
        QCOMPARE(decimalValue(window), QString::number(code));
        // The total of 1 matters as much as the cell: it shows that the query matched nothing else
        // in the table.
        QCOMPARE(findStatus(window)->text(), QStringLiteral("1 z 1"));
    }

    void nothingFoundIsSaid()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressCtrlF();
        typeText(findField(window), QStringLiteral("xyz"));
        QLabel *status = findStatus(window);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("nic nenalezeno"));
        QCOMPARE(status->accessibleDescription(), QStringLiteral("nic nenalezeno"));
        // The focus stays in the field while typing, so the result is repeated in the field's own
        // description, where a screen reader at the field can find it.
        QCOMPARE(findField(window)->accessibleDescription(), QStringLiteral("nic nenalezeno"));
        QVERIFY(markedCells(gridOf(window)).isEmpty());
        QTest::keyClick(findField(window), Qt::Key_Return);
        QCOMPARE(decimalValue(window), QString()); // nothing was selected
    }

    void controlsAreNamedForScreenReaders()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressCtrlF();
        // Asked through the accessibility interface rather than the widget's property, so that
        // what is compared is the name an assistive program would get, wherever Qt takes it from.
        QCOMPARE(QAccessible::queryAccessibleInterface(findField(window))->text(QAccessible::Name),
                 QStringLiteral(u"Hledat znak"));
        QCOMPARE(QAccessible::queryAccessibleInterface(findStatus(window))->text(QAccessible::Name),
                 QStringLiteral(u"Výsledek hledání"));
        typeText(findField(window), QStringLiteral("caron"));
        // Before any step the status gives a plain count, not a position. The 19 are the nine
        // capitals and nine small letters with a caron in Windows-1250, and the caron standing
        // alone (161).
        QCOMPARE(QAccessible::queryAccessibleInterface(findStatus(window))->text(QAccessible::Description),
                 QStringLiteral("nalezeno: 19"));
    }

    void escapeLeavesTheWindowAsDesigned()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        CharacterGrid *grid = gridOf(window);
        grid->setFocus();
        // The grid has to hold the focus before the search opens, as Escape is expected to hand it
        // back there. The focus may come late, so the check is retried.
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        const QList<QRect> designed = layoutOf(window);
        // Taken with the focus in the grid, the same state as after Escape, so the two pictures
        // can be compared pixel by pixel at the end.
        const QImage before = grid->grab().toImage();
        auto *sampleLine = find<QLineEdit>(&window, "Edit2");

        pressCtrlF();
        typeText(findField(window), QStringLiteral(u"háček"));
        QCOMPARE(layoutOf(window), designed);
        // The marks show: Š, not the current cell, has a ring in the selection colour.
        const QPoint ringOfS = grid->cellRect(10, 6).topLeft() + QPoint(1, 1);
        const QColor selection = grid->palette().color(QPalette::Active, QPalette::Highlight);
        // Guards the next check: had this pixel the selection colour already, finding it there
        // after the search would prove nothing. The cell at column 10, row 6 is code 32 + 6 * 16 +
        // 10 = 138, Š.
        QVERIFY(before.pixelColor(ringOfS) != selection);
        QCOMPARE(grid->grab().toImage().pixelColor(ringOfS), selection);
        // The bar lies over the sample line, whose field is out of the way meanwhile.
        auto *bar = find<QWidget>(&window, "FindBar");
        QCOMPARE(bar->geometry(), sampleLine->parentWidget()->geometry());
        // A disabled field can't take the focus, so Tab doesn't lead to a field hidden beneath the
        // bar.
        QVERIFY(!sampleLine->isEnabled());

        QTest::keyClick(findField(window), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), grid);
        QVERIFY(sampleLine->isEnabled());
        QVERIFY(markedCells(grid).isEmpty());
        QCOMPARE(layoutOf(window), designed);
        QCOMPARE(grid->grab().toImage(), before);
        QCOMPARE(decimalValue(window), QString()); // closing selects nothing

        // Opened again, it offers the last words to type over.
        pressCtrlF();
        // The kept words are selected as a whole, so the first key typed replaces them. Their 19
        // marks are back at once, without typing.
        QCOMPARE(findField(window)->selectedText(), QStringLiteral(u"háček"));
        QCOMPARE(markedCells(grid).size(), 19);
    }

    // Matches beyond Windows-1250's table, listed best first under the field; in-view ones only marked.
    void othersAreListed_data()
    {
        // The code point expected at the head of the list and the number of cells marked are
        // independent: the arrow is outside Windows-1250, so it marks 0 cells, while "tvrdá
        // mezera" marks the no-break space (160) and still lists the narrow one, U+202F.
        QTest::addColumn<QString>("query");
        QTest::addColumn<uint>("first"); // 0: no list
        QTest::addColumn<int>("marked");
        QTest::newRow("šipka") << QStringLiteral(u"šipka") << uint(0x2192) << 0;
        QTest::newRow("sipka") << QStringLiteral(u"sipka") << uint(0x2192) << 0;
        QTest::newRow("&rarr;") << QStringLiteral(u"&rarr;") << uint(0x2192) << 0;
        QTest::newRow("U+2192") << QStringLiteral(u"U+2192") << uint(0x2192) << 0;
        QTest::newRow("check mark") << QStringLiteral(u"check mark") << uint(0x2713) << 0;
        QTest::newRow("tvrdá mezera beyond the no-break space") << QStringLiteral(u"tvrdá mezera") << uint(0x202F) << 1;
        QTest::newRow("paragraf is in the table only") << QStringLiteral(u"paragraf") << uint(0) << 1;
        QTest::newRow("&nbsp; is in the table only") << QStringLiteral(u"&nbsp;") << uint(0) << 1;
    }
    void othersAreListed()
    {
        QFETCH(QString, query);
        QFETCH(uint, first);
        QFETCH(int, marked);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressCtrlF();
        typeText(findField(window), query);
        QCOMPARE(markedCells(gridOf(window)).size(), marked);
        QListWidget *others = findOthers(window);
        QCOMPARE(others->isVisible(), first != 0);
        // With no match beyond the table the list has no first row to look at, and the rest would
        // read a null item.
        if (!first)
            return;
        QCOMPARE(others->item(0)->data(Qt::UserRole).toUInt(), first);
        QVERIFY(others->count() <= FindBar::kListed);
        // Nothing listed is in the table already.
        for (int i = 0; i < others->count(); ++i) {
            const auto byte = windows1250().byteOf(others->item(i)->data(Qt::UserRole).toUInt());
            // A character may have a byte and still no place in the table: one below the first
            // code, or one the page leaves undefined. Listing those is right, so they pass.
            QVERIFY(!byte || *byte < kFirstCode || !windows1250().isDefined(*byte));
        }
        // Under the field, over the window.
        const QWidget *bar = find<QWidget>(&window, "FindBar");
        // Either edge will do: the list hangs from the bar's bottom or stands on its top.
        // QRect::bottom() is the last row inside, hence the + 1: a list 100 px high at y = 200 has
        // bottom() 299 and touches a bar that begins at 300.
        QVERIFY(others->geometry().top() == bar->mapTo(&window, QPoint(0, bar->height())).y() ||
                others->geometry().bottom() + 1 == bar->mapTo(&window, QPoint(0, 0)).y());
    }

    // In a Unicode view a code typed is the code point's: its cell is marked, not the cell a
    // Windows-1250 byte of that number would have.
    void aCodeMarksItsCodePointInAUnicodeView_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<uint>("character");
        QTest::newRow("decimal") << QStringLiteral(u"167") << 0xA7u;
        QTest::newRow("code point") << QStringLiteral(u"U+00A7") << 0xA7u;
        QTest::newRow("named reference") << QStringLiteral(u"&sect;") << 0xA7u;
        QTest::newRow("no-break space") << QStringLiteral(u"&nbsp;") << 0xA0u;
    }
    void aCodeMarksItsCodePointInAUnicodeView()
    {
        QFETCH(QString, query);
        QFETCH(uint, character);
        // Set up before the window, since the switch of view below is kept in the preferences.
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        find<QAction>(&window, "Unicode1")->trigger();
        const TableView &view = gridOf(window)->cells()->view();
        QVERIFY(view.isUnicode());
        const std::optional<CellPos> cell = view.cellShowing(character);
        // Checked before the cell is dereferenced below: the optional is empty when the view
        // doesn't show the character.
        QVERIFY(cell);
        pressCtrlF();
        typeText(findField(window), query);
        QCOMPARE(markedCells(gridOf(window)), QList<CellPos>{*cell});
    }

    // The blocks' bar lies under the find bar while that is open, however the Unicode view came,
    // and is back on top, reached by Alt+B, once Escape closes the find bar.
    void theBlocksBarComesBackWhenTheFindBarCloses_data()
    {
        QTest::addColumn<bool>("chosenFromTheList");
        QTest::newRow("opened over a Unicode view") << false;
        QTest::newRow("a Unicode view chosen from the list") << true;
    }
    void theBlocksBarComesBackWhenTheFindBarCloses()
    {
        QFETCH(bool, chosenFromTheList);
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (!chosenFromTheList)
            find<QAction>(&window, "Unicode1")->trigger();
        pressCtrlF();
        // The second way in: "šipka" marks no cell of the Windows-1250 table, so Enter takes the
        // first listed character, →, and switches to a Unicode view with the find bar still open.
        if (chosenFromTheList) {
            typeText(findField(window), QStringLiteral(u"šipka"));
            QTest::keyClick(findField(window), Qt::Key_Return);
        }
        QVERIFY(gridOf(window)->cells()->view().isUnicode());
        auto *findBar = find<QWidget>(&window, "FindBar");
        auto *blocksBar = find<QWidget>(&window, "UnicodeBar");
        auto *blocks = find<QComboBox>(&window, "UnicodeBlocks");
        // With equal rectangles one bar covers the other. A covered widget still counts as visible
        // to Qt, so the checks below ask which of them is on top instead.
        QCOMPARE(blocksBar->geometry(), findBar->geometry());
        const QPoint middle = findBar->mapTo(&window, findBar->rect().center());
        auto topAt = [&](const QWidget *bar) {
            // childAt gives the innermost widget at the point, often a child of the bar, so an
            // ancestor counts as a hit. It takes window coordinates, which is why the middle was
            // mapped.
            const QWidget *top = window.childAt(middle);
            return top && (top == bar || bar->isAncestorOf(top));
        };
        QVERIFY(topAt(findBar));
        // While covered, the blocks' combo must not take the focus, or keys would go to a control
        // that can't be seen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(QApplication::focusWidget() != blocks);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!findBar->isVisible());
        QVERIFY(blocksBar->isVisible());
        QVERIFY(topAt(blocksBar));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), blocks);
    }

    void aListedCharacterIsChosenByKeys()
    {
        // The view it leads to is kept in the preferences: in a folder of this test's own.
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressCtrlF();
        typeText(findField(window), QStringLiteral(u"šipka"));
        QListWidget *others = findOthers(window);
        QVERIFY(others->isVisible());
        // Down leaves the field for the list and lands on its first row, so a second Down is
        // needed to reach row 1.
        QTest::keyClick(findField(window), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), others);
        QCOMPARE(others->currentRow(), 0);
        QTest::keyClick(others, Qt::Key_Up); // back to the field from the first row
        QCOMPARE(QApplication::focusWidget(), findField(window));
        QTest::keyClick(findField(window), Qt::Key_Down);
        QTest::keyClick(others, Qt::Key_Down);
        QCOMPARE(others->currentRow(), 1);
        // Read before Enter: choosing the character changes the view and with it the list, after
        // which this item may no longer exist.
        const auto second = static_cast<char32_t>(others->currentItem()->data(Qt::UserRole).toUInt());
        QTest::keyClick(others, Qt::Key_Return);
        CharacterGrid *grid = gridOf(window);
        QCOMPARE(grid->cells()->table().at(grid->currentCell()).character, second);
        QCOMPARE(QApplication::focusWidget(), findField(window)); // so that typing goes on
        // Now in the view, it is marked and no longer listed.
        QVERIFY(markedCells(grid).contains(grid->currentCell()));
        for (int i = 0; i < others->count(); ++i)
            QVERIFY(others->item(i)->data(Qt::UserRole).toUInt() != second);
    }

    void enterTakesTheBestOtherWhenTheTableHasNone()
    {
        // The view it leads to is kept in the preferences: in a folder of this test's own.
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressCtrlF();
        typeText(findField(window), QStringLiteral(u"check mark"));
        QTest::keyClick(findField(window), Qt::Key_Return);
        CharacterGrid *grid = gridOf(window);
        // Compares the character in the cell rather than a code, as the table is now a Unicode
        // view. "check mark" marks nothing in Windows-1250, so Enter had only the list to take
        // from, and its head is U+2713.
        QCOMPARE(grid->cells()->table().at(grid->currentCell()).character, U'✓');
    }

    void theListIsNamedForScreenReaders()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pressCtrlF();
        typeText(findField(window), QStringLiteral(u"šipka"));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(findOthers(window));
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral(u"Nalezené znaky mimo tabulku"));
        QVERIFY(list->childCount() > 0);
        // A row's name puts the character, its description and its code point together, so that a
        // symbol the speech can't pronounce is still told apart.
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral(u"→, šipka ukazující doprava, U+2192"));
        QTest::keyClick(findField(window), Qt::Key_Escape);
        // Checked apart from the bar: the list lies outside it, so hiding the bar alone would
        // leave it on the window.
        QVERIFY(!findOthers(window)->isVisible());
    }

    void aCharacterTypedOnTheGridSelectsItsCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code"); // 0: the current cell stays where it was
        QTest::newRow("ř") << QStringLiteral(u"ř") << int(Qt::NoModifier) << 248;
        QTest::newRow("A with Shift") << QStringLiteral("A") << int(Qt::ShiftModifier) << 65;
        QTest::newRow("§") << QStringLiteral(u"§") << int(Qt::NoModifier) << 167;
        QTest::newRow("space") << QStringLiteral(" ") << int(Qt::NoModifier) << 32;
        // Windows reports AltGr as Ctrl+Alt, so text that comes with both is typing, while Ctrl
        // alone is a command and must not move the selection.
        QTest::newRow("AltGr as Ctrl+Alt") << QStringLiteral("@") << int(Qt::ControlModifier | Qt::AltModifier) << 64;
        QTest::newRow("a character the table lacks") << QStringLiteral(u"→") << int(Qt::NoModifier) << 0;
        QTest::newRow("a command with Ctrl") << QStringLiteral("x") << int(Qt::ControlModifier) << 0;
    }
    void aCharacterTypedOnTheGridSelectsItsCell()
    {
        QFETCH(QString, typed);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        CharacterGrid *grid = gridOf(window);
        // A start that none of the rows leads to: column 3, row 3 is code 32 + 3 * 16 + 3 = 83, so
        // staying put can't be mistaken for a move.
        selectCell(window, 3, 3);
        // The key is Qt::Key_A in every row and only the text differs, so the cell has to be
        // chosen by the text, not by the key code.
        QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_A, typed, Qt::KeyboardModifiers(modifiers));
        const Code expected = code ? static_cast<Code>(code) : codeOfCell(3, 3);
        QCOMPARE(grid->currentCell(), cellOfCode(expected));
        QCOMPARE(decimalValue(window), QString::number(expected));
    }

    void aCharacterComposedWithADeadKeySelectsItsCell()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        CharacterGrid *grid = gridOf(window);
        selectCell(window, 0, 0);
        // A composed letter arrives as committed text of an input method, not as a key press, so
        // it takes another way into the grid than the test above. Here ď is 239 in Windows-1250.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral(u"ď"));
        QApplication::sendEvent(grid, &composed);
        QCOMPARE(grid->currentCell(), cellOfCode(239));
        QCOMPARE(decimalValue(window), QStringLiteral("239"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestFindBar)
#include "test_find_bar.moc"
