/*
 * Checks parseStoredInteger() from three sides: texts that convert, texts that must be refused,
 * and how a refused text is quoted in the error. Each check is a table of rows and a function that
 * runs once per row. Refusal is a thrown ConversionError, so those functions fail when the call
 * returns normally and otherwise compare the whole message.
 */
#include "settings/integer_conversion.hpp"
#include "tests/byte_text.hpp"

#include <QtTest>

#include <limits>

using namespace orvenka;

namespace {

using orvenka::testing::bytes;
using orvenka::testing::view;

// The results are signed 32-bit numbers; the rows at these limits and one step beyond them fix
// where conversion stops.
constexpr qint32 kMin = std::numeric_limits<qint32>::min();
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

} // namespace

class TestIntegerConversion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convertsValidText_data();
    void convertsValidText();
    void rejectsOtherText_data();
    void rejectsOtherText();
    void quotesALongTextByItsStart_data();
    void quotesALongTextByItsStart();
};

void TestIntegerConversion::convertsValidText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint32>("value");

    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("negative zero") << QByteArray("-0") << 0;
    QTest::newRow("plain decimal") << QByteArray("12572863") << 12572863;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("minus sign") << QByteArray("-42") << -42;
    QTest::newRow("leading zeros") << QByteArray("00012") << 12;
    // In decimal it is the value that must fit, not the number of digits: 14 leading zeros do no
    // harm.
    QTest::newRow("many leading zeros before the maximum") << QByteArray("000000000000002147483647") << kMax;
    QTest::newRow("largest") << QByteArray("2147483647") << kMax;
    // The magnitude 2147483648 does not fit a positive qint32, so the sign has to be taken into
    // account before the range is checked.
    QTest::newRow("smallest") << QByteArray("-2147483648") << kMin;
    // Hex digits follow a prefix: $FF is 15 * 16 + 15 = 255, and X1F below is 16 + 15 = 31.
    QTest::newRow("dollar hex") << QByteArray("$FF") << 255;
    QTest::newRow("X hex") << QByteArray("X1F") << 31;
    QTest::newRow("0X hex") << QByteArray("0X1F") << 31;
    QTest::newRow("small letters in hex") << QByteArray("0xab") << 171;
    QTest::newRow("one hex digit") << QByteArray("$0") << 0;
    QTest::newRow("eight hex digits, high bit clear") << QByteArray("$7FFFFFFF") << kMax;
    // Eight hex digits are taken as the 32 bits of a signed number: 2147483648 - 4294967296 =
    // -2147483648. In the same way $FFFFFFFF is -1.
    QTest::newRow("eight hex digits, high bit set") << QByteArray("$80000000") << kMin;
    QTest::newRow("all hex digits set is -1") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("eight hex digits with leading zeros") << QByteArray("$000000FF") << 255;
}

void TestIntegerConversion::convertsValidText()
{
    QFETCH(QByteArray, text);
    QFETCH(qint32, value);
    QCOMPARE(parseStoredInteger(view(text)), value);
}

void TestIntegerConversion::rejectsOtherText_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("sign alone") << QByteArray("-");
    QTest::newRow("plus alone") << QByteArray("+");
    QTest::newRow("two signs") << QByteArray("--1");
    QTest::newRow("dollar alone") << QByteArray("$");
    QTest::newRow("X alone") << QByteArray("X");
    QTest::newRow("0X without digits") << QByteArray("0X");
    QTest::newRow("0x without digits") << QByteArray("0x");
    // A sign belongs to decimal numbers only; it is refused on either side of a hex prefix.
    QTest::newRow("sign before hex") << QByteArray("-$1");
    QTest::newRow("plus before hex") << QByteArray("+$1");
    QTest::newRow("sign after dollar") << QByteArray("$-1");
    QTest::newRow("nine hex digits") << QByteArray("$100000000");
    // Hex digits are counted, leading zeros included, so this is refused although its value would
    // fit into 32 bits. Decimal zeros are not counted so.
    QTest::newRow("nine hex digits with a leading zero") << QByteArray("$0FFFFFFFF");
    QTest::newRow("not a hex digit") << QByteArray("$FG");
    // The decimal form has no wrap to negative numbers, unlike $80000000, which stands for the
    // same magnitude.
    QTest::newRow("decimal just above the range") << QByteArray("2147483648");
    QTest::newRow("decimal just below the range") << QByteArray("-2147483649");
    // The value is too large even for 64 bits, so a sum that silently wrapped could not pass as a
    // valid number.
    QTest::newRow("far out of range") << QByteArray("99999999999999999999999");
    // The conversion trims nothing; blanks around a value must be gone before it is called.
    QTest::newRow("leading blank") << QByteArray(" 5");
    QTest::newRow("trailing blank") << QByteArray("5 ");
    QTest::newRow("leading tab") << QByteArray("\t5");
    QTest::newRow("trailing letters") << QByteArray("12A");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("exponent") << QByteArray("1E3");
    QTest::newRow("word") << QByteArray("RED");
    // clang-format off
    QTest::newRow("letters with diacritics") << QByteArray("\xC8" "ERVEN\xC1");
    // clang-format on
    QTest::newRow("NUL byte after the digits") << bytes("12\0PX");
}

void TestIntegerConversion::rejectsOtherText()
{
    QFETCH(QByteArray, text);
    try {
        parseStoredInteger(view(text));
        // QFAIL leaves the function, so a text that converts cannot pass unnoticed.
        QFAIL("the text converted");
    } catch (const ConversionError &error) {
        const std::string &message = error.message();
        // The length is given explicitly so that a NUL byte does not cut the message. The text is
        // quoted unchanged, and an empty one gives two quotes side by side.
        QCOMPARE(QByteArray(message.data(), static_cast<qsizetype>(message.size())),
                 "'" + text + "' is not a valid integer value");
    }
}

void TestIntegerConversion::quotesALongTextByItsStart_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");

    // 40 times "1X" is exactly 80 bytes, the longest text quoted whole, and its second byte
    // already makes it invalid.
    const QByteArray eighty = QByteArray("1X").repeated(40);
    QTest::newRow("80 bytes are quoted whole") << eighty << eighty;
    // One byte more keeps the first 80 and adds 0x85, the ellipsis of Windows-1250. The megabyte
    // below gives the same quote, so the message does not grow with the text.
    QTest::newRow("81 bytes lose the last to an ellipsis") << eighty + "Z" << eighty + "\x85";
    QTest::newRow("a megabyte is quoted by its start")
        << eighty + QByteArray(1000 * 1000, '7') + "Z" << eighty + "\x85";
}

// A message box holds a line of a bad value, not a megabyte of it.
void TestIntegerConversion::quotesALongTextByItsStart()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, quoted);
    try {
        parseStoredInteger(view(text));
        QFAIL("the text converted");
    } catch (const ConversionError &error) {
        QCOMPARE(QByteArray::fromStdString(error.message()), "'" + quoted + "' is not a valid integer value");
    }
}

QTEST_APPLESS_MAIN(TestIntegerConversion)
#include "test_integer_conversion.moc"
