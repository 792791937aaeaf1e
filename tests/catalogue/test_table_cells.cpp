// The table's cells as one value: every code in walk order with its character in the code page,
// whether the page defines it, and its background by the style.
#include "catalogue/table_cells.hpp"
#include "tests/made_up_code_page.hpp"

#include <QtTest>

#include <optional>

using namespace orvenka;

// Checks that the cells built by tableCells and the answers of a TableView agree with the code
// page behind them. The rows of cells_data pick single cells by column and row, while the loops go
// through the whole walk order, in which code = kFirstCode + kColumns * row + column. Windows-1250
// serves as the real page, and a page with another character at 0x20 shows that the characters
// come from the page passed in.
Q_DECLARE_METATYPE(std::optional<BackgroundStyle>)

class TestTableCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cells_data()
    {
        QTest::addColumn<std::optional<BackgroundStyle>>("style");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("defined");
        QTest::addColumn<bool>("second");

        // Qt Test wants a streamed value to have exactly its column's type, so the styles are
        // wrapped in std::optional first; std::nullopt or a bare BackgroundStyle would not match
        // the column.
        const std::optional<BackgroundStyle> none;
        const auto zigzag = std::optional(BackgroundStyle::ZigZag);
        const auto rows = std::optional(BackgroundStyle::Rows);
        const auto letters = std::optional(BackgroundStyle::LettersAndDigits);
        QTest::newRow("space opens the table") << none << 0 << 0 << 32 << 0x20u << true << false;
        // Neighbours in a row differ under this style: column + row is 3 here and gives the second
        // colour, 4 for B below and does not.
        QTest::newRow("A under Cikcak") << zigzag << 1 << 2 << 65 << 0x41u << true << true;
        QTest::newRow("B under Cikcak") << zigzag << 2 << 2 << 66 << 0x42u << true << false;
        QTest::newRow("second row under Radky") << rows << 0 << 1 << 48 << 0x30u << true << true;
        QTest::newRow("euro") << rows << 0 << 6 << 128 << 0x20ACu << true << false;
        // The code is 32 + 16 * 6 + 1 = 129. An undefined byte still carries a character, so only
        // the flag tells that the page lacks it.
        QTest::newRow("undefined 129 is its C1 control") << none << 1 << 6 << 129 << 0x81u << false << false;
        QTest::newRow("C caron is no plain letter") << letters << 8 << 10 << 200 << 0x10Cu << true << false;
        QTest::newRow("z is a plain letter") << letters << 10 << 5 << 122 << 0x7Au << true << true;
        QTest::newRow("dot above closes the table") << rows << 15 << 13 << 255 << 0x2D9u << true << true;
    }
    void cells()
    {
        QFETCH(std::optional<BackgroundStyle>, style);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, code);
        QFETCH(uint, character);
        QFETCH(bool, defined);
        QFETCH(bool, second);

        const TableCells table = tableCells(windows1250(), style);
        // Comparing addresses shows that the table refers to the caller's page, which therefore
        // has to outlive the table.
        QCOMPARE(&table.page(), &windows1250());
        const TableCell &cell = table.at({column, row});
        QCOMPARE(int(cell.code), code);
        QCOMPARE(uint(cell.character), character);
        QCOMPARE(cell.defined, defined);
        QCOMPARE(cell.background == BackgroundColour::Second, second);
        // The same cell in walk order.
        const TableCell &walked = table.cells()[static_cast<std::size_t>(row * kColumns + column)];
        QCOMPARE(int(walked.code), code);
        QCOMPARE(walked.background, cell.background);
    }

    void everyCellInWalkOrder()
    {
        const TableCells table = tableCells(windows1250(), BackgroundStyle::Columns);
        for (int i = 0; i < kCellCount; ++i) {
            const TableCell &cell = table.cells()[static_cast<std::size_t>(i)];
            QCOMPARE(int(cell.code), kFirstCode + i);
            QCOMPARE(cell.character, windows1250().character(cell.code));
            QCOMPARE(cell.defined, windows1250().isDefined(cell.code));
            // A row has 16 cells, an even number, so the walk index is odd exactly when the column
            // is: index 17 is column 1 of row 1.
            QCOMPARE(cell.background, i % 2 != 0 ? BackgroundColour::Second : BackgroundColour::First);
        }
    }

    void charactersComeFromThePage()
    {
        // Š where the space is.
        const CodePage page("Pokus", "v Pokusu", testing::windows1250With({{0x20, u'\u0160'}}), {});
        const TableCells table = tableCells(page, std::nullopt);
        QCOMPARE(&table.page(), &page);
        QCOMPARE(uint(table.at({0, 0}).character), 0x160u);
        // The code follows from the cell's place and stays 32 whatever character the page puts
        // there.
        QCOMPARE(int(table.at({0, 0}).code), 32);
        QCOMPARE(uint(table.at({1, 2}).character), 0x41u);
    }

    // The view answers for each cell what the page says of the cell's byte, and finds the cell of a character.
    void theViewAnswersFromItsPage()
    {
        const CodePage page("Pokus", "v Pokusu", testing::windows1250With({{0x20, u'\u0160'}}), {});
        const TableView view(page);
        QCOMPARE(view.kind(), TableView::Kind::CodePage);
        QCOMPARE(&view.page(), &page);
        for (int i = 0; i < kCellCount; ++i) {
            const CellPos cell = cellAtWalkIndex(i);
            QCOMPARE(int(view.codeAt(cell)), kFirstCode + i);
            QCOMPARE(view.characterAt(cell), page.character(view.codeAt(cell)));
            QCOMPARE(view.isDefinedAt(cell), page.isDefined(view.codeAt(cell)));
        }
        QVERIFY(!windows1250().isDefined(0x81));
        // The line above first makes sure that 0x81 is undefined in Windows-1250, so this one
        // surely meets an undefined cell.
        QVERIFY(!TableView(windows1250()).isDefinedAt(cellOfCode(0x81)));
        QVERIFY(view.cellShowing(U'\u0160') == CellPos({0, 0}));
        QVERIFY(view.cellShowing(U'A') == cellOfCode(0x41));
        // The result is empty here and for the tab below, so a caller cannot tell the two cases
        // apart by it.
        QVERIFY(!view.cellShowing(U'\u03A9')); // not in the page
        QVERIFY(!view.cellShowing(U'\t'));     // in the page, below the table
        // Equality goes by the page: two views made separately of one page are equal.
        QVERIFY(view == TableView(page));
        QVERIFY(!(view == TableView(windows1250())));
    }
};

QTEST_APPLESS_MAIN(TestTableCells)
#include "test_table_cells.moc"
