#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/czech_code_pages.hpp"
#include "catalogue/table_cells.hpp"
#include "export/html_page.hpp"
#include "tests/byte_text.hpp"

#include <QtTest>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <climits>
#include <string>
#include <vector>

using namespace orvenka;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Windows-1250 style names, spelled out here rather than taken from the catalogue.
const std::string kCikcak = "Cikcak";
const std::string kSloupce = "Sloupce";
const std::string kRadky = "\xD8\xE1"
                           "dky";
const std::string kPismenaACislice = "P\xEDsmena a \xE8\xEDslice";
const std::string kPrvniBarva = "Prvn\xED barva";
const std::string kDruhaBarva = "Druh\xE1 barva";

constexpr int kPlainHeadLines = 15; // 14 head lines of the page plus the character-set line
constexpr int kLinesPerRow = kColumns + 2;

// A distinct colour for every cell, so a line can only carry the colour of the cell it belongs to.
TColor cellColour(int index) { return static_cast<TColor>(0x00A01000 + index * 0x010001); }

// Independent of the code under test: "#RRGGBB" from 0x00BBGGRR.
std::string hex(TColor colour)
{
    const auto value = static_cast<unsigned>(colour);
    return QString::asprintf("#%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF).toStdString();
}

ExportSnapshot snapshot(const std::string &style = kCikcak)
{
    ExportSnapshot s;
    s.fontName = "Arial";
    s.backgroundStyle = style;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            s.cells[static_cast<std::size_t>(index)] = {std::string(1, static_cast<char>(codeOfCell(column, row))),
                                                        cellColour(index)};
        }
    }
    return s;
}

std::string escaped(Code code)
{
    switch (code) {
    case 32: return "&nbsp;";
    case 60: return "&lt;";
    case 62: return "&gt;";
    default: return std::string(1, static_cast<char>(code));
    }
}

// Index of a row's opening line in a page without style lines.
int rowLine(int row) { return kPlainHeadLines + row * kLinesPerRow; }

QByteArray bytes(const std::string &text) { return QByteArray::fromStdString(text); }

} // namespace

class TestHtmlPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colourText_data();
    void colourText();
    void headForArialEightPointBlack();
    void styleButtons_data();
    void styleButtons();
    void backgroundStyle_data();
    void backgroundStyle();
    void cellText_data();
    void cellText();
    void firstAndLastRowHoldTheirCodes();
    void fontNameWrittenUnchanged_data();
    void fontNameWrittenUnchanged();
    void fontSizeLine_data();
    void fontSizeLine();
    void letterColourLine_data();
    void letterColourLine();
    void browserShowsTheCharacters();
    void exportCells_data();
    void exportCells();
    void otherPagesAreWrittenInUtf8_data();
    void otherPagesAreWrittenInUtf8();
};

void TestHtmlPage::colourText_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("default first colour") << TColor{12572863} << QByteArray("#BFD8BF");
    QTest::newRow("default second colour") << TColor{10461087} << QByteArray("#9F9F9F");
    QTest::newRow("pure red in the low byte") << TColor{255} << QByteArray("#FF0000");
    QTest::newRow("navy in the high byte") << TColor{8388608} << QByteArray("#000080");
    QTest::newRow("black") << TColor{0} << QByteArray("#000000");
    QTest::newRow("white") << TColor{0xFFFFFF} << QByteArray("#FFFFFF");
    QTest::newRow("three different channels") << TColor{0x00123456} << QByteArray("#563412");
    QTest::newRow("small digits keep their zeros") << TColor{0x00010203} << QByteArray("#030201");
    QTest::newRow("bits above 24 ignored") << TColor{0x7FBFD8BF} << QByteArray("#BFD8BF");
    QTest::newRow("minus one") << TColor{-1} << QByteArray("#FFFFFF");
    QTest::newRow("system colour value") << static_cast<TColor>(0x8000000F) << QByteArray("#0F0000");
    QTest::newRow("lowest integer") << TColor{INT_MIN} << QByteArray("#000000");
}

