// What the grid shows of its cells: texts from the code page, colours by the background rule, and
// the identity texts, all from one value.
#include "catalogue/background_styles.hpp"
#include "catalogue/czech_code_pages.hpp"
#include "tests/made_up_code_page.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QSignalSpy>
#include <QtTest>

using namespace orvenka;

// Each test builds a ShownTable, then the GridCells over it and, where needed, a CharacterGrid
// over those. Being locals, they are destroyed in reverse, so nothing outlives what it was built
// on.
class TestGridCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsTheWholeTable()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        QCOMPARE(kRows * kColumns, kCellCount);
        QCOMPARE(kCellCount, 224);
        QCOMPARE(cells.table().cells().size(), std::size_t{224});
        // Addresses are compared: the view must refer to the very page it was given, not to an
        // equal copy.
        QCOMPARE(&cells.view().page(), &windows1250());
    }

    // The code is 32 + 16 * row + column, so row 10, column 8 gives 200, which is 0xC8, and row
    // 13, column 15 gives 255. The values in a row must follow the order of the addColumn calls.
    void cellsAndCodesMatch_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");

        QTest::newRow("space opens the table") << 32 << 0 << 0 << QStringLiteral(" ");
        QTest::newRow("capital A") << 65 << 1 << 2 << QStringLiteral("A");
        QTest::newRow("C with caron") << 0xC8 << 8 << 10 << QStringLiteral(u"Č");
        QTest::newRow("dot above closes the table") << 255 << 15 << 13 << QStringLiteral(u"˙");
    }

    void cellsAndCodesMatch()
    {
        QFETCH(int, code);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);

        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        QSignalSpy changed(&cells, &GridCells::cellsChanged);
        const CellPos cell{col, row};
        QCOMPARE(cells.text(cell), QString()); // empty until filled
        cells.fill();
        // Filling all 224 cells is announced once, not cell by cell.
        QCOMPARE(changed.count(), 1);
        // The mapping is checked both ways, then the table's own entry, so that the text shown and
        // the table can't drift apart.
        QCOMPARE(GridCells::codeAt(cell), Code(code));
        QCOMPARE(GridCells::cellOf(Code(code)), cell);
        QCOMPARE(cells.text(cell), text);
        QCOMPARE(cells.table().at(cell).code, Code(code));
        QCOMPARE(QString(QChar(cells.table().at(cell).character)), text);
    }

    void colouringFollowsTheBackgroundRule()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        QSignalSpy changed(&cells, &GridCells::cellsChanged);
        QVERIFY(!cells.colour({0, 0}).isValid()); // nothing before the first colouring

        // Styles are chosen by name, so the name is taken from the catalogue by its enum value and
        // not spelled out here.
        const std::string rows(kBackgroundStyleNames[static_cast<std::size_t>(BackgroundStyle::Rows)]);
        cells.colourCells(rows, Qt::red, Qt::green);
        QCOMPARE(changed.count(), 1);
        // Positions are column first: these two cells share column 5 and differ only in the row,
        // which is what the rows style alternates on.
        QCOMPARE(cells.colour({5, 0}), QColor(Qt::red));
        QCOMPARE(cells.colour({5, 1}), QColor(Qt::green));
        // The table the export takes says the same.
        QCOMPARE(cells.table().at({5, 0}).background, BackgroundColour::First);
        QCOMPARE(cells.table().at({5, 1}).background, BackgroundColour::Second);

        // An unknown name is not ignored: the change is signalled again and the cell in row 1 goes
        // from the second colour back to the first.
        cells.colourCells("no such style", Qt::red, Qt::green);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(cells.colour({5, 1}), QColor(Qt::red));
        QCOMPARE(cells.table().at({5, 1}).background, BackgroundColour::First);
    }

    // The cells are never filled here, so choosing a cell and reporting it must not depend on
    // their texts.
    void currentCellIsReported()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        CharacterGrid grid(&cells);
        QCOMPARE(grid.currentCell(), CellPos{});
        QSignalSpy moved(&grid, &CharacterGrid::currentCellChanged);
        grid.chooseCell({3, 4});
        // The parentheses are needed: without them the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        QCOMPARE(grid.currentCell(), (CellPos{3, 4}));
        QCOMPARE(moved.count(), 1);
        // The signal carries the new cell first and the one left behind second.
        QCOMPARE(moved.at(0).at(0).value<CellPos>(), (CellPos{3, 4}));
        QCOMPARE(moved.at(0).at(1).value<CellPos>(), CellPos{});
    }

    // Texts, tooltips, names and the grid's own description come from the page the cells are given.
    void everythingFollowsThePage()
    {
        // Ω where Windows-1250 has Č, and ź left undefined.
        static const CodePage page("Pokus", "v Pokusu",
                                   testing::windows1250With({{0xC8, u'\u03A9'}, {0x9F, u'\u009F'}}), {0x9F});
        ShownTable shownTable(page);
        GridCells cells(shownTable);
        cells.fill();
        CharacterGrid grid(&cells);
        const CellPos omega = cellOfCode(0xC8);
        const CellPos undefined = cellOfCode(0x9F);
        QCOMPARE(cells.text(omega), u"Ω"_qs);
        // A defined character gives three lines: its Czech name, the code point with the Unicode
        // name, and the code in decimal and hexadecimal. The wording "v Pokusu" is the page's
        // second constructor argument; the grid's description below uses the first.
        QCOMPARE(cells.toolTip(omega), u"velké Ω\nU+03A9 GREEK CAPITAL LETTER OMEGA\nKód v Pokusu: 200 (C8)"_qs);
        QCOMPARE(cells.accessibleName(omega), u"Ω, velké Ω"_qs);
        QCOMPARE(cells.accessibleDescription(omega), u"kód 200, U+03A9 GREEK CAPITAL LETTER OMEGA"_qs);
        // With no character to name, the Czech line is left out and the last line says that the
        // page doesn't define the code. The accessible name then carries the code itself.
        QCOMPARE(cells.toolTip(undefined), u"U+009F <control-009F>\nPokus kód 159 (9F) nedefinuje"_qs);
        QCOMPARE(cells.accessibleName(undefined), u"nedefinovaný kód 159"_qs);
        QCOMPARE(grid.accessibleDescription(), u"Znaky Pokus s kódy 32 až 255"_qs);
    }

    // Another page shown live and Windows-1250 again: texts, names and tooltips follow it, the colours
    // stay, and the cells that differ from the reference page are told apart.
    void switchingThePageAndBack_data()
    {
        QTest::addColumn<QString>("page"); // its name
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // The tooltip gains a last line only where the character differs from the reference page.
        // The rows cover a reference character that differs, a code the reference leaves
        // undefined, and the same character in both, which adds no line.
        QTest::addColumn<QString>("toolTip");

        // clang-format off
        QTest::newRow("CP852: box corner where Windows-1250 has Č") << "CP852" << 0xC8 << u"╚"_qs
            << u"╚, BOX DRAWINGS DOUBLE UP AND RIGHT"_qs
            << u"U+255A BOX DRAWINGS DOUBLE UP AND RIGHT\nKód v CP852: 200 (C8)\n"
               u"Jiný znak než ve Windows-1250 (tam U+010C LATIN CAPITAL LETTER C WITH CARON)"_qs;
        QTest::newRow("CP852: á where Windows-1250 has the no-break space") << "CP852" << 0xA0 << u"á"_qs
            << u"á, malé a s čárkou"_qs
            << u"malé a s čárkou\nU+00E1 LATIN SMALL LETTER A WITH ACUTE\nKód v CP852: 160 (A0)\n"
               u"Jiný znak než ve Windows-1250 (tam U+00A0 NO-BREAK SPACE)"_qs;
        QTest::newRow("Kamenický: ü where Windows-1250 has nothing") << u"Kamenický"_qs << 0x81 << u"ü"_qs
            << u"ü, malé u s přehláskou"_qs
            << u"malé u s přehláskou\nU+00FC LATIN SMALL LETTER U WITH DIAERESIS\nKód v Kamenickém: 129 (81)\n"
               u"Jiný znak než ve Windows-1250 (tam nedefinovaný)"_qs;
        QTest::newRow("ISO-8859-2: a control where Windows-1250 has Š") << "ISO-8859-2" << 0x8A << QString(QChar(0x8A))
            << u"řídicí znak, <control-008A>"_qs
            << u"U+008A <control-008A>\nKód v ISO-8859-2: 138 (8A)\n"
               u"Jiný znak než ve Windows-1250 (tam U+0160 LATIN CAPITAL LETTER S WITH CARON)"_qs;
        QTest::newRow("ISO-8859-2: the same Č") << "ISO-8859-2" << 0xC8 << u"Č"_qs
            << u"Č, velké C s háčkem"_qs
            << u"velké C s háčkem\nU+010C LATIN CAPITAL LETTER C WITH CARON\nKód v ISO-8859-2: 200 (C8)"_qs;
        // clang-format on
    }
    void switchingThePageAndBack()
    {
        QFETCH(QString, page);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, toolTip);
        ShownTable shownTable;
        GridCells cells(shownTable);
        const CodePages &pages = shownTable.codePages();
        // The page is found by its shown name, decoded from Windows-1250 because "Kamenický" isn't
        // plain ASCII. The check after the loop stops the test before an empty optional could be
        // dereferenced.
        std::optional<TablePage> other;
        for (const TablePage candidate : {TablePage::Iso88592, TablePage::Cp852, TablePage::Kamenicky})
            if (fromCp1250(pages.page(candidate).name()) == page)
                other = candidate;
        QVERIFY(other);
        // Set before the starting texts are recorded. The page shown is then the reference itself,
        // so no cell may count as different.
        cells.setReferencePage(&windows1250());
        cells.fill();
        cells.colourCells("Sloupce", Qt::red, Qt::green);
        CharacterGrid grid(&cells);
        // Kept by walk index, which runs in code order from kFirstCode: code 200 is at 200 - 32 =
        // 168.
        std::array<QString, kCellCount> texts, tips;
        for (int i = 0; i < kCellCount; ++i) {
            texts[static_cast<std::size_t>(i)] = cells.text(cellAtWalkIndex(i));
            tips[static_cast<std::size_t>(i)] = cells.toolTip(cellAtWalkIndex(i));
            QVERIFY(!cells.differsFromReference(cellAtWalkIndex(i)));
        }
        // The spies start after the filling and colouring, so they count page switches alone.
        QSignalSpy changed(&cells, &GridCells::cellsChanged);
        QSignalSpy pageChanged(&cells, &GridCells::codePageChanged);

        // Only the shared table is told; the cells must follow it without another fill().
        shownTable.show(*other);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(pageChanged.count(), 1);
        QCOMPARE(&cells.view().page(), &pages.page(*other));
        const CellPos cell = cellOfCode(static_cast<Code>(code));
        QCOMPARE(cells.text(cell), text);
        // Every row's text is a single UTF-16 unit, so its first unit is the whole character.
        QCOMPARE(cells.table().at(cell).character, text.front().unicode());
        QCOMPARE(cells.accessibleName(cell), name);
        // The description is the code and the tooltip's line of the code point and Unicode name.
        const QString codePointLine = toolTip.split(u'\n').filter(QRegularExpression(u"^U\\+"_qs)).value(0);
        // The code point line is the first or second of the tooltip, depending on whether there is
        // a Czech name. The pattern is anchored to the line start, so the "U+" inside the
        // reference line doesn't match.
        QCOMPARE(cells.accessibleDescription(cell), QStringLiteral(u"kód %1, ").arg(code) + codePointLine);
        QCOMPARE(cells.toolTip(cell), toolTip);
        // The expected answer comes from the recorded Windows-1250 text: "╚" against "Č" at 200
        // differs, while "Č" in ISO-8859-2 doesn't.
        QCOMPARE(cells.differsFromReference(cell), text != texts[static_cast<std::size_t>(code - kFirstCode)]);
        QCOMPARE(grid.accessibleDescription(), u"Znaky %1 s kódy 32 až 255"_qs.arg(page));
        QCOMPARE(cells.colour({1, 0}), QColor(Qt::green)); // the columns' colours stay
        QCOMPARE(cells.table().at({1, 0}).background, BackgroundColour::Second);

        shownTable.show(TablePage::Windows1250);
        QCOMPARE(pageChanged.count(), 2);
        // Every cell is compared, not just the row's own, so anything left over from the other
        // page would show.
        for (int i = 0; i < kCellCount; ++i) {
            QCOMPARE(cells.text(cellAtWalkIndex(i)), texts[static_cast<std::size_t>(i)]);
            QCOMPARE(cells.toolTip(cellAtWalkIndex(i)), tips[static_cast<std::size_t>(i)]);
            QVERIFY(!cells.differsFromReference(cellAtWalkIndex(i)));
        }
        QCOMPARE(grid.accessibleDescription(), u"Znaky Windows-1250 s kódy 32 až 255"_qs);
    }

    // Cells not yet filled stay empty in another page; no reference page marks nothing.
    void aPageBeforeFillingAndWithoutReference()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        QSignalSpy changed(&cells, &GridCells::cellsChanged);
        shownTable.show(TablePage::Kamenicky);
        // With nothing filled there is no shown text to change, so the switch stays silent.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(cells.text(cellOfCode(0x80)), QString());
        cells.fill();
        // The fill uses the page shown at that moment, not the one the cells were built with.
        QCOMPARE(cells.text(cellOfCode(0x80)), u"Č"_qs);
        // Windows-1250 has the euro sign at this code, yet without a reference page nothing is
        // marked and the tooltip keeps to three lines.
        QVERIFY(!cells.differsFromReference(cellOfCode(0x80)));
        QCOMPARE(cells.toolTip(cellOfCode(0x80)),
                 u"velké C s háčkem\nU+010C LATIN CAPITAL LETTER C WITH CARON\nKód v Kamenickém: 128 (80)"_qs);
    }
};

QTEST_MAIN(TestGridCells)
#include "test_grid_cells.moc"
