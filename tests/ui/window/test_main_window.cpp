/*
 * Builds a real main window for each test and checks it from outside: titles, labels, grid, menus,
 * focus and the settings file. Input arrives as mouse and key events, as triggered actions or as
 * lines in "lumor.ini", and results are read back from child widgets looked up by object name. A
 * WorkingDirectory is set up ahead of each window, because the window reads its settings while it
 * is being constructed; a test that needs particular settings writes them in between. No window is
 * carried from one test to the next.
 */
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolBar>

using namespace orvenka;
using namespace orvenka::testing;

class TestMainWindow : public QObject {
    Q_OBJECT

    static void clickCell(CharacterGrid *grid, int col, int row)
    {
        // The rectangle and the click are both in the grid's own coordinates. The event goes
        // straight to the widget, so tests can use this on a window that was never shown. It
        // stands outside the private slots because Qt Test would run it as a test there.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(col, row).center());
    }

private Q_SLOTS:
    // Qt Test calls this once, before the first test, so the application is set up before any
    // window is built.
    void initTestCase() { setUpApplication(); }

    // Cell (0, 0) is current from the start, yet the seven value labels stay empty: being current
    // is not enough, the details wait for a cell to be chosen.
    void startsWithDesignTitleAndEmptyDetails()
    {
        WorkingDirectory dir;
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvenka"));
        QCOMPARE(window.objectName(), QStringLiteral("dfsGradientForm1"));
        for (const char *name : {"Label1", "Label8", "Label7", "Label9", "Label21", "Label22", "Label4"})
            QVERIFY2(find<MnemonicLabel>(&window, name)->displayedText().isEmpty(), name);
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QCOMPARE(grid->currentCell(), (CellPos{0, 0}));
        QCOMPARE(find<QLineEdit>(&window, "Edit2")->text(), u"Příliš žluťoučký kůň úpěl ďábelsé ódy."_qs);
        QVERIFY(find<QLineEdit>(&window, "Edit1")->text().isEmpty());
    }

