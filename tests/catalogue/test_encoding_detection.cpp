// Whole files found out and converted: the corpus of our own sentences (made by
// make_encoding_corpus.py with Python's codecs and cstocs) must come back exactly, file by file;
// beside it the names, the short and the odd files, and the converter's options.
#include "catalogue/encoding_detection.hpp"
#include "tests/byte_text.hpp"

#include <QtTest>

#include <algorithm>

using namespace orvenka;
using orvenka::testing::view;

namespace {

// A file that cannot be opened reads as empty, just like an empty file. For expected.tsv the count
// of rows tells of it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The file in chunks of the given size, so that sequences and marks fall across them.
Finding detectInChunks(const QByteArray &bytes, const CodePages &pages, qsizetype chunk)
{
    // The detector keeps its state between the calls, and the finding is taken once after the last
    // chunk. Five bytes in chunks of two are fed as 2, 2 and 1, since mid stops at the end. Empty
    // input goes straight to finish.
    EncodingDetector detector(pages);
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        detector.feed(view(bytes.mid(at, chunk)));
    return detector.finish();
}

QByteArray convertInChunks(const QByteArray &bytes, const Finding &finding, const ConversionOptions &options,
                           const CodePages &pages, qsizetype chunk, std::vector<MissingCharacter> *missing = nullptr)
{
    // The constructor throws for a finding of NotText, so callers have to rule that out first.
    StreamConverter converter(finding, options, pages);
    std::string out;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        out += converter.feed(view(bytes.mid(at, chunk)));
    // The output of finish belongs to the text: a CR at the very end can be settled only once it
    // is known that no LF follows.
    out += converter.finish();
    // The list is taken after finish, when all the input has been dealt with.
    if (missing)
        *missing = converter.missing();
    return QByteArray::fromStdString(out);
}

QByteArray iconv(const QByteArray &bytes, const char *from, const char *to)
{
    QProcess process;
    // The system's iconv serves as a second opinion, independent of the tables under test.
    process.start(QStringLiteral("iconv"),
                  {QStringLiteral("-f"), QString::fromLatin1(from), QStringLiteral("-t"), QString::fromLatin1(to)});
    process.waitForStarted();
    process.write(bytes);
    // Closing the channel tells iconv that the input has ended; without it the process would go on
    // waiting for more.
    process.closeWriteChannel();
    process.waitForFinished();
    return process.readAllStandardOutput();
}

// The text in the charset, by the system's iconv.
QByteArray encoded(const QString &text, const char *charset) { return iconv(text.toUtf8(), "UTF-8", charset); }

// The bytes read as the charset and saved as UTF-8.
QByteArray misread(const QByteArray &bytes, const char *charset) { return iconv(bytes, charset, "UTF-8"); }

} // namespace

// Qt Test pairs the slots by name: one ending in _data fills the table, and the slot without the
// ending runs once for each row. A renamed slot needs its partner renamed too.
class TestEncodingDetection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void corpusComesBack_data();
    void corpusComesBack();
    void namesAndAliases_data();
    void namesAndAliases();
    void findings_data();
    void findings();
    void chunksDoNotChangeTheFinding_data();
    void chunksDoNotChangeTheFinding();
    void conversionOptions_data();
    void conversionOptions();
    void charactersTheTargetLacksAreListed();
    void notTextIsNotConverted();

private:
    // Made once with the test object and shared by all the tests; the helpers above take it by
    // const reference.
    CodePages m_pages;
};

