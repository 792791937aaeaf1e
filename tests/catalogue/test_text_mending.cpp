// Mending misread text: Czech sentences misread through the system's iconv in each usual way, the
// bytes a lossy reading loses included, and text that is not broken.
#include "catalogue/text_encoding.hpp"
#include "catalogue/text_mending.hpp"
#include "tests/iconv_oracle.hpp"

#include <QtTest>

using namespace orvenka;

namespace {

// The lost position 19 in issueSentencesComeBack_data counts characters of this sentence from 0:
// "Příliš" takes 0 to 5, "žluťoučký" 7 to 15, and "kůň" starts at 17, which puts ň at 19. A change
// here has to be carried into the misread rows typed by hand.
const QString kSentence = QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy");
// Holds a real question mark, the same sign a lossy reading may leave for a lost byte, so mending
// has to keep this one while it fills the others.
const QString kQuestion = QStringLiteral(u"Řekněte mi, prosím, kde je nádraží? Děkuji, že jste přišli včas.");

// Positions are compared in UTF-32, where an index counts whole characters; in a QString it would
// count UTF-16 units.
std::u32string utf32(const QString &text) { return utf32FromUtf16(text.toStdU16String()); }
QString qString(std::u32string_view text) { return QString::fromStdU16String(utf16FromUtf32(text)); }
QString utf8Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The bytes of each character of the text in the charset ("Kamenický" is the program's own page).
QList<QByteArray> bytesOfCharacters(const QString &text, const QByteArray &charset)
{
    // One entry per character and not one run of bytes, so that the caller can tell which
    // character a lost byte belonged to. In UTF-8 ň gives the single entry C5 88.
    QList<QByteArray> result;
    for (const char32_t ch : utf32(text)) {
        // Has to come before the iconv converter is built: this name stands for the program's own
        // table and is not handed to iconv.
        if (charset == "Kamenický") {
            result << QByteArray(1, static_cast<char>(kamenicky().byteOf(ch).value()));
            continue;
        }
        const QByteArray utf8 = QString::fromUcs4(&ch, 1).toUtf8();
        IconvConverter converter(charset.constData(), "UTF-8");
        // A character the charset cannot write becomes a single "?", which keeps the list as long
        // as the text and its indexes equal to character positions.
        result << converter.convert({utf8.constData(), static_cast<std::size_t>(utf8.size())}).value_or("?");
    }
    return result;
}

// The byte as iconv reads it in the charset, or nothing where iconv does not map it.
std::optional<QString> readByte(char byte, const QByteArray &charset)
{
    // The target charset is the first argument and the source the second, so the order is the
    // reverse of that in bytesOfCharacters. Reading one byte alone works because the charsets the
    // rows read in have one byte per character.
    IconvConverter converter("UTF-8", charset.constData());
    const auto utf8 = converter.convert({&byte, 1});
    // An unmapped byte is reported and not replaced, because the callers fill the gap differently:
    // one with "?" or U+FFFD, the other with a control character of the same number.
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// QFETCH finds a column by its name, so the variable fetched, its type and the addColumn call have
// to agree.
class TestTextMending : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void issueSentencesComeBack_data();
    void issueSentencesComeBack();
    void misreadSentencesComeBack_data();
    void misreadSentencesComeBack();
    void textThatIsNotBrokenHasNothingToMend_data();
    void textThatIsNotBrokenHasNothingToMend();
    void plausibilityPrefersCzech_data();
    void plausibilityPrefersCzech();
    void consoleAndPartlyBrokenTextIsMended_data();
    void consoleAndPartlyBrokenTextIsMended();
    void doubleMisreadingIsUndoneInOneGo_data();
    void doubleMisreadingIsUndoneInOneGo();
    void lostBytesAreNotMended_data();
    void lostBytesAreNotMended();

private:
    // One set of pages serves all rows and is passed to each mendText call, instead of being built
    // again for every row.
    CodePages m_pages;
};

// The sentence as it looks misread in the three ways Czech users meet most.
void TestTextMending::issueSentencesComeBack_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("mistake");
    // Positions in the mended text, not in the broken one, where ň begins later than 19 because
    // the accented letters before it have each become two characters.
    QTest::addColumn<QList<qsizetype>>("lost");

    // clang-format off
    QTest::newRow("UTF-8 read as Windows-1250, its undefined byte left as ?")
        << QStringLiteral(u"PĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ? ĂşpÄ›l ÄŹĂˇbelskĂ© Ăłdy")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250") << QList<qsizetype>{19};
    QTest::newRow("UTF-8 read as Windows-1250, its undefined byte left as U+FFFD")
        << QStringLiteral(u"PĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ\uFFFD ĂşpÄ›l ÄŹĂˇbelskĂ© Ăłdy")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250") << QList<qsizetype>{19};
    // Nothing marks the gap here: Ĺ, the byte C5, is followed directly by the space. The lost byte
    // has to be inferred from a lead byte without its second one, and the space must survive.
    QTest::newRow("UTF-8 read as Windows-1250, its undefined byte dropped")
        << QStringLiteral(u"PĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ ĂşpÄ›l ÄŹĂˇbelskĂ© Ăłdy")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250") << QList<qsizetype>{19};
    // U+0088 still carries the number of the byte, so C5 88 is complete and gives ň with no guess;
    // that is why no lost position is expected.
    QTest::newRow("UTF-8 read as Windows-1250, its undefined byte kept as a C1 control")
        << QStringLiteral(u"PĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ\u0088 ĂşpÄ›l ÄŹĂˇbelskĂ© Ăłdy")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250") << QList<qsizetype>{};
    // Just three letters differ between the two pages in this sentence: š is B9 and reads as ą, ť
    // is BB and reads as », ž is BE and reads as ľ.
    QTest::newRow("ISO-8859-2 read as Windows-1250")
        << QStringLiteral(u"Přílią ľlu»oučký kůň úpěl ďábelské ódy")
        << QStringLiteral(u"ISO-8859-2 čtené jako Windows-1250") << QList<qsizetype>{};
    // In CP852 á is A0, which Windows-1250 reads as a no-break space, so a character that looks
    // like a gap between words stands for a letter here.
    QTest::newRow("CP852 read as Windows-1250")
        << QStringLiteral(u"Pýˇliç §luśouźkě k…ĺ ŁpŘl Ô\u00A0belsk‚ ˘dy")
        << QStringLiteral(u"CP852 čtené jako Windows-1250") << QList<qsizetype>{};
    // clang-format on
}

// Checks the first repair as the one offered to the user; the order of the vector is part of what
// mendText promises.
void TestTextMending::issueSentencesComeBack()
{
    QFETCH(QString, broken);
    QFETCH(QString, mistake);
    QFETCH(QList<qsizetype>, lost);

    const std::vector<Repair> repairs = mendText(utf32(broken), m_pages);
    // QVERIFY leaves the function when it fails, so front() is not reached on an empty vector.
    QVERIFY(!repairs.empty());
    const Repair &best = repairs.front();
    QCOMPARE(utf8Text(best.mistake), mistake);
    // Reading the text in a DOS page as well gives box drawing, which is no repair.
    if (mistake.startsWith(QStringLiteral("UTF-8")))
        QCOMPARE(repairs.size(), std::size_t{1});
    QCOMPARE(qString(best.text), kSentence);
    QList<qsizetype> lostPositions;
    // The lead byte C5 survives, and the five bytes Windows-1250 leaves undefined complete it: 81
    // gives Ł, 83 Ń, 88 ň, 90 Ő and 98 Ř. The comparison is of the whole string, so the order
    // counts too, with the chosen letter first. Rows without a loss skip the loop.
    for (const LostCharacter &character : best.lost) {
        lostPositions << static_cast<qsizetype>(character.position);
        // ň is said to be a guess, with what else the bytes allow.
        QCOMPARE(qString(character.candidates), QStringLiteral(u"ňŘŁŃŐ"));
    }
    QCOMPARE(lostPositions, lost);
}

// Rows name just the charsets, and the test makes the broken text from them. Eight kinds, two
// marks for a lost byte and two texts give 32 rows.
void TestTextMending::misreadSentencesComeBack_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("loss"); // what a lossy reading leaves for a byte it does not map
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<bool>("exact"); // false where a lost letter is not the likeliest of its candidates

