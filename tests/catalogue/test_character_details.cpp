/*
 * Checks the texts made for a character code: its byte, its decimal, hexadecimal and binary forms,
 * its keys on a Czech keyboard, its HTML reference, and the label form that doubles ampersands.
 * Chosen codes are compared with written-out texts, then loops over codes 32 to 255 check rules
 * such as numbers parsing back and shortcut classes adding up. Many expected characters go through
 * the iconv oracle, so a wrong byte escape cannot confirm itself. Pages with one code replaced
 * then show that references and shortcuts follow the character, not the code.
 */
#include "catalogue/character_details.hpp"
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "tests/iconv_oracle.hpp"
#include "tests/made_up_code_page.hpp"

#include <QtTest>

#include <array>
#include <set>

using namespace orvenka;

namespace {

// The name stands without its ampersand and semicolon. The character is kept beside it so that a
// test can hold it against what iconv decodes from the code.
struct ExpectedName {
    int code;
    const char *name;
    char16_t names; // what the entity stands for in HTML
};

// Written from the HTML entity list; every name must stand for the code's own Windows-1250 character,
// except the no-break space that the space takes on purpose.
// clang-format off
constexpr std::array<ExpectedName, 22> kExpectedNames = {{
    {32, "nbsp", u'\u00A0'},   {34, "quot", u'"'},        {38, "amp", u'&'},         {60, "lt", u'<'},
    {62, "gt", u'>'},          {128, "euro", u'€'},       {153, "trade", u'™'},      {164, "curren", u'¤'},
    {166, "brvbar", u'¦'},     {167, "sect", u'§'},       {168, "uml", u'¨'},        {169, "copy", u'©'},
    {171, "laquo", u'«'},      {172, "not", u'¬'},        {174, "reg", u'®'},        {177, "plusmn", u'±'},
    {180, "acute", u'´'},      {181, "micro", u'µ'},      {182, "para", u'¶'},       {187, "raquo", u'»'},
    {215, "times", u'×'},      {223, "szlig", u'ß'},
}};
// clang-format on

QByteArray bytes(const std::string &text) { return QByteArray::fromStdString(text); }

// Gathers the six texts of a code so that a test can treat them alike. The keys come from the
// overload without a page, the reference from Windows-1250.
QList<QByteArray> allDetails(Code code)
{
    return {bytes(byteText(code)),   bytes(decimalText(code)),       bytes(hexadecimalText(code)),
            bytes(binaryText(code)), bytes(czechKeyboardKeys(code)), bytes(htmlReference(code, windows1250()))};
}

} // namespace

class TestCharacterDetails : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void detailsOfCode_data();
    void detailsOfCode();
    void numberTextsOfEveryCodeParseBack();
    void fixedShortcuts_data();
    void fixedShortcuts();
    void ownKeyCharacters_data();
    void ownKeyCharacters();
    void shortcutClassesAddUp();
    void namedReferences_data();
    void namedReferences();
    void everyOtherReferenceIsTheUnicodeNumber();
    void referencesFollowThePage_data();
    void referencesFollowThePage();
    void shortcutsFollowThePage_data();
    void shortcutsFollowThePage();
    void shortcutsInWindows1250AreTheCodes();
    void labelForm_data();
    void labelForm();
    void labelFormOfEveryDetailDoublesEveryAmpersand();

private:
    // Shared by the slots; its validity is checked once, before any of them uses it.
    Cp1250Oracle m_oracle;
};

void TestCharacterDetails::initTestCase() { QVERIFY2(m_oracle.isValid(), "iconv offers no CP1250"); }

