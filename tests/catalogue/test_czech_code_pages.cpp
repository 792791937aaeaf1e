// The Czech code pages beside Windows-1250: ISO-8859-2 and CP852 against the system's iconv,
// Kamenický against a second description of its letters and against iconv's CP437 for the rest.
#include "catalogue/czech_code_pages.hpp"
#include "catalogue/text_encoding.hpp"
#include "tests/iconv_oracle.hpp"

#include <QtTest>

using namespace orvenka;

// Lets a page's address travel through QtTest's data tables, which store values as QVariant. The
// macro has to stand outside any namespace and before the first column of this type.
Q_DECLARE_METATYPE(const CodePage *)

namespace {

QString hexCode(char32_t ch) { return QStringLiteral("U+%1").arg(static_cast<uint>(ch), 4, 16, QLatin1Char('0')); }

QByteArray bytes(const std::string &text) { return QByteArray::fromStdString(text); }

} // namespace

// The _data functions choose the pages, and each test runs the same checks on whichever page it is
// handed. Decoding is compared with iconv for every byte and encoding for every character of the
// BMP; the round trip then covers the remaining pages, and the table of letters ties all encodings
// to byte values written out by hand.
class TestCzechCodePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyByteDecodesAsIconvDoes_data();
    void everyByteDecodesAsIconvDoes();
    void everyBmpCharacterEncodesAsIconvDoes_data();
    void everyBmpCharacterEncodesAsIconvDoes();
    void kamenickyIsCp437BesideItsLetters();
    void everyByteRoundTrips_data();
    void everyByteRoundTrips();
    void everyCzechLetterInEveryEncoding_data();
    void everyCzechLetterInEveryEncoding();
    void pagesAreNamed_data();
    void pagesAreNamed();

private:
    // The data tables hold addresses taken from this object. As a member it outlives every test,
    // where a local in a _data function would be gone before the rows are used.
    CodePages m_pages;
};

void TestCzechCodePages::initTestCase()
{
    // Each charset is opened for decoding to UTF-32LE, and its name is the message, so a failure
    // says which one iconv lacks.
    for (const char *charset : {"ISO-8859-2", "CP852", "CP437", "CP1250"})
        QVERIFY2(IconvConverter("UTF-32LE", charset).isValid(), charset);
}

void TestCzechCodePages::everyByteDecodesAsIconvDoes_data()
{
    QTest::addColumn<const CodePage *>("page");
    QTest::addColumn<QByteArray>("charset");
    QTest::newRow("ISO-8859-2") << &m_pages.iso88592() << QByteArray("ISO-8859-2");
    QTest::newRow("CP852") << &m_pages.cp852() << QByteArray("CP852");
    // The two western pages are compared in this direction only; everyByteRoundTrips covers their
    // way back.
    QTest::newRow("Windows-1252") << &m_pages.windows1252() << QByteArray("CP1252");
    QTest::newRow("Latin-1") << &m_pages.latin1() << QByteArray("ISO-8859-1");
}

