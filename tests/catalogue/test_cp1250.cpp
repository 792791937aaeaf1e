/*
 * Checks the fixed Windows-1250 table and the free functions over it, for single characters and
 * for whole texts, against the system's iconv. The oracle is first proved usable and its five
 * unmapped bytes are pinned; those five are then expected to stand for the C1 controls of the same
 * number. Next come all bytes, all characters of the BMP and chosen code points outside it, and
 * finally texts that must survive a round trip or be refused as a whole.
 */
#include "catalogue/cp1250.hpp"
#include "cp1250_oracle.hpp"

#include <QtTest>

using namespace orvenka;

// Other tables check themselves against this one at compile time, so it must stay constexpr.
static_assert(kCp1250ToUnicode[0xC8] == u'\u010C');

namespace {

// Pads to four digits, so 0x41 reads U+0041 in the messages.
QString hexCode(char32_t ch) { return QStringLiteral("U+%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0')); }

std::u16string toU16(const QString &text) { return text.toStdU16String(); }

} // namespace

class TestCp1250 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void oracleLeavesExactlyTheFiveCodesUndefined();
    void everyByteDecodesAsIconvDoes();
    void everyByteRoundTrips();
    void everyBmpCharacterEncodesAsIconvDoes();
    void charactersBeyondTheBmpHaveNoByte_data();
    void charactersBeyondTheBmpHaveNoByte();
    void textRoundTrips_data();
    void textRoundTrips();
    void textWithUnrepresentableCharacterIsRejected_data();
    void textWithUnrepresentableCharacterIsRejected();

private:
    // Opened once with the test object and used by every comparison with iconv.
    Cp1250Oracle m_oracle;
};

// A failure here makes QtTest skip the remaining tests, which would have nothing to compare with.
void TestCp1250::initTestCase() { QVERIFY2(m_oracle.isValid(), "iconv offers no CP1250"); }

// The tests below replace iconv's answer for these bytes by a rule of their own; this shows that
// the exception covers exactly the bytes that need it.
void TestCp1250::oracleLeavesExactlyTheFiveCodesUndefined()
{
    QList<int> unmapped;
    for (int byte = 0; byte < 256; ++byte)
        if (!m_oracle.decode(static_cast<std::uint8_t>(byte)))
            unmapped.push_back(byte);
    QCOMPARE(unmapped, (QList<int>{129, 131, 136, 144, 152}));
}

void TestCp1250::everyByteDecodesAsIconvDoes()
{
    QStringList mismatches;
    for (int byte = 0; byte < 256; ++byte) {
        // Byte 129 is expected as U+0081. The value 0xFFFF marks a byte that iconv unexpectedly
        // leaves out and forces a mismatch for it.
        const char32_t expected = isUndefinedCp1250Code(byte)
                                      ? static_cast<char32_t>(byte)
                                      : m_oracle.decode(static_cast<std::uint8_t>(byte)).value_or(0xFFFF);
        const char16_t actual = cp1250ToUnicode(static_cast<std::uint8_t>(byte));
        if (actual != expected)
            mismatches << QStringLiteral("byte %1: %2, iconv %3").arg(byte).arg(hexCode(actual), hexCode(expected));
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

void TestCp1250::everyByteRoundTrips()
{
    QStringList mismatches;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t ch = cp1250ToUnicode(static_cast<std::uint8_t>(byte));
        const auto back = unicodeToCp1250(ch);
        // A missing result differs from every byte, so a character that cannot be encoded again is
        // listed with -1.
        if (back != static_cast<std::uint8_t>(byte))
            mismatches << QStringLiteral("byte %1 comes back as %2").arg(byte).arg(back ? int(*back) : -1);
        // Round trips alone would accept two bytes swapped in both directions; iconv's byte for
        // the character settles it.
        if (!isUndefinedCp1250Code(byte) && m_oracle.encode(ch) != static_cast<std::uint8_t>(byte))
            mismatches << QStringLiteral("iconv encodes %1 otherwise than byte %2").arg(hexCode(ch)).arg(byte);
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

// Every character, not only the table's own, so that nothing unrepresentable slips through.
void TestCp1250::everyBmpCharacterEncodesAsIconvDoes()
{
    QStringList mismatches;
    int representable = 0;
    // char32_t lets the counter reach 0x10000 and stop; in 16 bits the condition would hold for
    // ever.
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        if (ch >= 0xD800 && ch <= 0xDFFF)
            continue;
        // Here the number tested is a character's: U+0098 must give byte 0x98 although iconv
        // refuses it.
        const auto expected = isUndefinedCp1250Code(static_cast<int>(ch))
                                  ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(ch))
                                  : m_oracle.encode(ch);
        const auto actual = unicodeToCp1250(ch);
        if (actual)
            ++representable;
        if (actual != expected)
            mismatches << QStringLiteral("%1: %2, iconv %3")
                              .arg(hexCode(ch))
                              .arg(actual ? int(*actual) : -1)
                              .arg(expected ? int(*expected) : -1);
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    // As many characters as bytes, so each byte belongs to one character and nothing else is
    // accepted.
    QCOMPARE(representable, 256);
}

void TestCp1250::charactersBeyondTheBmpHaveNoByte_data()
{
    QTest::addColumn<uint>("ch");
    QTest::newRow("high surrogate") << 0xD800u;
    QTest::newRow("low surrogate") << 0xDFFFu;
    QTest::newRow("first supplementary character") << 0x10000u;
    QTest::newRow("emoji") << 0x1F600u;
    // Cut to 16 bits this would be U+010C, Č, and would come out as byte 0xC8.
    QTest::newRow("supplementary character whose low half is a Windows-1250 letter") << 0x1010Cu;
    QTest::newRow("last code point") << 0x10FFFFu;
    QTest::newRow("beyond Unicode") << 0xFFFFFFFFu;
}

void TestCp1250::charactersBeyondTheBmpHaveNoByte()
{
    QFETCH(uint, ch);
    QVERIFY(!unicodeToCp1250(static_cast<char32_t>(ch)).has_value());
}

void TestCp1250::textRoundTrips_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("Czech sentence") << QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy");
    QTest::newRow("typographic signs of the upper half") << QStringLiteral(u"„uvozovky“ – € ™ … ‰ ˇ˘˛˝˙");
    // Without the length of 3 the text would stop at "a", and the NUL would go untested.
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("undefined codes as C1 controls") << QStringLiteral(u"\u0081\u0083\u0088\u0090\u0098");
}

void TestCp1250::textRoundTrips()
{
    QFETCH(QString, text);

    QByteArray expectedBytes;
    for (const QChar ch : text) {
        const auto byte = isUndefinedCp1250Code(ch.unicode())
                              ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(ch.unicode()))
                              : m_oracle.encode(ch.unicode());
        // Checked before the optional is read; a text with a character iconv lacks does not belong
        // in this table.
        QVERIFY(byte);
        expectedBytes.append(static_cast<char>(*byte));
    }

    const auto bytes = encodeCp1250(toU16(text));
    QVERIFY(bytes);
    QCOMPARE(QByteArray::fromStdString(*bytes), expectedBytes);
    QCOMPARE(QString::fromStdU16String(decodeCp1250(*bytes)), text);
}

void TestCp1250::textWithUnrepresentableCharacterIsRejected_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("pound sign, which Windows-1250 lacks") << QStringLiteral(u"cena 5 £");
    QTest::newRow("Cyrillic at the start") << QStringLiteral(u"Жabc");
    // Byte 0x80 decodes to the euro, so the control of that number has no byte, unlike those of
    // the five undefined codes.
    QTest::newRow("Latin-1 control whose code is the euro's byte") << QStringLiteral(u"\u0080");
    QTest::newRow("surrogate pair") << QStringLiteral(u"a😀b");
    // A half pair must be refused like any other character without a byte, also at the end, where
    // no next unit follows.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D));
    QTest::newRow("lone low surrogate at the end") << (QStringLiteral(u"ok") + QChar(0xDE00));
}

void TestCp1250::textWithUnrepresentableCharacterIsRejected()
{
    QFETCH(QString, text);
    // The result is all or nothing: no shortened text and no replacement character.
    QVERIFY(!encodeCp1250(toU16(text)).has_value());
}

QTEST_APPLESS_MAIN(TestCp1250)
#include "test_cp1250.moc"
