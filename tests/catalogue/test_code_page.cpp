// The code page value: Windows-1250 against the system's iconv, and a made-up page of the tests'
// own, which shows that everything comes from the page's table.
#include "catalogue/code_page.hpp"
#include "tests/iconv_oracle.hpp"
#include "tests/made_up_code_page.hpp"

#include <QtTest>

using namespace orvenka;

namespace {

// The page that the tests up to definedBytesAreThoseIconvKnows examine; those after it use
// kMadeUp.
const CodePage &page() { return windows1250(); }

// Windows-1250 with the letters of two codes changed round (Č and č), ω instead of ř, a second A
// instead of ú, and ź left undefined as well.
const CodePage kMadeUp("Pokus", "v Pokusu",
                       testing::windows1250With(
                           {{0xC8, u'\u010D'}, {0xE8, u'\u010C'}, {0xF8, u'\u03C9'}, {0xFA, u'A'}, {0x9F, u'\u009F'}}),
                       {0x81, 0x9F});

// At least four hex digits, padded with zeros: 0x41 gives U+0041, while a longer number keeps all
// its digits.
QString hexCode(char32_t ch) { return QStringLiteral("U+%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0')); }

std::u16string toU16(const QString &text) { return text.toStdU16String(); }

} // namespace

// Compares whole tables with iconv in both directions, then repeats the basic questions on
// kMadeUp, whose answers differ from Windows-1250 on purpose. A lookup that went to a fixed
// Windows-1250 table instead of the page's own would pass the first half and fail the second.
class TestCodePage : public QObject {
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
    void windows1250IsNamed();
    void definedBytesAreThoseIconvKnows();
    void madeUpPage_data();
    void madeUpPage();
    void madeUpPageRoundTripsEveryByteOfItsOwn();

private:
    // Shared by the tests that need iconv's answer; initTestCase makes sure it is usable before
    // they run.
    Cp1250Oracle m_oracle;
};

// QtTest runs this before the other tests and skips them all if it fails, so a system without
// CP1250 gives one clear message and not hundreds of mismatches.
void TestCodePage::initTestCase() { QVERIFY2(m_oracle.isValid(), "iconv offers no CP1250"); }

// Pins the assumption behind isUndefinedCp1250Code in the tests below: these five bytes, and no
// others, have no answer from iconv and need an expectation of their own.
void TestCodePage::oracleLeavesExactlyTheFiveCodesUndefined()
{
    QList<int> unmapped;
    for (int byte = 0; byte < 256; ++byte)
        if (!m_oracle.decode(static_cast<std::uint8_t>(byte)))
            unmapped.push_back(byte);
    QCOMPARE(unmapped, (QList<int>{129, 131, 136, 144, 152}));
}

void TestCodePage::everyByteDecodesAsIconvDoes()
{
    QStringList mismatches;
    for (int byte = 0; byte < 256; ++byte) {
        // The five undefined bytes are expected to give the character of their own number, 129
        // giving U+0081. For any other byte that iconv fails to map, 0xFFFF stands in, which is no
        // character and so shows up as a mismatch.
        const char32_t expected = isUndefinedCp1250Code(byte)
                                      ? static_cast<char32_t>(byte)
                                      : m_oracle.decode(static_cast<std::uint8_t>(byte)).value_or(0xFFFF);
        const char16_t actual = page().character(static_cast<std::uint8_t>(byte));
        if (actual != expected)
            mismatches << QStringLiteral("byte %1: %2, iconv %3").arg(byte).arg(hexCode(actual), hexCode(expected));
    }
    // Mismatches are collected and reported together, so that one run shows every wrong byte and
    // not just the first.
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

void TestCodePage::everyByteRoundTrips()
{
    QStringList mismatches;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t ch = page().character(static_cast<std::uint8_t>(byte));
        const auto back = page().byteOf(ch);
        // An empty optional never equals a byte, so a character without a way back is reported
        // too, as -1.
        if (back != static_cast<std::uint8_t>(byte))
            mismatches << QStringLiteral("byte %1 comes back as %2").arg(byte).arg(back ? int(*back) : -1);
        // Asks iconv about the page's character, so two errors that cancel out within the page are
        // still found. The undefined five are left out because iconv has no byte for them.
        if (!isUndefinedCp1250Code(byte) && m_oracle.encode(ch) != static_cast<std::uint8_t>(byte))
            mismatches << QStringLiteral("iconv encodes %1 otherwise than byte %2").arg(hexCode(ch)).arg(byte);
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

// Every character, not only the table's own, so that nothing unrepresentable slips through.
void TestCodePage::everyBmpCharacterEncodesAsIconvDoes()
{
    QStringList mismatches;
    int representable = 0;
    // The counter is wider than the range: a char16_t would wrap from 0xFFFF to 0 and the loop
    // would never end.
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        // Surrogates are not characters, so iconv is not asked about them;
        // charactersBeyondTheBmpHaveNoByte tries the first and the last.
        if (ch >= 0xD800 && ch <= 0xDFFF)
            continue;
        // The test for undefined bytes works on a character here because the C1 control has the
        // same number as its byte: U+0081 is expected to encode as 0x81.
        const auto expected = isUndefinedCp1250Code(static_cast<int>(ch))
                                  ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(ch))
                                  : m_oracle.encode(ch);
        const auto actual = page().byteOf(ch);
        if (actual)
            ++representable;
        if (actual != expected)
            mismatches << QStringLiteral("%1: %2, iconv %3")
                              .arg(hexCode(ch))
                              .arg(actual ? int(*actual) : -1)
                              .arg(expected ? int(*expected) : -1);
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    // One character for each of the 256 bytes; of the 63488 characters tried, all others must be
    // refused.
    QCOMPARE(representable, 256);
}

void TestCodePage::charactersBeyondTheBmpHaveNoByte_data()
{
    QTest::addColumn<uint>("ch");
    QTest::newRow("high surrogate") << 0xD800u;
    QTest::newRow("low surrogate") << 0xDFFFu;
    QTest::newRow("first supplementary character") << 0x10000u;
    QTest::newRow("emoji") << 0x1F600u;
    // The low 16 bits are 0x010C, the letter Č, so a lookup that cut the number to 16 bits would
    // wrongly answer 0xC8.
    QTest::newRow("supplementary character whose low half is a Windows-1250 letter") << 0x1010Cu;
    QTest::newRow("last code point") << 0x10FFFFu;
    QTest::newRow("beyond Unicode") << 0xFFFFFFFFu;
}

void TestCodePage::charactersBeyondTheBmpHaveNoByte()
{
    QFETCH(uint, ch);
    QVERIFY(!page().byteOf(static_cast<char32_t>(ch)).has_value());
}

void TestCodePage::textRoundTrips_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("Czech sentence") << QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy");
    QTest::newRow("typographic signs of the upper half") << QStringLiteral(u"„uvozovky“ – € ™ … ‰ ˇ˘˛˝˙");
    // The length is given because without it the text would end at the NUL.
    QTest::newRow("embedded NUL") << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("undefined codes as C1 controls") << QStringLiteral(u"\u0081\u0083\u0088\u0090\u0098");
}

void TestCodePage::textRoundTrips()
{
    QFETCH(QString, text);

    QByteArray expectedBytes;
    for (const QChar ch : text) {
        // The expected bytes come from iconv one character at a time, so the page is not measured
        // against itself.
        const auto byte = isUndefinedCp1250Code(ch.unicode())
                              ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(ch.unicode()))
                              : m_oracle.encode(ch.unicode());
        QVERIFY(byte);
        expectedBytes.append(static_cast<char>(*byte));
    }

    const auto bytes = page().encode(toU16(text));
    QVERIFY(bytes);
    QCOMPARE(QByteArray::fromStdString(*bytes), expectedBytes);
    QCOMPARE(QString::fromStdU16String(page().decode(*bytes)), text);
}

void TestCodePage::textWithUnrepresentableCharacterIsRejected_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("pound sign, which Windows-1250 lacks") << QStringLiteral(u"cena 5 £");
    QTest::newRow("Cyrillic at the start") << QStringLiteral(u"Жabc");
    // Byte 0x80 is the euro here, so U+0080 has no byte. Passing C1 controls through by number is
    // right for the five undefined codes only.
    QTest::newRow("Latin-1 control whose code is the euro's byte") << QStringLiteral(u"\u0080");
    QTest::newRow("surrogate pair") << QStringLiteral(u"a😀b");
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D));
    QTest::newRow("lone low surrogate at the end") << (QStringLiteral(u"ok") + QChar(0xDE00));
}

