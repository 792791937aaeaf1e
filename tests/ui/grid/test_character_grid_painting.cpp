// The grid draws every cell's text as a plain drawText with the grid's font would, font fallback
// included; a control character as the grid's font alone draws it (its missing-glyph mark), even
// where another installed font claims a glyph for it.
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/grid/character_grid.hpp"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using orvenka::CellPos;
using orvenka::CharacterGrid;
using orvenka::CodePage;
using orvenka::GridCells;

class TestStringGridPainting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellLooksAsDrawTextDrawsIt_data();
    void cellLooksAsDrawTextDrawsIt();
    void wholePageLooksAsDrawTextDrawsIt_data();
    void wholePageLooksAsDrawTextDrawsIt();
    void inkStaysWholeInsideItsCell_data();
    void inkStaysWholeInsideItsCell();
    void focusedGridOutlinesTheCurrentCell_data();
    void focusedGridOutlinesTheCurrentCell();
    void cellsOtherThanTheReferenceAreMarked();
    void marksLieOverEachOtherInOrder();
};

namespace {

// The rows of `image` inside `area` that hold any pixel other than `background`.
std::pair<int, int> inkRows(const QImage &image, const QRect &area, QRgb background)
{
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

// A page of the test's own in which every code stands for a space, which draws nothing, but the
// code of `cell`, which stands for `text` (one UTF-16 unit).
CodePage::Characters onlyIn(CellPos cell, const QString &text)
{
    CodePage::Characters characters;
    characters.fill(u' ');
    characters[orvenka::codeOfCell(cell.column, cell.row)] = text.front().unicode();
    return characters;
}

// The cell of `grid` at `cell` as drawText draws its text alone (a control in the font without
// fallback), and as the grid draws it; a borrowed glyph's corner mark blacked out in both.
std::pair<QImage, QImage> drawnAndExpected(const CharacterGrid &grid, CellPos cell, const QString &text)
{
    const QFont font = grid.font();
    const QRect box = grid.cellRect(cell.column, cell.row);
    // At the grid's own scale, as it is drawn.
    const qreal scale = grid.devicePixelRatioF();
    QImage expected(box.size() * scale, QImage::Format_RGB32);
    expected.setDevicePixelRatio(scale);
    expected.fill(grid.palette().color(QPalette::Base));
    {
        QPainter painter(&expected);
        QFont drawing = font;
        if (text.front().category() == QChar::Other_Control)
            drawing.setStyleStrategy(QFont::NoFontMerging);
        painter.setFont(drawing);
        painter.setPen(grid.palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(0, 0), box.size()).adjusted(2, 2, -2, -2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    QImage drawn = const_cast<CharacterGrid &>(grid).grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    if (!QRawFont::fromFont(font).supportsCharacter(text.front()) && text.front().category() != QChar::Other_Control) {
        const int leg = std::max(6, box.width() / 4);
        for (QImage *image : {&drawn, &expected}) {
            QPainter painter(image);
            painter.fillRect(box.width() - leg, box.height() - leg, leg, leg, Qt::black);
        }
    }
    return {drawn, expected};
}

} // namespace

void TestStringGridPainting::cellLooksAsDrawTextDrawsIt_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QStringList families{orvenka::drawingFamily(QStringLiteral("Arial"))};
    for (const QString &family :
         {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Nimbus Roman"),
          QStringLiteral("D050000L"), QStringLiteral("Noto Kufi Arabic")})
        if (orvenka::isListedFontFamily(family))
            families.append(family);
    QVERIFY2(families.size() >= 4, "the test's fonts are installed");
    QStringList texts{QStringLiteral("A"), QStringLiteral(u"ř"), QStringLiteral(u"€")};
    for (int code = 32; code <= 255; ++code) {
        const QString text = orvenka::fromCp1250(orvenka::byteText(orvenka::Code(code)));
        if (text.size() == 1 && text.front().category() == QChar::Other_Control)
            texts.append(text);
    }
    QVERIFY2(texts.size() >= 4, "the grid shows control characters");
    // A plain font's glyphs, its own and those other families lend, are drawn without laying each
    // text out: every character of the page, and others a Unicode view shows (Greek, Cyrillic,
    // symbols, a ligature, marks, a format character, other scripts), must still look as drawText
    // draws them.
    QStringList plainTexts;
    for (int code = 32; code <= 255; ++code) {
        const QString text = orvenka::fromCp1250(orvenka::byteText(orvenka::Code(code)));
        if (text.size() == 1 && text.front().category() != QChar::Other_Control)
            plainTexts.append(text);
    }
    for (const char16_t ch : u"ΩλЖщ→∑½ﬁŉǅʼ\u0301\u00ad\u200b\u2009ب✓❤")
        if (ch)
            plainTexts.append(QString(QChar(ch)));
    for (const QString &family : families) {
        const QRawFont own = QRawFont::fromFont(QFont(family, 10));
        for (const QString &text : plainTexts)
            QTest::newRow(qPrintable(
                QStringLiteral("%1 plain, U+%2").arg(family).arg(text.front().unicode(), 4, 16, QLatin1Char('0'))))
                << QFont(family, 10) << text;
        if (!own.supportsCharacter(u'ř'))
            continue; // the rows below draw Czech letters
        for (const int variant : {0, 1, 2}) {
            QFont font(family, variant == 0 ? 8 : 14);
            font.setBold(variant == 1);
            font.setItalic(variant == 1);
            font.setUnderline(variant == 2);
            font.setStrikeOut(variant == 2);
            const QString style = variant == 0   ? QString()
                                  : variant == 1 ? QStringLiteral(" 14 bold italic")
                                                 : QStringLiteral(" 14 underlined struck out");
            for (const QString &text : texts)
                QTest::newRow(qPrintable(QStringLiteral("%1%2, U+%3")
                                             .arg(family, style)
                                             .arg(text.front().unicode(), 4, 16, QLatin1Char('0'))))
                    << font << text;
        }
    }
}

void TestStringGridPainting::cellLooksAsDrawTextDrawsIt()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QCOMPARE(text.size(), 1);
    // Not in the current cell, which is drawn highlighted.
    const CodePage page("Pokus", "v Pokusu", onlyIn({1, 0}, text), {});
    orvenka::ShownTable shownTable(page);
    GridCells cells(shownTable);
    cells.fill();
    CharacterGrid grid(&cells);
    grid.setFont(font);
    grid.setCellSize(24);
    grid.resize(grid.sizeHint());

    const auto [drawn, expected] = drawnAndExpected(grid, {1, 0}, text);
    QCOMPARE(drawn, expected);
}

void TestStringGridPainting::wholePageLooksAsDrawTextDrawsIt_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("leastLent"); // how many of the cells at least show another family's glyph
    QTest::newRow("own glyphs") << orvenka::drawingFamily(QStringLiteral("Arial")) << 0;
    QTest::newRow("dingbats, the rest lent by several families") << QStringLiteral("D050000L") << 50;
    QTest::newRow("no Latin, lent glyphs on a taller line") << QStringLiteral("Noto Kufi Arabic") << 150;
}

