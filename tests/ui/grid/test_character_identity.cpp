// Each code's Unicode identity from ICU, the texts built from it, and which font draws a glyph.
#include "catalogue/code_page.hpp"
#include "tests/ui/cell_name_rows.hpp"
#include "ui/grid/character_identity.hpp"
#include "ui/grid/glyph_coverage.hpp"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// Turns a code into its place in a GlyphCoverage, where kFirstCode has index 0. A code below
// kFirstCode would give a negative index, so callers pass only codes from there up.
int walkIndex(Code code) { return code - kFirstCode; }

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data at its end adds.
// Column names and types there must match the QFETCH lines, which are checked only at run time.
class TestCharacterIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesAndDescriptions_data() { addCellNameRows(); }
    void namesAndDescriptions()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QCOMPARE(accessibleCellName(static_cast<Code>(code), windows1250()), name);
        QCOMPARE(accessibleCellDescription(static_cast<Code>(code), windows1250()), description);
    }

    void everyCellHasAName()
    {
        for (int code = kFirstCode; code <= 255; ++code) {
            const QString name = accessibleCellName(static_cast<Code>(code), windows1250());
            // More than three characters, so that a bare character or a bare decimal code such as
            // 255 would not pass for a name.
            QVERIFY2(name.size() > 3, qPrintable(QString::number(code)));
        }
    }

    void onlyTheFiveUndefinedCodes()
    {
        QList<int> undefined;
        for (int code = kFirstCode; code <= 255; ++code) {
            if (!windows1250().isDefined(static_cast<Code>(code)))
                undefined << code;
        }
        // The loop climbs, so the list has to be in ascending order. The parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE(undefined, (QList<int>{129, 131, 136, 144, 152}));
    }

    void toolTips_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("gridFamily");
        // An empty gridFamily makes the test pass no fallback at all; an empty fallbackFamily
        // beside a filled gridFamily means that no family draws the character.
        QTest::addColumn<QString>("fallbackFamily");
        QTest::addColumn<QString>("tip");
        QTest::newRow("C caron in a font that has it")
            << 200 << QString() << QString()
            << u"velké C s háčkem\nU+010C LATIN CAPITAL LETTER C WITH CARON\nKód ve Windows-1250: 200 (C8)"_qs;
        QTest::newRow("C caron drawn by another family")
            << 200 << u"Arial"_qs << u"DejaVu Sans"_qs
            << u"velké C s háčkem\nU+010C LATIN CAPITAL LETTER C WITH CARON\nKód ve Windows-1250: 200 (C8)\n"
               u"Písmo Arial tento znak nemá, kreslí jej DejaVu Sans"_qs;
        QTest::newRow("C caron drawn by none")
            << 200 << u"Arial"_qs << u""_qs
            << u"velké C s háčkem\nU+010C LATIN CAPITAL LETTER C WITH CARON\nKód ve Windows-1250: 200 (C8)\n"
               u"Písmo Arial tento znak nemá a žádné nainstalované písmo jej nekreslí"_qs;
        QTest::newRow("section sign by its Czech name first")
            << 167 << QString() << QString() << u"paragraf\nU+00A7 SECTION SIGN\nKód ve Windows-1250: 167 (A7)"_qs;
        // A fallback is passed here and for delete below, so these rows show that the font line is
        // held back for such codes even when font data is given.
        QTest::newRow("undefined 131 says so, no font line")
            << 131 << u"Arial"_qs << u""_qs << u"U+0083 <control-0083>\nWindows-1250 kód 131 (83) nedefinuje"_qs;
        QTest::newRow("delete is a control, no font line")
            << 127 << u"Arial"_qs << u""_qs << u"U+007F <control-007F>\nKód ve Windows-1250: 127 (7F)"_qs;
    }
    void toolTips()
    {
        QFETCH(int, code);
        QFETCH(QString, gridFamily);
        QFETCH(QString, fallbackFamily);
        QFETCH(QString, tip);
        const GlyphFallback fallback{gridFamily, fallbackFamily};
        QCOMPARE(cellToolTip(static_cast<Code>(code), windows1250(), gridFamily.isEmpty() ? nullptr : &fallback), tip);
    }

    void linuxTyping_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("hint");
        QTest::newRow("space") << 32 << u"V Linuxu: Ctrl+Shift+U, pak 20 a mezera nebo Enter"_qs;
        QTest::newRow("C caron") << 200 << u"V Linuxu: Ctrl+Shift+U, pak 10C a mezera nebo Enter"_qs;
        // The digits are the character's code point, not the page's code: 128 is 80 in hex, yet
        // the hint says 20AC. Leading zeros are dropped, as in 10C above.
        QTest::newRow("euro") << 128 << u"V Linuxu: Ctrl+Shift+U, pak 20AC a mezera nebo Enter"_qs;
        QTest::newRow("undefined 144") << 144 << u"Windows-1250 kód 144 nedefinuje"_qs;
    }
    void linuxTyping()
    {
        QFETCH(int, code);
        QFETCH(QString, hint);
        QCOMPARE(linuxTypingHint(static_cast<Code>(code), windows1250()), hint);
    }

    void aFullFontCoversAllButTheControls()
    {
        const QFont font(QStringLiteral("DejaVu Sans"), 12);
        // Qt silently substitutes another font for one that is not installed; without this check
        // the counts below could describe the substitute.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        const GlyphCoverage coverage = glyphCoverage(font, windows1250());
        for (Code code : {Code{127}, Code{129}, Code{131}, Code{136}, Code{144}, Code{152}})
            QVERIFY2(!coverage[walkIndex(code)], qPrintable(QString::number(code)));
        // Six cells were just found uncovered, the control 127 and the five undefined codes, so a
        // count of exactly six fewer than all proves every other cell covered.
        QCOMPARE(coverage.count(), std::size_t{kCellCount - 6});
        QCOMPARE(familyDrawingCharacter(font, windows1250().character(200)), QStringLiteral("DejaVu Sans"));
    }

    void fontsThatLackLetters_data()
    {
        QTest::addColumn<QString>("family");
        // Works as a flag: empty means no family draws the character, while "other" is never
        // compared with a family name.
        QTest::addColumn<QString>("drawnBy");
        // From the URW base fonts the tests install: a dingbat font that the font system backs up
        // with another family, and a symbol font that it does not.
        QTest::newRow("dingbats lack C caron, another family draws it") << u"D050000L"_qs << u"other"_qs;
        QTest::newRow("symbols lack C caron, nothing draws it") << u"Standard Symbols PS"_qs << QString();
    }
    void fontsThatLackLetters()
    {
        QFETCH(QString, family);
        QFETCH(QString, drawnBy);
        const QFont font(family, 12);
        QVERIFY(QFontInfo(font).family().startsWith(family));
        const GlyphCoverage coverage = glyphCoverage(font, windows1250());
        QVERIFY(!coverage[walkIndex(138)]); // Š
        QVERIFY(!coverage[walkIndex(200)]); // Č
        // Shows that the coverage is not simply empty, which would also satisfy the two checks
        // above.
        QVERIFY(coverage[walkIndex(65)]);
        const QString drawing = familyDrawingCharacter(font, windows1250().character(200));
        if (drawnBy.isEmpty()) {
            QCOMPARE(drawing, QString());
        } else {
            QVERIFY2(!drawing.isEmpty() && !drawing.startsWith(family), qPrintable(drawing));
            // Coverage counts a font's own glyphs, not lent ones, so asking the named family in
            // turn confirms that it really holds Č.
            QVERIFY(glyphCoverage(QFont(drawing), windows1250())[walkIndex(200)]);
        }
    }

    void aControlIsDrawnByTheGridFontAlone()
    {
        const QFont font(QStringLiteral("DejaVu Sans"));
        const QString control = QString(QChar(0x81));
        // The tests' fonts include one that claims a glyph for it, as desktops' fonts do.
        QCOMPARE(familyDrawingCharacter(font, 0x81), QStringLiteral("Noto Sans Symbols2"));
        const GlyphSource source = glyphSource(QRawFont::fromFont(font), control);
        QCOMPARE(source, GlyphSource::MissingGlyphMark);
        // The source decides the answer: for a missing-glyph mark the grid font's own family is
        // named, although the lookup by character above found another family for the same U+0081.
        QCOMPARE(familyDrawingCell(font, control, source), QStringLiteral("DejaVu Sans"));
    }
};

// Creates the application object before any slot runs; the font classes used here need it.
QTEST_MAIN(TestCharacterIdentity)
#include "test_character_identity.moc"
