// The Czech names: the letter rule by rows, and the generated tables against their sources, read
// here on their own: CLDR's Czech annotations with QXmlStreamReader, HTML5's references from Python.
#include "catalogue/czech_names.hpp"

#include <QtTest>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>

using namespace orvenka;

namespace {

// The name comes from the element of type tts, the keywords from the one without a type. Either
// stays empty when a file gives only the other.
struct Annotation {
    QString name;
    QStringList keywords;
};

// The single characters of one annotations file, the first file's entries kept over the second's.
void readAnnotations(const QString &path, QMap<char32_t, Annotation> &out)
{
    // A failed check in here returns from this helper alone, not from the calling test, and leaves
    // out as it was. The caller's size check then has to tell whether enough was read.
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QXmlStreamReader xml(&file);
    // One file is gathered apart first, so that its two elements for a character can add to one
    // entry before the merge decides by field what is still lacking.
    QMap<char32_t, Annotation> read;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("annotation"))
            continue;
        // The attributes are taken before readElementText, which moves the reader on to the end of
        // the element. Dropping U+FE0F, the emoji variation selector, lets a character followed by
        // it still count as a single one.
        const QString characters = xml.attributes().value(QLatin1String("cp")).toString().remove(QChar(0xFE0F));
        const QString type = xml.attributes().value(QLatin1String("type")).toString();
        const QString text = xml.readElementText().trimmed();
        // Counted in code points, a character beyond U+FFFF is one here although it takes two
        // QChars. Sequences of several characters are passed over.
        const QList<uint> codes = characters.toUcs4();
        if (codes.size() != 1 || text.isEmpty())
            continue;
        Annotation &entry = read[codes.front()];
        if (type == QLatin1String("tts"))
            entry.name = text;
        else if (type.isEmpty())
            for (const QString &word : text.split(QLatin1Char('|')))
                if (!word.trimmed().isEmpty() && !entry.keywords.contains(word.trimmed()))
                    entry.keywords << word.trimmed();
    }
    // atEnd is true after a parse error too, so a malformed file leaves the loop quietly. This
    // check keeps its partial entries out of the merge.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Name and keywords are filled independently: a character named in the first file but without
    // keywords there takes its keywords from the second.
    for (auto it = read.begin(); it != read.end(); ++it) {
        Annotation &kept = out[it.key()];
        if (kept.name.isEmpty())
            kept.name = it->name;
        if (kept.keywords.isEmpty())
            kept.keywords = it->keywords;
    }
}

QString text(const std::string &utf8) { return QString::fromStdString(utf8); }

QStringList texts(const std::vector<std::string> &utf8)
{
    QStringList out;
    for (const std::string &item : utf8)
        out << text(item);
    return out;
}

// Being a letter is not enough: letters of scripts without case fail the second half. The letters
// that pass are named by the letter rule, so their CLDR names are not compared.
bool isCasedLetter(char32_t ch)
{
    return QChar::isLetter(ch) && (QChar::isUpper(ch) || QChar::isLower(ch) || QChar::isTitleCase(ch));
}

} // namespace

class TestCzechNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty name means that czechName has none to give. The letter rows show the pattern: malé
    // or velké, the base letter, then the marks.
    void namesCharacters_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("name");

        // clang-format off
        QTest::newRow("ř") << uint(0x0159) << QStringLiteral(u"malé r s háčkem");
        QTest::newRow("Á") << uint(0x00C1) << QStringLiteral(u"velké A s čárkou");
        QTest::newRow("ů") << uint(0x016F) << QStringLiteral(u"malé u s kroužkem");
        QTest::newRow("ő") << uint(0x0151) << QStringLiteral(u"malé o s dvojitou čárkou");
        // U+01D8 decomposes to u, diaeresis and acute. The first mark follows "s" and the second
        // is joined by "a", in the order of the decomposition.
        QTest::newRow("ǘ, two marks") << uint(0x01D8) << QStringLiteral(u"malé u s přehláskou a čárkou");
        QTest::newRow("plain A") << uint(0x0041) << QStringLiteral(u"velké A");
        // The stroke of ł is not a separate mark in Unicode, so the letter itself follows the case
        // word.
        QTest::newRow("ł without a decomposition") << uint(0x0142) << QStringLiteral(u"malé ł");
        QTest::newRow("§ from CLDR") << uint(0x00A7) << QStringLiteral(u"paragraf");
        QTest::newRow("→ from CLDR") << uint(0x2192) << QStringLiteral(u"šipka ukazující doprava");
        QTest::newRow("the space") << uint(0x0020) << QStringLiteral(u"mezera");
        QTest::newRow("the no-break space") << uint(0x00A0) << QStringLiteral(u"pevná mezera");
        QTest::newRow("the narrow no-break space") << uint(0x202F) << QStringLiteral(u"úzká pevná mezera");
        QTest::newRow("a digit has none") << uint(0x0031) << QString();
        QTest::newRow("an unassigned code point has none") << uint(0x0378) << QString();
        // clang-format on
    }
    void namesCharacters()
    {
        QFETCH(uint, character);
        QFETCH(QString, name);
        // QCOMPARE holds a null QString equal to an empty one, so the rows without a name match an
        // empty result.
        QCOMPARE(text(czechName(character)), name);
    }

    // Checked with contains, so further keywords and their order are free here. The thin space,
    // U+2009, must be found under the plain word for a space.
    void keywordsOfOwnNames()
    {
        QVERIFY(texts(czechKeywords(0x00A0)).contains(QStringLiteral(u"tvrdá mezera")));
        QVERIFY(texts(czechKeywords(0x2009)).contains(QStringLiteral(u"mezera")));
        QVERIFY(czechKeywords(0x0378).empty());
    }

    // Every 30th single character of CLDR's files, some fifty and more: the name (where the letter
    // rule does not name it) and the keywords as the files give them.
    void annotationsAgreeWithCldr()
    {
        // The order of the two calls matters: what annotations/cs.xml gives is kept, and
        // annotationsDerived/cs.xml only fills the gaps.
        QMap<char32_t, Annotation> annotations;
        readAnnotations(QStringLiteral(ORVENKA_CLDR_DIR "/annotations/cs.xml"), annotations);
        readAnnotations(QStringLiteral(ORVENKA_CLDR_DIR "/annotationsDerived/cs.xml"), annotations);
        // With at least 1501 entries the indexes 0, 30, up to 1500 are sampled, which is 51
        // characters and enough for the later check of 50.
        QVERIFY(annotations.size() > 1500);
        int checked = 0;
        int index = 0;
        // QMap runs in order of code point, so the same files give the same sample on each run.
        for (auto it = annotations.cbegin(); it != annotations.cend(); ++it, ++index) {
            if (index % 30 != 0)
                continue;
            const char32_t ch = it.key();
            // A cased letter or an entry without a name skips only this comparison; its keywords
            // are still checked below.
            if (!isCasedLetter(ch) && !it->name.isEmpty())
                QCOMPARE(text(czechName(ch)), it->name);
            // CLDR's keywords must come first and in the file's order; others may follow them. A
            // list that is too short fails, since mid then returns fewer items.
            QStringList keywords = texts(czechKeywords(ch));
            QCOMPARE(keywords.mid(0, it->keywords.size()), it->keywords);
            ++checked;
        }
        QVERIFY(checked >= 50);
        // The section sign is compared on its own because the sample may step over it.
        QCOMPARE(text(czechName(U'§')), annotations.value(U'§').name);
    }

    void entitiesAgreeWithPython()
    {
        // Python's table holds some names both with and without the semicolon. Only those with it
        // are taken, and the semicolon is cut off before printing. The index counts all sorted
        // entries, so those dropped by the other conditions thin the sample further.
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral(
                          "import html.entities as h\n"
                          "for i, (k, v) in enumerate(sorted(h.html5.items())):\n"
                          "    if k.endswith(';') and len(v) == 1 and i % 37 == 0: print(k[:-1], ord(v))\n")});
        // This is false as well when python3 cannot be started, so a missing interpreter fails the
        // test.
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
        int checked = 0;
        // The output ends with a line feed, so the last item is empty and is skipped by the count
        // of parts.
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue;
            const std::string name = parts[0].toStdString();
            const auto character = static_cast<char32_t>(parts[1].toUInt());
            // Both directions are checked: the name leads to the character, and the character's
            // list of names holds that name.
            QCOMPARE(htmlEntityCharacter(name), std::optional<char32_t>(character));
            const std::vector<std::string_view> names = htmlEntityNames(character);
            QVERIFY2(std::find(names.begin(), names.end(), name) != names.end(), name.c_str());
            ++checked;
        }
        // Without a lower bound, empty output from Python would pass with nothing compared.
        QVERIFY(checked >= 40);
    }

    // A reference may come bare, with the ampersand, or with both ampersand and semicolon. Zero in
    // the second column stands for no result.
    void entities_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<uint>("character");

        // clang-format off
        QTest::newRow("nbsp") << QStringLiteral("nbsp") << uint(0x00A0);
        QTest::newRow("&nbsp;") << QStringLiteral("&nbsp;") << uint(0x00A0);
        QTest::newRow("&nbsp without ;") << QStringLiteral("&nbsp") << uint(0x00A0);
        QTest::newRow("&rcaron;") << QStringLiteral("&rcaron;") << uint(0x0159);
        QTest::newRow("&Rcaron; by case") << QStringLiteral("&Rcaron;") << uint(0x0158);
        QTest::newRow("&scaron;") << QStringLiteral("&scaron;") << uint(0x0161);
        QTest::newRow("&rarr;") << QStringLiteral("&rarr;") << uint(0x2192);
        QTest::newRow("unknown") << QStringLiteral("&nosuchname;") << uint(0);
        // This name stands for two characters, which a single char32_t cannot hold.
        QTest::newRow("several characters are left out") << QStringLiteral("&NotEqualTilde;") << uint(0);
        QTest::newRow("empty") << QStringLiteral("&;") << uint(0);
        // clang-format on
    }
    void entities()
    {
        QFETCH(QString, reference);
        QFETCH(uint, character);
        QCOMPARE(htmlEntityCharacter(reference.toStdString()).value_or(0), char32_t(character));
    }

    // U+00A0 is also NonBreakingSpace in HTML5, so the front entry shows that the order is by
    // length: an alphabetical one would put the capital N first.
    void namesOfACharacterShortestFirst()
    {
        const std::vector<std::string_view> names = htmlEntityNames(0x00A0);
        QVERIFY(names.size() >= 2);
        QCOMPARE(names.front(), std::string_view("nbsp"));
        QVERIFY(htmlEntityNames(0x0378).empty());
    }
};

// No application object is made, so QProcess is used through its blocking waits. The moc output is
// included after the class because Q_OBJECT stands in a source file.
QTEST_APPLESS_MAIN(TestCzechNames)
#include "test_czech_names.moc"