    // A cell holds the character numbered 32 + 16 * row + column in the table's code page. So (1,
    // 2) is 32 + 32 + 1 = 65, "A", and (8, 10) is 32 + 160 + 8 = 200, "Č".
    void gridIsFilledWithTheTable()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QCOMPARE(grid->cell(0, 0), QStringLiteral(" "));
        QCOMPARE(grid->cell(6, 0), QStringLiteral("&"));
        QCOMPARE(grid->cell(1, 2), QStringLiteral("A"));
        QCOMPARE(grid->cell(8, 10), u"Č"_qs);
        QCOMPARE(grid->cell(1, 6), QString(QChar(0x81))); // undefined in Windows-1250, kept as its own number
        QCOMPARE(grid->cell(15, 13), u"˙"_qs);
        QSet<QString> texts;
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col)
                texts.insert(grid->cell(col, row));
        // 14 rows of 16 columns make 224 cells, so this size means that no two cells show the same
        // text.
        QCOMPARE(texts.size(), 224);
    }

    void selectionShowsDetails_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("shown"); // preview, Znak, Dec, Hex, Bin, czechKeyboardKeys, HTML
        QTest::newRow("space") << 0 << 0 << QStringList{" ", " ", "32", "20", "00100000", u"Mezerník"_qs, "&nbsp;"};
        // Qt reads a single "&" in a label's text as the mark of an access letter, so this
        // character would vanish or show doubled if it were escaped wrongly.
        QTest::newRow("ampersand shows once")
            << 6 << 0 << QStringList{"&", "&", "38", "26", "00100110", "Ctrl+Alt+C", "&amp;"};
        QTest::newRow("A") << 1 << 2 << QStringList{"A", "A", "65", "41", "01000001", "A", "&#65;"};
        // Tells the two numberings apart: Dec, Hex and Bin give the place in the code page (200 =
        // C8 = 11001000), while the HTML entity takes the Unicode number, 268. With "A" both are
        // 65 and a mix-up would go unnoticed.
        QTest::newRow("C caron") << 8 << 10
                                 << QStringList{u"Č"_qs, u"Č"_qs, "200", "C8", "11001000", "Ctrl+Alt+0200", "&#268;"};
        QTest::newRow("last") << 15 << 13
                              << QStringList{u"˙"_qs, u"˙"_qs, "255", "FF", "11111111", u"Ctrl+Alt+á"_qs, "&#729;"};
    }
    void selectionShowsDetails()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QStringList, shown);
        WorkingDirectory dir;
        MainWindow window;
        clickCell(find<CharacterGrid>(&window, "StringGrid1"), col, row);
        QStringList actual;
        // The names must stay in the order of the "shown" column, since the two lists are compared
        // entry by entry.
        for (const char *name : {"Label1", "Label8", "Label7", "Label9", "Label21", "Label22", "Label4"})
            actual << find<MnemonicLabel>(&window, name)->displayedText();
        QCOMPARE(actual, shown);
    }

    void valueLabelsKeepTheirEdges()
    {
        WorkingDirectory dir;
        MainWindow window;
        clickCell(find<CharacterGrid>(&window, "StringGrid1"), 15, 13);
        // QRect::right() is left + width - 1, so 1 is added to get the edge itself. These three
        // labels are held by their right edge, the three below by their left one, whatever the
        // length of the value.
        const auto right = [&](const char *name) { return find<MnemonicLabel>(&window, name)->geometry().right() + 1; };
        QCOMPARE(right("Label8"), 74);
        QCOMPARE(right("Label7"), 74);
        QCOMPARE(right("Label9"), 76);
        for (const char *name : {"Label21", "Label22", "Label4"})
            QCOMPARE(find<MnemonicLabel>(&window, name)->x(), 135);
    }

    void everyChoiceIsReported()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QSignalSpy spy(grid, &CharacterGrid::cellChosen);

        // A press on the current cell selects it, too.
        clickCell(grid, 0, 0);
        QCOMPARE(spy.count(), 1);

        // Dragging from (0, 0) to (3, 0) passes every cell in between.
        spy.clear();
        QTest::mousePress(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center());
        for (int col = 1; col <= 3; ++col) {
            // A move event names no button as its cause but lists the left one as held, which is
            // what makes it a drag.
            QMouseEvent move(QEvent::MouseMove, grid->cellRect(col, 0).center(),
                             grid->mapToGlobal(grid->cellRect(col, 0).center()), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(grid, &move);
        }
        QTest::mouseRelease(grid, Qt::LeftButton, {}, grid->cellRect(3, 0).center());
        QList<int> columns;
        for (const auto &call : spy)
            columns << call.at(0).toInt();
        // The press reports column 0 and each move one more; the release over column 3 adds
        // nothing. The label then shows the last cell, 32 + 3 = 35.
        QCOMPARE(columns, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(find<MnemonicLabel>(&window, "Label7")->displayedText(), QStringLiteral("35"));

        // Keyboard moves; a move against the edge is no move.
        spy.clear();
        grid->setFocus();
        // From (3, 0), where the drag ended: Down goes to (3, 1), End to (15, 1), Right is stopped
        // by the edge, and Ctrl+End goes to (15, 13). Four keys, three reports.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_End);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(grid->currentCell(), (CellPos{15, 13}));
        QCOMPARE(find<MnemonicLabel>(&window, "Label7")->displayedText(), QStringLiteral("255"));

        // Beyond the last column nothing is selected.
        spy.clear();
        // The grid is made larger than its size hint to leave a strip to the right of the cells;
        // the click lands in it, 5 pixels from the edge.
        grid->resize(grid->sizeHint() + QSize(40, 40));
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(grid->width() - 5, 5));
        QCOMPARE(spy.count(), 0);
    }

    void doubleClickSelectsOnceAndAdds()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        // The window has to be shown first: windowHandle() is null until the native window exists.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy spy(grid, &CharacterGrid::cellChosen);
        // Through the window system, as a real double click arrives: press, release, press, release.
        const QPoint at = grid->mapTo(&window, grid->cellRect(2, 2).center());
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
        // The second press of the pair must not report the cell again, while the character, 32 +
        // 32 + 2 = 66, "B", is added once.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(find<QLineEdit>(&window, "Edit1")->text(), QStringLiteral("B"));
    }

    // The expected texts follow one pattern: an item takes its first letter that no earlier item
    // of the same menu has. "Zobrazit" gets "o" because "Znak" has "Z"; in the view menu five
    // items use up P, a, n, e and l, so "Panel funkce" falls to "f". Adding, renaming or moving an
    // item can therefore shift the letters of those after it.
    void menusHaveComputedAccessLetters()
    {
        WorkingDirectory dir;
        MainWindow window;
        QStringList top;
        for (QAction *action : window.menuBar()->actions())
            top << action->text();
        QCOMPARE(top, (QStringList{"&Soubor", "&Znak", "Z&obrazit", "&Export"}));
        const auto texts = [&](const char *menu) {
            QStringList result;
            for (QAction *action : find<QMenu>(&window, menu)->actions())
                result << (action->isSeparator() ? QStringLiteral("-") : action->text());
            return result;
        };
        QCOMPARE(texts("Soubor1"),
                 (QStringList{"&O programu", u"&Nápověda"_qs, "-", "&Konec", "-", u"&Převést soubory…"_qs}));
        QCOMPARE(texts("Znak1"),
                 (QStringList{"&Vybrat znak", u"&Kopírovat znaky do schránky"_qs, u"&Podrobnosti o znaku…"_qs,
                              u"&Opravit rozbitý text…"_qs, u"&Nedávno použité"_qs, u"O&blíbené"_qs}));
        QCOMPARE(texts("Nastaven1"), (QStringList{"&Panel font", u"P&anel seznam písmen"_qs, "Pa&nel nahled",
                                                  u"Pan&el pozadí seznamu písmen"_qs, u"Pane&l pozadí nahledu"_qs,
                                                  "Panel &funkce", "-", "&Zobrazit starou Windows mapu", "-",
                                                  u"&Kódová stránka"_qs, "-", u"&Jen znaky zvoleného písma"_qs}));
        QCOMPARE(texts("Export1"), (QStringList{u"&Uložit jako HTML"_qs, u"&Tisk…"_qs, u"U&ložit jako PDF…"_qs}));
        // Looks at every action below the window, not only those in the menus; the object name
        // tells which one has a shortcut.
        for (QAction *action : window.findChildren<QAction *>()) {
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
        }
        for (const char *name : {"Panelfont1", "Panelseznam1", "Panelnahled1", "Tumikpozadseznamupsmen1",
                                 "Panelpozadnahledu1", "Panelfunkce1"}) {
            auto *action = find<QAction>(&window, name);
            QVERIFY2(action->isCheckable() && action->isChecked() && action->icon().isNull(), name);
        }
        for (const char *name : {"Oprogramu1", "Npovda1", "Konec1", "Vybratznak1", "Koprovatznakydoschrnky1",
                                 "ZobrazitstarouWindowsmapu1", "UloitjakoHTML1"})
            QVERIFY2(!find<QAction>(&window, name)->icon().isNull(), name);
    }

    void tabOrderAndFirstFocus()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Twelve stops and the first one again: the last entry proves that Tab wraps round.
        const QStringList expected = {"SpinEdit1",      "ColorSelector1", "SpinEdit2",      "ColorSelector2",
                                      "STFontsCombo1",  "ColorSelector3", "ColorSelector4", "ComboBox2",
                                      "ColorSelector5", "StringGrid1",    "Edit1",          "Edit2",
                                      "SpinEdit1"};
        QStringList actual;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget *focus = QApplication::focusWidget();
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget(); // spin boxes and editable combos focus their inner edit
            actual << (focus ? focus->objectName() : QString());
            // Tab goes to the widget that really has the focus, which may be an inner edit, not to
            // the named parent found above.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(actual, expected);
    }

    void firstFocusIsTheGridWithEveryBandHidden()
    {
        WorkingDirectory dir;
        // Must be written before the window is constructed. With this value the first focus is the
        // grid instead of "SpinEdit1".
        QVERIFY(dir.write("lumor.ini", "Zapnute panely = x\r\n"));
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), find<CharacterGrid>(&window, "StringGrid1"));
    }

    void everyClosePathSavesOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("menu Konec") << "menu";
        QTest::newRow("window close request") << "close";
    }
    // Both ways out must hide the window and leave a settings file behind.
    void everyClosePathSavesOnce()
    {
        QFETCH(QString, path);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        if (path == QLatin1String("menu"))
            find<QAction>(&window, "Konec1")->trigger();
        else
            QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QVERIFY(QFile::exists(dir.file("lumor.ini")));
        // A second close request does not run the close handler again.
        QFile::remove(dir.file("lumor.ini"));
        // With the file deleted, a second save would show by creating it anew.
        window.show();
        window.close();
        QVERIFY(!QFile::exists(dir.file("lumor.ini")));
    }

    // The whole value is shown, the NUL byte as a visible mark, and the display's full stop at the end.
    void aNulByteInAValueKeepsTheWholeMessage()
    {
        WorkingDirectory dir;
        // The length is given because the NUL would otherwise end the text after "12": 27
        // characters up to there, the NUL, "px" and the line end make 32.
        QVERIFY(dir.write("lumor.ini", QByteArray("Velikost pisma seznamu = 12\0px\r\n", 32)));
        // A pointer, so that the window can be built inside the lambda, where its messages are
        // collected, and still live after it.
        std::unique_ptr<MainWindow> window;
        const QStringList errors = errorsShownDuring([&] { window = std::make_unique<MainWindow>(); });
        QCOMPARE(errors, (QStringList{u"Orvenka|'12\u2400PX' is not a valid integer value."_qs}));
    }

    void errorInSettingsIsShownAndTheWindowStillWorks()
    {
        WorkingDirectory dir;
        // The order of the lines matters: a good one, the faulty one, then one that would change
        // the background if reading went on past the error.
        QVERIFY(
            dir.write("lumor.ini", "Velikost pisma seznamu = 9\r\nBarva pisma seznamu = red\r\nStyl pozadi = x\r\n"));
        std::unique_ptr<MainWindow> window;
        const QStringList errors = errorsShownDuring([&] { window = std::make_unique<MainWindow>(); });
        QCOMPARE(errors, (QStringList{"Orvenka|'RED' is not a valid integer value."}));
        auto *grid = find<CharacterGrid>(window.get(), "StringGrid1");
        QCOMPARE(grid->cellSize(), 18);                          // the line before the error took effect
        QCOMPARE(grid->cell(1, 2), QStringLiteral("A"));         // creation went on: the grid is filled
        QVERIFY(grid->cellColor(0, 0) != grid->cellColor(1, 0)); // and coloured "Cikcak", the line after was not read
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