// With every cell of a page filled, the glyphs other families lend are found together; each must
// still land in its own cell, as drawText draws it there.
void TestStringGridPainting::wholePageLooksAsDrawTextDrawsIt()
{
    QFETCH(QString, family);
    QFETCH(int, leastLent);
    QVERIFY(orvenka::isListedFontFamily(family));
    orvenka::ShownTable shownTable(orvenka::windows1250());
    GridCells cells(shownTable);
    cells.fill();
    CharacterGrid grid(&cells);
    grid.setFont(QFont(family, 9));
    grid.setCellSize(26);
    grid.resize(grid.sizeHint());
    int lent = 0;
    for (int i = 1; i < orvenka::kCellCount; ++i) { // the first is the current cell, drawn highlighted
        const CellPos cell = orvenka::cellAtWalkIndex(i);
        const QString text = cells.text(cell);
        // Lent, and drawn as found together rather than laid out alone.
        lent += cells.fontLacksGlyph(cell) && cells.cellGlyph(cell).font > 0;
        const auto [drawn, expected] = drawnAndExpected(grid, cell, text);
        if (drawn != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1 differs").arg(text.front().unicode(), 4, 16, QLatin1Char('0'))));
    }
    QVERIFY2(lent >= leastLent, qPrintable(QStringLiteral("%1 lent").arg(lent)));
}

void TestStringGridPainting::inkStaysWholeInsideItsCell_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    // A font whose line spacing is taller than the cell: drawn at the cell's top, the lower part of
    // these letters (cedilla, ogonek, the tail of mu) would fall below it.
    const QString family = QStringLiteral("Noto Kufi Arabic");
    for (const int size : {8, 12, 16})
        for (const QString &text : {QStringLiteral(u"Ç"), QStringLiteral(u"Ą"), QStringLiteral(u"µ")})
            QTest::addRow("%s %d %s", qPrintable(family), size, qPrintable(text)) << family << size << text;
}