void TestCodePage::textWithUnrepresentableCharacterIsRejected()
{
    QFETCH(QString, text);
    // One character without a byte makes the whole result empty, even when the text before it
    // could be encoded, as "cena 5 " could.
    QVERIFY(!page().encode(toU16(text)).has_value());
}

void TestCodePage::windows1250IsNamed()
{
    QCOMPARE(QByteArray::fromStdString(std::string(page().name())), QByteArray("Windows-1250"));
    // The name together with its Czech preposition, for use inside a sentence.
    QCOMPARE(QByteArray::fromStdString(std::string(page().inName())), QByteArray("ve Windows-1250"));
}

// Undefined is what iconv does not map; such a byte stands for the C1 control of its number.
void TestCodePage::definedBytesAreThoseIconvKnows()
{
    QList<int> undefined;
    for (int byte = 0; byte < 256; ++byte) {
        const auto code = static_cast<std::uint8_t>(byte);
        QCOMPARE(page().isDefined(code), m_oracle.decode(code).has_value());
        if (!page().isDefined(code)) {
            undefined << byte;
            QCOMPARE(int(page().character(code)), byte);
        }
    }
    QCOMPARE(undefined, (QList<int>{129, 131, 136, 144, 152}));
}

void TestCodePage::madeUpPage_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<uint>("character");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<int>("byteOfCharacter"); // -1 for none

    QTest::newRow("A stays") << 0x41 << 0x41u << true << 0x41;
    QTest::newRow("C caron moved to the small letter's code") << 0xE8 << 0x10Cu << true << 0xE8;
    QTest::newRow("c caron moved to the capital's code") << 0xC8 << 0x10Du << true << 0xC8;
    QTest::newRow("omega where Windows-1250 has r caron") << 0xF8 << 0x3C9u << true << 0xF8;
    // A sits at both 0x41 and 0xFA. The way back gives 0x41, so 0xFA decodes but is never produced
    // by encoding.
    QTest::newRow("a second A comes back as the first") << 0xFA << 0x41u << true << 0x41;
    QTest::newRow("an undefined code of Windows-1250") << 0x81 << 0x81u << false << 0x81;
    QTest::newRow("a code only this page leaves undefined") << 0x9F << 0x9Fu << false << 0x9F;
    QTest::newRow("euro stays") << 0x80 << 0x20ACu << true << 0x80;
}

