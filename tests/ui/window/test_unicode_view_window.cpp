// The whole of Unicode in the grid: "Unicode" after the code pages in "Kódová stránka", the blocks'
// chooser over the sample line (made only when the view is first shown), Page Up / Page Down and the
// wheel moving by rows across blocks with the chooser following, the panel's code point details
// fitting their group, the view kept in the preferences across a restart, and the export in UTF-8.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/dialogs/table_print.hpp"
#include "ui/grid/character_grid.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QWheelEvent>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// Drives a real MainWindow through its actions, its block chooser and synthetic keys and wheel
// turns, then reads back the cells, the details, the stored preferences and the exported page. The
// expected numbers rest on a view of 16 columns by 14 rows, 224 code points or 0xE0. Small helpers
// find widgets by object name and feed them input. In each test that opens a window,
// OwnPreferences and WorkingDirectory are made before it, so both are in place when it starts and
// outlive it.
QComboBox *chooser(const MainWindow &window) { return find<QComboBox>(&window, "UnicodeBlocks"); }

CharacterGrid *grid(const MainWindow &window) { return find<CharacterGrid>(&window, "StringGrid1"); }

// In a Unicode view cell (0, 0) holds the code point the view starts at, so this one string tells
// how far the view has moved.
QString firstCell(const MainWindow &window) { return grid(window)->cell(0, 0); }

void pickBlock(MainWindow &window, const QString &typed)
{
    // Typing into the focused chooser picks the entry whose name begins with the text: "Rám" lands
    // on "Rámečky (U+2500–U+257F)". The chooser exists only once a Unicode view has been shown, so
    // trigger Unicode1 before calling this.
    QComboBox *blocks = chooser(window);
    blocks->setFocus();
    typeText(blocks, typed);
}