// Everything drawText would draw of the character is painted, and nothing outside its cell.
void TestStringGridPainting::inkStaysWholeInsideItsCell()
{
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(QString, text);
    const QFont font(family, size);
    QVERIFY(QFontInfo(font).family() == family);
    QCOMPARE(text.size(), 1);
    const CodePage blankPage("Pokus", "v Pokusu", onlyIn({1, 1}, QStringLiteral(" ")), {});
    const CodePage page("Pokus", "v Pokusu", onlyIn({1, 1}, text), {});
    orvenka::ShownTable blankTable(blankPage);
    GridCells blankCells(blankTable);
    orvenka::ShownTable shownTable(page);
    GridCells cells(shownTable);
    blankCells.fill();
    cells.fill();
    auto paint = [&](GridCells *shown) {
        CharacterGrid grid(shown);
        grid.setFont(font);
        grid.setCellSize(2 * size);
        grid.resize(grid.sizeHint());
        return grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage empty = paint(&blankCells);
    const QImage drawn = paint(&cells);
    CharacterGrid grid(&cells);
    grid.setCellSize(2 * size);
    const QRgb base = grid.palette().color(QPalette::Base).rgb();

    const QRect cell = grid.cellRect(1, 1);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (!cell.contains(x, y) && drawn.pixel(x, y) != empty.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("ink at (%1, %2), outside the cell %3, %4 %5 x %6")
                                     .arg(x)
                                     .arg(y)
                                     .arg(cell.x())
                                     .arg(cell.y())
                                     .arg(cell.width())
                                     .arg(cell.height())));

    QImage alone(8 * size, 8 * size, QImage::Format_RGB32);
    alone.fill(base);
    {
        QPainter painter(&alone);
        painter.setFont(font);
        painter.drawText(alone.rect(), Qt::AlignCenter, text);
    }
    const auto [aloneTop, aloneBottom] = inkRows(alone, alone.rect(), base);
    const auto [top, bottom] = inkRows(drawn, cell, base);
    QVERIFY(aloneTop >= 0 && top >= 0);
    const int wholeHeight = std::min(aloneBottom - aloneTop + 1, cell.height());
    QVERIFY2(bottom - top + 1 >= wholeHeight - 1,
             qPrintable(QStringLiteral("%1 of %2 rows of ink").arg(bottom - top + 1).arg(wholeHeight)));
}

void TestStringGridPainting::focusedGridOutlinesTheCurrentCell_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("cellColour");
    for (const QString &style : QStyleFactory::keys())
        for (const QColor &colour : {QColor(Qt::white), QColor(0, 0, 128), QColor(255, 255, 0), QColor(128, 128, 128)})
            QTest::addRow("%s on %s", qPrintable(style), qPrintable(colour.name())) << style << colour;
}

// Whenever the grid has the keyboard focus, by a click or by the arrow keys, its current cell
// carries a dotted outline, and only that cell.
void TestStringGridPainting::focusedGridOutlinesTheCurrentCell()
{
    QFETCH(QString, style);
    QFETCH(QColor, cellColour);
    std::unique_ptr<QStyle> theStyle(QStyleFactory::create(style));
    orvenka::ShownTable shownTable(orvenka::windows1250());
    GridCells cells(shownTable);
    cells.fill();
    cells.colourCells("", cellColour, cellColour);
    CharacterGrid grid(&cells);
    grid.setStyle(theStyle.get());
    grid.setCellSize(24);
    grid.resize(grid.sizeHint());
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));

    // Along the cell's edge: how many pixels are dark and how many light.
    auto outline = [&](CellPos cell) {
        const QImage image = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect box = grid.cellRect(cell.column, cell.row);
        int dark = 0, light = 0;
        for (int x = box.left() + 1; x < box.right(); ++x)
            for (const int y : {box.top(), box.bottom()}) {
                const int lightness = QColor(image.pixel(x, y)).lightness();
                dark += lightness < 64;
                light += lightness > 192;
            }
        return std::pair{dark, light};
    };
    const int edge = 2 * (grid.cellSize() - 2);
    auto outlined = [&](CellPos cell) {
        const auto [dark, light] = outline(cell);
        return dark >= edge / 3 && light >= edge / 3;
    };
    const CellPos clicked{3, 2}, below{3, 3};
    QVERIFY(!outlined(clicked));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(clicked.column, clicked.row).center());
    QVERIFY(grid.hasFocus());
    QCOMPARE(grid.currentCell(), clicked);
    QVERIFY(outlined(clicked));
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.currentCell(), below);
    QVERIFY(outlined(below));
    QVERIFY(!outlined(clicked));
}