    // clang-format off
    const struct {
        // A plain C string because addRow formats it through %s. The two charset names go to the
        // helpers above as they stand, and the mistake is compared with mendText's wording letter
        // by letter.
        const char *row;
        QByteArray written;
        QByteArray read;
        QString mistake;
    } kinds[] = {
        {"UTF-8 as Windows-1250", "UTF-8", "CP1250", QStringLiteral(u"UTF-8 čtené jako Windows-1250")},
        {"ISO-8859-2 as Windows-1250", "ISO-8859-2", "CP1250", QStringLiteral(u"ISO-8859-2 čtené jako Windows-1250")},
        {"CP852 as Windows-1250", "CP852", "CP1250", QStringLiteral(u"CP852 čtené jako Windows-1250")},
        {"Kamenický as Windows-1250", "Kamenický", "CP1250", QStringLiteral(u"Kamenický čtené jako Windows-1250")},
        {"UTF-8 as Windows-1252", "UTF-8", "CP1252", QStringLiteral(u"UTF-8 čtené jako Windows-1252")},
        {"UTF-8 as Latin-1", "UTF-8", "ISO-8859-1", QStringLiteral(u"UTF-8 čtené jako Latin-1")},
        {"Windows-1250 as Windows-1252", "CP1250", "CP1252", QStringLiteral(u"Windows-1250 čtené jako Windows-1252")},
        {"ISO-8859-2 as Latin-1", "ISO-8859-2", "ISO-8859-1", QStringLiteral(u"ISO-8859-2 čtené jako Latin-1")},
    };
    // clang-format on
    for (const auto &kind : kinds) {
        // The first of the pair is put into the broken text, the second is its printable form for
        // the row's name, since U+FFFD itself would be hard to tell apart in a test log.
        for (const auto &[loss, lossName] :
             {std::pair(QStringLiteral("?"), "?"), std::pair(QStringLiteral(u"\uFFFD"), "U+FFFD")}) {
            // ď (C4 8F) and č (C4 8D) lose the same byte to Windows-1252, and both start Czech words.
            const bool exact = kind.read != "CP1252" || kind.written != "UTF-8";
            QTest::addRow("%s, lost bytes as %s: sentence", kind.row, lossName)
                << kSentence << kind.written << kind.read << loss << kind.mistake << exact;
            // Exact for every kind, though letters are lost here as well. Read as Windows-1250,
            // the Ř of "Řekněte" (C5 98) loses its second byte and has to win over ň, the first
            // choice in "kůň". Read as Windows-1252, the č of "včas" (C4 8D) loses its second
            // byte.
            QTest::addRow("%s, lost bytes as %s: question", kind.row, lossName)
                << kQuestion << kind.written << kind.read << loss << kind.mistake << true;
        }
    }
}