void TestEncodingDetection::corpusComesBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("original");

    // Each row of expected.tsv has three fields split by tabs: the file's name, the encoding to be
    // found, and the name of the original text to compare with.
    const QString folder = QStringLiteral(ORVENKA_ENCODING_CORPUS);
    const QList<QByteArray> rows = readAll(folder + QStringLiteral("/expected.tsv")).split('\n');
    // Splitting an empty array gives one empty row, so a missing corpus fails here with a hint
    // instead of running no rows.
    QVERIFY2(rows.size() > 300, "the corpus was not made: run make_encoding_corpus.py");
    for (const QByteArray &row : rows) {
        const QList<QByteArray> fields = row.split('\t');
        // This passes over the empty item after the last line feed.
        if (fields.size() != 3)
            continue;
        const QString name = QString::fromUtf8(fields[0]);
        QTest::newRow(fields[0].constData())
            << folder + QStringLiteral("/files/") + name << QString::fromUtf8(fields[1])
            << folder + QStringLiteral("/originals/") + QString::fromUtf8(fields[2]);
    }
}

// Each file is found out with confidence and converted back to its text exactly; where other
// encodings give the same text, saying so counts as right too.
void TestEncodingDetection::corpusComesBack()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);
    QFETCH(QString, original);

    const QByteArray bytes = readAll(file);
    // Chunks of 4096 bytes run a larger file through several feeds, as in reading from a disk.
    const Finding finding = detectInChunks(bytes, m_pages, 4096);
    // A finding that cannot tell between encodings is let through, because the check of sameText
    // below settles it. NotText must stop here, or the converter would throw.
    QVERIFY2(finding.certainty != Certainty::Doubtful && finding.certainty != Certainty::NotText,
             finding.description().c_str());
    const QString found = QString::fromStdString(finding.name());
    const bool sameText = std::ranges::find(finding.sameText, expected.toStdString()) != finding.sameText.end();
    // The names are already known to differ at this point; QCOMPARE is used for its message, which
    // prints both.
    if (found != expected && !sameText)
        QCOMPARE(found, expected);
    // The comparison is byte for byte, so line ends and a mark count as well. It also checks an
    // accepted alternative: the file is converted by the encoding found, not by the one expected.
    QCOMPARE(convertInChunks(bytes, finding, {}, m_pages, 4096), readAll(original));
}

// Canonical names and aliases stand in pairs that must lead to one encoding: both KEYBCS2 and
// Kamenicky give Keybcs2, whose name is then KEYBCS2. The rows also vary the case and the hyphens.
void TestEncodingDetection::namesAndAliases_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("canonical");

    // clang-format off
    const struct { const char *name; FileEncoding encoding; const char *canonical; } rows[] = {
        {"UTF-8", FileEncoding::Utf8, "UTF-8"},                     {"utf8", FileEncoding::Utf8, "UTF-8"},
        {"UTF-16LE", FileEncoding::Utf16Le, "UTF-16LE"},            {"utf-16be", FileEncoding::Utf16Be, "UTF-16BE"},
        {"windows-1250", FileEncoding::Windows1250, "windows-1250"}, {"CP1250", FileEncoding::Windows1250, "windows-1250"},
        {"ISO-8859-2", FileEncoding::Iso88592, "ISO-8859-2"},       {"latin2", FileEncoding::Iso88592, "ISO-8859-2"},
        {"IBM852", FileEncoding::Ibm852, "IBM852"},                 {"cp852", FileEncoding::Ibm852, "IBM852"},
        {"KEYBCS2", FileEncoding::Keybcs2, "KEYBCS2"},              {"Kamenicky", FileEncoding::Keybcs2, "KEYBCS2"},
        {"x-mac-ce", FileEncoding::MacCe, "x-mac-ce"},              {"MacCE", FileEncoding::MacCe, "x-mac-ce"},
        {"US-ASCII", FileEncoding::UsAscii, "US-ASCII"},            {"ascii", FileEncoding::UsAscii, "US-ASCII"},
    };
    // clang-format on
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromUtf8(row.name) << static_cast<int>(row.encoding)
                                << QString::fromUtf8(row.canonical);
}

