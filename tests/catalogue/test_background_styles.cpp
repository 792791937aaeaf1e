/*
 * Checks the names of the background styles and the colour each gives to the cells of the
 * character grid. Most tests are table driven: a _data slot fills the rows, and the slot of the
 * same name runs once per row. Single cells come first, then counts over the whole grid, then
 * texts that name no style. Rows address a style by its index in kBackgroundStyleNames, so the
 * order of that array matters to them.
 */
#include "catalogue/background_styles.hpp"
#include "catalogue/character_table.hpp"
#include "tests/byte_text.hpp"
#include "tests/iconv_oracle.hpp"

#include <QtTest>

using namespace orvenka;

namespace {

using orvenka::testing::view;

bool isSecond(std::string_view style, int col, int row)
{
    return cellBackground(style, col, row) == BackgroundColour::Second;
}

// Walks the full grid of 16 columns and 14 rows, so the result lies between 0 and 224.
int secondColourCells(std::string_view style)
{
    int count = 0;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            count += isSecond(style, col, row) ? 1 : 0;
    return count;
}

} // namespace

class TestBackgroundStyles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void styleNames_data();
    void styleNames();
    void cellColour_data();
    void cellColour();
    void secondColourCellsPerStyle_data();
    void secondColourCellsPerStyle();
    void rowsShareOneColourUnderRadky();
    void lettersAndDigitsFollowTheCharacterClass();
    void textNamingNoStyleGivesFirstColour_data();
    void textNamingNoStyleGivesFirstColour();
    void typingDruhaBarvaLetterByLetter();

private:
    Cp1250Oracle m_oracle;
};

// Qt runs this slot before the others and skips them if it fails, so no name is compared with a
// converter that is not there.
void TestBackgroundStyles::initTestCase() { QVERIFY2(m_oracle.isValid(), "iconv offers no CP1250"); }

void TestBackgroundStyles::styleNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");

    QTest::newRow("zigzag") << 0 << QStringLiteral(u"Cikcak");
    QTest::newRow("columns") << 1 << QStringLiteral(u"Sloupce");
    QTest::newRow("rows") << 2 << QStringLiteral(u"Řádky");
    QTest::newRow("letters and digits") << 3 << QStringLiteral(u"Písmena a číslice");
    QTest::newRow("first colour") << 4 << QStringLiteral(u"První barva");
    QTest::newRow("second colour") << 5 << QStringLiteral(u"Druhá barva");
}

void TestBackgroundStyles::styleNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);

    // Comes before the indexing below: the rows go up to 5, and a shorter array would be read past
    // its end.
    QCOMPARE(kBackgroundStyleNames.size(), std::size_t(6));
    // The row holds Unicode and the constant holds Windows-1250 bytes; encoding through iconv
    // keeps the check independent of the escapes in the constant.
    const auto expected = m_oracle.encodeText(name);
    QVERIFY(expected);
    QCOMPARE(QByteArray(kBackgroundStyleNames[static_cast<std::size_t>(index)].data(),
                        static_cast<qsizetype>(kBackgroundStyleNames[static_cast<std::size_t>(index)].size())),
             *expected);
    // The name must lead back to the enumerator whose value is the index, so the names and the
    // enumeration have to keep one order.
    const auto named = backgroundStyleNamed(kBackgroundStyleNames[static_cast<std::size_t>(index)]);
    QVERIFY(named.has_value());
    QCOMPARE(static_cast<int>(*named), index);
}

void TestBackgroundStyles::cellColour_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("second");

    // The four cells fit a chequerboard: column plus row is 0, 1, 1 and 28, and the odd sums take
    // the second colour.
    QTest::newRow("Cikcak: space at top left") << 0 << 0 << 0 << false;
    QTest::newRow("Cikcak: its right neighbour") << 0 << 1 << 0 << true;
    QTest::newRow("Cikcak: the cell below it") << 0 << 0 << 1 << true;
    QTest::newRow("Cikcak: bottom right") << 0 << 15 << 13 << false;
    QTest::newRow("Sloupce: column 0") << 1 << 0 << 7 << false;
    QTest::newRow("Sloupce: column 15") << 1 << 15 << 0 << true;
    QTest::newRow("Radky: row 0") << 2 << 9 << 0 << false;
    QTest::newRow("Radky: row 13") << 2 << 0 << 13 << true;

    const auto letters = [](int code, bool second) {
        const CellPos cell = cellOfCode(static_cast<Code>(code));
        QTest::addRow("Pismena a cislice: code %d", code) << 3 << cell.column << cell.row << second;
    };
    // Codes just outside the ranges, where a bound wrong by one would show: 47 and 58 around the
    // digits, 64 and 91 around the capitals, 96 and 123 around the small letters. The last three
    // are accented letters, which do not count as plain ones.
    for (const int code : {47, 58, 64, 91, 96, 123, 154, 193, 225})
        letters(code, false);
    // The first and last code of each range, which must still be inside.
    for (const int code : {48, 57, 65, 90, 97, 122})
        letters(code, true);

    QTest::newRow("Prvni barva: top left") << 4 << 0 << 0 << false;
    QTest::newRow("Prvni barva: odd cell") << 4 << 1 << 0 << false;
    QTest::newRow("Druha barva: top left") << 5 << 0 << 0 << true;
    QTest::newRow("Druha barva: bottom right") << 5 << 15 << 13 << true;
}