void TestHtmlPage::colourText()
{
    QFETCH(TColor, colour);
    QFETCH(QByteArray, expected);
    QCOMPARE(bytes(htmlColour(colour)), expected);
}

void TestHtmlPage::headForArialEightPointBlack()
{
    const std::vector<std::string> page = buildHtmlPage(snapshot(kCikcak));

    const std::vector<std::string> head = {
        "<HTML>",
        "<HEAD>",
        "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">",
        " <TITLE>Tabulka znak\xF9</TITLE>",
        "<STYLE>",
        "BODY {",
        "\tfont-family: Arial;",
        "\tfont-size: 8pt;",
        "\tcolor: #000000;",
        "}",
        "</STYLE>",
        "</HEAD>",
        "<BODY bgcolor=\"white\">",
        "<!-- Vytvo\xF8"
        "eno programem Orvenka verze 1.1<br> -->",
        "<TABLE border=\"1\" bordercolor=\"gray\" bgcolor=#9F9F9F>",
    };
    QCOMPARE(page.size(), std::size_t{268});
    QCOMPARE(std::vector<std::string>(page.begin(), page.begin() + kPlainHeadLines), head);
    QCOMPARE(page.back(), std::string("</TABLE></BODY></HTML>"));
}

void TestHtmlPage::styleButtons_data()
{
    QTest::addColumn<FontStyle>("style");
    QTest::addColumn<std::vector<std::string>>("styleLines");

    const std::string bold = "\tfont-weight: bold;";
    const std::string italic = "\tfont-style: italic;";
    const std::string underline = "\ttext-decoration: underline;";

    QTest::newRow("none") << FontStyle{} << std::vector<std::string>{};
    QTest::newRow("bold") << FontStyle{true, false, false} << std::vector<std::string>{bold};
    QTest::newRow("italic") << FontStyle{false, true, false} << std::vector<std::string>{italic};
    QTest::newRow("underline") << FontStyle{false, false, true} << std::vector<std::string>{underline};
    QTest::newRow("bold and underline") << FontStyle{true, false, true} << std::vector<std::string>{bold, underline};
    QTest::newRow("italic and underline")
        << FontStyle{false, true, true} << std::vector<std::string>{italic, underline};
    QTest::newRow("all three") << FontStyle{true, true, true} << std::vector<std::string>{bold, italic, underline};
}

void TestHtmlPage::styleButtons()
{
    QFETCH(FontStyle, style);
    QFETCH(std::vector<std::string>, styleLines);

    ExportSnapshot s = snapshot();
    s.style = style;
    const std::vector<std::string> page = buildHtmlPage(s);

    QCOMPARE(page.size(), std::size_t{268} + styleLines.size());
    QCOMPARE(page[7], std::string("\tfont-size: 8pt;"));
    const auto first = page.begin() + 8;
    QCOMPARE(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(styleLines.size())), styleLines);
    QCOMPARE(*(first + static_cast<std::ptrdiff_t>(styleLines.size())), std::string("\tcolor: #000000;"));
    // The table itself follows the longer head unchanged.
    const int shift = static_cast<int>(styleLines.size());
    QCOMPARE(page[static_cast<std::size_t>(rowLine(0) + shift)], std::string(" <TR>"));
    QCOMPARE(page[static_cast<std::size_t>(rowLine(13) + shift + kLinesPerRow - 1)], std::string(" </TR>"));
}