void TestEncodingDetection::namesAndAliases()
{
    QFETCH(QString, name);
    QFETCH(int, encoding);
    QFETCH(QString, canonical);

    const auto found = fileEncodingFromName(name.toStdString());
    // The value is read only after this check, as an unknown name gives an empty optional.
    QVERIFY(found.has_value());
    QCOMPARE(static_cast<int>(*found), encoding);
    QCOMPARE(QString::fromUtf8(fileEncodingName(*found)), canonical);
    // A real encoding that is not among the supported ones must give no value rather than a
    // nearest match.
    QVERIFY(!fileEncodingFromName("koi8-r").has_value());
}

// The description joins the encoding's name with the certainty in brackets, so one string checks
// both. The last column lists encodings that must be reported as giving the same text.
void TestEncodingDetection::findings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("sameText");

    const QString sentence = QStringLiteral(u"Žluťoučký kůň úpěl ďábelské ódy.\n");
    // With no bytes there is nothing that speaks against ASCII, so an empty file is a sure finding
    // and not an error.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("US-ASCII (sure)") << QStringList();
    QTest::newRow("ASCII") << QByteArray("Dobry den\n") << QStringLiteral("US-ASCII (sure)") << QStringList();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + sentence.toUtf8()
                                    << QStringLiteral("UTF-8 with BOM (sure)") << QStringList();
    // Asked for an explicit byte order, iconv writes no mark, so FF FE is put in front by hand.
    // The big-endian row does the same with FE FF.
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") + encoded(sentence, "UTF-16LE")
                              << QStringLiteral("UTF-16LE (sure)") << QStringList();
    QTest::newRow("UTF-16BE") << QByteArray("\xFE\xFF") + encoded(sentence, "UTF-16BE")
                              << QStringLiteral("UTF-16BE (sure)") << QStringList();
    // Both encodings have á at E1 and č at E8, so these bytes read the same in either and nothing
    // can decide between them.
    QTest::newRow("č alone, as Windows-1250 and ISO-8859-2 have it")
        << encoded(QStringLiteral(u"Vánoce, čas\n"), "CP1250") << QStringLiteral("windows-1250 (cannot tell)")
        << QStringList{QStringLiteral("ISO-8859-2")};
    // Here Ž and ť decide: Windows-1250 has them at 8E and 9D, where ISO-8859-2 has only control
    // codes.
    QTest::newRow("Windows-1250") << encoded(sentence, "CP1250") << QStringLiteral("windows-1250 (sure)")
                                  << QStringList();
    // The ř is C5 99 in UTF-8, and Windows-1250 reads that as Ĺ™. A new sentence must keep to
    // letters whose bytes Windows-1250 assigns: Ř is C5 98, and iconv would stop at the 98.
    QTest::newRow("UTF-8 read as Windows-1250")
        << misread(QStringLiteral(u"Přišli jsme pozdě, ale večeře ještě čekala.\n").toUtf8(), "CP1250")
        << QStringLiteral("UTF-8 read as windows-1250 (sure)") << QStringList();
    // The length is given because the bytes hold NULs, at which a plain C string would end. The
    // description still names an encoding, so the certainty alone marks the file as not text.
    QTest::newRow("NUL bytes") << QByteArray("\x01\x00\x02\x00\xFF", 5) << QStringLiteral("US-ASCII (not text)")
                               << QStringList();
    // The second half in another encoding: no reading of the whole reads right.
    QTest::newRow("broken half way") << sentence.toUtf8().repeated(20) + encoded(sentence, "CP1250").repeated(20)
                                     << QStringLiteral("windows-1250 (doubtful)") << QStringList();
}

void TestEncodingDetection::findings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, description);
    QFETCH(QStringList, sameText);

    const Finding finding = detectEncoding(view(bytes), m_pages);
    QCOMPARE(QString::fromStdString(finding.description()), description);
    QStringList found;
    for (const std::string &name : finding.sameText)
        found << QString::fromStdString(name);
    // Only the expected names are looked for; a finding may report more, and an empty list asks
    // for nothing.
    for (const QString &name : sameText)
        QVERIFY2(found.contains(name), qPrintable(found.join(u',')));
}

