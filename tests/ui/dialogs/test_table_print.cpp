// The table's page, written as PDF and read back with the poppler tools: one A4 page, every character
// in its cell above its codes, the grid's font embedded, the cells' colours and the letters' colour.
#include "catalogue/background_styles.hpp"
#include "catalogue/character_details.hpp"
#include "tests/ui/pdf_reading.hpp"
#include "ui/base/character_encodings.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/dialogs/table_print.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// The three colours lie far apart, so that no tolerance used below can take one for another: the
// two backgrounds differ by 144 in red, and the letters differ from either background by at least
// 144 in green.
const QColor kFirst(0xF0, 0xD0, 0x60);
const QColor kSecond(0x60, 0xA0, 0xE0);
const QColor kLetters(0x90, 0x10, 0x10);

// The cells as the window holds them: filled, in `font`, coloured row by row.
void prepare(GridCells &cells, const QFont &font)
{
    // The cells are filled before they get their font and colours. Tests call this before
    // tablePdf() or printTable(), which are handed these same cells.
    cells.fill();
    cells.setCellFont(font);
    // The enumerator's value is the index into the names, so the array has to keep the order of
    // BackgroundStyle.
    cells.colourCells(kBackgroundStyleNames[static_cast<std::size_t>(BackgroundStyle::Rows)], kFirst, kSecond);
}

// The font name is passed in, not read from the cells, so a caller gives here the family it gave
// to prepare(). The style's name is decoded from Windows-1250 because the array holds it as bytes
// in that encoding.
PrintedLook look(const QString &fontName)
{
    return {fontName, kLetters, fromCp1250(kBackgroundStyleNames[static_cast<std::size_t>(BackgroundStyle::Rows)])};
}

// False when the file does not open or takes fewer bytes than given. The QFile closes as it goes
// out of scope, so the contents are flushed before a poppler tool opens the path.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Where a cell's codes stand: its decimal code with its hexadecimal code as the next word to its right
// on the same line. Nothing unless exactly one such pair is on the page.
std::optional<std::pair<QRectF, QRectF>> codesOf(const QList<PdfWord> &words, Code code)
{
    // The decimal text alone may stand elsewhere on the page too, so a word counts only together
    // with its neighbour, the hexadecimal text of the same code.
    const QString decimal = QString::fromStdString(decimalText(code));
    const QString hex = QString::fromStdString(hexadecimalText(code));
    std::optional<std::pair<QRectF, QRectF>> found;
    int pairs = 0;
    for (const PdfWord &left : words) {
        if (left.text != decimal)
            continue;
        // The nearest word to the right, found by one pass over all the words. With candidates
        // starting at 130 and 100 beside a word ending at 90, the one at 100 wins in whatever
        // order they come.
        const PdfWord *next = nullptr;
        for (const PdfWord &other : words) {
            // Tops less than 0.5 apart count as the same line. A word that starts before this one
            // ends is no neighbour, which also rules out the word itself.
            if (qAbs(other.box.top() - left.box.top()) < 0.5 && other.box.left() > left.box.right() &&
                (!next || other.box.left() < next->box.left()))
                next = &other;
        }
        if (next && next->text == hex) {
            // A later match overwrites an earlier one, which does no harm: with two matches the
            // count is 2 and the result is dropped.
            found = std::pair(left.box, next->box);
            ++pairs;
        }
    }
    return pairs == 1 ? found : std::nullopt;
}

// The most frequent colour along a horizontal line of the image.
QColor commonColour(const QImage &image, int y, int fromX, int toX)
{
    // Counts by colour with the alpha bits masked off. Both ends of the range are included, and
    // the whole range has to lie inside the image.
    std::map<QRgb, int> counts;
    for (int x = fromX; x <= toX; ++x)
        ++counts[image.pixel(x, y) & 0xFFFFFF];
    // On a tie the first greatest entry wins, which in this map is the numerically smaller colour.
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    // An empty range, with fromX beyond toX, counts nothing and gives an invalid colour. Its
    // channels read as 0, so near() does not match it with either background.
    return most == counts.end() ? QColor() : QColor::fromRgb(most->first);
}

// The word standing just below the cell's codes, within their column: the cell's Alt code.
QStringList wordsBelow(const QList<PdfWord> &words, const QRectF &decimal, const QRectF &hex)
{
    // Takes every word whose centre lies within the column and whose top lies from 1 above to less
    // than 10 below the bottom of the codes: for a bottom at 100, tops from 99 up to 110.
    // Returning them all lets the caller notice an extra word.
    QStringList found;
    for (const PdfWord &w : words) {
        if (w.box.center().x() > decimal.left() && w.box.center().x() < hex.right() &&
            w.box.top() >= decimal.bottom() - 1 && w.box.top() < decimal.bottom() + 10)
            found << w.text;
    }
    return found;
}