void TestCharacterDetails::detailsOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("decimal");
    QTest::addColumn<QByteArray>("hexadecimal");
    QTest::addColumn<QByteArray>("binary");
    QTest::addColumn<QByteArray>("shortcut");
    QTest::addColumn<QByteArray>("reference");

    // The space differs from other codes twice: its shortcut is a word, not a key's character, and
    // its reference is named after the no-break space, though its number texts stay those of 32.
    QTest::newRow("space") << 32 << QByteArray("32") << QByteArray("20") << QByteArray("00100000")
                           << QByteArray("Mezern\xEDk") << QByteArray("&nbsp;");
    QTest::newRow("ampersand") << 38 << QByteArray("38") << QByteArray("26") << QByteArray("00100110")
                               << QByteArray("Ctrl+Alt+C") << QByteArray("&amp;");
    QTest::newRow("letter A") << 65 << QByteArray("65") << QByteArray("41") << QByteArray("01000001") << QByteArray("A")
                              << QByteArray("&#65;");
    // The shortcut ends in the raw byte 7F, which has no visible form, while the hexadecimal text
    // is the two letters "7F".
    QTest::newRow("DEL") << 127 << QByteArray("127") << QByteArray("7F") << QByteArray("01111111")
                         << QByteArray("Ctrl+\x7F") << QByteArray("&#127;");
    // Codes 129 and 152 have no character in Windows-1250. The shortcut is then the bare byte, and
    // the reference falls back to the code itself as the number.
    QTest::newRow("undefined code 129") << 129 << QByteArray("129") << QByteArray("81") << QByteArray("10000001")
                                        << QByteArray("\x81") << QByteArray("&#129;");
    QTest::newRow("undefined code 152") << 152 << QByteArray("152") << QByteArray("98") << QByteArray("10011000")
                                        << QByteArray("\x98") << QByteArray("&#152;");
    // The reference carries the Unicode number, not the code: 138 is U+0160, which is 352 in
    // decimal.
    QTest::newRow("S caron") << 138 << QByteArray("138") << QByteArray("8A") << QByteArray("10001010")
                             << QByteArray("\x8A") << QByteArray("&#352;");
    QTest::newRow("trade mark") << 153 << QByteArray("153") << QByteArray("99") << QByteArray("10011001")
                                << QByteArray("\x99") << QByteArray("&trade;");
    QTest::newRow("no-break space") << 160 << QByteArray("160") << QByteArray("A0") << QByteArray("10100000")
                                    << QByteArray("\xA0") << QByteArray("&#160;");
    // Byte A3 is the pound sign in Latin-1 but U+0141 in Windows-1250, hence 321. Reading the code
    // as Latin-1 would give 163 or the name of the pound.
    QTest::newRow("L stroke is no pound sign") << 163 << QByteArray("163") << QByteArray("A3") << QByteArray("10100011")
                                               << QByteArray("Ctrl+Alt+L") << QByteArray("&#321;");
    QTest::newRow("C acute, last code typed as itself")
        << 198 << QByteArray("198") << QByteArray("C6") << QByteArray("11000110") << QByteArray("\xC6")
        << QByteArray("&#262;");
    // From here on a code without a key of its own is typed by number, padded with a zero to four
    // digits: 199 becomes 0199. Its Unicode number happens to equal the code, unlike that of 200,
    // which is 268.
    QTest::newRow("C cedilla, first keypad number")
        << 199 << QByteArray("199") << QByteArray("C7") << QByteArray("11000111") << QByteArray("Ctrl+Alt+0199")
        << QByteArray("&#199;");
    QTest::newRow("C caron") << 200 << QByteArray("200") << QByteArray("C8") << QByteArray("11001000")
                             << QByteArray("Ctrl+Alt+0200") << QByteArray("&#268;");
    // Lies among the codes typed by number, yet keeps its own byte, so the shortcut cannot be
    // chosen by range alone.
    QTest::newRow("a acute has its own key") << 225 << QByteArray("225") << QByteArray("E1") << QByteArray("11100001")
                                             << QByteArray("\xE1") << QByteArray("&#225;");
    QTest::newRow("a circumflex") << 226 << QByteArray("226") << QByteArray("E2") << QByteArray("11100010")
                                  << QByteArray("Ctrl+Alt+0226") << QByteArray("&#226;");
    QTest::newRow("t cedilla") << 254 << QByteArray("254") << QByteArray("FE") << QByteArray("11111110")
                               << QByteArray("Ctrl+Alt+0254") << QByteArray("&#355;");
    // The key named here is the byte E1, the letter of code 225, and the reference is U+02D9 in
    // decimal.
    QTest::newRow("dot above") << 255 << QByteArray("255") << QByteArray("FF") << QByteArray("11111111")
                               << QByteArray("Ctrl+Alt+\xE1") << QByteArray("&#729;");
}