void TestCzechCodePages::everyByteDecodesAsIconvDoes()
{
    QFETCH(const CodePage *, page);
    QFETCH(QByteArray, charset);

    QStringList mismatches;
    for (int byte = 0; byte < 256; ++byte) {
        const auto code = static_cast<std::uint8_t>(byte);
        const auto expected = iconvCharacter(charset.constData(), code);
        // glibc leaves Windows-1252's five undefined bytes unmapped, where ICU reads C1 controls.
        if (!expected && charset == "CP1252" && page->character(code) == byte)
            continue;
        // A byte iconv does not map is compared with 0xFFFF and so reported. For Windows-1252 this
        // still catches an unmapped byte whose character is not the control of its own number.
        // Each byte compared must also count as defined, even if its character is right.
        if (page->character(code) != expected.value_or(0xFFFF) || !page->isDefined(code))
            mismatches << QStringLiteral("byte %1: %2, iconv %3")
                              .arg(byte)
                              .arg(hexCode(page->character(code)), hexCode(expected.value_or(0xFFFF)));
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

void TestCzechCodePages::everyBmpCharacterEncodesAsIconvDoes_data()
{
    QTest::addColumn<const CodePage *>("page");
    QTest::addColumn<QByteArray>("charset");
    QTest::newRow("ISO-8859-2") << &m_pages.iso88592() << QByteArray("ISO-8859-2");
    QTest::newRow("CP852") << &m_pages.cp852() << QByteArray("CP852");
}

// Every character, not only the page's own, so that nothing the page lacks slips through.
void TestCzechCodePages::everyBmpCharacterEncodesAsIconvDoes()
{
    QFETCH(const CodePage *, page);
    QFETCH(QByteArray, charset);

    // One converter serves the whole loop, which asks for 63488 characters; opening one for each
    // would be slow.
    IconvConverter converter(charset.constData(), "UTF-32LE");
    QVERIFY(converter.isValid());
    QStringList mismatches;
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        if (ch >= 0xD800 && ch <= 0xDFFF)
            continue;
        // The character in UTF-32LE, lowest byte first: U+010C becomes 0C 01 00 00. The upper two
        // bytes are zero because the loop ends at U+FFFF. Naming the byte order in the charset
        // keeps the test independent of the machine's own.
        const char in[4] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8), 0, 0};
        const auto out = converter.convert({in, 4});
        // Anything but exactly one byte, a failed conversion included, counts as "no byte". The -1
        // cannot be mistaken for a byte, since those run from 0 to 255.
        const int expected = out && out->size() == 1 ? static_cast<std::uint8_t>(out->at(0)) : -1;
        const auto actual = page->byteOf(ch);
        // A missing byte becomes -1 on this side as well, so agreement that a character has no
        // byte passes.
        if ((actual ? int(*actual) : -1) != expected)
            mismatches
                << QStringLiteral("%1: %2, iconv %3").arg(hexCode(ch)).arg(actual ? int(*actual) : -1).arg(expected);
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
}

// Kamenický keeps CP437 everywhere but at its letters (128 to 171) and the section sign (173).
void TestCzechCodePages::kamenickyIsCp437BesideItsLetters()
{
    QList<int> differing;
    for (int byte = 0; byte < 256; ++byte) {
        const auto code = static_cast<std::uint8_t>(byte);
        // Kamenický has no gaps, so a character can be expected at every byte.
        QVERIFY(kamenicky().isDefined(code));
        if (kamenicky().character(code) != iconvCharacter("CP437", code).value_or(0xFFFF))
            differing << byte;
    }
    // The letters CP437 already had stay where they were: ü é ä Ä É ô ö Ö Ü á í ó ú.
    QList<int> expected;
    // 46 codes less the 14 listed leave 32 that must differ. 0xAC is no letter: it lies between
    // the last letter and the section sign and keeps CP437's quarter sign. Both lists are built in
    // ascending order, so they can be compared directly.
    for (int byte = 0x80; byte <= 0xAD; ++byte)
        if (!QList<int>{0x81, 0x82, 0x84, 0x8E, 0x90, 0x93, 0x94, 0x99, 0x9A, 0xA0, 0xA1, 0xA2, 0xA3, 0xAC}.contains(
                byte))
            expected << byte;
    QCOMPARE(differing, expected);
}

void TestCzechCodePages::everyByteRoundTrips_data()
{
    QTest::addColumn<const CodePage *>("page");
    // Windows-1250, Kamenický and the two western pages are missing from the comparison of every
    // character with iconv, so for them this is the check of the way back over the whole page.
    QTest::newRow("Windows-1250") << &m_pages.windows1250();
    QTest::newRow("ISO-8859-2") << &m_pages.iso88592();
    QTest::newRow("CP852") << &m_pages.cp852();
    QTest::newRow("Kamenický") << &m_pages.kamenicky();
    QTest::newRow("Windows-1252") << &m_pages.windows1252();
    QTest::newRow("Latin-1") << &m_pages.latin1();
}