// Compares channel by channel, both bounds included: with a tolerance of 4, a red of 240 matches
// 236 to 244. Alpha is not looked at.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Each test builds its own table, cells and temporary folder, so the tests share no state and may
// run in any order. The table is declared before the cells and so outlives them.
class TestTablePrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both rows go through the same checks, one with the bytes of tablePdf(), the other with
    // printTable() on a QPrinter.
    void thePageIsOneA4Page_data()
    {
        QTest::addColumn<bool>("throughPrinter");
        QTest::newRow("PDF document") << false;
        QTest::newRow("printer writing PDF") << true;
    }

    // The same painting reaches a printer; one printing to a PDF file shows what it got.
    void thePageIsOneA4Page()
    {
        QFETCH(bool, throughPrinter);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        prepare(cells, QFont(QStringLiteral("DejaVu Serif"), 12));
        if (throughPrinter) {
            // The printer lives only in this block, so it is gone before pdfInfo() and pdfText()
            // open the file.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // Set explicitly, so that the A4 check below does not hang on the printer's default
            // page size.
            printer.setPageSize(QPageSize(QPageSize::A4));
            printTable(printer, shownTable, cells, look(QStringLiteral("DejaVu Serif")));
        } else {
            QVERIFY(writeFile(pdf, tablePdf(shownTable, cells, look(QStringLiteral("DejaVu Serif")))));
        }
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QString(QStringLiteral("1")));
        const std::optional<QString> size = pdfInfo(pdf, QStringLiteral("Page size"));
        // The page size may be missing if the file could not be read; value_or() then leaves the
        // failure message empty instead of reading an empty optional.
        QVERIFY2(size && size->endsWith(QStringLiteral("(A4)")), qPrintable(size.value_or(QString())));
        const std::optional<QString> text = pdfText(pdf);
        QVERIFY(text);
        QVERIFY2(text->contains(QStringLiteral(u"Tabulka znaků Windows-1250")), qPrintable(*text));
        QVERIFY(text->contains(QStringLiteral("Alt+0200")));
    }

    // Walks through all the cells, finds each one's codes on the page and uses their place as the
    // anchor: the Alt code has to stand just below them, the character just above.
    void everyCharacterStandsAboveItsCodes()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        prepare(cells, QFont(QStringLiteral("DejaVu Serif"), 12));
        QVERIFY(writeFile(pdf, tablePdf(shownTable, cells, look(QStringLiteral("DejaVu Serif")))));
        const std::optional<QList<PdfWord>> words = pdfWords(pdf);
        QVERIFY(words);

        int characters = 0;
        for (int index = 0; index < kCellCount; ++index) {
            const CellPos cell = cellAtWalkIndex(index);
            const Code code = GridCells::codeAt(cell);
            const auto codes = codesOf(*words, code);
            QVERIFY2(codes, qPrintable(QStringLiteral("the codes of %1").arg(code)));
            const auto [decimal, hex] = *codes;
            // Only the left and right edges of this rectangle are used; its top and height carry
            // no meaning.
            const QRectF column(decimal.left(), 0, hex.right() - decimal.left(), 1);
            // Its Alt code, just below, where Windows has one.
            const QString alt = QStringLiteral("Alt+0%1").arg(int(code), 3, 10, QLatin1Char('0'));
            const bool hasAlt = std::any_of(words->begin(), words->end(), [&](const PdfWord &w) {
                return w.text == alt && w.box.center().x() > column.left() && w.box.center().x() < column.right() &&
                       w.box.top() >= decimal.bottom() - 1 && w.box.top() < decimal.bottom() + 10;
            });
            // DEL and the five codes Windows-1250 leaves undefined type nothing.
            const bool control = code == 127 || code == 129 || code == 131 || code == 136 || code == 144 || code == 152;
            // Checked both ways: a code that types a character must have its Alt code, and one
            // that types nothing must not.
            QVERIFY2(hasAlt == !control, qPrintable(alt));

            // The character, in its cell above the codes, wherever the font has it and it has ink.
            const QString character = cells.text(cell);
            // The glyph's source is tested first, so front() is reached only for cells whose
            // character comes from the font itself.
            if (cells.glyphSource(cell) != GlyphSource::Own || character.front().isSpace() ||
                character.front().category() == QChar::Other_Format)
                continue;
            // With the decimal code's top at 100, the character's box has to end at 101 or higher
            // up and begin below 55, so a letter from the row above does not count.
            const bool placed = std::any_of(words->begin(), words->end(), [&](const PdfWord &w) {
                return w.text == character && w.box.center().x() > column.left() &&
                       w.box.center().x() < column.right() && w.box.bottom() <= decimal.top() + 1 &&
                       w.box.top() > decimal.top() - 45;
            });
            QVERIFY2(placed, qPrintable(QStringLiteral("%1 (code %2) in its cell").arg(character).arg(code)));
            ++characters;
        }
        // Guards the skips above: if the font lacked more characters than expected, they would be
        // passed over silently, and only this count would show it.
        QCOMPARE(characters, kCellCount - 2 - 6 - 1); // spaces, control characters, soft hyphen
    }

    // A character that Windows-1250 has expects Alt+0 with its code there, whatever byte the shown
    // page gives it: ů is 249 in Windows-1250, hence Alt+0249 in all four pages. The corner ┌ is
    // not in Windows-1250, so it expects its CP852 code, 218, without the zero.
    void theAltCodeTypesTheCellsCharacter_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<char32_t>("character");
        QTest::addColumn<QString>("alt");
        // clang-format off
        QTest::newRow("ů in Windows-1250")  << QStringLiteral("Windows-1250") << U'\u016F' << QStringLiteral("Alt+0249");
        QTest::newRow("ů in CP852")         << QStringLiteral("CP852")        << U'\u016F' << QStringLiteral("Alt+0249");
        QTest::newRow("Ç in CP852")         << QStringLiteral("CP852")        << U'\u00C7' << QStringLiteral("Alt+0199");
        QTest::newRow("┌ in CP852")         << QStringLiteral("CP852")        << U'\u250C' << QStringLiteral("Alt+218");
        QTest::newRow("ů in Kamenický")     << QStringLiteral(u"Kamenický")   << U'\u016F' << QStringLiteral("Alt+0249");
        QTest::newRow("Ď in Kamenický")     << QStringLiteral(u"Kamenický")   << U'\u010E' << QStringLiteral("Alt+0207");
        QTest::newRow("ů in ISO-8859-2")    << QStringLiteral("ISO-8859-2")   << U'\u016F' << QStringLiteral("Alt+0249");
        // clang-format on
    }

    // The code the cell shows types its character on Windows, whatever page the table shows.
    void theAltCodeTypesTheCellsCharacter()
    {
        QFETCH(QString, page);
        QFETCH(char32_t, character);
        QFETCH(QString, alt);
        ShownTable shownTable;
        const CodePages &pages = shownTable.codePages();
        const std::map<QString, const CodePage *> byName = {{QStringLiteral("Windows-1250"), &pages.windows1250()},
                                                            {QStringLiteral("CP852"), &pages.cp852()},
                                                            {QStringLiteral(u"Kamenický"), &pages.kamenicky()},
                                                            {QStringLiteral("ISO-8859-2"), &pages.iso88592()}};
        // The data rows have to spell the page names exactly as the map does; at() throws for an
        // unknown one instead of yielding a null pointer.
        const CodePage &codePage = *byName.at(page);
        const std::optional<std::uint8_t> byte = codePage.byteOf(character);
        QVERIFY(byte);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        // The page is chosen before the cells are made and filled, so that they are filled from
        // it.
        shownTable.show(codePage);
        GridCells cells(shownTable);
        prepare(cells, QFont(QStringLiteral("DejaVu Sans"), 12));
        QVERIFY(writeFile(pdf, tablePdf(shownTable, cells, look(QStringLiteral("DejaVu Sans")))));
        const std::optional<QList<PdfWord>> words = pdfWords(pdf);
        QVERIFY(words);
        // The cell is looked up by the shown page's byte, not by the number in the Alt code: in
        // CP852 ů stands at 133, while the text below it reads Alt+0249.
        const auto codes = codesOf(*words, *byte);
        QVERIFY(codes);
        // Comparing the whole list also fails when a second word, such as another Alt code, stands
        // below the codes.
        QCOMPARE(wordsBelow(*words, codes->first, codes->second), QStringList{alt});
    }

    void aPrinterThatCannotStartIsAnError()
    {
        QTemporaryDir dir;
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        prepare(cells, QFont(QStringLiteral("DejaVu Serif"), 12));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The temporary folder is new and empty, so this subfolder does not exist and the PDF file
        // cannot be opened.
        printer.setOutputFileName(dir.filePath(QStringLiteral("no such folder/table.pdf")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 printTable(printer, shownTable, cells, look(QStringLiteral("DejaVu Serif"))));
    }

    // The expected names are the faces' PostScript names, which have no spaces and carry the
    // weight: the bold row passes only if the bold face itself is embedded.
    void theGridFontIsEmbedded_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("embedded");
        QTest::newRow("DejaVu Serif") << QStringLiteral("DejaVu Serif") << false << QStringLiteral("DejaVuSerif");
        QTest::newRow("DejaVu Serif bold")
            << QStringLiteral("DejaVu Serif") << true << QStringLiteral("DejaVuSerif-Bold");
        QTest::newRow("Liberation Mono") << QStringLiteral("Liberation Mono") << false
                                         << QStringLiteral("LiberationMono");
    }

    void theGridFontIsEmbedded()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, embedded);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        QFont font(family, 10);
        font.setBold(bold);
        prepare(cells, font);
        QVERIFY(writeFile(pdf, tablePdf(shownTable, cells, look(family))));
        const std::optional<QStringList> fonts = embeddedFonts(pdf);
        QVERIFY(fonts);
        // Matches whole names, so DejaVuSerif-Bold does not satisfy the row that expects
        // DejaVuSerif.
        QVERIFY2(fonts->contains(embedded), qPrintable(fonts->join(QLatin1Char(','))));
        const std::optional<QString> text = pdfText(pdf);
        QVERIFY(text && text->contains(QStringLiteral(u"Písmo: %1").arg(family)));
    }

    void theCellsShowTheirColoursAndTheLettersTheirs()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        QFont font(QStringLiteral("DejaVu Sans"), 12);
        font.setBold(true); // thick strokes, so that whole pixels take the letters' colour
        prepare(cells, font);
        QVERIFY(writeFile(pdf, tablePdf(shownTable, cells, look(QStringLiteral("DejaVu Sans")))));
        const std::optional<QList<PdfWord>> words = pdfWords(pdf);
        QVERIFY(words);
        const QImage page = renderedPage(pdf);
        QVERIFY(!page.isNull());
        // A4 on its side is 297 by 210 mm, or about 842 by 595 points. The image thus has one
        // pixel to a point, and the words' boxes serve as pixel coordinates without scaling.
        QCOMPARE(page.size(), QSize(842, 595));

        // Between a cell's two codes lies its background: the rows take the first and second colour in turn.
        for (const Code code : {Code(32), Code(48), Code(200), Code(255)}) {
            const auto codes = codesOf(*words, code);
            QVERIFY(codes);
            const auto [decimal, hex] = *codes;
            // The margins keep clear of the blended edges of the digits: with the decimal code
            // ending at 100.3 and the hexadecimal one starting at 112.8, pixels 102 to 111 are
            // sampled.
            const QColor seen =
                commonColour(page, qRound(decimal.center().y()), qCeil(decimal.right()) + 1, qFloor(hex.left()) - 1);
            // Rows count from 0, so even rows take the first colour and odd rows the second.
            const QColor expected = GridCells::cellOf(code).row % 2 == 0 ? kFirst : kSecond;
            QVERIFY2(near(seen, expected, 4),
                     qPrintable(QStringLiteral("code %1: %2, not %3").arg(code).arg(seen.name(), expected.name())));
        }

        // "M" above the codes of 77 is drawn in the letters' colour.
        const auto codes = codesOf(*words, Code('M'));
        QVERIFY(codes);
        // A strip as wide as the two codes and 25 points high, ending at the top of the decimal
        // code.
        const QRectF above(codes->first.left(), codes->first.top() - 25, codes->second.right() - codes->first.left(),
                           25);
        int letterPixels = 0;
        for (int y = qCeil(above.top()); y < qFloor(above.bottom()); ++y) {
            for (int x = qCeil(above.left()); x < qFloor(above.right()); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                // A wider tolerance than for the backgrounds, since smoothing blends the strokes
                // with the cell's colour at their edges.
                if (near(pixel, kLetters, 24))
                    ++letterPixels;
            }
        }
        // Asks for 20 pixels, so that a few stray ones do not pass for a letter; the message gives
        // the number found.
        QVERIFY2(letterPixels >= 20, qPrintable(QString::number(letterPixels)));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestTablePrint)
#include "test_table_print.moc"
