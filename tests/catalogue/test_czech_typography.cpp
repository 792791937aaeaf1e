// Czech typography at hand: the notes on the characters it has a rule about, each naming what to use
// instead of a look-alike, and the characters related to one (case, marks, parts, look-alikes).
#include "catalogue/czech_typography.hpp"
#include "catalogue/related_characters.hpp"

#include <QtTest>

#include <set>

using namespace orvenka;

namespace {

// The view carries its own length and need not end in a NUL, so the size is passed along. An empty
// view, meaning no note, becomes an empty string.
QString noteOf(char32_t ch)
{
    const std::string_view note = czechTypographyNote(ch);
    return QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
}

// Going through UCS-4 keeps a character beyond U+FFFF whole, as a surrogate pair.
QString text(char32_t ch) { return QString::fromUcs4(&ch, 1); }

// The related characters as text, "Ř r ŕ ŗ", and their relations as letters: c(ase), m(arks), p(art), l(ook-alike).
QString shown(const std::vector<RelatedCharacter> &related, bool relations)
{
    QStringList items;
    // The relation's number is the index into "cmpl", so the values 0 to 3 must mean case, marks,
    // part and look-alike in that order. A reordered enumeration would still compile and give
    // wrong letters.
    for (const RelatedCharacter &r : related)
        items << (relations ? QString(QLatin1Char("cmpl"[static_cast<int>(r.relation)])) : text(r.character));
    return items.join(QLatin1Char(' '));
}

} // namespace