void TestCharacterDetails::detailsOfCode()
{
    QFETCH(int, code);
    QFETCH(QByteArray, decimal);
    QFETCH(QByteArray, hexadecimal);
    QFETCH(QByteArray, binary);
    QFETCH(QByteArray, shortcut);
    QFETCH(QByteArray, reference);

    const auto c = static_cast<Code>(code);
    QCOMPARE(bytes(decimalText(c)), decimal);
    QCOMPARE(bytes(hexadecimalText(c)), hexadecimal);
    QCOMPARE(bytes(binaryText(c)), binary);
    QCOMPARE(bytes(czechKeyboardKeys(c)), shortcut);
    QCOMPARE(bytes(htmlReference(c, windows1250())), reference);
}

// Reads each number text back in its base and also pins its exact form, since parsing alone
// accepts several spellings of one number.
void TestCharacterDetails::numberTextsOfEveryCodeParseBack()
{
    for (int code = 32; code <= 255; ++code) {
        const auto c = static_cast<Code>(code);
        const QByteArray decimal = bytes(decimalText(c));
        const QByteArray hexadecimal = bytes(hexadecimalText(c));
        const QByteArray binary = bytes(binaryText(c));
        bool ok = false;

        QCOMPARE(decimal.toInt(&ok, 10), code);
        QVERIFY(ok);
        // Parsing would also take "032" for 32; comparing with Qt's own text rules out leading
        // zeros.
        QCOMPARE(decimal, QByteArray::number(code));

        // Base 16 reads small letters as well, so the two digits and the capitals are checked
        // apart: 127 must give "7F", not "7f".
        QCOMPARE(hexadecimal.size(), 2);
        QCOMPARE(hexadecimal, hexadecimal.toUpper());
        QCOMPARE(hexadecimal.toInt(&ok, 16), code);
        QVERIFY(ok);

        // Leading zeros are part of the form: 32 has to be "00100000", although "100000" parses to
        // the same number.
        QCOMPARE(binary.size(), 8);
        QVERIFY2(binary.count('0') + binary.count('1') == 8, binary.constData());
        QCOMPARE(binary.toInt(&ok, 2), code);
        QVERIFY(ok);
    }
}

