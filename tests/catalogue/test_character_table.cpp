/*
 * Checks the functions that lay the byte codes 32 to 255 out as a grid of 16 columns and 14 rows,
 * from cell to code and back. The walk over the grid is followed step by step to prove its order
 * and completeness; the one-byte text of a code and the letter-or-digit test are tried at chosen
 * codes. A function ending in _data fills a table, and QtTest runs its namesake once for each row.
 */
#include "catalogue/character_table.hpp"

#include <QtTest>

#include <set>

using namespace orvenka;

// The last cell gives 32 + 13 * 16 + 15 = 255; the build fails here if codeOfCell stops being
// constexpr.
static_assert(codeOfCell(15, 13) == 255, "the table's layout is usable in constant expressions");

class TestCharacterTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellAndCode_data();
    void cellAndCode();
    void walkVisitsEveryCodeOnceInOrder();
    void byteText_data();
    void byteText();
    void isPlainLetterOrDigit_data();
    void isPlainLetterOrDigit();
    void lettersAndDigitsFillTheExpectedCells();
};

void TestCharacterTable::cellAndCode_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");

    QTest::newRow("top left is the space") << 0 << 0 << 32;
    QTest::newRow("column 6 of the first row is the ampersand") << 6 << 0 << 38;
    QTest::newRow("second row starts with the digit zero") << 0 << 1 << 48;
    // A code is 32 + 16 * row + column, so row 5 and column 15 give 32 + 80 + 15 = 127.
    QTest::newRow("DEL ends row 5") << 15 << 5 << 127;
    QTest::newRow("upper half starts row 6") << 0 << 6 << 128;
    QTest::newRow("C caron") << 8 << 10 << 200;
    QTest::newRow("bottom right is 255") << 15 << 13 << 255;
}

void TestCharacterTable::cellAndCode()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, code);

    QCOMPARE(int(codeOfCell(col, row)), code);
    const CellPos cell = cellOfCode(static_cast<Code>(code));
    QCOMPARE(cell.column, col);
    QCOMPARE(cell.row, row);
}

void TestCharacterTable::walkVisitsEveryCodeOnceInOrder()
{
    std::set<int> codes;
    // One column left of the first cell, so that cell (0, 0) at index 0 already counts as the next
    // in its row.
    CellPos previous{-1, 0};
    for (int index = 0; index < kCellCount; ++index) {
        const CellPos cell = cellAtWalkIndex(index);
        QVERIFY(cell.column >= 0 && cell.column < kColumns);
        QVERIFY(cell.row >= 0 && cell.row < kRows);
        // Rows top to bottom, and within a row columns left to right.
        const bool nextInRow = cell.row == previous.row && cell.column == previous.column + 1;
        const bool startOfNextRow = cell.row == previous.row + 1 && cell.column == 0 && previous.column == kColumns - 1;
        QVERIFY2(nextInRow || startOfNextRow, qPrintable(QStringLiteral("step %1").arg(index)));
        codes.insert(codeOfCell(cell.column, cell.row));
        previous = cell;
    }
    QCOMPARE(previous, (CellPos{15, 13}));
    // 14 rows of 16 cells; a code visited twice would leave the set smaller.
    QCOMPARE(codes.size(), std::size_t(224));
    QCOMPARE(*codes.begin(), 32);
    QCOMPARE(*codes.rbegin(), 255);
}

void TestCharacterTable::byteText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("space") << 32 << QByteArray(" ");
    QTest::newRow("letter A") << 65 << QByteArray("A");
    QTest::newRow("DEL") << 127 << QByteArray("\x7F");
    QTest::newRow("euro sign") << 128 << QByteArray("\x80");
    QTest::newRow("undefined code 129") << 129 << QByteArray("\x81");
    QTest::newRow("C caron stays one byte") << 200 << QByteArray("\xC8");
    QTest::newRow("last code") << 255 << QByteArray("\xFF");
}

void TestCharacterTable::byteText()
{
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    // The namespace is spelled out because the test function of the same name hides
    // orvenka::byteText inside the class.
    QCOMPARE(QByteArray::fromStdString(orvenka::byteText(static_cast<Code>(code))), text);
}

void TestCharacterTable::isPlainLetterOrDigit_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("letterOrDigit");

    QTest::newRow("digit 0") << 48 << true;
    QTest::newRow("digit 9") << 57 << true;
    QTest::newRow("capital A") << 65 << true;
    QTest::newRow("capital Z") << 90 << true;
    QTest::newRow("small a") << 97 << true;
    QTest::newRow("small z") << 122 << true;
    QTest::newRow("space") << 32 << false;
    // This row and the five after it are the direct neighbours of the three ranges, where a bound
    // that is off by one shows.
    QTest::newRow("slash before the digits") << 47 << false;
    QTest::newRow("colon after the digits") << 58 << false;
    QTest::newRow("at sign before the capitals") << 64 << false;
    QTest::newRow("bracket after the capitals") << 91 << false;
    QTest::newRow("grave accent before the small letters") << 96 << false;
    QTest::newRow("brace after the small letters") << 123 << false;
    QTest::newRow("S caron") << 138 << false;
    QTest::newRow("A acute") << 193 << false;
    QTest::newRow("a acute") << 225 << false;
    QTest::newRow("dot above") << 255 << false;
}

void TestCharacterTable::isPlainLetterOrDigit()
{
    QFETCH(int, code);
    QFETCH(bool, letterOrDigit);
    QCOMPARE(orvenka::isPlainLetterOrDigit(static_cast<Code>(code)), letterOrDigit);
}

void TestCharacterTable::lettersAndDigitsFillTheExpectedCells()
{
    struct RowSpan {
        int row, firstCol, lastCol;
    };
    // Row 1 holds 48 to 57 (0-9), rows 2 and 3 hold 65 to 90 (A-Z), rows 4 and 5 hold 97 to 122
    // (a-z). Column 0 of rows 2 and 4 is code 64 and 96, hence the start at column 1 there.
    const RowSpan spans[] = {{1, 0, 9}, {2, 1, 15}, {3, 0, 10}, {4, 1, 15}, {5, 0, 10}};
    std::set<std::pair<int, int>> expected;
    for (const RowSpan &span : spans)
        for (int col = span.firstCol; col <= span.lastCol; ++col)
            expected.insert({col, span.row});

    std::set<std::pair<int, int>> actual;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            if (orvenka::isPlainLetterOrDigit(codeOfCell(col, row)))
                actual.insert({col, row});

    // 10 digits and 2 * 26 letters; compared first because a failure here prints the number, which
    // the comparison of the sets does not.
    QCOMPARE(actual.size(), std::size_t(62));
    QVERIFY(actual == expected);
}

QTEST_APPLESS_MAIN(TestCharacterTable)
#include "test_character_table.moc"