void TestCzechCodePages::everyByteRoundTrips()
{
    QFETCH(const CodePage *, page);

    // The loop relies on this: if two bytes shared a character, only one of them could come back
    // as itself.
    QVERIFY(page->hasDistinctCharacters());
    std::string all;
    // One string of all 256 bytes, 0 included, is built along the way, so that the functions for
    // whole texts are tried on the same values as the single lookups.
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
        const auto back = page->byteOf(page->character(static_cast<std::uint8_t>(byte)));
        QVERIFY(back);
        QCOMPARE(int(*back), byte);
    }
    const DecodedText decoded = decodeText(all, *page);
    // One character for each byte: nothing is dropped, merged or ended early at the NUL in front.
    QCOMPARE(decoded.text.size(), std::size_t(256));
    const EncodedText encoded = encodeText(decoded.text, *page);
    // No character decoded from the page may be missing from it when encoding again.
    QVERIFY(encoded.missing.empty());
    QCOMPARE(bytes(encoded.bytes), bytes(all));
}

// Windows-1250, ISO-8859-2, CP852 and UTF-8 as Python's codecs write them, checked against iconv
// as well; Kamenický from a second description of KEYBCS2, the decoding table in the language-file
// extractor of the game Signus, which shares nothing with the program's table.
void TestCzechCodePages::everyCzechLetterInEveryEncoding_data()
{
    // One column for each encoding; the bytes are written as escapes, so they do not depend on how
    // the source is stored.
    QTest::addColumn<uint>("letter");
    QTest::addColumn<QByteArray>("windows1250");
    QTest::addColumn<QByteArray>("iso88592");
    QTest::addColumn<QByteArray>("cp852");
    QTest::addColumn<QByteArray>("kamenicky");
    QTest::addColumn<QByteArray>("utf8");

    // clang-format off
    QTest::newRow("á") << uint(U'á') << QByteArray("\xE1") << QByteArray("\xE1") << QByteArray("\xA0") << QByteArray("\xA0") << QByteArray("\xC3\xA1");
    // A letter with four different bytes in five encodings. In UTF-8, U+010D splits into 00100 and
    // 001101, giving 0xC4 and 0x8D.
    QTest::newRow("č") << uint(U'č') << QByteArray("\xE8") << QByteArray("\xE8") << QByteArray("\x9F") << QByteArray("\x87") << QByteArray("\xC4\x8D");
    QTest::newRow("ď") << uint(U'ď') << QByteArray("\xEF") << QByteArray("\xEF") << QByteArray("\xD4") << QByteArray("\x83") << QByteArray("\xC4\x8F");
    // The same byte 0x82 in CP852 and Kamenický, as with á, í, ó and ú; these letters alone could
    // not tell the two pages apart.
    QTest::newRow("é") << uint(U'é') << QByteArray("\xE9") << QByteArray("\xE9") << QByteArray("\x82") << QByteArray("\x82") << QByteArray("\xC3\xA9");
    QTest::newRow("ě") << uint(U'ě') << QByteArray("\xEC") << QByteArray("\xEC") << QByteArray("\xD8") << QByteArray("\x88") << QByteArray("\xC4\x9B");
    QTest::newRow("í") << uint(U'í') << QByteArray("\xED") << QByteArray("\xED") << QByteArray("\xA1") << QByteArray("\xA1") << QByteArray("\xC3\xAD");
    QTest::newRow("ň") << uint(U'ň') << QByteArray("\xF2") << QByteArray("\xF2") << QByteArray("\xE5") << QByteArray("\xA4") << QByteArray("\xC5\x88");
    QTest::newRow("ó") << uint(U'ó') << QByteArray("\xF3") << QByteArray("\xF3") << QByteArray("\xA2") << QByteArray("\xA2") << QByteArray("\xC3\xB3");
    QTest::newRow("ř") << uint(U'ř') << QByteArray("\xF8") << QByteArray("\xF8") << QByteArray("\xFD") << QByteArray("\xA9") << QByteArray("\xC5\x99");
    // š, ť and ž are where Windows-1250 and ISO-8859-2 part ways, here 0x9A against 0xB9, in small
    // letters and capitals alike.
    QTest::newRow("š") << uint(U'š') << QByteArray("\x9A") << QByteArray("\xB9") << QByteArray("\xE7") << QByteArray("\xA8") << QByteArray("\xC5\xA1");
    QTest::newRow("ť") << uint(U'ť') << QByteArray("\x9D") << QByteArray("\xBB") << QByteArray("\x9C") << QByteArray("\x9F") << QByteArray("\xC5\xA5");
    QTest::newRow("ú") << uint(U'ú') << QByteArray("\xFA") << QByteArray("\xFA") << QByteArray("\xA3") << QByteArray("\xA3") << QByteArray("\xC3\xBA");
    QTest::newRow("ů") << uint(U'ů') << QByteArray("\xF9") << QByteArray("\xF9") << QByteArray("\x85") << QByteArray("\x96") << QByteArray("\xC5\xAF");
    QTest::newRow("ý") << uint(U'ý') << QByteArray("\xFD") << QByteArray("\xFD") << QByteArray("\xEC") << QByteArray("\x98") << QByteArray("\xC3\xBD");
    QTest::newRow("ž") << uint(U'ž') << QByteArray("\x9E") << QByteArray("\xBE") << QByteArray("\xA7") << QByteArray("\x91") << QByteArray("\xC5\xBE");
    QTest::newRow("Á") << uint(U'Á') << QByteArray("\xC1") << QByteArray("\xC1") << QByteArray("\xB5") << QByteArray("\x8F") << QByteArray("\xC3\x81");
    QTest::newRow("Č") << uint(U'Č') << QByteArray("\xC8") << QByteArray("\xC8") << QByteArray("\xAC") << QByteArray("\x80") << QByteArray("\xC4\x8C");
    QTest::newRow("Ď") << uint(U'Ď') << QByteArray("\xCF") << QByteArray("\xCF") << QByteArray("\xD2") << QByteArray("\x85") << QByteArray("\xC4\x8E");
    QTest::newRow("É") << uint(U'É') << QByteArray("\xC9") << QByteArray("\xC9") << QByteArray("\x90") << QByteArray("\x90") << QByteArray("\xC3\x89");
    QTest::newRow("Ě") << uint(U'Ě') << QByteArray("\xCC") << QByteArray("\xCC") << QByteArray("\xB7") << QByteArray("\x89") << QByteArray("\xC4\x9A");
    QTest::newRow("Í") << uint(U'Í') << QByteArray("\xCD") << QByteArray("\xCD") << QByteArray("\xD6") << QByteArray("\x8B") << QByteArray("\xC3\x8D");
    QTest::newRow("Ň") << uint(U'Ň') << QByteArray("\xD2") << QByteArray("\xD2") << QByteArray("\xD5") << QByteArray("\xA5") << QByteArray("\xC5\x87");
    QTest::newRow("Ó") << uint(U'Ó') << QByteArray("\xD3") << QByteArray("\xD3") << QByteArray("\xE0") << QByteArray("\x95") << QByteArray("\xC3\x93");
    QTest::newRow("Ř") << uint(U'Ř') << QByteArray("\xD8") << QByteArray("\xD8") << QByteArray("\xFC") << QByteArray("\x9E") << QByteArray("\xC5\x98");
    QTest::newRow("Š") << uint(U'Š') << QByteArray("\x8A") << QByteArray("\xA9") << QByteArray("\xE6") << QByteArray("\x9B") << QByteArray("\xC5\xA0");
    QTest::newRow("Ť") << uint(U'Ť') << QByteArray("\x8D") << QByteArray("\xAB") << QByteArray("\x9B") << QByteArray("\x86") << QByteArray("\xC5\xA4");
    QTest::newRow("Ú") << uint(U'Ú') << QByteArray("\xDA") << QByteArray("\xDA") << QByteArray("\xE9") << QByteArray("\x97") << QByteArray("\xC3\x9A");
    QTest::newRow("Ů") << uint(U'Ů') << QByteArray("\xD9") << QByteArray("\xD9") << QByteArray("\xDE") << QByteArray("\xA6") << QByteArray("\xC5\xAE");
    QTest::newRow("Ý") << uint(U'Ý') << QByteArray("\xDD") << QByteArray("\xDD") << QByteArray("\xED") << QByteArray("\x9D") << QByteArray("\xC3\x9D");
    QTest::newRow("Ž") << uint(U'Ž') << QByteArray("\x8E") << QByteArray("\xAE") << QByteArray("\xA6") << QByteArray("\x92") << QByteArray("\xC5\xBD");
    // From here on come letters that Czech itself does not use but Slovak does.
    QTest::newRow("ä") << uint(U'ä') << QByteArray("\xE4") << QByteArray("\xE4") << QByteArray("\x84") << QByteArray("\x84") << QByteArray("\xC3\xA4");
    // Byte 0xBE is ľ in Windows-1250 and ž in ISO-8859-2, so a mix-up of the two pages gives a
    // wrong letter and not an error.
    QTest::newRow("ľ") << uint(U'ľ') << QByteArray("\xBE") << QByteArray("\xB5") << QByteArray("\x96") << QByteArray("\x8C") << QByteArray("\xC4\xBE");
    QTest::newRow("ĺ") << uint(U'ĺ') << QByteArray("\xE5") << QByteArray("\xE5") << QByteArray("\x92") << QByteArray("\x8D") << QByteArray("\xC4\xBA");
    QTest::newRow("ô") << uint(U'ô') << QByteArray("\xF4") << QByteArray("\xF4") << QByteArray("\x93") << QByteArray("\x93") << QByteArray("\xC3\xB4");
    QTest::newRow("ŕ") << uint(U'ŕ') << QByteArray("\xE0") << QByteArray("\xE0") << QByteArray("\xEA") << QByteArray("\xAA") << QByteArray("\xC5\x95");
    QTest::newRow("Ä") << uint(U'Ä') << QByteArray("\xC4") << QByteArray("\xC4") << QByteArray("\x8E") << QByteArray("\x8E") << QByteArray("\xC3\x84");
    QTest::newRow("Ľ") << uint(U'Ľ') << QByteArray("\xBC") << QByteArray("\xA5") << QByteArray("\x95") << QByteArray("\x9C") << QByteArray("\xC4\xBD");
    QTest::newRow("Ĺ") << uint(U'Ĺ') << QByteArray("\xC5") << QByteArray("\xC5") << QByteArray("\x91") << QByteArray("\x8A") << QByteArray("\xC4\xB9");
    QTest::newRow("Ô") << uint(U'Ô') << QByteArray("\xD4") << QByteArray("\xD4") << QByteArray("\xE2") << QByteArray("\xA7") << QByteArray("\xC3\x94");
    QTest::newRow("Ŕ") << uint(U'Ŕ') << QByteArray("\xC0") << QByteArray("\xC0") << QByteArray("\xE8") << QByteArray("\xAB") << QByteArray("\xC5\x94");
    // clang-format on
}