// Expected texts are written as Unicode and judged through iconv, independently of the byte escapes.
void TestCharacterDetails::fixedShortcuts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shortcut");

    QTest::newRow("32 space bar") << 32 << QStringLiteral(u"Mezerník");
    QTest::newRow("35 number sign") << 35 << QStringLiteral(u"Ctrl+Alt+X");
    QTest::newRow("36 dollar sign") << 36 << QStringLiteral(u"Ctrl+Alt+ů");
    QTest::newRow("38 ampersand") << 38 << QStringLiteral(u"Ctrl+Alt+C");
    // What follows "Ctrl+Alt+" is the key to press, so 42 ends in a hyphen and 126 in a second
    // plus sign.
    QTest::newRow("42 asterisk") << 42 << QStringLiteral(u"Ctrl+Alt+-");
    QTest::newRow("60 less-than sign") << 60 << QStringLiteral(u"Ctrl+Alt+,");
    QTest::newRow("62 greater-than sign") << 62 << QStringLiteral(u"Ctrl+Alt+Y");
    QTest::newRow("64 at sign") << 64 << QStringLiteral(u"Ctrl+Alt+V");
    QTest::newRow("91 left square bracket") << 91 << QStringLiteral(u"Ctrl+Alt+F");
    QTest::newRow("93 right square bracket") << 93 << QStringLiteral(u"Ctrl+Alt+G");
    QTest::newRow("94 circumflex accent") << 94 << QStringLiteral(u"Ctrl+Alt+š");
    QTest::newRow("96 grave accent") << 96 << QStringLiteral(u"Ctrl+Alt+ý");
    QTest::newRow("123 left curly bracket") << 123 << QStringLiteral(u"Ctrl+Alt+B");
    QTest::newRow("125 right curly bracket") << 125 << QStringLiteral(u"Ctrl+Alt+N");
    QTest::newRow("126 tilde") << 126 << QStringLiteral(u"Ctrl+Alt++");
    QTest::newRow("127 DEL") << 127 << QStringLiteral(u"Ctrl+\u007F");
    QTest::newRow("128 euro sign") << 128 << QStringLiteral(u"Ctrl+Alt+E");
    QTest::newRow("162 breve") << 162 << QStringLiteral(u"Ctrl+Alt+č");
    QTest::newRow("163 L stroke") << 163 << QStringLiteral(u"Ctrl+Alt+L");
    QTest::newRow("164 currency sign") << 164 << QStringLiteral(u"Ctrl+Alt+¨");
    QTest::newRow("178 ogonek") << 178 << QStringLiteral(u"Ctrl+Alt+ž");
    QTest::newRow("179 l stroke") << 179 << QStringLiteral(u"Ctrl+Alt+K");
    QTest::newRow("184 cedilla") << 184 << QStringLiteral(u"Ctrl+Alt+´");
    QTest::newRow("189 double acute accent") << 189 << QStringLiteral(u"Ctrl+Alt+é");
    QTest::newRow("208 D stroke") << 208 << QStringLiteral(u"Ctrl+Alt+D");
    QTest::newRow("215 multiplication sign") << 215 << QStringLiteral(u"Ctrl+Alt+)");
    QTest::newRow("223 sharp s") << 223 << QStringLiteral(u"Ctrl+Alt+§");
    QTest::newRow("240 d stroke") << 240 << QStringLiteral(u"Ctrl+Alt+S");
    QTest::newRow("247 division sign") << 247 << QStringLiteral(u"Ctrl+Alt+ú");
    QTest::newRow("255 dot above") << 255 << QStringLiteral(u"Ctrl+Alt+á");
}

void TestCharacterDetails::fixedShortcuts()
{
    QFETCH(int, code);
    QFETCH(QString, shortcut);

    const auto expected = m_oracle.encodeText(shortcut);
    // Verified before the dereference below, since a text that cannot be encoded leaves no bytes
    // to compare.
    QVERIFY(expected);
    // Sizes are in bytes: nine for "Ctrl+Alt+" and one for the key make 10, the word for the space
    // bar has 8, and "Ctrl+" with DEL has 6. An accented key left in UTF-8 would make the text
    // longer.
    const QByteArray actual = bytes(czechKeyboardKeys(static_cast<Code>(code)));
    QCOMPARE(actual, *expected);
    // "Ctrl+Alt+" and one byte, except the space bar and DEL.
    QCOMPARE(actual.size(), code == 32 ? 8 : code == 127 ? 6 : 10);
}

void TestCharacterDetails::ownKeyCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");

    QTest::newRow("154 s caron") << 154 << QStringLiteral(u"š");
    QTest::newRow("158 z caron") << 158 << QStringLiteral(u"ž");
    QTest::newRow("161 caron") << 161 << QStringLiteral(u"ˇ");
    QTest::newRow("167 section sign") << 167 << QStringLiteral(u"§");
    QTest::newRow("168 diaeresis") << 168 << QStringLiteral(u"¨");
    QTest::newRow("176 degree sign") << 176 << QStringLiteral(u"°");
    QTest::newRow("180 acute accent") << 180 << QStringLiteral(u"´");
    QTest::newRow("225 a acute") << 225 << QStringLiteral(u"á");
    QTest::newRow("232 c caron") << 232 << QStringLiteral(u"č");
    QTest::newRow("233 e acute") << 233 << QStringLiteral(u"é");
    QTest::newRow("236 e caron") << 236 << QStringLiteral(u"ě");
    QTest::newRow("237 i acute") << 237 << QStringLiteral(u"í");
    QTest::newRow("248 r caron") << 248 << QStringLiteral(u"ř");
    QTest::newRow("249 u ring") << 249 << QStringLiteral(u"ů");
    QTest::newRow("250 u acute") << 250 << QStringLiteral(u"ú");
    QTest::newRow("253 y acute") << 253 << QStringLiteral(u"ý");
}

