// Text to bytes and back in the five Czech encodings, and the forms a character is copied in.
#include "catalogue/copy_forms.hpp"
#include "catalogue/text_encoding.hpp"
#include "tests/iconv_oracle.hpp"

#include <QtTest>

using namespace orvenka;

// Checks the way of text from QString through UTF-32 to the bytes of an encoding and back, and the
// written forms of a single character. Encoding puts a question mark for what a code page lacks
// and notes its position in missing; decoding notes in undecodable what it could not properly
// read. The single-byte encodings take their tables from the one CodePages member. Expected values
// are written out in the rows, except for the sentence, where iconv supplies the bytes.
Q_DECLARE_METATYPE(Encoding)

namespace {

// Lone surrogates turn into U+FFFD already in this step, so the encoding tests never hand a
// surrogate from a QString to encodeText.
std::u32string utf32(const QString &text) { return utf32FromUtf16(text.toStdU16String()); }
QString qString(std::u32string_view text) { return QString::fromStdU16String(utf16FromUtf32(text)); }
// Takes the length from the string and not from a terminator, so a zero byte would not cut the
// comparison short.
QByteArray bytes(const std::string &text) { return QByteArray::fromStdString(text); }
// QCOMPARE needs the same type on both sides, so the unsigned positions are copied into the signed
// list type of the test columns.
QList<qsizetype> positions(const std::vector<std::size_t> &list) { return {list.begin(), list.end()}; }

} // namespace

class TestTextEncoding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot ending in _data before the slot of the same name without it, once to
    // fill the table, and then calls the test for each row. A renamed pair has to keep this match.
    void utf16CrossesToCodePointsAndBack_data();
    void utf16CrossesToCodePointsAndBack();
    void textEncodesAndListsWhatThePageLacks_data();
    void textEncodesAndListsWhatThePageLacks();
    void sentenceEncodesAsIconvDoes_data();
    void sentenceEncodesAsIconvDoes();
    void utf8DecodesBrokenSequencesAsUnicodeSays_data();
    void utf8DecodesBrokenSequencesAsUnicodeSays();
    void undefinedBytesAreListed();
    void encodingsAreNamed();
    void copyForms_data();
    void copyForms();
    void charactersWithoutHtmlNameHaveNone_data();
    void charactersWithoutHtmlNameHaveNone();

private:
    // Shared by the tests. Pointers from codePageOf and the page accessors lead into this object
    // and hold only as long as it lives.
    CodePages m_pages;
};

void TestTextEncoding::utf16CrossesToCodePointsAndBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<uint>>("codePoints");
    QTest::addColumn<QString>("back"); // what UTF-16 the code points give again

    QTest::newRow("Czech") << QStringLiteral(u"kůň") << QList<uint>{0x6B, 0x16F, 0x148} << QStringLiteral(u"kůň");
    QTest::newRow("surrogate pair") << QStringLiteral(u"a😀") << QList<uint>{0x61, 0x1F600} << QStringLiteral(u"a😀");
    QTest::newRow("lone high surrogate") << (QStringLiteral("a") + QChar(0xD83D)) << QList<uint>{0x61, 0xFFFD}
                                         << QStringLiteral(u"a\uFFFD");
    QTest::newRow("lone low surrogate first")
        << (QChar(0xDE00) + QStringLiteral("b")) << QList<uint>{0xFFFD, 0x62} << QStringLiteral(u"\uFFFDb");
}

void TestTextEncoding::utf16CrossesToCodePointsAndBack()
{
    QFETCH(QString, text);
    QFETCH(QList<uint>, codePoints);
    QFETCH(QString, back);

    const std::u32string points = utf32(text);
    // One entry per code point: the emoji's two UTF-16 units have to come out as the single value
    // 0x1F600.
    QCOMPARE(QList<uint>(points.begin(), points.end()), codePoints);
    QCOMPARE(qString(points), back);
}

