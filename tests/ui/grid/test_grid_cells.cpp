// What the grid shows of its cells: texts from the code page, colours by the background rule, and
// the identity texts, all from one value.
#include "catalogue/background_styles.hpp"
#include "tests/made_up_code_page.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QSignalSpy>
#include <QtTest>

using namespace orvenka;

class TestGridCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsTheWholeTable()
    {
        GridCells cells(windows1250());
        QCOMPARE(kRows * kColumns, kCellCount);
        QCOMPARE(kCellCount, 224);
        QCOMPARE(cells.table().cells().size(), std::size_t{224});
        QCOMPARE(&cells.codePage(), &windows1250());
    }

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

        GridCells cells(windows1250());
        QSignalSpy changed(&cells, &GridCells::cellsChanged);
        const CellPos cell{col, row};
        QCOMPARE(cells.text(cell), QString()); // empty until filled
        cells.fill();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(GridCells::codeAt(cell), Code(code));
        QCOMPARE(GridCells::cellOf(Code(code)), cell);
        QCOMPARE(cells.text(cell), text);
        QCOMPARE(cells.table().at(cell).code, Code(code));
        QCOMPARE(QString(QChar(cells.table().at(cell).character)), text);
    }

    void colouringFollowsTheBackgroundRule()
    {
        GridCells cells(windows1250());
        QSignalSpy changed(&cells, &GridCells::cellsChanged);
        QVERIFY(!cells.colour({0, 0}).isValid()); // nothing before the first colouring

        const std::string rows(kBackgroundStyleNames[static_cast<std::size_t>(BackgroundStyle::Rows)]);
        cells.colourCells(rows, Qt::red, Qt::green);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cells.colour({5, 0}), QColor(Qt::red));
        QCOMPARE(cells.colour({5, 1}), QColor(Qt::green));
        // The table the export takes says the same.
        QCOMPARE(cells.table().at({5, 0}).background, BackgroundColour::First);
        QCOMPARE(cells.table().at({5, 1}).background, BackgroundColour::Second);

        cells.colourCells("no such style", Qt::red, Qt::green);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(cells.colour({5, 1}), QColor(Qt::red));
        QCOMPARE(cells.table().at({5, 1}).background, BackgroundColour::First);
    }

    void currentCellIsReported()
    {
        GridCells cells(windows1250());
        CharacterGrid grid(&cells);
        QCOMPARE(grid.currentCell(), CellPos{});
        QSignalSpy moved(&grid, &CharacterGrid::currentCellChanged);
        grid.chooseCell({3, 4});
        QCOMPARE(grid.currentCell(), (CellPos{3, 4}));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).value<CellPos>(), (CellPos{3, 4}));
        QCOMPARE(moved.at(0).at(1).value<CellPos>(), CellPos{});
    }

    // Texts, tooltips, names and the grid's own description come from the page the cells are given.
    void everythingFollowsThePage()
    {
        // Ω where Windows-1250 has Č, and ź left undefined.
        static const CodePage page("Pokus", "v Pokusu",
                                   testing::windows1250With({{0xC8, u'\u03A9'}, {0x9F, u'\u009F'}}), {0x9F});
        GridCells cells(page);
        cells.fill();
        CharacterGrid grid(&cells);
        const CellPos omega = cellOfCode(0xC8);
        const CellPos undefined = cellOfCode(0x9F);
        QCOMPARE(cells.text(omega), u"Ω"_qs);
        QCOMPARE(cells.toolTip(omega), u"U+03A9 GREEK CAPITAL LETTER OMEGA\nKód v Pokusu: 200 (C8)"_qs);
        QCOMPARE(cells.accessibleName(omega), u"Ω, GREEK CAPITAL LETTER OMEGA"_qs);
        QCOMPARE(cells.accessibleDescription(omega), u"kód 200, U+03A9"_qs);
        QCOMPARE(cells.toolTip(undefined), u"U+009F <control-009F>\nPokus kód 159 (9F) nedefinuje"_qs);
        QCOMPARE(cells.accessibleName(undefined), u"nedefinovaný kód 159"_qs);
        QCOMPARE(grid.accessibleDescription(), u"Znaky Pokus s kódy 32 až 255"_qs);
    }
};

QTEST_MAIN(TestGridCells)
#include "test_grid_cells.moc"