void TestHtmlPage::backgroundStyle_data()
{
    QTest::addColumn<std::string>("style");
    QTest::addColumn<QByteArray>("tableLine");
    QTest::addColumn<bool>("colouredRows");
    QTest::addColumn<bool>("colouredCells");

    const QByteArray first = "<TABLE border=\"1\" bordercolor=\"gray\" bgcolor=#BFD8BF>";
    const QByteArray second = "<TABLE border=\"1\" bordercolor=\"gray\" bgcolor=#9F9F9F>";

    QTest::newRow("Cikcak") << kCikcak << second << false << true;
    QTest::newRow("Sloupce") << kSloupce << second << false << true;
    QTest::newRow("Radky with accents") << kRadky << second << true << false;
    QTest::newRow("Pismena a cislice") << kPismenaACislice << second << false << true;
    QTest::newRow("Prvni barva") << kPrvniBarva << first << false << false;
    QTest::newRow("Druha barva") << kDruhaBarva << second << false << false;
    QTest::newRow("sloupce in small letters") << std::string("sloupce") << second << false << false;
    QTest::newRow("Radky without accents") << std::string("Radky") << second << false << false;
    QTest::newRow("Radky in UTF-8 bytes") << std::string("\xC5\x98\xC3\xA1"
                                                         "dky")
                                          << second << false << false;
    QTest::newRow("Prvni barva without accent") << std::string("Prvni barva") << second << false << false;
    QTest::newRow("Cikcak with a trailing space") << std::string("Cikcak ") << second << false << false;
    QTest::newRow("empty text") << std::string() << second << false << false;
}

void TestHtmlPage::backgroundStyle()
{
    QFETCH(std::string, style);
    QFETCH(QByteArray, tableLine);
    QFETCH(bool, colouredRows);
    QFETCH(bool, colouredCells);

    const std::vector<std::string> page = buildHtmlPage(snapshot(style));
    QCOMPARE(page.size(), std::size_t{268});
    QCOMPARE(bytes(page[kPlainHeadLines - 1]), tableLine);

    for (int row = 0; row < kRows; ++row) {
        const std::string rowOpening =
            colouredRows ? " <TR bgcolor=" + hex(cellColour(row * kColumns)) + ">" : std::string(" <TR>");
        QCOMPARE(page[static_cast<std::size_t>(rowLine(row))], rowOpening);
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            const std::string text = escaped(codeOfCell(column, row));
            const std::string cell = colouredCells ? "  <TD bgcolor=" + hex(cellColour(index)) + ">" + text + "</TD>"
                                                   : "  <TD>" + text + "</TD>";
            QCOMPARE(page[static_cast<std::size_t>(rowLine(row) + 1 + column)], cell);
        }
        QCOMPARE(page[static_cast<std::size_t>(rowLine(row) + kLinesPerRow - 1)], std::string(" </TR>"));
    }
    QCOMPARE(page.back(), std::string("</TABLE></BODY></HTML>"));
}

void TestHtmlPage::cellText_data()
{
    QTest::addColumn<std::string>("style");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("expectedCell");

    struct Case {
        const char *name;
        int code;
        QByteArray text;
    };
    const Case cases[] = {
        {"space", 32, "&nbsp;"},
        {"less-than", 60, "&lt;"},
        {"greater-than", 62, "&gt;"},
        {"ampersand stays bare", 38, "&"},
        {"double quote stays bare", 34, "\""},
        {"apostrophe stays bare", 39, "'"},
        {"letter A", 65, "A"},
        {"euro sign byte", 0x80, "\x80"},
        {"no-break space byte is no space", 0xA0, "\xA0"},
        {"c with caron byte", 0xE8, "\xE8"},
        {"dot above byte", 0xFF, "\xFF"},
    };
    for (const Case &c : cases) {
        const Code code = static_cast<Code>(c.code);
        const CellPos pos = cellOfCode(code);
        const QByteArray colour = bytes(hex(cellColour(pos.row * kColumns + pos.column)));
        QTest::addRow("%s, plain cell", c.name) << kPrvniBarva << c.code << "  <TD>" + c.text + "</TD>";
        QTest::addRow("%s, coloured cell", c.name)
            << kCikcak << c.code << "  <TD bgcolor=" + colour + ">" + c.text + "</TD>";
    }
}