void TestCzechCodePages::everyCzechLetterInEveryEncoding()
{
    QFETCH(uint, letter);
    QFETCH(QByteArray, windows1250);
    QFETCH(QByteArray, iso88592);
    QFETCH(QByteArray, cp852);
    QFETCH(QByteArray, kamenicky);
    QFETCH(QByteArray, utf8);

    // A text of a single character, since the functions under test work on whole texts.
    const std::u32string text(1, static_cast<char32_t>(letter));
    // Each encoding is paired with its column, so a failure concerns one pair; the UTF-8 pair is
    // the only one that may take two bytes.
    const std::pair<Encoding, QByteArray> expected[] = {{Encoding::Windows1250, windows1250},
                                                        {Encoding::Iso88592, iso88592},
                                                        {Encoding::Cp852, cp852},
                                                        {Encoding::Kamenicky, kamenicky},
                                                        {Encoding::Utf8, utf8}};
    for (const auto &[encoding, bytesOfLetter] : expected) {
        const EncodedText encoded = encodeText(text, encoding, m_pages);
        // Asked before the bytes are compared, so a letter the encoding lacks is reported as
        // missing and not as a wrong byte.
        QVERIFY(encoded.missing.empty());
        QCOMPARE(bytes(encoded.bytes), bytesOfLetter);
        // Decodes what was just encoded, already shown to equal the expected bytes, so this also
        // proves that the listed bytes read back as the letter.
        const DecodedText decoded = decodeText(encoded.bytes, encoding, m_pages);
        QVERIFY(decoded.undecodable.empty());
        QCOMPARE(decoded.text, text);
    }

    const char *charsets[] = {"CP1250", "ISO-8859-2", "CP852", "UTF-8"};
    // Runs parallel to charsets: the index ties a name to its column, so both arrays must change
    // together. Kamenický is left out here and rests on its own column alone.
    const QByteArray *fromPython[] = {&windows1250, &iso88592, &cp852, &utf8};
    for (std::size_t i = 0; i < std::size(charsets); ++i) {
        IconvConverter converter(charsets[i], "UTF-32LE");
        // Two bytes are enough because the highest letter in the table is ž, U+017E, which becomes
        // 7E 01 00 00.
        const char in[4] = {static_cast<char>(letter & 0xFF), static_cast<char>(letter >> 8), 0, 0};
        // A failed conversion gives an empty optional and so differs from the expected bytes
        // without a check of its own.
        QCOMPARE(converter.convert({in, 4}), std::optional<QByteArray>(*fromPython[i]));
    }
}