// A cell whose character differs from the reference page's carries a mark in its top left corner,
// away from the borrowed glyph's corner; with no reference, or the page itself as reference, nothing.
void TestStringGridPainting::cellsOtherThanTheReferenceAreMarked()
{
    const CellPos differing{5, 3};
    const CodePage shown("Pokus", "v Pokusu", onlyIn({0, 0}, QStringLiteral(" ")), {});
    const CodePage reference("Vzor", "ve Vzoru", onlyIn(differing, QStringLiteral("x")), {});
    orvenka::ShownTable shownTable(shown);
    GridCells cells(shownTable);
    cells.fill();
    cells.colourCells("", Qt::white, Qt::white);
    CharacterGrid grid(&cells);
    grid.setCellSize(24);
    grid.resize(grid.sizeHint());
    grid.chooseCell({15, 13}); // the highlighted current cell out of the way
    const auto paint = [&] { return grid.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage plain = paint();

    cells.setReferencePage(&reference);
    QVERIFY(cells.differsFromReference(differing));
    const QImage marked = paint();
    const QRect box = grid.cellRect(differing.column, differing.row);
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    const QRect topLeftQuarter(box.topLeft(), box.size() / 2);
    QVERIFY2(topLeftQuarter.contains(changed), qPrintable(QStringLiteral("marked at %1,%2 %3x%4")
                                                              .arg(changed.x())
                                                              .arg(changed.y())
                                                              .arg(changed.width())
                                                              .arg(changed.height())));

    cells.setReferencePage(&shown);
    QCOMPARE(paint(), plain);
    cells.setReferencePage(nullptr);
    QCOMPARE(paint(), plain);
}

// One cell can carry every mark: the lent glyph's corner, the found ring over it, the dot of a
// character other than the reference's over the ring, and the focus outline over them all.
void TestStringGridPainting::marksLieOverEachOtherInOrder()
{
    const QString family = QStringLiteral("D050000L"); // dingbats: Czech letters are lent
    QVERIFY(orvenka::isListedFontFamily(family));
    const CellPos cell{5, 3};
    const CodePage shown("Pokus", "v Pokusu", onlyIn(cell, QStringLiteral(u"ř")), {});
    const CodePage reference("Vzor", "ve Vzoru", onlyIn({0, 0}, QStringLiteral(" ")), {});
    orvenka::ShownTable shownTable(shown);
    GridCells cells(shownTable);
    cells.fill();
    cells.colourCells("", Qt::white, Qt::white);
    cells.setReferencePage(&reference);
    CharacterGrid grid(&cells);
    grid.setFont(QFont(family, 10));
    grid.setCellSize(24);
    grid.resize(grid.sizeHint());
    grid.setMarkedCells({cell});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(cells.fontLacksGlyph(cell));
    QVERIFY(cells.differsFromReference(cell));
    const QRect box = grid.cellRect(cell.column, cell.row);
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb ring = grid.palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const auto paint = [&] { return grid.grab().toImage().convertToFormat(QImage::Format_RGB32); };

    const QImage marked = paint();
    const QRgb corner = marked.pixel(box.right() - 2, box.bottom() - 2); // in the corner mark only
    QVERIFY(corner != white && corner != ring);
    QCOMPARE(marked.pixel(box.right() - 1, box.bottom() - 1), ring); // corner and ring
    QCOMPARE(marked.pixel(box.right() - 1, box.top() + 5), ring);    // ring only
    const QRgb dot = marked.pixel(box.left() + 1, box.top() + 3);    // dot and ring
    QVERIFY(dot != ring && dot != white);

    grid.chooseCell(cell);
    QVERIFY(grid.hasFocus());
    const QImage outlined = paint();
    for (const QPoint &edge : {QPoint(box.right(), box.bottom() - 2), QPoint(box.left(), box.top() + 3)}) {
        const int lightness = QColor(outlined.pixel(edge)).lightness();
        QVERIFY2(lightness < 64 || lightness > 192, qPrintable(QColor(outlined.pixel(edge)).name()));
    }
}

QTEST_MAIN(TestStringGridPainting)
#include "test_character_grid_painting.moc"