void TestTextEncoding::textEncodesAndListsWhatThePageLacks_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QList<qsizetype>>("missing");

    // clang-format off
    QTest::newRow("Windows-1250") << Encoding::Windows1250 << QStringLiteral(u"kůň €") << QByteArray("k\xF9\xF2 \x80") << QList<qsizetype>{};
    // The question mark keeps the place of the missing character: k, ů, ň and the space take
    // positions 0 to 3, so the euro is at 4.
    QTest::newRow("ISO-8859-2 lacks the euro") << Encoding::Iso88592 << QStringLiteral(u"kůň €") << QByteArray("k\xF9\xF2 ?") << QList<qsizetype>{4};
    QTest::newRow("CP852") << Encoding::Cp852 << QStringLiteral(u"kůň ┼") << QByteArray("k\x85\xE5 \xC5") << QList<qsizetype>{};
    QTest::newRow("Kamenický has omega, not ő") << Encoding::Kamenicky << QStringLiteral(u"kůň Ω ő") << QByteArray("k\x96\xA4 \xEA ?") << QList<qsizetype>{6};
    // The emoji is two units in UTF-16 but one code point, so it gives one question mark and one
    // position.
    QTest::newRow("Windows-1250 lacks the pound and the emoji") << Encoding::Windows1250 << QStringLiteral(u"£ 😀") << QByteArray("? ?") << QList<qsizetype>{0, 2};
    QTest::newRow("UTF-8 holds everything") << Encoding::Utf8 << QStringLiteral(u"ř€😀") << QByteArray("\xC5\x99\xE2\x82\xAC\xF0\x9F\x98\x80") << QList<qsizetype>{};
    // The surrogate is U+FFFD by the time it is encoded, and UTF-8 can hold that as EF BF BD, so
    // nothing is missing. The literal is split before b because b is a hexadecimal digit and would
    // be read into the escape.
    QTest::newRow("UTF-8 has no lone surrogate") << Encoding::Utf8 << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QByteArray("a\xEF\xBF\xBD" "b") << QList<qsizetype>{};
    QTest::newRow("empty") << Encoding::Kamenicky << QString() << QByteArray() << QList<qsizetype>{};
    // clang-format on
}

void TestTextEncoding::textEncodesAndListsWhatThePageLacks()
{
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QFETCH(QList<qsizetype>, missing);

    const EncodedText encoded = encodeText(utf32(text), encoding, m_pages);
    QCOMPARE(bytes(encoded.bytes), expected);
    QCOMPARE(positions(encoded.missing), missing);
}

void TestTextEncoding::sentenceEncodesAsIconvDoes_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("charset");
    // The second column is the name iconv knows the encoding by. Kamenický has no row here; its
    // bytes are checked by the written-out values in the other tests.
    QTest::newRow("Windows-1250") << Encoding::Windows1250 << QByteArray("CP1250");
    QTest::newRow("ISO-8859-2") << Encoding::Iso88592 << QByteArray("ISO-8859-2");
    QTest::newRow("CP852") << Encoding::Cp852 << QByteArray("CP852");
    QTest::newRow("UTF-8") << Encoding::Utf8 << QByteArray("UTF-8");
}