void TestCharacterDetails::ownKeyCharacters()
{
    QFETCH(int, code);
    QFETCH(QString, character);

    const std::string shortcut = czechKeyboardKeys(static_cast<Code>(code));
    // Compares with the code's own byte first; that alone would not show which character the byte
    // is, so iconv then decodes the shortcut. A failed decoding becomes an empty string, which
    // matches no row.
    QCOMPARE(bytes(shortcut), bytes(byteText(static_cast<Code>(code))));
    QCOMPARE(m_oracle.decodeText(shortcut).value_or(QString()), character);
}

// Sorts the codes 32 to 255 into three classes by their shortcut: typed by number, typed as
// themselves, and the rest. A code that changes class shows here even if no single row tests it.
void TestCharacterDetails::shortcutClassesAddUp()
{
    std::set<int> expectedKeypadCodes;
    // Both ends are included. Of the 57 codes from 199 to 255, the gaps leave out 15: 208, 215,
    // 223, 240, 247 and 255 have fixed shortcuts, while 225, 232, 233, 236, 237, 248 to 250 and
    // 253 have their own keys. That leaves 42.
    const std::pair<int, int> keypadRanges[] = {{199, 207}, {209, 214}, {216, 222}, {224, 224}, {226, 231},
                                                {234, 235}, {238, 239}, {241, 246}, {251, 252}, {254, 254}};
    for (const auto &[first, last] : keypadRanges)
        for (int code = first; code <= last; ++code)
            expectedKeypadCodes.insert(code);

    std::set<int> keypadCodes;
    int ownCharacter = 0;
    int fixed = 0;
    for (int code = 32; code <= 255; ++code) {
        const auto c = static_cast<Code>(code);
        const std::string shortcut = czechKeyboardKeys(c);
        // For code 199 the text compared is "Ctrl+Alt+0199". Whatever is neither this nor the bare
        // byte falls into the last branch, so each code is counted exactly once.
        if (shortcut == "Ctrl+Alt+0" + decimalText(c))
            keypadCodes.insert(code);
        else if (shortcut == byteText(c))
            ++ownCharacter;
        else
            ++fixed;
    }
    // The three counts add up to the 224 codes, and 30 is also the number of rows in
    // fixedShortcuts_data.
    QCOMPARE(fixed, 30);
    QCOMPARE(int(keypadCodes.size()), 42);
    QCOMPARE(ownCharacter, 152);
    // The counts would stay the same if two codes traded classes, so the codes themselves are
    // compared as well.
    QVERIFY(keypadCodes == expectedKeypadCodes);
}

void TestCharacterDetails::namedReferences_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<uint>("entityCharacter");

    // Builds each row from the table: the entry for 60 becomes the row "lt for 60" with the
    // reference "&lt;".
    for (const ExpectedName &entry : kExpectedNames)
        QTest::addRow("%s for %d", entry.name, entry.code)
            << entry.code << (QByteArray("&") + entry.name + ';') << uint(entry.names);
}

void TestCharacterDetails::namedReferences()
{
    QFETCH(int, code);
    QFETCH(QByteArray, reference);
    QFETCH(uint, entityCharacter);

    QCOMPARE(bytes(htmlReference(static_cast<Code>(code), windows1250())), reference);
    // Code 32 is left out because iconv decodes it to U+0020 while its entity stands for U+00A0.
    // An undecodable code yields 0, which no entry expects, so it fails.
    if (code != 32)
        QCOMPARE(uint(m_oracle.decode(static_cast<std::uint8_t>(code)).value_or(0)), entityCharacter);
}

