// The grid cells' glyph coverage: kept for the font the grid draws in, worked out again when that
// font changes, and shown in the cells' tooltips.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/dialogs/typing_ways_view.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

const CellPos kCapitalA = cellOfCode(65);
const CellPos kCCaron = cellOfCode(200);
const CellPos kUndefined = cellOfCode(129);

QString toolTip(const GridCells &cells, CellPos cell) { return cells.toolTip(cell); }

} // namespace

class TestGridGlyphs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void coverageFollowsTheFont()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        cells.fill();
        cells.setCellFont(QFont(QStringLiteral("DejaVu Sans")));
        QVERIFY(!cells.fontLacksGlyph(kCCaron));
        QVERIFY(!cells.fontLacksGlyph(kUndefined)); // a control: nothing to draw, nothing lacking
        QVERIFY(!toolTip(cells, kCCaron).contains(u"nemá"_qs));

        QSignalSpy changed(&cells, &GridCells::glyphsChanged);
        cells.setCellFont(QFont(QStringLiteral("D050000L")));
        QCOMPARE(changed.size(), 1);
        QVERIFY(cells.fontLacksGlyph(kCCaron));
        QVERIFY(!cells.fontLacksGlyph(kCapitalA)); // the dingbat font has a glyph at 65
        QCOMPARE(toolTip(cells, kCCaron),
                 u"velké C s háčkem\nU+010C LATIN CAPITAL LETTER C WITH CARON\nKód ve Windows-1250: 200 (C8)\n"
                 u"Písmo D050000L tento znak nemá, kreslí jej DejaVu Sans"_qs);
        QCOMPARE(toolTip(cells, kUndefined), u"U+0081 <control-0081>\nWindows-1250 kód 129 (81) nedefinuje"_qs);

        cells.setCellFont(QFont(QStringLiteral("DejaVu Sans")));
        QVERIFY(!cells.fontLacksGlyph(kCCaron));
        cells.setCellFont(QFont(QStringLiteral("DejaVu Sans"))); // the same font again changes nothing
        QCOMPARE(changed.size(), 2);
    }

    // The tooltip names a family only for a glyph the grid borrows, and then the one it draws with.
    void tooltipAndPaintingAgreeOnTheDrawingFamily_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("a full font") << QStringLiteral("DejaVu Sans");
        QTest::newRow("a dingbat font") << QStringLiteral("D050000L");
    }
    void tooltipAndPaintingAgreeOnTheDrawingFamily()
    {
        QFETCH(QString, family);
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        cells.fill();
        cells.setCellFont(QFont(family));
        int borrowed = 0;
        for (int code = kFirstCode; code <= 255; ++code) {
            const CellPos cell = cellOfCode(Code(code));
            const QString tip = toolTip(cells, cell);
            const bool namesAFamily = tip.contains(u"kreslí jej"_qs);
            QCOMPARE(namesAFamily, cells.glyphSource(cell) == GlyphSource::Borrowed);
            if (namesAFamily) {
                ++borrowed;
                QVERIFY(tip.endsWith(u"kreslí jej "_qs + cells.drawingFamily(cell)));
            }
        }
        QCOMPARE(borrowed > 0, family == u"D050000L"_qs);
        // The controls show the grid font's missing-glyph mark, though the tests' fonts claim them.
        for (const Code control : {Code{127}, Code{129}, Code{152}}) {
            QCOMPARE(cells.glyphSource(cellOfCode(control)), GlyphSource::MissingGlyphMark);
            QCOMPARE(cells.drawingFamily(cellOfCode(control)), family); // the plain name, no foundry
        }
    }

    void theGridTellsItsCellsEveryFontChange()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        GridCells *cells = grid->cells();
        QCOMPARE(cells->cellFont(), grid->font());
        QVERIFY(!cells->fontLacksGlyph(kCCaron));

        auto *fonts = find<FontsCombo>(&window, "STFontsCombo1");
        fonts->ensureListed();
        const int dingbats = fonts->findText(QStringLiteral("D050000L"), Qt::MatchStartsWith);
        QVERIFY(dingbats >= 0);
        fonts->setCurrentIndex(dingbats);
        Q_EMIT fonts->activated(dingbats); // as a pick with the mouse reports it
        QVERIFY(cells->cellFont().family().startsWith(QStringLiteral("D050000L")));
        QVERIFY(cells->fontLacksGlyph(kCCaron));

        find<QToolButton>(&window, "ToolButton1")->click(); // bold
        QVERIFY(cells->cellFont().bold());
        QCOMPARE(cells->cellFont(), grid->font());
    }

    void tooltipOfTheCellUnderTheMouse()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        const QPoint at = grid->cellRect(kCCaron.column, kCCaron.row).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
        QApplication::sendEvent(grid, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The last line tells how this machine's keyboard types it, so the test asks the same guide.
        const ShownTable shown;
        const QString typing = TypingGuide(shown).shortHint(U'Č');
        QCOMPARE(QToolTip::text(),
                 u"velké C s háčkem\nU+010C LATIN CAPITAL LETTER C WITH CARON\nKód ve Windows-1250: 200 (C8)\n"
                 u"ISO-8859-2 200 · CP852 172 · Kamenický 128 · UTF-8 C4 8C"_qs +
                     (typing.isEmpty() ? QString() : QLatin1Char('\n') + typing));

        const QPoint beyond(grid->width() - 1, grid->height() - 1); // no cell there
        QHelpEvent outside(QEvent::ToolTip, beyond, grid->mapToGlobal(beyond));
        QApplication::sendEvent(grid, &outside);
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(TestGridGlyphs)
#include "test_grid_glyphs.moc"