void TestBackgroundStyles::cellColour()
{
    QFETCH(int, style);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, second);
    QCOMPARE(isSecond(kBackgroundStyleNames[static_cast<std::size_t>(style)], col, row), second);
}

void TestBackgroundStyles::secondColourCellsPerStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("cells");

    // 16 columns by 14 rows make 224 cells, half of them 112; 26 + 26 letters and 10 digits make
    // the 62.
    QTest::newRow("Cikcak: half") << 0 << 112;
    QTest::newRow("Sloupce: half") << 1 << 112;
    QTest::newRow("Radky: half") << 2 << 112;
    QTest::newRow("Pismena a cislice: the 62 letters and digits") << 3 << 62;
    QTest::newRow("Prvni barva: none") << 4 << 0;
    QTest::newRow("Druha barva: all") << 5 << 224;
}

void TestBackgroundStyles::secondColourCellsPerStyle()
{
    QFETCH(int, style);
    QFETCH(int, cells);
    QCOMPARE(secondColourCells(kBackgroundStyleNames[static_cast<std::size_t>(style)]), cells);
}

// The HTML page colours whole rows under this style, so every row must be one colour.
void TestBackgroundStyles::rowsShareOneColourUnderRadky()
{
    // Column 0 is the reference for its row, so the comparison starts at column 1.
    for (int row = 0; row < kRows; ++row)
        for (int col = 1; col < kColumns; ++col)
            QCOMPARE(cellBackground(kBackgroundStyleNames[2], col, row) == BackgroundColour::Second,
                     isSecond(kBackgroundStyleNames[2], 0, row));
}

void TestBackgroundStyles::lettersAndDigitsFollowTheCharacterClass()
{
    // Covers every cell, so a wrongly coloured code far from the range bounds is caught too.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            QCOMPARE(isSecond(kBackgroundStyleNames[3], col, row), isPlainLetterOrDigit(codeOfCell(col, row)));
}

void TestBackgroundStyles::textNamingNoStyleGivesFirstColour_data()
{
    QTest::addColumn<QByteArray>("style");

    QTest::newRow("empty text") << QByteArray();
    QTest::newRow("Cikcak in small letters") << QByteArray("cikcak");
    QTest::newRow("Radky without accents") << QByteArray("Radky");
    QTest::newRow("Druha barva with a trailing space") << QByteArray("Druh\xE1 barva ");
    QTest::newRow("Druha barva with a leading space") << QByteArray(" Druh\xE1 barva");
    // UTF-8 writes the accented letter as two bytes, C3 A1, where the name has the single byte E1;
    // the names match by bytes only.
    QTest::newRow("Druha barva in UTF-8 bytes") << QByteArray("Druh\xC3\xA1 barva");
    // The length is given because the name has 11 bytes and the NUL is the twelfth; without it the
    // array would end before the NUL and hold the valid name.
    QTest::newRow("Druha barva followed by a NUL byte") << QByteArray("Druh\xE1 barva\0", 12);
    QTest::newRow("index of a style instead of its name") << QByteArray("5");
}

void TestBackgroundStyles::textNamingNoStyleGivesFirstColour()
{
    QFETCH(QByteArray, style);
    QVERIFY(!backgroundStyleNamed(view(style)).has_value());
    QCOMPARE(secondColourCells(view(style)), 0);
}

// The style box recolours on every keystroke; only the complete name names the style.
void TestBackgroundStyles::typingDruhaBarvaLetterByLetter()
{
    const std::string_view name = kBackgroundStyleNames[5];
    // Stops one letter short of the full name: lengths 0 to 10 of 11, the empty text included.
    for (std::size_t length = 0; length < name.size(); ++length)
        QCOMPARE(secondColourCells(name.substr(0, length)), 0);
    QCOMPARE(secondColourCells(name), 224);
}

QTEST_APPLESS_MAIN(TestBackgroundStyles)
#include "test_background_styles.moc"