// Complements namedReferences: the codes absent from the table must give a numeric reference, so a
// name added for a further code fails here until the table has it too.
void TestCharacterDetails::everyOtherReferenceIsTheUnicodeNumber()
{
    // Differences are collected instead of compared in the loop, where the first would end the
    // test; one run then lists them all.
    QStringList mismatches;
    int numeric = 0;
    for (int code = 32; code <= 255; ++code) {
        // The projection makes the search compare the code with the code field of each entry; a
        // hit means a named reference, which has its own test.
        if (std::ranges::find(kExpectedNames, code, &ExpectedName::code) != kExpectedNames.end())
            continue;
        ++numeric;
        // An undefined code has no character for iconv to decode, so the code itself is expected,
        // as in "&#129;". Other codes take their decoded character: 140 is U+015A and gives
        // "&#346;".
        const auto unicode = isUndefinedCp1250Code(code) ? std::optional<char32_t>(char32_t(code))
                                                         : m_oracle.decode(static_cast<std::uint8_t>(code));
        QVERIFY(unicode);
        const QByteArray expected = "&#" + QByteArray::number(uint(*unicode)) + ';';
        const QByteArray actual = bytes(htmlReference(static_cast<Code>(code), windows1250()));
        if (actual != expected)
            mismatches << QStringLiteral("%1: %2, expected %3")
                              .arg(code)
                              .arg(QString::fromLatin1(actual), QString::fromLatin1(expected));
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    // 224 codes less the 22 named ones leave 202; the count shows that the loop skipped no more
    // than those.
    QCOMPARE(numeric, 224 - 22);
}

void TestCharacterDetails::referencesFollowThePage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("character");
    QTest::addColumn<QByteArray>("reference");

    // Code 65 stands for the less-than sign here, so it takes the name that code 60 has in
    // Windows-1250.
    QTest::newRow("a name goes with its character") << 0x41 << 0x3Cu << QByteArray("&lt;");
    // Code 0x80 is the euro sign in Windows-1250. Standing for U+0159 it must drop that name and
    // give the number, 345.
    QTest::newRow("a named code of Windows-1250 standing for another character")
        << 0x80 << 0x159u << QByteArray("&#345;");
    // The name nbsp belongs to the space alone; U+00A0 itself is written as 160 wherever it
    // stands.
    QTest::newRow("no-break space keeps its number") << 0xA4 << 0xA0u << QByteArray("&#160;");
    QTest::newRow("the space keeps its name anywhere") << 0xFF << 0x20u << QByteArray("&nbsp;");
}

// In a page of the test's own, the name or number is that of the character the code stands for.
void TestCharacterDetails::referencesFollowThePage()
{
    QFETCH(int, code);
    QFETCH(uint, character);
    QFETCH(QByteArray, reference);

    // Only one code differs from Windows-1250, so a reference still taken from the code's usual
    // character would show as a mismatch.
    const CodePage page("Pokus", "v Pokusu",
                        testing::windows1250With({{static_cast<std::uint8_t>(code), static_cast<char16_t>(character)}}),
                        {});
    QCOMPARE(bytes(htmlReference(static_cast<Code>(code), page)), reference);
}

void TestCharacterDetails::shortcutsFollowThePage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("character");
    QTest::addColumn<QByteArray>("shortcut");

    // clang-format off
    QTest::newRow("Č typed by its Windows-1250 number") << 0xAC << 0x10Cu << QByteArray("Ctrl+Alt+0200");
    // The letter's Windows-1250 byte is E1, and that byte is the shortcut, not A0, the code it has
    // in this page.
    QTest::newRow("á has a key of its own") << 0xA0 << 0xE1u << QByteArray("\xE1");
    // The ogonek is code 178 in Windows-1250, so code 0x41 gets the shortcut of 178, whose key is
    // the byte 9E.
    QTest::newRow("ogonek with AltGr") << 0x41 << 0x2DBu << QByteArray("Ctrl+Alt+\x9E");
    QTest::newRow("the space bar") << 0xFF << 0x20u << QByteArray("Mezern\xEDk");
    // A character without a Windows-1250 byte has no code to look up, so the shortcut gives its
    // code point in hexadecimal after Ctrl+Shift+U.
    QTest::newRow("shade, beyond Windows-1250") << 0xB0 << 0x2591u << QByteArray("Ctrl+Shift+U 2591");
    // The code point is not padded: "3B1", not "03B1".
    QTest::newRow("alpha, short code point") << 0xE0 << 0x3B1u << QByteArray("Ctrl+Shift+U 3B1");
    // Byte 0x80 exists in Windows-1250 but means the euro sign, so the control U+0080 must not be
    // taken for it and is given by its code point.
    QTest::newRow("a C1 control Windows-1250 has no byte for") << 0x80 << 0x80u << QByteArray("Ctrl+Shift+U 80");
    // clang-format on
}

