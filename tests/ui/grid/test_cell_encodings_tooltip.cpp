// The tooltip the grid shows for a cell ends with the character's codes in the other Czech
// encodings and its UTF-8 bytes.
#include "catalogue/czech_code_pages.hpp"
#include "tests/made_up_code_page.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/character_encodings.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QtTest>

using namespace orvenka;

class TestCellEncodingsTooltip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void lastLineGivesTheOtherEncodings_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("Ř") << 216 << u"ISO-8859-2 216 · CP852 252 · Kamenický 158 · UTF-8 C5 98"_qs;
        QTest::newRow("ř") << 248 << u"ISO-8859-2 248 · CP852 253 · Kamenický 169 · UTF-8 C5 99"_qs;
        QTest::newRow("€") << 128 << u"ISO-8859-2 nemá · CP852 nemá · Kamenický nemá · UTF-8 E2 82 AC"_qs;
        QTest::newRow("Ą") << 165 << u"ISO-8859-2 161 · CP852 164 · Kamenický nemá · UTF-8 C4 84"_qs;
        QTest::newRow("A") << 65 << u"ISO-8859-2 65 · CP852 65 · Kamenický 65 · UTF-8 41"_qs;
        // clang-format on
    }
    void lastLineGivesTheOtherEncodings()
    {
        QFETCH(int, code);
        QFETCH(QString, line);
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        cells.fill();
        const CellPos cell = cellOfCode(Code(code));
        QCOMPARE(cells.shownToolTip(cell), cells.toolTip(cell) + QLatin1Char('\n') + line);
    }

    // In a Unicode view no cell is a page's byte: the line names the pages that hold the character,
    // or says none does; an unassigned code point adds nothing.
    void unicodeViewNamesThePagesHoldingIt_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("ř") << 0x159u << u"Windows-1250 248 · ISO-8859-2 248 · CP852 253 · Kamenický 169 · UTF-8 C5 99"_qs;
        QTest::newRow("€") << 0x20ACu << u"Windows-1250 128 · UTF-8 E2 82 AC"_qs;
        QTest::newRow("Ą") << 0x104u << u"Windows-1250 165 · ISO-8859-2 161 · CP852 164 · UTF-8 C4 84"_qs;
        QTest::newRow("←") << 0x2190u << u"Žádná kódová stránka tento znak nemá · UTF-8 E2 86 90"_qs;
        QTest::newRow("unassigned") << 0x378u << QString();
        // clang-format on
    }
    void unicodeViewNamesThePagesHoldingIt()
    {
        QFETCH(uint, character);
        QFETCH(QString, line);
        ShownTable shownTable(windows1250());
        shownTable.showUnicode(TableView::unicodeStartFor(character));
        const std::optional<CellPos> cell = shownTable.view().cellShowing(character);
        QVERIFY(cell);
        GridCells cells(shownTable);
        cells.fill();
        QCOMPARE(cells.shownToolTip(*cell),
                 line.isEmpty() ? cells.toolTip(*cell) : cells.toolTip(*cell) + QLatin1Char('\n') + line);
    }

    // A code the page leaves undefined stands for no character: nothing to add.
    void undefinedCodeKeepsItsTooltip()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        cells.fill();
        QCOMPARE(cells.shownToolTip(cellOfCode(0x81)), cells.toolTip(cellOfCode(0x81)));
    }

    // The table's own page is left out; a page of the table's own names all four.
    void theTablePageIsLeftOut()
    {
        const CodePages pages;
        QCOMPARE(otherEncodingsLine(U'Ř', pages.cp852(), pages),
                 u"Windows-1250 216 · ISO-8859-2 216 · Kamenický 158 · UTF-8 C5 98"_qs);
        static const CodePage page("Pokus", "v Pokusu", testing::windows1250With({{0xC8, u'\u03A9'}}), {});
        ShownTable shownTable(page);
        GridCells cells(shownTable);
        cells.fill();
        QVERIFY(cells.shownToolTip(cellOfCode(0xC8))
                    .endsWith(u"\nWindows-1250 nemá · ISO-8859-2 nemá · CP852 nemá · Kamenický 234 · UTF-8 CE A9"_qs));
    }
};

QTEST_MAIN(TestCellEncodingsTooltip)
#include "test_cell_encodings_tooltip.moc"