// Makes the misreading itself, byte by byte, and notes which characters lost something; that
// record is then the measure for what mendText reports.
void TestTextMending::misreadSentencesComeBack()
{
    QFETCH(QString, original);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, read);
    QFETCH(QString, loss);
    QFETCH(QString, mistake);
    QFETCH(bool, exact);

    QString broken;
    QList<qsizetype> lostPositions; // the characters a byte of which the reading lost
    // The index in this list is the character's position in the original, and so in a correctly
    // mended text.
    const QList<QByteArray> characterBytes = bytesOfCharacters(original, written);
    for (qsizetype i = 0; i < characterBytes.size(); ++i) {
        bool lost = false;
        for (const char byte : characterBytes[i]) {
            // For č read as Windows-1252, C4 gives Ä and 8D gives nothing, so "Ä" and the loss
            // mark are appended. One unmapped byte is enough to count the whole character as lost.
            const auto character = readByte(byte, read);
            broken += character.value_or(loss);
            lost = lost || !character;
        }
        if (lost)
            lostPositions << i;
    }

    const std::vector<Repair> repairs = mendText(utf32(broken), m_pages);
    // The broken text is not in the table, so it is printed on failure; otherwise the row could
    // not be judged from the log.
    QVERIFY2(!repairs.empty(), qPrintable(broken));
    const Repair &best = repairs.front();
    QCOMPARE(utf8Text(best.mistake), mistake);

    const std::u32string expected = utf32(original);
    // Equal lengths are required first, because the checks below index the mended text and the
    // original with the same positions.
    QCOMPARE(best.text.size(), expected.size());
    QList<qsizetype> reported;
    for (const LostCharacter &character : best.lost) {
        reported << static_cast<qsizetype>(character.position);
        // Even where the chosen letter is wrong, the right one has to be among the candidates, or
        // the user could not pick it.
        QVERIFY2(character.candidates.find(expected[character.position]) != std::u32string::npos,
                 qPrintable(qString(character.candidates)));
    }
    // Both lists are compared in order, so losses have to be reported from the start of the text
    // to its end, once per character even if more of its bytes are missing.
    QCOMPARE(reported, lostPositions);
    if (exact) {
        QCOMPARE(qString(best.text), original);
    } else {
        // With a guess that may miss, letters outside the lost positions still have to be right.
        // They are compared as numbers, so a failure shows code points.
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!lostPositions.contains(static_cast<qsizetype>(i)))
                QCOMPARE(uint(best.text[i]), uint(expected[i]));
    }
    // The first repair passes against itself, and a tie is allowed; what may not happen is a more
    // plausible repair further down the list.
    for (const Repair &other : repairs)
        QVERIFY(other.plausibility <= best.plausibility);
}