void TestCodePage::madeUpPage()
{
    QFETCH(int, byte);
    QFETCH(uint, character);
    QFETCH(bool, defined);
    QFETCH(int, byteOfCharacter);

    const auto code = static_cast<std::uint8_t>(byte);
    QCOMPARE(uint(kMadeUp.character(code)), character);
    QCOMPARE(kMadeUp.isDefined(code), defined);
    const auto back = kMadeUp.byteOf(character);
    QCOMPARE(back ? int(*back) : -1, byteOfCharacter);
    QCOMPARE(QByteArray::fromStdString(std::string(kMadeUp.name())), QByteArray("Pokus"));
    // The A at two bytes is what makes this false. From here on the checks do not depend on the
    // row and are repeated with each.
    QVERIFY(!kMadeUp.hasDistinctCharacters());

    // The page's characters, not Windows-1250's: r caron and z acute are not in it.
    QVERIFY(!kMadeUp.byteOf(u'\u0159'));
    // Byte 0x9F, where Windows-1250 has this letter, now holds U+009F.
    QVERIFY(!kMadeUp.byteOf(u'\u017A'));
    QVERIFY(!kMadeUp.encode(u"ř"));
    // The letters take the places the made-up table gives them: ω is 0xF8 and Č is 0xE8, where
    // Windows-1250 has č.
    QCOMPARE(kMadeUp.encode(u"ωČ"), std::optional<std::string>("\xF8\xE8"));
    QCOMPARE(kMadeUp.decode("\xF8\xE8"), std::u16string(u"ωČ"));
}

// Every byte whose character no other byte shares comes back to itself.
void TestCodePage::madeUpPageRoundTripsEveryByteOfItsOwn()
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto code = static_cast<std::uint8_t>(byte);
        const auto back = kMadeUp.byteOf(kMadeUp.character(code));
        QVERIFY(back);
        // Only 0xFA holds a character that a lower byte has as well, so it alone comes back as
        // another byte.
        QCOMPARE(int(*back), byte == 0xFA ? 0x41 : byte);
    }
}

QTEST_APPLESS_MAIN(TestCodePage)
#include "test_code_page.moc"