void TestEncodingDetection::chunksDoNotChangeTheFinding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The accented letters take two bytes in UTF-8 and the line ends in CR LF, so small chunks cut
    // through both letters and line ends.
    const QString sentence = QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy.\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + sentence.toUtf8();
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") + encoded(sentence, "UTF-16LE");
    QTest::newRow("CP852") << encoded(sentence, "CP852");
    // Two layers of misreading have to be undone, and a cut can fall inside the bytes of either.
    QTest::newRow("UTF-8 read as Windows-1250 twice")
        << misread(misread(QStringLiteral(u"Přišli jsme pozdě, ale večeře ještě čekala.\r\n").toUtf8(), "CP1250"),
                   "CP1250");
}

void TestEncodingDetection::chunksDoNotChangeTheFinding()
{
    QFETCH(QByteArray, bytes);
    const Finding whole = detectEncoding(view(bytes), m_pages);
    // A chunk longer than the input puts all of it into one feed, which gives the result the
    // others are measured against.
    const QByteArray converted = convertInChunks(bytes, whole, {}, m_pages, bytes.size() + 1);
    // Chunks of one and two bytes split the three-byte UTF-8 mark, while three holds it exactly.
    // The odd sizes also cut UTF-16 units in half.
    for (const qsizetype chunk : {1, 2, 3, 5}) {
        const Finding inChunks = detectInChunks(bytes, m_pages, chunk);
        QCOMPARE(QString::fromStdString(inChunks.description()), QString::fromStdString(whole.description()));
        // The finding from the whole input is reused, so a difference here can come only from the
        // converter.
        QCOMPARE(convertInChunks(bytes, whole, {}, m_pages, chunk), converted);
    }
}

// The rows vary one thing at a time around a common text. The mark and line ends belong to the
// target; the source is only named.
void TestEncodingDetection::conversionOptions_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<int>("lineEnds");
    QTest::addColumn<QByteArray>("output");

    // All three line ends occur: CR LF, LF, and a lone CR as the last character, where the
    // converter cannot know until the end that no LF comes.
    const QString text = QStringLiteral(u"Šíp\r\nřeka\nčas\r");
    const int keep = static_cast<int>(LineEnds::Keep);
    // clang-format off
    QTest::newRow("Windows-1250 to UTF-8, line ends kept")
        << encoded(text, "CP1250") << "windows-1250" << "UTF-8" << false << keep << text.toUtf8();
    QTest::newRow("with a mark")
        << encoded(text, "CP1250") << "windows-1250" << "UTF-8" << true << keep
        << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // CR LF counts as one line end, so the three in the text become three line feeds and not four.
    QTest::newRow("to LF")
        << encoded(text, "CP1250") << "windows-1250" << "UTF-8" << false << static_cast<int>(LineEnds::Lf)
        << QStringLiteral(u"Šíp\nřeka\nčas\n").toUtf8();
    QTest::newRow("to CRLF")
        << encoded(text, "CP1250") << "windows-1250" << "UTF-8" << false << static_cast<int>(LineEnds::CrLf)
        << QStringLiteral(u"Šíp\r\nřeka\r\nčas\r\n").toUtf8();
    // The literals are split after A9 and 87 because the letters e and a are hexadecimal digits
    // and would be read as part of the escape. Šíp is 9B A1 p, and ř and č are A9 and 87.
    QTest::newRow("UTF-8 to Kamenický")
        << text.toUtf8() << "UTF-8" << "KEYBCS2" << false << keep << QByteArray("\x9B\xA1p\r\n\xA9""eka\n\x87""as\r");
    QTest::newRow("UTF-8 to IBM852")
        << text.toUtf8() << "UTF-8" << "IBM852" << false << keep << encoded(text, "CP852");
    QTest::newRow("UTF-8 to ISO-8859-2")
        << text.toUtf8() << "UTF-8" << "ISO-8859-2" << false << keep << encoded(text, "ISO-8859-2");
    QTest::newRow("UTF-8 to x-mac-ce")
        << text.toUtf8() << "UTF-8" << "x-mac-ce" << false << keep << encoded(text, "MAC-CENTRALEUROPE");
    // UTF-16 output starts with a mark even though the option is false; for UTF-8 the option
    // decides.
    QTest::newRow("UTF-8 to UTF-16LE")
        << text.toUtf8() << "UTF-8" << "UTF-16LE" << false << keep << QByteArray("\xFF\xFE") + encoded(text, "UTF-16LE");
    // The source's own mark is consumed and must not turn up in the output as U+FEFF.
    QTest::newRow("UTF-16BE to UTF-8")
        << QByteArray("\xFE\xFF") + encoded(text, "UTF-16BE") << "UTF-16BE" << "UTF-8" << false << keep << text.toUtf8();
    // Neither side is UTF-8 here, so one legacy table is read and another is written in the same
    // run.
    QTest::newRow("Kamenický to Windows-1250")
        << QByteArray("\x9B\xA1p\r\n\xA9""eka\n\x87""as\r") << "KEYBCS2" << "windows-1250" << false << keep
        << encoded(text, "CP1250");
    // clang-format on
}

