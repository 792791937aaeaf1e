/*
 * Checks the font family list, the lookups by name and the model that shows families with a
 * picture of their kind. The model tests pass in made-up families and a counting or recording
 * classifier, which reveals when a kind is asked for. The other tests work on the fonts installed
 * on the machine: they derive the expected answer from the font database or from the list itself
 * and compare it with the functions under test. What they cover therefore varies with the
 * installed fonts, and some rows are generated or skipped accordingly.
 */
#include "ui/controls/font_family_model.hpp"

#include "catalogue/code_page.hpp"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QIcon>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

using orvenka::FontFamilyModel;
using orvenka::FontKind;

namespace {

// The font database's name without the " [foundry]" that Qt appends to a family of several foundries.
QString plainName(const QString &databaseName)
{
    // The suffix must stand at the very end after a space: "Nimbus Sans [UKWN]" gives "Nimbus
    // Sans", while a name without such a suffix comes back unchanged.
    const QRegularExpression qualified(QStringLiteral(R"(^(.+) \[[^\]]*\]$)"));
    const QRegularExpressionMatch match = qualified.match(databaseName);
    return match.hasMatch() ? match.captured(1) : databaseName;
}

// Zero-padding to three digits, as in "Family 007", keeps the names in numeric order when they are
// sorted as text, up to 1000 of them.
QStringList numberedFamilies(int count)
{
    QStringList families;
    for (int i = 0; i < count; ++i)
        families.append(QStringLiteral("Family %1").arg(i, 3, 10, QLatin1Char('0')));
    return families;
}

} // namespace

class TestFontFamilyModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesNeedNoClassification();
    void pictureLooksTheKindUpWhenDrawn();
    void eachKindHasItsOwnPicture();
    void listedFamiliesAreSortedIgnoringCase();
    void listedFamiliesAreTheInstalledOnesWindows1250CanName();
    void familyOfSeveralFoundriesIsListedOnceByItsPlainName_data();
    void familyOfSeveralFoundriesIsListedOnceByItsPlainName();
    void listedFontFamilyAnswersAsTheListDoes_data();
    void listedFontFamilyAnswersAsTheListDoes();
    void drawingFamily_data();
    void drawingFamily();
};

void TestFontFamilyModel::namesNeedNoClassification()
{
    // The classifier only counts its calls, so a count of zero at the end proves that reading
    // names never triggers the lookup.
    int classified = 0;
    FontFamilyModel model(numberedFamilies(500), nullptr, [&](const QString &) {
        ++classified;
        return FontKind::Scalable;
    });

    QCOMPARE(model.rowCount(), 500);
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.index(row).data().toString(), QStringLiteral("Family %1").arg(row, 3, 10, QLatin1Char('0')));
    QCOMPARE(classified, 0);
}

void TestFontFamilyModel::pictureLooksTheKindUpWhenDrawn()
{
    QStringList asked;
    FontFamilyModel model(numberedFamilies(500), nullptr, [&](const QString &family) {
        asked.append(family);
        return FontKind::Bitmap;
    });

    // What a combo does to size its list: ask every row for its picture and whether it has one.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QIcon icon = model.index(row).data(Qt::DecorationRole).value<QIcon>();
        QVERIFY(!icon.isNull());
        // The size has to be answered without drawing, since drawing would ask for the kind and
        // break the check after the loop.
        QCOMPARE(icon.actualSize(QSize(16, 16)), QSize(16, 16));
    }
    QVERIFY(asked.isEmpty());

    const auto draw = [&](int row) {
        // Asking the icon for a pixmap is what makes it paint, and so what makes it need the kind.
        return model.index(row).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    };
    const QImage first = draw(42);
    QCOMPARE(draw(42), first);
    draw(7);

    // Row 42 was drawn twice but appears once, so a family's kind is looked up at its first
    // drawing and not again. The list also shows that no neighbouring row was asked about.
    QCOMPARE(asked, (QStringList{QStringLiteral("Family 042"), QStringLiteral("Family 007")}));
}