void TestTextMending::textThatIsNotBrokenHasNothingToMend_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("Czech sentence") << kSentence;
    QTest::newRow("Czech question") << kQuestion;
    // Capitals inside a word count against a text in plausibility, yet a text written wholly in
    // capitals must not be taken for a misread one.
    QTest::newRow("capitals") << kSentence.toUpper();
    QTest::newRow("ASCII") << QStringLiteral("Hello, world? Fine.");
    // A "?" with a letter right after it looks like the mark of a lost byte, as in "Ĺ?odzi" below,
    // but here no lead byte stands before it.
    QTest::newRow("question mark before a word") << QStringLiteral(u"Máš čas?Ano, mám.");
    // These signs lie in the upper half of Windows-1250 (€ is 80, „ is 84, … is 85), where the
    // second bytes of misread UTF-8 letters land as well, so their presence alone must not count
    // as damage.
    QTest::newRow("typography") << QStringLiteral(u"„Cena“ – 5 € … a © 2024");
    // In Slovak ľ is a letter of its own, while in Czech text it is what ž from ISO-8859-2 looks
    // like in Windows-1250; "ľad" must not be turned into "žad".
    QTest::newRow("Slovak") << QStringLiteral(u"Ďakujem, že ste prišli; kôň a ľad.");
}

void TestTextMending::textThatIsNotBrokenHasNothingToMend()
{
    QFETCH(QString, text);
    const std::vector<Repair> repairs = mendText(utf32(text), m_pages);
    // Lists each unwanted repair with its mistake and text, so that a failure shows what was
    // wrongly recognised and not just that something was.
    QStringList found;
    for (const Repair &repair : repairs)
        found << utf8Text(repair.mistake) + QStringLiteral(": ") + qString(repair.text);
    QVERIFY2(repairs.empty(), qPrintable(found.join(QStringLiteral("; "))));
}

void TestTextMending::plausibilityPrefersCzech_data()
{
    QTest::addColumn<QString>("better");
    QTest::addColumn<QString>("worse");
    // The two texts differ in length, three characters against five, so the score has to be
    // comparable between repairs that join bytes and the text left as it was.
    QTest::newRow("Czech letters over what UTF-8 leaves") << QStringLiteral(u"kůň") << QStringLiteral(u"kĹŻĹ?");
    QTest::newRow("a letter over a C1 control") << QStringLiteral(u"kůň") << QStringLiteral(u"ků\u0088");
    QTest::newRow("a letter over U+FFFD") << QStringLiteral(u"kůň") << QStringLiteral(u"ků\uFFFD");
    QTest::newRow("no sign inside a word") << QStringLiteral(u"úpěl") << QStringLiteral(u"úp…l");
    QTest::newRow("no capital inside a word") << QStringLiteral(u"žluťoučký") << QStringLiteral(u"žluŤoučký");
    QTest::newRow("no word starts with ě") << QStringLiteral(u"ďábel") << QStringLiteral(u"ěábel");
    QTest::newRow("common Czech words") << QStringLiteral(u"že je") << QStringLiteral(u"ze ji");
    QTest::newRow("Czech over Slovak") << QStringLiteral(u"přílišné") << QStringLiteral(u"prílišné");
}