void wheel(QWidget *widget, int notches)
{
    const QPointF at = widget->rect().center();
    // A positive count turns the wheel away from the user, which moves the view up, and a negative
    // one moves it down. The position is given twice, in the widget's coordinates and in the
    // screen's.
    QWheelEvent event(at, widget->mapToGlobal(at), {}, {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so the caller may check the cells at once.
    QApplication::sendEvent(widget, &event);
}

void writePreferences(const QByteArray &bytes)
{
    const QString name = openPreferences()->fileName();
    // QFile::open creates a missing file but not its missing folders, so the folder is made first.
    QDir().mkpath(QFileInfo(name).path());
    QFile out(name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The data reaches the disk when the QFile is destroyed at the end of this function; a window
    // made after the call reads the whole file.
    out.write(bytes);
}

} // namespace

class TestUnicodeViewWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this once, after QTEST_MAIN has made the QApplication and before the first test.
    void initTestCase() { setUpApplication(); }

    void theChooserIsMadeWhenUnicodeIsChosen()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        // A start in a code page pays nothing for it.
        QVERIFY(!chooser(window));
        QVERIFY(!find<QWidget>(&window, "UnicodeBar"));
        find<QAction>(&window, "Unicode1")->trigger();
        QVERIFY(find<QAction>(&window, "Unicode1")->isChecked());
        // The views exclude one another: choosing Unicode takes the check mark off the code page.
        QVERIFY(!find<QAction>(&window, "Windows12501")->isChecked());
        QVERIFY(chooser(window));
        QVERIFY(chooser(window)->isVisible());
        QCOMPARE(chooser(window)->currentText(), u"Latinka – základní (U+0000–U+007F)"_qs);
        QCOMPARE(chooser(window)->accessibleName(), u"Blok Unicode"_qs);
        // Row 4 starts at 4 × 16 = U+0040, so column 1 holds U+0041.
        QCOMPARE(grid(window)->cell(1, 4), u"A"_qs);
        // It lies over the sample line, not over the grid or the details.
        auto *bar = find<QWidget>(&window, "UnicodeBar");
        QCOMPARE(bar->geometry(), find<QWidget>(&window, "Panel2")->geometry());

        find<QAction>(&window, "Windows12501")->trigger();
        // Going back to a code page hides the bar without destroying it, so the pointer taken
        // above is still good here.
        QVERIFY(!bar->isVisible());
        // The code page's table starts at 0x20 rather than 0, so column 8 of row 10 is 0x20 + 10 ×
        // 16 + 8 = 0xC8, which is "Č" in Windows-1250.
        QCOMPARE(grid(window)->cell(8, 10), u"Č"_qs);
    }

    void movingByBlocksPagesAndTheWheel_data()
    {
        // Each row picks a block, plays its keys one letter at a time, and then expects a first
        // code point and the chooser's text. The chooser shows the block of the first cell,
        // whatever blocks the rest of the page reaches into.
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("keys"); // p: Page Down, u: Page Up, w: the wheel down, W: up
        QTest::addColumn<uint>("first");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("arrows") << u"Šipky"_qs << "" << 0x2190u << u"Šipky (U+2190–U+21FF)"_qs;
        // A page is the full 14 rows with no overlap: 0x2190 + 0xE0 = 0x2270.
        QTest::newRow("Page Down into the operators")
            << u"Šipky"_qs << "p" << 0x2270u << u"Matematické operátory (U+2200–U+22FF)"_qs;
        // 0x2190 − 0xE0 = 0x20B0, in the middle of the block, so the view need not start where a
        // block starts.
        QTest::newRow("Page Up into the currencies") << u"Šipky"_qs << "u" << 0x20B0u << u"Měny (U+20A0–U+20CF)"_qs;
        QTest::newRow("Page Down and back") << u"Šipky"_qs << "pu" << 0x2190u << u"Šipky (U+2190–U+21FF)"_qs;
        // One notch moves three rows, 3 × 16 = 0x30: 0x2190 + 0x30 = 0x21C0, still inside the
        // arrows.
        QTest::newRow("the wheel by rows") << u"Šipky"_qs << "w" << 0x21C0u << u"Šipky (U+2190–U+21FF)"_qs;
        // 0x2190 − 0x30 = 0x2160, which belongs to the block before, so the chooser has to change.
        QTest::newRow("the wheel up across a block")
            << u"Šipky"_qs << "W" << 0x2160u << u"Číselné tvary (U+2150–U+218F)"_qs;
        // Both moves would lead below zero; the view stays at U+0000 instead of wrapping round.
        QTest::newRow("no further up than U+0000")
            << u"Latinka – z"_qs << "uW" << 0x0u << u"Latinka – základní (U+0000–U+007F)"_qs;
        QTest::newRow("box drawing") << u"Rám"_qs << "" << 0x2500u << u"Rámečky (U+2500–U+257F)"_qs;
    }
    void movingByBlocksPagesAndTheWheel()
    {
        QFETCH(QString, block);
        QFETCH(QString, keys);
        QFETCH(uint, first);
        QFETCH(QString, chosen);
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        find<QAction>(&window, "Unicode1")->trigger();
        pickBlock(window, block);
        for (const QChar key : keys) {
            // Keys go straight to the grid, although picking the block has left the focus in the
            // chooser.
            if (key == u'p' || key == u'u')
                QTest::keyClick(grid(window), key == u'p' ? Qt::Key_PageDown : Qt::Key_PageUp);
            else
                wheel(grid(window), key == u'w' ? -1 : 1);
        }
        // fromUcs4 is given a length of 1, so for U+0000 the expected string is one NUL character
        // and not an empty string.
        const char32_t character = first;
        QCOMPARE(firstCell(window), QString::fromUcs4(&character, 1));
        QCOMPARE(chooser(window)->currentText(), chosen);
    }

    // The current cell stays where it is while the view moves, and the details follow its character.
    void theDetailsFollowTheView()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        find<QAction>(&window, "Unicode1")->trigger();
        pickBlock(window, u"Ozdob"_qs); // U+2700
        // Column 3 of row 1 is 0x2700 + 16 + 3 = U+2713.
        selectCell(window, 3, 1);
        QCOMPARE(details(window),
                 (QStringList{u"✓"_qs, u"✓"_qs, "10003", "U+2713", "10011100010011", "Ctrl+Shift+U 2713", "&check;"}));
        QTest::keyClick(grid(window), Qt::Key_PageDown);
        // The page down moves the start to U+27E0, and the same cell, 0x13 further on, now holds
        // U+27F3.
        QCOMPARE(details(window).at(3), u"U+27F3"_qs);
    }

    // Values of any length fit the group, the button below them; a character beyond U+FFFF too.
    void theDetailsFitTheirGroup_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("grinning face") << 0x1F600u
                                       << QStringList{"128512", "U+1F600", "11111011000000000", "Ctrl+Shift+U 1F600",
                                                      "&#128512;"};
        QTest::newRow("a long HTML name")
            << 0x2233u << QStringList{"8755", "U+2233", "10001000110011", "Ctrl+Shift+U 2233", "&awconint;"};
        // Twenty binary digits make the longest number here, while the last two values are empty:
        // a noncharacter has neither keys nor an HTML entity.
        QTest::newRow("a noncharacter in plane 15")
            << 0xFFFFEu << QStringList{"1048574", "U+FFFFE", "11111111111111111110", "", ""};
        QTest::newRow("r caron typed as in Windows-1250")
            << 0x159u << QStringList{"345", "U+0159", "101011001", u"ř"_qs, "&rcaron;"};
    }
    void theDetailsFitTheirGroup()
    {
        QFETCH(uint, character);
        QFETCH(QStringList, values);
        OwnPreferences preferences;
        WorkingDirectory dir;
        // The start is stored before the window is made, which brings any code point into view
        // without a search through the blocks.
        writePreferences(QStringLiteral("[table]\ncodePage=unicode\nunicodeStart=%1\n").arg(character).toLatin1());
        MainWindow window;
        window.show();
        auto *table = grid(window);
        // The view begins at the start of a row, so the character is not always in column 0: 0x159
        // is shown in the row of 0x150, at column 9. The view is therefore asked for the cell.
        const auto cell = table->cells()->view().cellShowing(char32_t(character));
        QVERIFY(cell);
        selectCell(window, cell->column, cell->row);
        // The first two details both show the character itself; the table of cases lists the five
        // after them.
        QCOMPARE(details(window).mid(2), values);

        auto *button = find<FancyButton>(&window, "DsFancyButton4");
        for (const char *name : {"Label8", "Label7", "Label9", "Label21", "Label22", "Label4"}) {
            auto *value = find<MnemonicLabel>(&window, name);
            QVERIFY2(!value->geometry().intersects(button->geometry()), name);
            QVERIFY2(value->parentWidget()->rect().contains(value->geometry()), name);
        }
        QVERIFY(button->parentWidget()->rect().contains(button->geometry()));
        // Nor do the values of the left column cover their captions or reach the right column's.
        struct Row {
            // Object names of three labels that stand side by side; the value must lie strictly
            // between the two captions.
            const char *caption, *value, *nextCaption;
        };
        for (const Row &row : {Row{"Label13", "Label8", "Label16"}, Row{"Label14", "Label7", "Label17"},
                               Row{"Label15", "Label9", "Label3"}}) {
            const QRect valueRect = find<MnemonicLabel>(&window, row.value)->geometry();
            // QRect::right() is the last pixel inside the rectangle, so the strict comparison
            // allows neighbours that touch but no shared pixel column.
            QVERIFY2(valueRect.left() > find<QLabel>(&window, row.caption)->geometry().right(), row.value);
            QVERIFY2(valueRect.right() < find<QLabel>(&window, row.nextCaption)->geometry().left(), row.value);
        }
    }

    void theViewIsKeptAcrossARestart()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        {
            MainWindow window;
            window.show();
            find<QAction>(&window, "Unicode1")->trigger();
            pickBlock(window, u"Šipky"_qs);
            QTest::keyClick(grid(window), Qt::Key_PageDown);
            // Closing the window stores the view, so the file is read only after this has
            // succeeded.
            QVERIFY(window.close());
        }
        const QSettings stored(preferences.file(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("table/codePage")).toString(), QStringLiteral("unicode"));
        // 8816 is 0x2270, the first cell after the page down, and not the 0x2190 where the chosen
        // block starts.
        QCOMPARE(stored.value(QStringLiteral("table/unicodeStart")).toString(), QStringLiteral("8816"));
        QVERIFY(!QFile::exists(dir.file(QStringLiteral("orvenka.ini"))));
        {
            MainWindow again;
            again.show();
            QVERIFY(find<QAction>(&again, "Unicode1")->isChecked());
            QCOMPARE(firstCell(again), u"≰"_qs);
            QVERIFY(chooser(again));
            QCOMPARE(chooser(again)->currentText(), u"Matematické operátory (U+2200–U+22FF)"_qs);
            // A code page chosen before closing replaces the stored Unicode view, as the third
            // window shows.
            find<QAction>(&again, "Windows12501")->trigger();
            QVERIFY(again.close());
        }
        MainWindow page;
        QVERIFY(find<QAction>(&page, "Windows12501")->isChecked());
        QVERIFY(!chooser(page));
    }

    void aStoredStartOutOfRangeComesIntoIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<uint>("first");
        // 8600 is 0x2198; the start is taken down to its row, 0x2190.
        QTest::newRow("inside a row") << QByteArray("[table]\ncodePage=unicode\nunicodeStart=8600\n") << 0x2190u;
        // The last possible start leaves a full page up to U+10FFFF: 0x110000 − 0xE0 = 0x10FF20.
        QTest::newRow("beyond Unicode") << QByteArray("[table]\ncodePage=unicode\nunicodeStart=99999999\n")
                                        << 0x10FF20u;
        // Text that is no number counts as 0 and still opens the Unicode view.
        QTest::newRow("no number") << QByteArray("[table]\ncodePage=unicode\nunicodeStart=arrows\n") << 0x0u;
        QTest::newRow("negative") << QByteArray("[table]\ncodePage=unicode\nunicodeStart=-16\n") << 0x0u;
    }
    void aStoredStartOutOfRangeComesIntoIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(uint, first);
        OwnPreferences preferences;
        WorkingDirectory dir;
        writePreferences(file);
        MainWindow window;
        // The window is not shown here: the stored view is in place as soon as it is constructed.
        QVERIFY(find<QAction>(&window, "Unicode1")->isChecked());
        const char32_t character = first;
        QCOMPARE(firstCell(window), QString::fromUcs4(&character, 1));
    }

    void thePrintedPageNamesItsCodePoints()
    {
        ShownTable shown;
        QCOMPARE(printedTitle(shown), u"Tabulka znaků Windows-1250"_qs);
        // The title runs to the last cell of the page: 0x1F600 + 0xDF = 0x1F6DF.
        shown.showUnicode(0x1F600);
        QCOMPARE(printedTitle(shown), u"Tabulka znaků U+1F600–U+1F6DF"_qs);
    }

    void theExportOfAUnicodeViewIsUtf8()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        find<QAction>(&window, "Unicode1")->trigger();
        pickBlock(window, u"Šipky"_qs);
        // Registered before the action is triggered, because the modal dialog holds up trigger()
        // until it is closed.
        onNextModal<QFileDialog>([path = dir.file(QStringLiteral("sipky.htm"))](QFileDialog *dialog) {
            // The name belongs to the line edit in Qt's own file dialog, so this needs that dialog
            // and not a native one.
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            field->setText(path);
            QTest::keyClick(field, Qt::Key_Return);
        });
        find<QAction>(&window, "UloitjakoHTML1")->trigger();
        const QByteArray page = dir.read(QStringLiteral("sipky.htm"));
        QVERIFY(page.contains("charset=utf-8"));
        QVERIFY(page.contains(u" <TITLE>Tabulka znaků U+2190–U+226F</TITLE>\r\n"_qs.toUtf8()));
        QVERIFY(page.contains(u">←</TD>\r\n"_qs.toUtf8()));
        // The last cell, 0x2190 + 0xDF = U+226F, proves that the page was written to its end.
        QVERIFY(page.contains(u">≯</TD>\r\n"_qs.toUtf8()));
        // fromUtf8 puts U+FFFD in place of malformed bytes, so a damaged page would not come back
        // equal.
        QVERIFY(QString::fromUtf8(page).toUtf8() == page); // valid UTF-8 throughout
    }
};

QTEST_MAIN(TestUnicodeViewWindow)
#include "test_unicode_view_window.moc"