void TestFontFamilyModel::eachKindHasItsOwnPicture()
{
    const QStringList families{QStringLiteral("Outline"), QStringLiteral("Dots"), QStringLiteral("Signs")};
    FontFamilyModel model(families, nullptr, [](const QString &family) {
        if (family == QLatin1String("Dots"))
            return FontKind::Bitmap;
        return family == QLatin1String("Signs") ? FontKind::Symbol : FontKind::Scalable;
    });

    // Rows follow the order of the families given, so the pictures are those of Scalable, Bitmap
    // and Symbol in turn.
    QList<QImage> pictures;
    for (int row = 0; row < 3; ++row) {
        const QIcon icon = model.index(row).data(Qt::DecorationRole).value<QIcon>();
        pictures.append(icon.pixmap(16, 16).toImage());
        QVERIFY(!pictures.back().isNull());
    }
    // Inequality is not transitive, so all three pairs are compared.
    QVERIFY(pictures[0] != pictures[1]);
    QVERIFY(pictures[1] != pictures[2]);
    QVERIFY(pictures[0] != pictures[2]);
}

void TestFontFamilyModel::listedFamiliesAreSortedIgnoringCase()
{
    const QStringList families = orvenka::listedFontFamilies();
    QVERIFY(!families.isEmpty());
    for (qsizetype i = 1; i < families.size(); ++i)
        QVERIFY2(QString::compare(families[i - 1], families[i], Qt::CaseInsensitive) <= 0,
                 qPrintable(families[i - 1] + QLatin1String(" / ") + families[i]));
}

void TestFontFamilyModel::listedFamiliesAreTheInstalledOnesWindows1250CanName()
{
    // A family that several foundries make stands in the database once per foundry, "Family [Foundry]".
    const QStringList databaseNames = QFontDatabase::families();
    QStringList expected;
    for (const QString &name : databaseNames) {
        const QString plain = plainName(name);
        const auto sameFamily = [&](const QString &other) { return plainName(other) == plain; };
        // The suffix is dropped only where at least two database names share the plain name. Two
        // entries "X [A]" and "X [B]" both become "X", and the contains check below adds it once;
        // a lone "X [A]" keeps its full name.
        const QString family = std::count_if(databaseNames.begin(), databaseNames.end(), sameFamily) > 1 ? plain : name;
        if (orvenka::windows1250().encode(family.toStdU16String()) && !expected.contains(family))
            expected.append(family);
    }
    QStringList listed = orvenka::listedFontFamilies();

    // A set drops duplicates, so equal sizes mean that no family is listed twice.
    QCOMPARE(listed.size(), QSet<QString>(listed.begin(), listed.end()).size());
    for (const QString &family : listed)
        QVERIFY2(orvenka::windows1250().encode(family.toStdU16String()), qPrintable(family));
    // Both sides get the same plain sort, which makes this a comparison of contents only; the
    // order of the list has its own test.
    expected.sort();
    listed.sort();
    QCOMPARE(listed, expected);
}

void TestFontFamilyModel::familyOfSeveralFoundriesIsListedOnceByItsPlainName_data()
{
    QTest::addColumn<QString>("family");
    // The URW base35 families; the font database qualifies them by foundry where both their
    // OpenType and their Type 1 files are installed, or the OpenType files of two foundry tags.
    for (const char *family :
         {"C059", "D050000L", "Nimbus Mono PS", "Nimbus Roman", "Nimbus Sans", "Nimbus Sans Narrow", "P052",
          "Standard Symbols PS", "URW Bookman", "URW Gothic", "Z003"})
        QTest::newRow(family) << QString::fromLatin1(family);
}

void TestFontFamilyModel::familyOfSeveralFoundriesIsListedOnceByItsPlainName()
{
    QFETCH(QString, family);
    const QStringList databaseNames = QFontDatabase::families();
    // Comparing plain names finds the family whether or not the database qualifies it by foundry.
    const auto inDatabase = [&](const QString &name) { return plainName(name) == family; };
    if (std::none_of(databaseNames.begin(), databaseNames.end(), inDatabase))
        QSKIP("family not installed");
    const QStringList listed = orvenka::listedFontFamilies();

    QCOMPARE(listed.count(family), 1);
    for (const QString &name : listed)
        QVERIFY2(!name.startsWith(family + QLatin1String(" [")), qPrintable(name));
    // A stored or typed plain name is that entry, whatever its letter case.
    QCOMPARE(orvenka::listedFontFamily(family), family);
    // The lookup ignores case but returns the list's own spelling, so "nimbus sans" must give
    // "Nimbus Sans".
    QCOMPARE(orvenka::listedFontFamily(family.toLower()), family);
    QVERIFY(orvenka::isListedFontFamily(family.toUpper()));

    // The plain name draws that family's own glyph, no fallback's.
    QCOMPARE(orvenka::drawingFamily(family), family);
    // Laying out one letter makes Qt resolve the font for real, which shows the face that draws
    // rather than the name that was requested.
    QTextLayout layout(QStringLiteral("A"), QFont(orvenka::drawingFamily(family), 16));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Text drawn by several fonts is split into several runs, so a single run means one font drew
    // it.
    QCOMPARE(runs.size(), 1);
    QCOMPARE(plainName(runs.first().rawFont().familyName()), family);
    QCOMPARE(runs.first().glyphIndexes().size(), 1);
    // Glyph index 0 is the font's placeholder for a character it lacks.
    QVERIFY(runs.first().glyphIndexes().first() != 0);
}