void TestTextMending::plausibilityPrefersCzech()
{
    QFETCH(QString, better);
    QFETCH(QString, worse);
    // The comparison is strict, so equal scores fail. The rows fix the order of two texts and not
    // the scores, which leaves the scale free to change.
    QVERIFY2(plausibility(utf32(better)) > plausibility(utf32(worse)),
             qPrintable(
                 QStringLiteral("%1 against %2").arg(plausibility(utf32(better))).arg(plausibility(utf32(worse)))));
}

// Text seen in a DOS window, text broken only in a part, and a guessed letter in the language of the
// rest of the text.
void TestTextMending::consoleAndPartlyBrokenTextIsMended_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("mended");

    // Shared by the first three rows: twice as the text to be restored whole, once as the healthy
    // line that has to pass through unchanged.
    const QString good = QStringLiteral(u"Vláda ve středu schválila rozpočet.");
    // clang-format off
    QTest::newRow("UTF-8 read as CP852")
        << QStringLiteral(u"Vl├ída ve st┼Öedu schv├ílila rozpo─Źet.")
        << QStringLiteral(u"UTF-8 čtené jako CP852") << good;
    // Each accented letter is one byte here and becomes one other character: á (E1) reads as ß, ř
    // (F8) as ° and č (E8) as Ŕ.
    QTest::newRow("Windows-1250 read as CP852")
        << QStringLiteral(u"Vlßda ve st°edu schvßlila rozpoŔet.")
        << QStringLiteral(u"Windows-1250 čtené jako CP852") << good;
    // The whole text cannot be undone in one step: the á of the healthy line would become the byte
    // E1 followed by "d", which is not valid UTF-8. The mistake's wording says that just the
    // broken parts were changed.
    QTest::newRow("the second of two lines broken")
        << good + QStringLiteral(u"\nPĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ\u0088 ĂşpÄ›l ÄŹĂˇbelskĂ© Ăłdy")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250, jen v rozbitých částech")
        << good + QLatin1Char('\n') + kSentence;
    // Same as the row before but without a line break, so the border between healthy and broken
    // text has to be found inside a line.
    QTest::newRow("the second half of a line broken")
        << QStringLiteral(u"Vláda ve středu schválila rozpočet, ĹľluĹĄouÄŤkĂ˝ kĹŻĹ\u0088 ĂşpÄ›l")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250, jen v rozbitých částech")
        << QStringLiteral(u"Vláda ve středu schválila rozpočet, žluťoučký kůň úpěl");
    // The first line went through CP852, the second through Windows-1250 and the third is healthy,
    // so no single mistake describes the text and the general wording is expected.
    QTest::newRow("two lines broken in two ways")
        << QStringLiteral(u"Vl├ída ve st┼Öedu\nPĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝\nDobrý den")
        << QStringLiteral(u"Různé chyby v různých částech, každá část opravena zvlášť")
        << QStringLiteral(u"Vláda ve středu\nPříliš žluťoučký\nDobrý den");
    // The surviving byte is C5, as for the lost ň in the Czech sentence, but ó and ź in the same
    // word make Ł (C5 81) the right choice.
    QTest::newRow("a Polish lost letter in Polish text")
        << QStringLiteral(u"Ĺ\uFFFDĂłdĹş")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250") << QStringLiteral(u"Łódź");
    QTest::newRow("a Polish lost letter as ? in a Polish sentence")
        << QStringLiteral(u"JadÄ™ do Ĺ?odzi, a potem do GdaĹ„ska.")
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250") << QStringLiteral(u"Jadę do Łodzi, a potem do Gdańska.");
    // clang-format on
}