void TestEncodingDetection::conversionOptions()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, mark);
    QFETCH(int, lineEnds);
    QFETCH(QByteArray, output);

    // The finding is put together by hand, so the converter is tested without relying on
    // detection.
    Finding finding;
    finding.encoding = fileEncodingFromName(source.toStdString()).value();
    // Set for UTF-16 because the input of such a row starts with a mark.
    finding.byteOrderMark = finding.encoding == FileEncoding::Utf16Le || finding.encoding == FileEncoding::Utf16Be;
    const ConversionOptions options{fileEncodingFromName(target.toStdString()).value(), mark,
                                    static_cast<LineEnds>(lineEnds)};
    // One byte at a time puts CR and LF into different feeds, and 1000 takes the whole input at
    // once. The output must be the same.
    for (const qsizetype chunk : {1, 3, 1000}) {
        std::vector<MissingCharacter> missing;
        QCOMPARE(convertInChunks(input, finding, options, m_pages, chunk, &missing), output);
        // The rows use only characters that their target has, so the list stays empty.
        QVERIFY(missing.empty());
    }
}

void TestEncodingDetection::charactersTheTargetLacksAreListed()
{
    // Ł stands on all three lines and the others once each, which tells the count apart from the
    // line number.
    const QString text = QStringLiteral(u"Łódź\nŁuk – 5 €\nŁ\n");
    Finding finding;
    finding.encoding = FileEncoding::Utf8;
    std::vector<MissingCharacter> missing;
    const std::string out =
        convertText(view(text.toUtf8()), finding, {FileEncoding::Keybcs2, false, LineEnds::Keep}, m_pages, &missing);
    const std::vector<MissingCharacter> expected = {{U'Ł', 3, 1}, {U'ź', 1, 1}, {U'–', 1, 2}, {U'€', 1, 2}};
    QVERIFY(missing == expected);
    // Each lacking character becomes one question mark, the dash and the euro sign included, while
    // ó is kept as A2. The literal is split after A2 since the d that follows is a hexadecimal
    // digit.
    QCOMPARE(QByteArray::fromStdString(out), QByteArray("?\xA2"
                                                        "d?\n?uk ? 5 ?\n?\n"));
}

// The constructor itself throws, before any byte is fed, so no partial output can arise.
void TestEncodingDetection::notTextIsNotConverted()
{
    Finding finding;
    finding.certainty = Certainty::NotText;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, StreamConverter(finding, {}, m_pages));
}

// The slots run without an application object; iconv is handled by blocking waits.
QTEST_APPLESS_MAIN(TestEncodingDetection)
#include "test_encoding_detection.moc"