void TestFontFamilyModel::listedFontFamilyAnswersAsTheListDoes_data()
{
    QTest::addColumn<QString>("name");
    const QStringList listed = orvenka::listedFontFamilies();
    for (const QString &family : listed) {
        // The prefixes keep the row names apart, also for a family whose name is already in upper
        // case.
        QTest::newRow(qPrintable(QLatin1String("listed: ") + family)) << family;
        QTest::newRow(qPrintable(QLatin1String("upper case: ") + family)) << family.toUpper();
    }
    QTest::newRow("design font Arial") << QStringLiteral("Arial");
    QTest::newRow("design font MS Sans Serif") << QStringLiteral("MS Sans Serif");
    QTest::newRow("fontconfig alias Sans Serif") << QStringLiteral("Sans Serif");
    QTest::newRow("unknown family") << QStringLiteral("No Such Family");
    QTest::newRow("empty name") << QString();
    if (!listed.isEmpty())
        QTest::newRow("listed name with a trailing space") << listed.first() + u' ';
    // Installed families whose names Windows-1250 cannot hold are not listed.
    for (const QString &family : QFontDatabase::families())
        if (!orvenka::windows1250().encode(family.toStdU16String()))
            QTest::newRow(qPrintable(QLatin1String("not Windows-1250: ") + family)) << family;
}

// The settings reader's question is answered without listing; the answer must be the list's.
void TestFontFamilyModel::listedFontFamilyAnswersAsTheListDoes()
{
    QFETCH(QString, name);
    // Stays empty when no family matches, which is also the answer expected from the lookup for an
    // unlisted name.
    QString expected;
    for (const QString &family : orvenka::listedFontFamilies())
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            expected = family;
    QCOMPARE(orvenka::listedFontFamily(name), expected);
    QCOMPARE(orvenka::isListedFontFamily(name), !expected.isEmpty());
}

void TestFontFamilyModel::drawingFamily_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("candidates"); // the first installed one draws; none: the name itself
    const QStringList listed = orvenka::listedFontFamilies();
    if (!listed.isEmpty())
        QTest::newRow("an installed family draws itself") << listed.first() << QStringList{listed.first()};
    for (const orvenka::DesignFont &design : orvenka::designFonts()) {
        QTest::newRow(qPrintable(QLatin1String("design font ") + design.name))
            << design.name << QStringList{design.name} + design.substitutes;
        // The first candidate is lower-cased too, because an installed family is expected back in
        // the caller's spelling: "arial" stays "arial" where Arial is installed. Only a substitute
        // brings its own spelling.
        QTest::newRow(qPrintable(QLatin1String("design font in other letter case ") + design.name))
            << design.name.toLower() << QStringList{design.name.toLower()} + design.substitutes;
    }
    // With no candidates the loop in the test finds nothing, so the name is expected back as it
    // was given.
    QTest::newRow("a family without substitutes") << QStringLiteral("No Such Family") << QStringList{};
}

void TestFontFamilyModel::drawingFamily()
{
    QFETCH(QString, name);
    QFETCH(QStringList, candidates);
    QString expected = name;
    for (const QString &candidate : candidates)
        if (QFontDatabase::families().contains(candidate, Qt::CaseInsensitive)) {
            // Candidates are in order of preference, the name itself first, so the search must
            // stop at the first installed one.
            expected = candidate;
            break;
        }
    QCOMPARE(orvenka::drawingFamily(name), expected);
}

QTEST_MAIN(TestFontFamilyModel)
#include "test_font_family_model.moc"