void TestTextMending::consoleAndPartlyBrokenTextIsMended()
{
    QFETCH(QString, broken);
    QFETCH(QString, mistake);
    QFETCH(QString, mended);

    const std::vector<Repair> repairs = mendText(utf32(broken), m_pages);
    QVERIFY(!repairs.empty());
    QCOMPARE(qString(repairs.front().text), mended);
    QCOMPARE(utf8Text(repairs.front().mistake), mistake);
    // The offered repair must not be marked as still reading like garbage, a mark that
    // doubleMisreadingIsUndoneInOneGo expects on half-finished ones.
    QVERIFY(!repairs.front().stillBroken);
}

void TestTextMending::doubleMisreadingIsUndoneInOneGo_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QString>("mistake");

    QTest::newRow("Windows-1250, sentence")
        << kSentence << QByteArray("CP1250") << QStringLiteral(u"UTF-8 čtené dvakrát jako Windows-1250");
    QTest::newRow("Windows-1250, question")
        << kQuestion << QByteArray("CP1250") << QStringLiteral(u"UTF-8 čtené dvakrát jako Windows-1250");
    QTest::newRow("Latin-1, question") << kQuestion << QByteArray("ISO-8859-1")
                                       << QStringLiteral(u"UTF-8 čtené dvakrát jako Latin-1");
}

// Read twice in the same wrong page and saved each time: one repair brings the text back, and the
// repair of only one of the two readings, which still reads as garbage, says so and comes after it.
void TestTextMending::doubleMisreadingIsUndoneInOneGo()
{
    QFETCH(QString, original);
    QFETCH(QByteArray, read);
    QFETCH(QString, mistake);

    QString broken = original;
    // Each pass encodes the text as UTF-8 and reads those bytes in the wrong page. ň becomes Ĺ and
    // U+0088 in the first pass; in the second Ĺ (C4 B9) becomes Äą and U+0088 (C2 88) becomes Â
    // and U+0088.
    for (int time = 0; time < 2; ++time) {
        QString misread;
        // An undefined byte is kept as the control character of the same number, so neither pass
        // loses anything and the original can be demanded exactly.
        for (const QByteArray &bytes : bytesOfCharacters(broken, "UTF-8"))
            for (const char byte : bytes)
                misread += readByte(byte, read).value_or(QString(QChar(static_cast<unsigned char>(byte))));
        broken = misread;
    }
    const std::vector<Repair> repairs = mendText(utf32(broken), m_pages);
    QVERIFY(!repairs.empty());
    QCOMPARE(utf8Text(repairs.front().mistake), mistake);
    QCOMPARE(qString(repairs.front().text), original);
    QVERIFY(!repairs.front().stillBroken);
    // Repairs that reach the original by another way are passed over. Any other text has to be
    // marked as still broken or score below the original.
    for (const Repair &repair : repairs)
        if (qString(repair.text) != original)
            QVERIFY2(repair.stillBroken || repair.plausibility < plausibility(utf32(original)),
                     qPrintable(qString(repair.text)));
}

void TestTextMending::lostBytesAreNotMended_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lost");
    // clang-format off
    QTest::newRow("Windows-1250 read as UTF-8") << QStringLiteral(u"Vl\uFFFDda ve st\uFFFDedu") << true;
    QTest::newRow("a sentence of them") << QStringLiteral(u"P\uFFFD\uFFFDli\uFFFD \uFFFDlu\uFFFDou\uFFFDk\uFFFD k\uFFFD\uFFFD") << true;
    // Here the lead byte C5 is still present as Ĺ, which limits what the missing one can have
    // been, so this is a case for mending.
    QTest::newRow("one lost byte among misread ones") << QStringLiteral(u"kĹŻĹ\uFFFD ĂşpÄ›l") << false;
    QTest::newRow("one replacement alone") << QStringLiteral(u"Vl\uFFFDda") << false;
    // clang-format on
}

// Where U+FFFD took the place of the letters themselves, nothing tells what they were.
void TestTextMending::lostBytesAreNotMended()
{
    QFETCH(QString, text);
    QFETCH(bool, lost);
    // The test says nothing of mendText where the answer is false; the empty result is required
    // just for texts whose bytes are lost.
    QCOMPARE(bytesAreLost(utf32(text)), lost);
    if (lost)
        QVERIFY(mendText(utf32(text), m_pages).empty());
}

// No application object is made, since the tests need no event loop. The .moc file is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_APPLESS_MAIN(TestTextMending)
#include "test_text_mending.moc"