void TestHtmlPage::cellText()
{
    QFETCH(std::string, style);
    QFETCH(int, code);
    QFETCH(QByteArray, expectedCell);

    const CellPos pos = cellOfCode(static_cast<Code>(code));
    const std::vector<std::string> page = buildHtmlPage(snapshot(style));
    QCOMPARE(bytes(page[static_cast<std::size_t>(rowLine(pos.row) + 1 + pos.column)]), expectedCell);
}

void TestHtmlPage::firstAndLastRowHoldTheirCodes()
{
    const std::vector<std::string> page = buildHtmlPage(snapshot(kDruhaBarva));

    std::string firstRow;
    std::string lastRow;
    for (int column = 0; column < kColumns; ++column) {
        firstRow += page[static_cast<std::size_t>(rowLine(0) + 1 + column)];
        lastRow += page[static_cast<std::size_t>(rowLine(13) + 1 + column)];
    }
    QCOMPARE(bytes(firstRow),
             QByteArray("  <TD>&nbsp;</TD>  <TD>!</TD>  <TD>\"</TD>  <TD>#</TD>  <TD>$</TD>  <TD>%</TD>  <TD>&</TD>"
                        "  <TD>'</TD>  <TD>(</TD>  <TD>)</TD>  <TD>*</TD>  <TD>+</TD>  <TD>,</TD>  <TD>-</TD>"
                        "  <TD>.</TD>  <TD>/</TD>"));
    std::string expectedLast;
    for (int code = 240; code <= 255; ++code)
        expectedLast += "  <TD>" + std::string(1, static_cast<char>(code)) + "</TD>";
    QCOMPARE(lastRow, expectedLast);
}

void TestHtmlPage::fontNameWrittenUnchanged_data()
{
    QTest::addColumn<std::string>("fontName");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("one word") << std::string("Tahoma") << QByteArray("\tfont-family: Tahoma;");
    QTest::newRow("with spaces") << std::string("Times New Roman") << QByteArray("\tfont-family: Times New Roman;");
    QTest::newRow("Windows-1250 letters") << std::string("P\xEDsmo \xC8\x9A"
                                                         "ech")
                                          << QByteArray("\tfont-family: P\xEDsmo \xC8\x9A"
                                                        "ech;");
    QTest::newRow("markup characters not escaped")
        << std::string("A&B <C> \"D\"") << QByteArray("\tfont-family: A&B <C> \"D\";");
    QTest::newRow("empty") << std::string() << QByteArray("\tfont-family: ;");
}

void TestHtmlPage::fontNameWrittenUnchanged()
{
    QFETCH(std::string, fontName);
    QFETCH(QByteArray, line);

    ExportSnapshot s = snapshot();
    s.fontName = fontName;
    const std::vector<std::string> page = buildHtmlPage(s);
    QCOMPARE(page.size(), std::size_t{268});
    QCOMPARE(bytes(page[6]), line);
}

void TestHtmlPage::fontSizeLine_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("smallest") << 8 << QByteArray("\tfont-size: 8pt;");
    QTest::newRow("two digits") << 12 << QByteArray("\tfont-size: 12pt;");
    QTest::newRow("largest") << 16 << QByteArray("\tfont-size: 16pt;");
}

void TestHtmlPage::fontSizeLine()
{
    QFETCH(int, size);
    QFETCH(QByteArray, line);

    ExportSnapshot s = snapshot();
    s.fontSize = size;
    QCOMPARE(bytes(buildHtmlPage(s)[7]), line);
}

void TestHtmlPage::letterColourLine_data()
{
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("red") << TColor{255} << QByteArray("\tcolor: #FF0000;");
    QTest::newRow("navy") << TColor{8388608} << QByteArray("\tcolor: #000080;");
    QTest::newRow("mixed channels") << TColor{0x00123456} << QByteArray("\tcolor: #563412;");
}

