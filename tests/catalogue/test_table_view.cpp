// A Unicode view of the table: 224 consecutive code points from a row boundary, each cell's code its
// place in the grid, unassigned code points, surrogates and noncharacters undefined.
#include "catalogue/table_cells.hpp"
#include "catalogue/table_view.hpp"

#include <QtTest>

using namespace orvenka;

// Checks how a Unicode view picks its start and how its cells follow from it. The start is rounded
// down to a multiple of 16 and held at 0x10FF20 at most, so that the 224 cells end no later than
// 0x10FFFF. From there a cell's character is start + 16 * row + column, and cellShowing goes the
// opposite way. The cells are checked through the view and again through tableCells, which has to
// give the same answers.
class TestTableView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnARowWithinUnicode_data()
    {
        QTest::addColumn<uint>("asked");
        QTest::addColumn<uint>("start");
        QTest::newRow("zero") << 0u << 0u;
        QTest::newRow("row boundary kept") << 0x2190u << 0x2190u;
        QTest::newRow("inside a row goes to its start") << 0x2713u << 0x2710u;
        // 0x10FFF0 is itself a row boundary, but a view from there would run past Unicode. The
        // start moves back to 0x10FF20, and 0x10FF20 + 223 = 0x10FFFF.
        QTest::newRow("beyond the last view") << 0x10FFF0u << 0x10FF20u;
        QTest::newRow("beyond Unicode") << 0x7FFFFFFFu << 0x10FF20u;
    }
    void startsOnARowWithinUnicode()
    {
        QFETCH(uint, asked);
        QFETCH(uint, start);
        const TableView view = TableView::unicode(char32_t(asked));
        QVERIFY(view.isUnicode());
        QCOMPARE(view.kind(), TableView::Kind::Unicode);
        QCOMPARE(uint(view.start()), start);
        QCOMPARE(uint(view.characterAt({15, 13})), start + 223);
    }

    void cells_data()
    {
        QTest::addColumn<uint>("start");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("defined");

        QTest::newRow("arrows open their block") << 0x2190u << 0 << 0 << 0x2190u << true;
        QTest::newRow("check mark") << 0x2700u << 3 << 1 << 0x2713u << true;
        QTest::newRow("NUL is a control, assigned") << 0u << 0 << 0 << 0u << true;
        // Column 8 of row 0 is 0x370 + 8 = 0x378. The cell keeps this number as its character
        // although nothing is assigned to it.
        QTest::newRow("unassigned in Greek") << 0x370u << 8 << 0 << 0x378u << false;
        QTest::newRow("high surrogate") << 0xD800u << 0 << 0 << 0xD800u << false;
        QTest::newRow("noncharacter in Arabic forms") << 0xFDC0u << 0 << 1 << 0xFDD0u << false;
        QTest::newRow("noncharacter at the end of the BMP") << 0xFF20u << 15 << 13 << 0xFFFFu << false;
        QTest::newRow("grinning face beyond the BMP") << 0x1F600u << 0 << 0 << 0x1F600u << true;
        QTest::newRow("last code point, a noncharacter") << 0x10FF20u << 15 << 13 << 0x10FFFFu << false;
        QTest::newRow("private use is assigned") << 0xE000u << 0 << 0 << 0xE000u << true;
    }
    void cells()
    {
        QFETCH(uint, start);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(uint, character);
        QFETCH(bool, defined);
        const TableView view = TableView::unicode(char32_t(start));
        const CellPos cell{column, row};
        // The code depends on the place alone and not on the start: the check mark at column 3,
        // row 1 has 32 + 3 + 16 = 51 in a view from any start.
        QCOMPARE(int(view.codeAt(cell)), kFirstCode + column + kColumns * row);
        QCOMPARE(uint(view.characterAt(cell)), character);
        QCOMPARE(uint(view.characterOfCode(view.codeAt(cell))), character);
        QCOMPARE(view.isDefinedAt(cell), defined);
        // The search covers undefined cells too, so surrogates and noncharacters in the rows above
        // are found in their own cells.
        QVERIFY(view.cellShowing(char32_t(character)) == cell);

        const TableCells table = tableCells(view, std::nullopt);
        QCOMPARE(uint(table.at(cell).character), character);
        QCOMPARE(table.at(cell).defined, defined);
    }

    void cellShowingOnlyItsOwnCodePoints()
    {
        const TableView view = TableView::unicode(0x1F600);
        QVERIFY(view.cellShowing(U'\U0001F600') == CellPos({0, 0}));
        QVERIFY(view.cellShowing(U'\U0001F6DF') == CellPos({15, 13}));
        // The view covers 0x1F600 to 0x1F6DF; this is the code point just before it and the next
        // line takes the one just after.
        QVERIFY(!view.cellShowing(U'\U0001F5FF'));
        QVERIFY(!view.cellShowing(U'\U0001F6E0'));
        QVERIFY(!view.cellShowing(U'A'));
    }

    void viewsCompareByKindAndStart()
    {
        // Both arguments round down to 0x2190, so the views are equal; 0x21A0 below is the start
        // of another row.
        QVERIFY(TableView::unicode(0x2190) == TableView::unicode(0x2195));
        QVERIFY(!(TableView::unicode(0x2190) == TableView::unicode(0x21A0)));
        QVERIFY(!(TableView::unicode(0) == TableView(windows1250())));
        QVERIFY(!TableView(windows1250()).isUnicode());
        // Texts that name a page speak of Windows-1250 in a Unicode view.
        QCOMPARE(&TableView::unicode(0x2190).page(), &windows1250());
    }

    void startForACharacterPutsItOnTheFirstRow_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<uint>("start");
        QTest::newRow("check mark") << 0x2713u << 0x2710u;
        QTest::newRow("A") << 0x41u << 0x40u;
        QTest::newRow("grinning face") << 0x1F600u << 0x1F600u;
        QTest::newRow("last code point") << 0x10FFFFu << 0x10FF20u;
    }
    void startForACharacterPutsItOnTheFirstRow()
    {
        QFETCH(uint, character);
        QFETCH(uint, start);
        QCOMPARE(uint(TableView::unicodeStartFor(char32_t(character))), start);
        // Only the presence of the character is checked, because the first row cannot be kept at
        // the end of Unicode: with the start held at 0x10FF20, 0x10FFFF falls in the last cell.
        QVERIFY(TableView::unicode(start).cellShowing(char32_t(character)));
    }
};

QTEST_APPLESS_MAIN(TestTableView)
#include "test_table_view.moc"