void TestCzechCodePages::pagesAreNamed_data()
{
    QTest::addColumn<const CodePage *>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inName");
    // The names are given as QString, so the expectation does not pass through any of the pages
    // under test.
    QTest::newRow("ISO-8859-2") << &m_pages.iso88592() << QStringLiteral("ISO-8859-2")
                                << QStringLiteral("v ISO-8859-2");
    QTest::newRow("CP852") << &m_pages.cp852() << QStringLiteral("CP852") << QStringLiteral("v CP852");
    // The only name with a letter outside ASCII, and the only one whose ending changes after the
    // preposition, so inName cannot be made by putting "v" in front of the name.
    QTest::newRow("Kamenický") << &m_pages.kamenicky() << QStringLiteral(u"Kamenický")
                               << QStringLiteral(u"v Kamenickém");
    // The preposition is "ve" before Windows and "v" before the other names here.
    QTest::newRow("Windows-1252") << &m_pages.windows1252() << QStringLiteral("Windows-1252")
                                  << QStringLiteral("ve Windows-1252");
    QTest::newRow("Latin-1") << &m_pages.latin1() << QStringLiteral("Latin-1") << QStringLiteral("v Latin-1");
}

// Names are Windows-1250 bytes, as every text below the window.
void TestCzechCodePages::pagesAreNamed()
{
    QFETCH(const CodePage *, page);
    QFETCH(QString, name);
    QFETCH(QString, inName);
    // Decoding is needed for the ý of Kamenický, which is the single byte 0xFD in Windows-1250;
    // read as UTF-8 it would be invalid.
    QCOMPARE(QString::fromStdU16String(windows1250().decode(page->name())), name);
    QCOMPARE(QString::fromStdU16String(windows1250().decode(page->inName())), inName);
}

QTEST_APPLESS_MAIN(TestCzechCodePages)
#include "test_czech_code_pages.moc"