void TestTextEncoding::sentenceEncodesAsIconvDoes()
{
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, charset);

    // The sentence holds every accented letter of Czech in both cases, so a wrong byte for one of
    // them shows up in any of the four encodings.
    const QString sentence =
        QStringLiteral(u"PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY, příliš žluťoučký kůň úpěl ďábelské ódy.");
    const QByteArray utf8 = sentence.toUtf8();
    // The target comes first and the source second, in the order of iconv_open.
    IconvConverter converter(charset.constData(), "UTF-8");
    const auto expected = converter.convert({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    // QVERIFY leaves the function on failure, so the result is dereferenced below only when the
    // conversion succeeded.
    QVERIFY(expected);

    const EncodedText encoded = encodeText(utf32(sentence), encoding, m_pages);
    QVERIFY(encoded.missing.empty());
    QCOMPARE(bytes(encoded.bytes), *expected);
    // Decodes the bytes just compared with iconv's, so a fault shared by both directions cannot
    // pass as a good round trip.
    const DecodedText decoded = decodeText(encoded.bytes, encoding, m_pages);
    QVERIFY(decoded.undecodable.empty());
    QCOMPARE(qString(decoded.text), sentence);
}

// One U+FFFD for each maximal part of a broken sequence, as Unicode recommends and browsers and
// Python do (Qt gives one per byte of a cut sequence).
void TestTextEncoding::utf8DecodesBrokenSequencesAsUnicodeSays_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("undecodable");

    // clang-format off
    QTest::newRow("well formed") << QByteArray("k\xC5\xAF\xC5\x88") << QStringLiteral(u"kůň") << QList<qsizetype>{};
    // C5 announces two bytes and the input ends after one; the cut start counts as one part and
    // gives one U+FFFD.
    QTest::newRow("sequence cut by the end") << QByteArray("k\xC5") << QStringLiteral(u"k\uFFFD") << QList<qsizetype>{1};
    // E2 82 is a good beginning of a three-byte sequence, so both bytes together give one U+FFFD
    // with one position, and the letter after them is kept.
    QTest::newRow("sequence cut by an ASCII byte") << QByteArray("\xE2\x82" "a") << QStringLiteral(u"\uFFFDa") << QList<qsizetype>{0};
    QTest::newRow("stray continuation") << QByteArray("a\x88" "b") << QStringLiteral(u"a\uFFFDb") << QList<qsizetype>{1};
    // C0 can start no valid sequence and AF is then a stray continuation, so each byte is replaced
    // by itself.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QStringLiteral(u"\uFFFD\uFFFD") << QList<qsizetype>{0, 1};
    // After E0 the second byte must be A0 to BF. 80 already breaks the sequence, which leaves
    // three parts of one byte each.
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << QStringLiteral(u"\uFFFD\uFFFD\uFFFD") << QList<qsizetype>{0, 1, 2};
    // After ED the second byte may go only to 9F, since higher ones would encode surrogates. A0
    // therefore does not join it, and all three bytes are replaced singly.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral(u"\uFFFD\uFFFD\uFFFD") << QList<qsizetype>{0, 1, 2};
    // After F4 the second byte may go only to 8F; 90 would lead past U+10FFFF. The next row stands
    // exactly on the allowed side of this limit.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QStringLiteral(u"\uFFFD\uFFFD\uFFFD\uFFFD") << QList<qsizetype>{0, 1, 2, 3};
    QTest::newRow("last code point") << QByteArray("\xF4\x8F\xBF\xBF") << QString::fromUcs4(U"\U0010FFFF") << QList<qsizetype>{};
    QTest::newRow("cut four-byte sequence, then a letter") << QByteArray("\xF0\x9F\x98" "x") << QStringLiteral(u"\uFFFDx") << QList<qsizetype>{0};
    // F8 never occurs in UTF-8, and E1 starts a sequence that the end cuts off. The letters
    // between them survive, so the positions are 0 and 3.
    QTest::newRow("Windows-1250 bytes") << QByteArray("\xF8" "ek\xE1") << QStringLiteral(u"\uFFFDek\uFFFD") << QList<qsizetype>{0, 3};
    // clang-format on
}

void TestTextEncoding::utf8DecodesBrokenSequencesAsUnicodeSays()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, undecodable);

    const DecodedText decoded = decodeUtf8(input.toStdString());
    QCOMPARE(qString(decoded.text), text);
    QCOMPARE(positions(decoded.undecodable), undecodable);
}