void TestHtmlPage::letterColourLine()
{
    QFETCH(TColor, colour);
    QFETCH(QByteArray, line);

    ExportSnapshot s = snapshot();
    s.letterColour = colour;
    const std::vector<std::string> page = buildHtmlPage(s);
    QCOMPARE(bytes(page[8]), line);
    // The background colours do not follow the letter colour.
    QCOMPARE(bytes(page[kPlainHeadLines - 1]), QByteArray("<TABLE border=\"1\" bordercolor=\"gray\" bgcolor=#9F9F9F>"));
}

// The page as a browser reads it: the declared Windows-1250 must turn the bytes into the right characters.
void TestHtmlPage::browserShowsTheCharacters()
{
    const QString chromium = QStringLiteral("/usr/bin/chromium");
    if (!QFile::exists(chromium))
        QSKIP("Chromium is not installed");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pagePath = dir.filePath(QStringLiteral("tabulka.htm"));
    {
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const std::string &line : buildHtmlPage(snapshot(kCikcak)))
            file.write(bytes(line + "\r\n"));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    QProcess browser;
    browser.setProcessEnvironment(environment);
    browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                             QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                             QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                             QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                             QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                             QStringLiteral("--dump-dom"), QUrl::fromLocalFile(pagePath).toString()});
    QVERIFY2(browser.waitForFinished(180000), "Chromium did not finish");
    QCOMPARE(browser.exitStatus(), QProcess::NormalExit);
    QCOMPARE(browser.exitCode(), 0);
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());

    QVERIFY2(dom.contains(QStringLiteral("<title>Tabulka znak\u016F</title>")), qPrintable(dom.left(500)));

    static const QRegularExpression cellPattern(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    QStringList cells;
    for (auto it = cellPattern.globalMatch(dom); it.hasNext();)
        cells << it.next().captured(1);
    QCOMPARE(cells.size(), kCellCount);

    // The serialised DOM escapes markup again; everything else is the Unicode character.
    const auto cellOf = [&cells](int code) { return cells[code - kFirstCode]; };
    QCOMPARE(cellOf(32), QStringLiteral("&nbsp;"));
    QCOMPARE(cellOf(38), QStringLiteral("&amp;"));
    QCOMPARE(cellOf(60), QStringLiteral("&lt;"));
    QCOMPARE(cellOf(62), QStringLiteral("&gt;"));
    QCOMPARE(cellOf(34), QStringLiteral("\""));
    QCOMPARE(cellOf(65), QStringLiteral("A"));
    QCOMPARE(cellOf(0x80), QStringLiteral("\u20AC")); // €
    QCOMPARE(cellOf(0x8A), QStringLiteral("\u0160")); // Š
    QCOMPARE(cellOf(0x9E), QStringLiteral("\u017E")); // ž
    QCOMPARE(cellOf(0xA3), QStringLiteral("\u0141")); // Ł
    QCOMPARE(cellOf(0xC8), QStringLiteral("\u010C")); // Č
    QCOMPARE(cellOf(0xF8), QStringLiteral("\u0159")); // ř
    QCOMPARE(cellOf(0xF9), QStringLiteral("\u016F")); // ů
    QCOMPARE(cellOf(0xFF), QStringLiteral("\u02D9")); // ˙
}

void TestHtmlPage::exportCells_data()
{
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<TColor>("colour");

    const QByteArray rows(kBackgroundStyleNames[2].data(), static_cast<qsizetype>(kBackgroundStyleNames[2].size()));
    QTest::newRow("first cell, first row of Radky") << rows << 0 << QByteArray(" ") << TColor{1};
    QTest::newRow("second row of Radky") << rows << 16 << QByteArray("0") << TColor{2};
    QTest::newRow("A under Radky") << rows << 33 << QByteArray("A") << TColor{1};
    QTest::newRow("last cell keeps its byte") << rows << 223 << QByteArray("\xFF") << TColor{2};
    QTest::newRow("a text naming no style gives the first colour")
        << QByteArray("radky") << 16 << QByteArray("0") << TColor{1};
}