// In a page of the test's own, the shortcut is that of the character the code stands for.
void TestCharacterDetails::shortcutsFollowThePage()
{
    QFETCH(int, code);
    QFETCH(uint, character);
    QFETCH(QByteArray, shortcut);

    const CodePage page("Pokus", "v Pokusu",
                        testing::windows1250With({{static_cast<std::uint8_t>(code), static_cast<char16_t>(character)}}),
                        {});
    QCOMPARE(bytes(czechKeyboardKeys(static_cast<Code>(code), page)), shortcut);
}

// Holds the two overloads together: for Windows-1250 the way through the character must lead back
// to the same code. This includes undefined codes such as 129, which iconv could not decode.
void TestCharacterDetails::shortcutsInWindows1250AreTheCodes()
{
    for (int code = kFirstCode; code <= 255; ++code) {
        const auto c = static_cast<Code>(code);
        QCOMPARE(bytes(czechKeyboardKeys(c, windows1250())), bytes(czechKeyboardKeys(c)));
    }
}

void TestCharacterDetails::labelForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("label");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("no ampersand") << QByteArray("Ctrl+Alt+C") << QByteArray("Ctrl+Alt+C");
    QTest::newRow("lone ampersand") << QByteArray("&") << QByteArray("&&");
    QTest::newRow("named reference") << QByteArray("&nbsp;") << QByteArray("&&nbsp;");
    QTest::newRow("numeric reference") << QByteArray("&#65;") << QByteArray("&&#65;");
    // The doubling does not recognise text already in label form: two ampersands become four, so
    // it may be applied only once to a text.
    QTest::newRow("already doubled pair doubles again") << QByteArray("a&&b") << QByteArray("a&&&&b");
    QTest::newRow("ampersand at both ends") << QByteArray("&x&") << QByteArray("&&x&&");
    // Bytes above 127 pass unchanged on both sides of the ampersand, so Windows-1250 letters
    // survive.
    QTest::newRow("upper-half bytes stay") << QByteArray("\xE1&\xE8") << QByteArray("\xE1&&\xE8");
}

void TestCharacterDetails::labelForm()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, label);
    // The qualification is needed because inside the class the plain name means this test slot,
    // which takes no argument.
    QCOMPARE(bytes(orvenka::labelForm(text.toStdString())), label);
}

void TestCharacterDetails::labelFormOfEveryDetailDoublesEveryAmpersand()
{
    // Shows that the loop did meet ampersands; on texts without any, the comparisons inside would
    // hold even if nothing were ever doubled.
    int textsWithAmpersand = 0;
    for (int code = 32; code <= 255; ++code) {
        for (const QByteArray &text : allDetails(static_cast<Code>(code))) {
            const QByteArray label = bytes(orvenka::labelForm(text.toStdString()));
            QCOMPARE(label.count('&'), 2 * text.count('&'));
            // The count alone would not notice a lost or altered byte; folding each pair back must
            // restore the text. The replacement works on a copy because it changes the array in
            // place.
            QCOMPARE(QByteArray(label).replace("&&", "&"), text);
            if (text.contains('&'))
                ++textsWithAmpersand;
        }
    }
    // Every HTML reference, and the character of code 38.
    QCOMPARE(textsWithAmpersand, 224 + 1);
}

QTEST_APPLESS_MAIN(TestCharacterDetails)
#include "test_character_details.moc"