void TestTextEncoding::undefinedBytesAreListed()
{
    // Both bytes are undefined in Windows-1250. Unlike broken UTF-8 they do not become U+FFFD but
    // the controls with their own numbers, so undecodable is the only sign of them.
    const DecodedText decoded = decodeText("a\x81\x88"
                                           "b",
                                           Encoding::Windows1250, m_pages);
    QCOMPARE(qString(decoded.text), QStringLiteral(u"a\u0081\u0088b"));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(positions(decoded.undecodable), (QList<qsizetype>{1, 2}));
    // CP852 defines the same two bytes, so the list depends on the page and not on the byte
    // values.
    QVERIFY(decodeText("\x81\x88", Encoding::Cp852, m_pages).undecodable.empty());
}

void TestTextEncoding::encodingsAreNamed()
{
    QStringList names;
    for (const Encoding encoding : kCzechEncodings)
        names << QString::fromUtf8(encodingName(encoding).data(),
                                   static_cast<qsizetype>(encodingName(encoding).size()));
    // The comparison fixes the order of kCzechEncodings as well as the names, which are UTF-8
    // text, as Kamenický shows.
    QCOMPARE(names, (QStringList{QStringLiteral("Windows-1250"), QStringLiteral("ISO-8859-2"), QStringLiteral("CP852"),
                                 QStringLiteral(u"Kamenický"), QStringLiteral("UTF-8")}));
    // UTF-8 has no code page and gives a null pointer, which a caller has to check before using
    // the page.
    QVERIFY(!codePageOf(Encoding::Utf8, m_pages));
    QCOMPARE(codePageOf(Encoding::Cp852, m_pages), &m_pages.cp852());
}

void TestTextEncoding::copyForms_data()
{
    // Plain literals may stand for the QString columns because Qt Test turns a const char pointer
    // into a QString. The doubled backslashes are part of the expected text: the forms are written
    // escapes, not the bytes themselves.
    QTest::addColumn<uint>("character");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("hexadecimal");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("escape");
    QTest::addColumn<QString>("utf8");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QStringList>("pageBytes"); // Windows-1250, ISO-8859-2, CP852, Kamenický; empty where it lacks it

    // clang-format off
    QTest::newRow("e caron") << 0x11Bu << "&#283;" << "&#x11B;" << "&ecaron;" << "\\u011B" << "\\xC4\\x9B" << "%C4%9B"
                             << QStringList{"\\xEC", "\\xEC", "\\xD8", "\\x88"};
    // 0x159 is 101 011001 in binary, which UTF-8 stores as 110 00101 and 10 011001, that is C5 99.
    // The escape and percent forms are both spelled from these bytes, while the page bytes come
    // from the pages.
    QTest::newRow("r caron") << 0x159u << "&#345;" << "&#x159;" << "&rcaron;" << "\\u0159" << "\\xC5\\x99" << "%C5%99"
                             << QStringList{"\\xF8", "\\xF8", "\\xFD", "\\xA9"};
    QTest::newRow("U ring") << 0x16Eu << "&#366;" << "&#x16E;" << "&Uring;" << "\\u016E" << "\\xC5\\xAE" << "%C5%AE"
                            << QStringList{"\\xD9", "\\xD9", "\\xDE", "\\xA6"};
    QTest::newRow("S caron") << 0x160u << "&#352;" << "&#x160;" << "&Scaron;" << "\\u0160" << "\\xC5\\xA0" << "%C5%A0"
                             << QStringList{"\\x8A", "\\xA9", "\\xE6", "\\x9B"};
    QTest::newRow("less-than sign") << 0x3Cu << "&#60;" << "&#x3C;" << "&lt;" << "\\u003C" << "\\x3C" << "%3C"
                                    << QStringList{"\\x3C", "\\x3C", "\\x3C", "\\x3C"};
    QTest::newRow("no-break space") << 0xA0u << "&#160;" << "&#xA0;" << "&nbsp;" << "\\u00A0" << "\\xC2\\xA0" << "%C2%A0"
                                    << QStringList{"\\xA0", "\\xA0", "\\xFF", "\\xFF"};
    QTest::newRow("euro") << 0x20ACu << "&#8364;" << "&#x20AC;" << "&euro;" << "\\u20AC" << "\\xE2\\x82\\xAC" << "%E2%82%AC"
                          << QStringList{"\\x80", "", "", ""};
    QTest::newRow("caron") << 0x2C7u << "&#711;" << "&#x2C7;" << "&caron;" << "\\u02C7" << "\\xCB\\x87" << "%CB%87"
                           << QStringList{"\\xA1", "\\xB7", "\\xF3", ""};
    QTest::newRow("box drawing") << 0x2500u << "&#9472;" << "&#x2500;" << "&boxh;" << "\\u2500" << "\\xE2\\x94\\x80" << "%E2%94%80"
                                 << QStringList{"", "", "\\xC4", "\\xC4"};
    QTest::newRow("Greek omega") << 0x3A9u << "&#937;" << "&#x3A9;" << "&Omega;" << "\\u03A9" << "\\xCE\\xA9" << "%CE%A9"
                                 << QStringList{"", "", "", "\\xEA"};
    QTest::newRow("emoji") << 0x1F600u << "&#128512;" << "&#x1F600;" << "" << "\\uD83D\\uDE00" << "\\xF0\\x9F\\x98\\x80"
                           << "%F0%9F%98%80" << QStringList{"", "", "", ""};
    QTest::newRow("space, which HTML does not name") << 0x20u << "&#32;" << "&#x20;" << "" << "\\u0020" << "\\x20" << "%20"
                                                    << QStringList{"\\x20", "\\x20", "\\x20", "\\x20"};
    // clang-format on
}