// The page's cells are the ones the grid shows: the catalogue's table by the style, coloured.
void TestHtmlPage::exportCells()
{
    QFETCH(QByteArray, style);
    QFETCH(int, index);
    QFETCH(QByteArray, text);
    QFETCH(TColor, colour);

    const TableCells shown = tableCells(windows1250(), backgroundStyleNamed(orvenka::testing::view(style)));
    const auto cells = orvenka::exportCells(shown, 1, 2);
    const ExportCell &cell = cells[static_cast<std::size_t>(index)];
    QCOMPARE(QByteArray::fromStdString(cell.text), text);
    QCOMPARE(cell.colour, colour);
}

void TestHtmlPage::otherPagesAreWrittenInUtf8_data()
{
    QTest::addColumn<int>("page"); // 0 ISO-8859-2, 1 CP852, 2 Kamenický
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cell");

    QTest::newRow("ISO-8859-2") << 0 << u"Tabulka znaků v ISO-8859-2"_qs << 0xA9 << u"Š"_qs;
    QTest::newRow("CP852") << 1 << u"Tabulka znaků v CP852"_qs << 0xC8 << u"╚"_qs;
    QTest::newRow("Kamenický") << 2 << u"Tabulka znaků v Kamenickém"_qs << 0x80 << u"Č"_qs;
}

// Browsers know no DOS code page: another page's table is a UTF-8 page that says so, its cells the
// page's characters, and its head the same lines as ever in UTF-8.
void TestHtmlPage::otherPagesAreWrittenInUtf8()
{
    QFETCH(int, page);
    QFETCH(QString, title);
    QFETCH(int, code);
    QFETCH(QString, cell);
    const CodePages pages;
    const CodePage &shown = *std::array{&pages.iso88592(), &pages.cp852(), &pages.kamenicky()}[page];

    ExportSnapshot s = snapshot(kCikcak);
    s.fontName = "P\xEDsmo \xC8\x9A"
                 "ech";
    s.cells = orvenka::exportCells(tableCells(shown, BackgroundStyle::ZigZag), 0x0000FF, 0x00FF00);
    s.codePage = &shown;
    const std::vector<std::string> lines = buildHtmlPage(s);
    QCOMPARE(lines.size(), std::size_t{268});
    QStringList text;
    for (const std::string &line : lines) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text << utf8.decode(bytes(line));
        QVERIFY2(!utf8.hasError(), line.c_str());
    }
    QCOMPARE(text[2], QStringLiteral(R"(<META http-equiv="Content-Type" content="text/html; charset=utf-8">)"));
    QCOMPARE(text[3], QStringLiteral(" <TITLE>%1</TITLE>").arg(title));
    QCOMPARE(text[6], u"\tfont-family: Písmo Čšech;"_qs);
    QCOMPARE(text[13], u"<!-- Vytvořeno programem Orvenka verze 1.1<br> -->"_qs);
    const CellPos pos = cellOfCode(static_cast<Code>(code));
    QCOMPARE(text[rowLine(pos.row) + 1 + pos.column].section(u'>', 1), cell + QStringLiteral("</TD>"));
    // Every cell holds its code's character in the page, markup escaped as in Windows-1250.
    for (int c = kFirstCode; c <= 255; ++c) {
        const CellPos at = cellOfCode(static_cast<Code>(c));
        const QString expected = c == 32   ? QStringLiteral("&nbsp;")
                                 : c == 60 ? QStringLiteral("&lt;")
                                 : c == 62 ? QStringLiteral("&gt;")
                                           : QString(QChar(shown.character(static_cast<Code>(c))));
        QCOMPARE(text[rowLine(at.row) + 1 + at.column].section(u'>', 1), expected + QStringLiteral("</TD>"));
    }
}

QTEST_APPLESS_MAIN(TestHtmlPage)
#include "test_export.moc"