class TestCzechTypography : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row lists fragments that the note must contain, not its full wording, so a note can be
    // reworded as long as these stay.
    void notes_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QStringList>("named"); // what the note names, the better character first
        // clang-format off
        QTest::newRow("typewriter quotes name the Czech ones") << uint('"')    << QStringList{u"„"_qs, u"“"_qs};
        QTest::newRow("English closing quote")                 << uint(0x201D) << QStringList{u"„"_qs, u"“"_qs};
        QTest::newRow("Czech opening quote names its closing") << uint(0x201E) << QStringList{u"“"_qs, u"‚"_qs};
        QTest::newRow("guillemets")                            << uint(0x00BB) << QStringList{u"„"_qs, u"“"_qs};
        QTest::newRow("typewriter apostrophe")                 << uint('\'')   << QStringList{u"’"_qs, u"‚"_qs, u"‘"_qs};
        // U+2018 closes inner quotes in Czech, while the apostrophe is U+2019; the note has to
        // point from the one to the other.
        QTest::newRow("inner closing quote is no apostrophe")  << uint(0x2018) << QStringList{u"’"_qs};
        QTest::newRow("letter x for times")                    << uint('x')    << QStringList{u"×"_qs};
        // A longer fragment such as this one also pins the spacing of the example in the note.
        QTest::newRow("multiplication sign")                   << uint(0x00D7) << QStringList{u"3 × 4"_qs};
        QTest::newRow("full stops for an ellipsis")            << uint('.')    << QStringList{u"…"_qs};
        // Nothing replaces the ellipsis, so the row looks for the words saying that it is one
        // character.
        QTest::newRow("ellipsis is one character")             << uint(0x2026) << QStringList{u"jeden znak"_qs};
        QTest::newRow("hyphen between words")                  << uint('-')    << QStringList{u"–"_qs, u"−"_qs};
        QTest::newRow("en dash inside words")                  << uint(0x2013) << QStringList{u"-"_qs, u"10–20"_qs};
        QTest::newRow("em dash")                               << uint(0x2014) << QStringList{u"–"_qs};
        QTest::newRow("minus")                                 << uint(0x2212) << QStringList{u"−5 °C"_qs};
        QTest::newRow("space before one-letter words")         << uint(' ')    << QStringList{u"pevnou mezeru"_qs, u"U+00A0"_qs};
        QTest::newRow("no-break space")                        << uint(0x00A0) << QStringList{u"5 kg"_qs};
        // Two examples are needed, as the degree sign stands apart from the number in a
        // temperature and directly after it in an angle.
        QTest::newRow("degree with and without a space")       << uint(0x00B0) << QStringList{u"20 °C"_qs, u"90°"_qs};
        QTest::newRow("ordinal indicator")                     << uint(0x00BA) << QStringList{u"°"_qs};
        QTest::newRow("per mille")                             << uint(0x2030) << QStringList{u"0,5 ‰"_qs};
        QTest::newRow("section sign")                          << uint(0x00A7) << QStringList{u"§ 5"_qs};
        // clang-format on
    }
    void notes()
    {
        QFETCH(uint, character);
        QFETCH(QStringList, named);
        const QString note = noteOf(character);
        // The fragments are looked for one by one, so their order in the row carries no weight. A
        // failure prints the whole note.
        for (const QString &name : named)
            QVERIFY2(note.contains(name), qPrintable(note));
    }

    // These guard against notes on ordinary characters, among them the comma, a neighbour in use
    // of the full stop, which does have one.
    void charactersWithoutANote_data()
    {
        QTest::addColumn<uint>("character");
        QTest::newRow("a") << uint('a');
        QTest::newRow("ř") << uint(0x0159);
        QTest::newRow("comma") << uint(',');
        QTest::newRow("arrow") << uint(0x2192);
    }
    void charactersWithoutANote()
    {
        QFETCH(uint, character);
        QCOMPARE(noteOf(character), QString());
    }

    // Every note is one short paragraph of valid UTF-8, each character noted once.
    void notesAreShortAndUnique()
    {
        // insert reports false for a character already in the set, so a second note on it fails at
        // once.
        std::set<char32_t> seen;
        for (const TypographyNote &note : czechTypographyNotes()) {
            QVERIFY(seen.insert(note.character).second);
            const QString text = QString::fromUtf8(note.text.data(), static_cast<qsizetype>(note.text.size()));
            // Invalid UTF-8 is decoded to U+FFFD, and encoding that again gives other bytes than
            // the note had. The next check also catches a U+FFFD properly encoded in the note
            // itself.
            QCOMPARE(text.toUtf8(), QByteArray(note.text.data(), static_cast<qsizetype>(note.text.size())));
            QVERIFY(!text.contains(QChar::ReplacementCharacter));
            // The length is in UTF-16 units and both bounds are exclusive: 21 to 239 pass.
            QVERIFY2(text.size() > 20 && text.size() < 240, qPrintable(text));
        }
        QVERIFY(seen.size() >= 20);
    }

    // Every member of a look-alike group names the same group, itself in it.
    void lookAlikeGroups_data()
    {
        // The group is compared in full and in order. The hyphen-minus and the minus rows expect
        // the same string, so it does not depend on which member was asked about.
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("group");
        // clang-format off
        QTest::newRow("hyphen-minus")   << uint('-')    << u"- ‐ – — −"_qs;
        QTest::newRow("minus")          << uint(0x2212) << u"- ‐ – — −"_qs;
        QTest::newRow("quotation mark") << uint('"')    << u"\" „ “ ” « »"_qs;
        QTest::newRow("apostrophe")     << uint(0x2019) << u"' ‚ ‘ ’ ′"_qs;
        QTest::newRow("letter a")       << uint('a')    << QString();
        // clang-format on
    }
    void lookAlikeGroups()
    {
        QFETCH(uint, character);
        QFETCH(QString, group);
        QStringList members;
        // lookAlikes includes the character itself, unlike the related characters below, and gives
        // nothing for a character in no group.
        for (const char32_t ch : lookAlikes(character))
            members << text(ch);
        QCOMPARE(members.join(QLatin1Char(' ')), group);
    }

    // The expected characters are only the start of the list, and further ones may follow. The two
    // strings run in parallel, so they need the same number of items.
    void related_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("first"); // the related characters' start
        QTest::addColumn<QString>("relations");
        // clang-format off
        QTest::newRow("ř: case, the base and other marks, the caron") << uint(0x0159) << u"Ř r ŕ ŗ ȑ ȓ \u030C"_qs << u"c m m m m m p"_qs;
        // The case partner comes first, then the base letter, then the other marked forms in the
        // same case as the character asked about, and the combining caron last as a part.
        QTest::newRow("Ř")                                << uint(0x0158) << u"ř R Ŕ Ŗ Ȑ Ȓ \u030C"_qs << u"c m m m m m p"_qs;
        QTest::newRow("r: its marked forms")              << uint('r')    << u"R ŕ ŗ ř"_qs        << u"c m m m"_qs;
        QTest::newRow("a: A, then à á â ã ä")             << uint('a')    << u"A à á â ã ä"_qs    << u"c m m m m m"_qs;
        QTest::newRow("ů")                                << uint(0x016F) << u"Ů u ù ú û ü"_qs    << u"c m m m m m"_qs;
        // The group is "- ‐ – — −"; the en dash asked about is left out of its own answer.
        QTest::newRow("en dash: its look-alikes")         << uint(0x2013) << u"- ‐ — −"_qs        << u"l l l l"_qs;
        QTest::newRow("quotation mark")                   << uint('"')    << u"„ “ ” « »"_qs      << u"l l l l l"_qs;
        QTest::newRow("ellipsis: its parts")              << uint(0x2026) << u"."_qs              << u"p"_qs;
        // The parts keep the order of the decomposition: 1, the fraction slash U+2044, 2.
        QTest::newRow("one half: its parts")              << uint(0x00BD) << u"1 ⁄ 2"_qs          << u"p p p"_qs;
        QTest::newRow("x: times")                         << uint('x')    << u"X ×"_qs            << u"c l"_qs;
        // Without a decomposition there is neither a base letter nor a mark to relate, and only
        // the case partner remains.
        QTest::newRow("ł: no decomposition, the case")    << uint(0x0142) << u"Ł"_qs              << u"c"_qs;
        QTest::newRow("arrow: nothing")                   << uint(0x2192) << QString()            << QString();
        // clang-format on
    }
    void related()
    {
        QFETCH(uint, character);
        QFETCH(QString, first);
        QFETCH(QString, relations);
        const RelatedCharacters index;
        const std::vector<RelatedCharacter> all = index.of(character);
        // Items are separated by single spaces, so seven characters have six spaces and the count
        // is 6 + 1. An empty string has to be told apart, as it would otherwise count as one.
        const qsizetype count = first.isEmpty() ? 0 : first.count(QLatin1Char(' ')) + 1;
        // This has to come before the range below, which would run past the end of a shorter list.
        QVERIFY(all.size() >= std::size_t(count));
        const std::vector<RelatedCharacter> start(all.begin(), all.begin() + count);
        QCOMPARE(shown(start, false), first);
        QCOMPARE(shown(start, true), relations);
        std::set<char32_t> once;
        // The whole list is walked here, not just the compared start: no character may be related
        // to itself or be listed twice.
        for (const RelatedCharacter &r : all) {
            QVERIFY(r.character != character);
            QVERIFY(once.insert(r.character).second);
        }
    }

    // The family is the whole of it: every marked r of the Latin blocks, and nothing from beyond them.
    void aFamilyIsWhole()
    {
        // Unlike the rows above, the full list for ŕ is compared, so an additional character fails
        // as well as a lacking one.
        const RelatedCharacters index;
        QCOMPARE(shown(index.of(U'ŕ'), false), u"Ŕ r ŗ ř ȑ ȓ \u0301"_qs);
        // ǟ is ä with a macron, and ä is a with a diaeresis, so the decomposition is followed down
        // to the last base. ø has none and is returned unchanged.
        QCOMPARE(baseLetter(U'ǟ'), U'a');
        QCOMPARE(baseLetter(U'ø'), U'ø');
        QCOMPARE(baseLetter(U'ř'), U'r');
    }
};

// The tests need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestCzechTypography)
#include "test_czech_typography.moc"