void TestTextEncoding::copyForms()
{
    QFETCH(uint, character);
    QFETCH(QString, decimal);
    QFETCH(QString, hexadecimal);
    QFETCH(QString, named);
    QFETCH(QString, escape);
    QFETCH(QString, utf8);
    QFETCH(QString, percent);
    QFETCH(QStringList, pageBytes);

    const auto ch = static_cast<char32_t>(character);
    QCOMPARE(QString::fromStdString(decimalReference(ch)), decimal);
    QCOMPARE(QString::fromStdString(hexadecimalReference(ch)), hexadecimal);
    // A missing name becomes an empty string, so an empty expected value in a row means that the
    // character has none.
    QCOMPARE(QString::fromStdString(namedReference(ch).value_or("")), named);
    QCOMPARE(QString::fromStdString(unicodeEscape(ch)), escape);
    QCOMPARE(QString::fromStdString(utf8Escape(ch)), utf8);
    QCOMPARE(QString::fromStdString(percentEncoding(ch)), percent);
    // The order has to match that of the pageBytes column, because the lists are compared place by
    // place.
    const CodePage *pages[] = {&m_pages.windows1250(), &m_pages.iso88592(), &m_pages.cp852(), &m_pages.kamenicky()};
    QStringList actual;
    for (const CodePage *page : pages)
        actual << QString::fromStdString(codePageByteEscape(ch, *page).value_or(""));
    QCOMPARE(actual, pageBytes);
}

void TestTextEncoding::charactersWithoutHtmlNameHaveNone_data()
{
    QTest::addColumn<uint>("character");
    QTest::newRow("letter a") << uint('a');
    QTest::newRow("C1 control") << 0x88u;
    QTest::newRow("square root's neighbour, the bullet operator") << 0x2219u;
    QTest::newRow("superscript n") << 0x207Fu;
    // The first number above Unicode, 0x10FFFF + 1; it has to give an empty result like any
    // character without a name.
    QTest::newRow("beyond Unicode") << 0x110000u;
}

void TestTextEncoding::charactersWithoutHtmlNameHaveNone()
{
    QFETCH(uint, character);
    QVERIFY(!namedReference(static_cast<char32_t>(character)).has_value());
}

QTEST_APPLESS_MAIN(TestTextEncoding)
#include "test_text_encoding.moc"
