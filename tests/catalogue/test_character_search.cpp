// Finding characters of the table by the character, its Unicode name, a Czech description, its codes
// and its Alt code; the Czech names of the diacritics checked against ICU's English names on every
// Czech code page.
#include "catalogue/character_search.hpp"
#include "catalogue/czech_code_pages.hpp"

#include <QtTest>

#include <unicode/uchar.h>

using namespace orvenka;

// Runs findCharacters over the cells of a code page or Unicode view, and CharacterIndex::find over
// Unicode as a whole, and compares what they return with fixed lists or with ICU's character
// names. A slot ending in _data fills a table of rows, and QtTest then calls the slot of the same
// name without the suffix once per row, which fetches its columns by name. Page results are
// compared as ordered lists of codes, index results mostly by which characters come near the
// front. The metatype declaration lets a page pointer travel through such a table as a column
// value.
Q_DECLARE_METATYPE(const CodePage *)

namespace {

// Returns the codes in the order findCharacters gives them, unsorted, so a QCOMPARE on the result
// checks the order as well as the set.
QList<int> found(const QString &query, const CodePage &page)
{
    QList<int> codes;
    for (const Code code : findCharacters(query.toStdU16String(), tableCells(page, std::nullopt)))
        codes << code;
    return codes;
}

// ICU writes the name as plain ASCII ended by a zero. The buffer starts zero-filled, so a
// character without a name gives an empty string, which then holds none of the name parts searched
// for.
QString name(char32_t ch)
{
    std::array<char, 128> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    u_charName(static_cast<UChar32>(ch), U_UNICODE_CHAR_NAME, buffer.data(), static_cast<int32_t>(buffer.size()),
               &status);
    return QString::fromLatin1(buffer.data());
}

// The codes of the page's defined cells whose Unicode name holds `part`, in walk order.
QList<int> namedWith(const CodePage &page, const QString &part)
{
    QList<int> codes;
    // The table is a local so that it outlives the loop below, whatever kind of reference cells()
    // hands out.
    const TableCells table = tableCells(page, std::nullopt);
    for (const TableCell &cell : table.cells())
        if (cell.defined && name(cell.character).contains(part))
            codes << cell.code;
    return codes;
}

// Windows-1250 codes, ascending as the search returns them. 161 is the caron standing alone, ˇ;
// the other 18 are letters carrying it.
const QList<int> kCaron = {138, 141, 142, 154, 157, 158, 161, 188, 190, 200,
                           204, 207, 210, 216, 232, 236, 239, 242, 248};
// kCaron without 161: a query with "s" (with) asks for a letter that bears the mark, and the lone
// mark is not with anything. A change to one list usually needs the same change in the other.
const QList<int> kCaronLetters = {138, 141, 142, 154, 157, 158, 188, 190, 200,
                                  204, 207, 210, 216, 232, 236, 239, 242, 248};

} // namespace

// QtTest calls the slots on one object, so index_ keeps its state from row to row. The tests that
// need an untouched index make their own local one.
class TestCharacterSearch : public QObject {
    Q_OBJECT

    // Built once, by the first row, as the find bar's is.
    CharacterIndex index_;

private Q_SLOTS:
    // Fills rows of a query and the exact list of Windows-1250 codes it must give, in order. An
    // empty list means the query must find nothing.
    void findsInWindows1250_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("codes");

        // clang-format off
        QTest::newRow("the character itself") << QStringLiteral(u"ů") << QList<int>{249};
        // Two code points, u and the combining ring, must be composed to U+016F before the lookup;
        // compared as typed they would not equal the single character at 249.
        QTest::newRow("a pasted decomposed character") << QStringLiteral(u"u\u030A") << QList<int>{249};
        QTest::newRow("a character with spaces around") << QStringLiteral(u" ř ") << QList<int>{248};
        // A single character is matched exactly, with neither case nor diacritics folded: č at 232
        // must not appear here, although longer words are folded.
        QTest::newRow("a capital is itself only") << QStringLiteral(u"Č") << QList<int>{200};
        // The letter a is also a word in names such as LATIN SMALL LETTER A WITH ACUTE, and a
        // hexadecimal digit. The character itself wins, so only 97 is found.
        QTest::newRow("a plain letter is itself only") << QStringLiteral(u"a") << QList<int>{97};
        // One space is a character to find, while the row of three spaces further down finds
        // nothing. Trimming the query before testing for a single character would break this row.
        QTest::newRow("the space") << QStringLiteral(u" ") << QList<int>{32};
        QTest::newRow("a character the table lacks") << QStringLiteral(u"→") << QList<int>{};

        QTest::newRow("kroužek") << QStringLiteral(u"kroužek") << QList<int>{217, 249};
        QTest::newRow("krouzek without diacritics") << QStringLiteral(u"krouzek") << QList<int>{217, 249};
        QTest::newRow("KROUŽEK in capitals") << QStringLiteral(u"KROUŽEK") << QList<int>{217, 249};
        // The last word may be unfinished and matches as a prefix once it has three letters.
        // "krou" finds both rings, "kr" is too short, and the space after "krou " closes the word,
        // which then has to match whole.
        QTest::newRow("the start of kroužek") << QStringLiteral(u"krou") << QList<int>{217, 249};
        QTest::newRow("a start that was ended by a space") << QStringLiteral(u"krou ") << QList<int>{};
        QTest::newRow("two letters are no start") << QStringLiteral(u"kr") << QList<int>{};
        // The Czech adjective picks the case: malé gives ů at 249, velké gives Ů at 217. Without
        // it both would match.
        QTest::newRow("malé u s kroužkem") << QStringLiteral(u"malé u s kroužkem") << QList<int>{249};
        QTest::newRow("velke u s krouzkem") << QStringLiteral(u"velke u s krouzkem") << QList<int>{217};
        QTest::newRow("háček") << QStringLiteral(u"háček") << kCaron;
        QTest::newRow("hacek") << QStringLiteral(u"hacek") << kCaron;
        QTest::newRow("s háčkem: the letters") << QStringLiteral(u"s háčkem") << kCaronLetters;
        // The first s is the letter and the second the preposition, so the repeated word must not
        // be merged into one. The result is Š at 138 and š at 154.
        QTest::newRow("s s háčkem") << QStringLiteral(u"s s háčkem") << QList<int>{138, 154};
        QTest::newRow("velké s s háčkem") << QStringLiteral(u"velké s s háčkem") << QList<int>{138};
        QTest::newRow("d háček") << QStringLiteral(u"d háček") << QList<int>{207, 239};
        // The list includes the lone acute at 180 but leaves out 189, 213, 219, 245 and 251, which
        // the next row expects for the double acute. A plain word match on čárka would return
        // those as well.
        QTest::newRow("čárka is not the double one")
            << QStringLiteral(u"čárka")
            << QList<int>{140, 143, 156, 159, 180, 192, 193, 197, 198, 201, 205, 209, 211, 218, 221,
                          224, 225, 229, 230, 233, 237, 241, 243, 250, 253};
        QTest::newRow("dvojitá čárka") << QStringLiteral(u"dvojitá čárka") << QList<int>{189, 213, 219, 245, 251};
        // The prefix rule works inside a longer phrase too: "čár" stands for čárkou while the
        // earlier words match whole, leaving Ő at 213 and ő at 245.
        QTest::newRow("dvojitou čárkou being typed") << QStringLiteral(u"o s dvojitou čár") << QList<int>{213, 245};
        QTest::newRow("přehláska") << QStringLiteral(u"přehláska")
                                   << QList<int>{168, 196, 203, 214, 220, 228, 235, 246, 252};
        QTest::newRow("ocásek") << QStringLiteral(u"ocásek") << QList<int>{165, 178, 185, 202, 234};
        QTest::newRow("tečka") << QStringLiteral(u"tečka") << QList<int>{175, 191, 255};
        QTest::newRow("oblouček") << QStringLiteral(u"oblouček") << QList<int>{162, 195, 227};
        QTest::newRow("cedilla") << QStringLiteral(u"cedilla") << QList<int>{170, 184, 186, 199, 222, 231, 254};
        // Two Czech names for one mark, so this row and the next share a list. It begins with 94,
        // the ASCII ^, which counts as the mark standing alone.
        QTest::newRow("vokáň") << QStringLiteral(u"vokáň") << QList<int>{94, 194, 206, 212, 226, 238, 244};
        QTest::newRow("stříška") << QStringLiteral(u"stříška") << QList<int>{94, 194, 206, 212, 226, 238, 244};

        QTest::newRow("caron") << QStringLiteral(u"caron") << kCaron;
        QTest::newRow("Caron in any case") << QStringLiteral(u"CaRoN") << kCaron;
        QTest::newRow("several name words") << QStringLiteral(u"small letter u with ring") << QList<int>{249};
        QTest::newRow("name words in any order") << QStringLiteral(u"ring capital") << QList<int>{217};
        QTest::newRow("a hyphenated name") << QStringLiteral(u"no-break space") << QList<int>{160};
        QTest::newRow("euro") << QStringLiteral(u"euro") << QList<int>{128};

        QTest::newRow("decimal") << QStringLiteral(u"249") << QList<int>{249};
        // Digits that are valid in both bases give both readings: decimal 41 is the closing
        // parenthesis, and hexadecimal 41 is 65, the letter A.
        QTest::newRow("decimal and hexadecimal") << QStringLiteral(u"41") << QList<int>{41, 65};
        QTest::newRow("hexadecimal") << QStringLiteral(u"F9") << QList<int>{249};
        QTest::newRow("hexadecimal in small letters") << QStringLiteral(u"f9") << QList<int>{249};
        QTest::newRow("hexadecimal with 0x") << QStringLiteral(u"0xF9") << QList<int>{249};
        // Without a 0x prefix, letters alone count as hexadecimal only in capitals: AB is 171,
        // while "ab" in the next row is read as a word. A digit settles it in either case, as "f9"
        // shows.
        QTest::newRow("hexadecimal in capitals") << QStringLiteral(u"AB") << QList<int>{171};
        QTest::newRow("small letters without a digit are a word") << QStringLiteral(u"ab") << QList<int>{};
        QTest::newRow("code point") << QStringLiteral(u"U+016F") << QList<int>{249};
        QTest::newRow("code point in small letters") << QStringLiteral(u"u+16f") << QList<int>{249};
        // U+ always means a code point, never a byte. U+00F9 is ù, which Windows-1250 lacks, so
        // the cell with byte F9, which holds ů, must not be found.
        QTest::newRow("code point of a page's byte") << QStringLiteral(u"U+00F9") << QList<int>{};
        // 367 cannot be a byte, being above 255, so it is read as the decimal code point: 367 is
        // hexadecimal 16F, the letter ů at 249.
        QTest::newRow("a number beyond the codes is a code point") << QStringLiteral(u"367") << QList<int>{249};
        QTest::newRow("HTML reference") << QStringLiteral(u"&#367;") << QList<int>{249};
        QTest::newRow("HTML reference in hexadecimal") << QStringLiteral(u"&#x16f;") << QList<int>{249};
        QTest::newRow("named HTML reference") << QStringLiteral(u"&sect;") << QList<int>{167};
        QTest::newRow("named HTML reference without ;") << QStringLiteral(u"&sect") << QList<int>{167};
        QTest::newRow("Alt code") << QStringLiteral(u"Alt+0249") << QList<int>{249};
        QTest::newRow("Alt code in small letters with a space") << QStringLiteral(u"alt 0249") << QList<int>{249};
        QTest::newRow("Alt code without Alt") << QStringLiteral(u"0249") << QList<int>{249};
        // The leading zero chooses the page of an Alt code. 0249 is a Windows-1250 byte, but 133
        // without the zero is a byte of the DOS page, where it is ů, so the cell found is again
        // 249.
        QTest::newRow("Alt code of the DOS page") << QStringLiteral(u"Alt+133") << QList<int>{249};
        // A code finds its cell even where the page defines no character, so a search by number
        // must not skip undefined cells.
        QTest::newRow("the undefined code 129") << QStringLiteral(u"129") << QList<int>{129};

        QTest::newRow("Czech name of a symbol") << QStringLiteral(u"paragraf") << QList<int>{167};
        QTest::newRow("Czech keyword without diacritics") << QStringLiteral(u"stupen") << QList<int>{176};
        QTest::newRow("mezera: both spaces") << QStringLiteral(u"mezera") << QList<int>{32, 160};
        QTest::newRow("tvrdá mezera") << QStringLiteral(u"tvrdá mezera") << QList<int>{160};
        QTest::newRow("&nbsp; is the no-break space") << QStringLiteral(u"&nbsp;") << QList<int>{160};
        QTest::newRow("&scaron;") << QStringLiteral(u"&scaron;") << QList<int>{154};
        // Entity names differ by case alone: &scaron; is š at 154 and &Scaron; is Š at 138. The
        // case folding used for words must not reach them.
        QTest::newRow("an HTML name is case-sensitive") << QStringLiteral(u"&Scaron;") << QList<int>{138};
        QTest::newRow("nonsense") << QStringLiteral(u"xyz") << QList<int>{};
        QTest::newRow("empty") << QString() << QList<int>{};
        QTest::newRow("only spaces") << QStringLiteral(u"   ") << QList<int>{};
        // Every word of the query has to match; "caron" alone would find 19 cells, but the unknown
        // word leaves none.
        QTest::newRow("a name word and nonsense") << QStringLiteral(u"caron xyz") << QList<int>{};
        // 0x1F is 31, a control code just below the space at 32, and the table has no cell for it.
        QTest::newRow("a code beyond the table") << QStringLiteral(u"0x1F") << QList<int>{};
        // clang-format on
    }
    void findsInWindows1250()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, codes);
        QCOMPARE(found(query, windows1250()), codes);
    }

    // The search over all of Unicode: `leading` are the first characters, in any order among
    // themselves; `among` must all be within the first `within`.
    void findsAnyCharacter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("leading");
        QTest::addColumn<QString>("among");
        QTest::addColumn<int>("within");

        // clang-format off
        QTest::newRow("uvozovky") << QStringLiteral(u"uvozovky") << QStringLiteral(u"„“") << QString() << 0;
        QTest::newRow("šipka") << QStringLiteral(u"šipka") << QString() << QStringLiteral(u"→←") << 4;
        QTest::newRow("sipka without diacritics") << QStringLiteral(u"sipka") << QString() << QStringLiteral(u"→") << 4;
        // The window is 8 here against 4 for the finished word, since an unfinished word may match
        // more characters and push the arrow further back.
        QTest::newRow("šip being typed") << QStringLiteral(u"šip") << QString() << QStringLiteral(u"→") << 8;
        QTest::newRow("pomlčka") << QStringLiteral(u"pomlčka") << QStringLiteral(u"–—") << QString() << 0;
        QTest::newRow("pomlcka") << QStringLiteral(u"pomlcka") << QStringLiteral(u"–—") << QString() << 0;
        // Different space characters can look the same in an editor, so when changing the rows
        // about spaces check the code points in the literals, not their appearance.
        QTest::newRow("mezera") << QStringLiteral(u"mezera") << QStringLiteral(u" ")
                                << QStringLiteral(u"   ") << 5;
        QTest::newRow("paragraf") << QStringLiteral(u"paragraf") << QStringLiteral(u"§") << QString() << 0;
        QTest::newRow("tvrdá mezera") << QStringLiteral(u"tvrdá mezera") << QStringLiteral(u" ") << QString() << 0;
        QTest::newRow("tvrda mezera") << QStringLiteral(u"tvrda mezera") << QStringLiteral(u" ") << QString() << 0;
        QTest::newRow("&nbsp;") << QStringLiteral(u"&nbsp;") << QStringLiteral(u" ") << QString() << 0;
        QTest::newRow("nbsp") << QStringLiteral(u"nbsp") << QStringLiteral(u" ") << QString() << 0;
        QTest::newRow("&rcaron;") << QStringLiteral(u"&rcaron;") << QStringLiteral(u"ř") << QString() << 0;
        QTest::newRow("&scaron;") << QStringLiteral(u"&scaron;") << QStringLiteral(u"š") << QString() << 0;
        QTest::newRow("&Scaron;") << QStringLiteral(u"&Scaron;") << QStringLiteral(u"Š") << QString() << 0;
        QTest::newRow("&rarr") << QStringLiteral(u"&rarr") << QStringLiteral(u"→") << QString() << 0;
        QTest::newRow("stupeň") << QStringLiteral(u"stupeň") << QStringLiteral(u"°") << QString() << 0;
        QTest::newRow("krát") << QStringLiteral(u"krát") << QStringLiteral(u"×") << QString() << 0;
        QTest::newRow("apostrof") << QStringLiteral(u"apostrof") << QString() << QStringLiteral(u"’'") << 2;
        QTest::newRow("section") << QStringLiteral(u"section") << QStringLiteral(u"§") << QString() << 0;
        QTest::newRow("no-break space") << QStringLiteral(u"no-break space") << QString() << QStringLiteral(u" ") << 3;
        QTest::newRow("arrow") << QStringLiteral(u"arrow") << QString() << QStringLiteral(u"→") << 4;
        QTest::newRow("check mark") << QStringLiteral(u"check mark") << QStringLiteral(u"✓") << QString() << 0;
        QTest::newRow("U+2192") << QStringLiteral(u"U+2192") << QStringLiteral(u"→") << QString() << 0;
        QTest::newRow("u+2192") << QStringLiteral(u"u+2192") << QStringLiteral(u"→") << QString() << 0;
        QTest::newRow("8594") << QStringLiteral(u"8594") << QStringLiteral(u"→") << QString() << 0;
        QTest::newRow("&#8594;") << QStringLiteral(u"&#8594;") << QStringLiteral(u"→") << QString() << 0;
        QTest::newRow("the character itself") << QStringLiteral(u"✓") << QStringLiteral(u"✓") << QString() << 0;
        QTest::newRow("malé r s háčkem") << QStringLiteral(u"malé r s háčkem") << QStringLiteral(u"ř") << QString() << 0;
        QTest::newRow("velke r s hackem") << QStringLiteral(u"velke r s hackem") << QStringLiteral(u"Ř") << QString() << 0;
        QTest::newRow("u s kroužkem") << QStringLiteral(u"u s kroužkem") << QString() << QStringLiteral(u"ůŮ") << 2;
        QTest::newRow("a beyond the BMP") << QStringLiteral(u"U+1F600") << QStringLiteral(u"😀") << QString() << 0;
        QTest::newRow("euro") << QStringLiteral(u"euro") << QStringLiteral(u"€") << QString() << 0;
        // clang-format on
    }
    void findsAnyCharacter()
    {
        QFETCH(QString, query);
        QFETCH(QString, leading);
        QFETCH(QString, among);
        QFETCH(int, within);
        // At most 20 results are asked for, so a row's leading count and its window must stay
        // within that. The local vector hides the helper function of the same name inside this
        // method.
        const std::vector<char32_t> found = index_.find(query.toStdU16String(), 20);
        QList<uint> first;
        for (const char32_t ch : found)
            first << uint(ch);
        // Converting to code points keeps a character beyond the BMP, such as U+1F600, as one
        // element; as UTF-16 it would be two surrogates and never equal the index's result.
        const QList<uint> expected = leading.toUcs4();
        // Checked first because mid() quietly returns a shorter list when there are too few
        // results. With an empty `leading` this and the comparison below pass trivially, and the
        // row rests on `among`.
        QVERIFY2(first.size() >= expected.size(), qPrintable(query));
        QList<uint> head = first.mid(0, expected.size());
        // Both sides are sorted so that, for example, the two dashes may come in either order,
        // while a third character among the first two still fails.
        std::sort(head.begin(), head.end());
        QList<uint> sortedExpected = expected;
        std::sort(sortedExpected.begin(), sortedExpected.end());
        QCOMPARE(head, sortedExpected);
        // The window limits the rank: with `within` at 4, → passes in fourth place and fails in
        // fifth. When `among` is empty the loop does not run, so those rows can leave `within` at
        // 0.
        for (const uint ch : among.toUcs4())
            QVERIFY2(first.mid(0, within).contains(ch), qPrintable(QString::number(ch, 16)));
    }

    void findsNothingForNonsense_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral(u"   ");
        QTest::newRow("nonsense") << QStringLiteral(u"xyzzyq");
        QTest::newRow("an unknown reference") << QStringLiteral(u"&nosuchname;");
        // One past the last Unicode code point, U+10FFFF, so the number must be range-checked and
        // not turned into a character. The next row is in range but has no character assigned.
        QTest::newRow("beyond Unicode") << QStringLiteral(u"U+110000");
        QTest::newRow("an unassigned code point") << QStringLiteral(u"U+0378");
    }
    void findsNothingForNonsense()
    {
        QFETCH(QString, query);
        // A new index for each row, so an empty answer is also proved for an index that no earlier
        // query has filled.
        CharacterIndex index;
        QVERIFY(index.find(query.toStdU16String(), 20).empty());
    }

    void keepsTheLimit()
    {
        CharacterIndex index;
        // Constructing the index must cost nothing; its data is built by the first find, which is
        // why memory use is read before and after that call.
        QCOMPARE(index.memoryUse(), std::size_t(0));
        // Far more than seven names contain "letter", so exactly seven results shows that the
        // limit cuts the list and that the list is filled up to it.
        QCOMPARE(index.find(u"letter", 7).size(), std::size_t(7));
        QVERIFY(index.memoryUse() > 0);
    }

    void findsOnTheTablesPage()
    {
        const CodePages pages;
        // The order follows the codes of the page shown: in Kamenicky the small ů at 150 comes
        // before the capital at 166, the reverse of Windows-1250, where the capital has the lower
        // code.
        QCOMPARE(found(QStringLiteral(u"kroužek"), pages.kamenicky()), (QList<int>{150, 166}));
        QCOMPARE(found(QStringLiteral(u"ů"), pages.cp852()), QList<int>{133});
        QCOMPARE(found(QStringLiteral(u"U+016F"), pages.iso88592()), QList<int>{249});
        // An Alt code is the Windows-1250 byte, whichever page the table shows.
        QCOMPARE(found(QStringLiteral(u"Alt+0249"), pages.kamenicky()), QList<int>{150});
    }

    // In a Unicode view a code is the code point's, not a page's byte: it finds the cell showing that
    // code point, or none when the view does not hold it.
    void findsByCodeInAUnicodeView_data()
    {
        // QtTest requires a row value to have exactly the column's type, hence the u suffix on the
        // start values.
        QTest::addColumn<uint>("start");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<uint>>("characters");
        // clang-format off
        QTest::newRow("decimal") << 0x80u << QStringLiteral(u"167") << QList<uint>{0xA7};
        QTest::newRow("code point") << 0x80u << QStringLiteral(u"U+00A7") << QList<uint>{0xA7};
        QTest::newRow("hexadecimal") << 0x80u << QStringLiteral(u"0xA7") << QList<uint>{0xA7};
        QTest::newRow("named reference") << 0x80u << QStringLiteral(u"&sect;") << QList<uint>{0xA7};
        QTest::newRow("no-break space") << 0x80u << QStringLiteral(u"&nbsp;") << QList<uint>{0xA0};
        // 167 is U+00A7, below this view's start at U+2190, so nothing is found. In the next row
        // 8594 is hexadecimal 2192, which lies two places after the start.
        QTest::newRow("a code the view lacks") << 0x2190u << QStringLiteral(u"167") << QList<uint>{};
        QTest::newRow("a large code") << 0x2190u << QStringLiteral(u"8594") << QList<uint>{0x2192};
        // clang-format on
    }
    void findsByCodeInAUnicodeView()
    {
        QFETCH(uint, start);
        QFETCH(QString, query);
        QFETCH(QList<uint>, characters);
        const TableView view = TableView::unicode(start);
        QList<uint> shown;
        // The codes found belong to the view, so they are turned back into code points before
        // comparing. The expected values then do not depend on how the view numbers its cells.
        for (const Code code : findCharacters(query.toStdU16String(), tableCells(view, std::nullopt)))
            shown << uint(view.characterOfCode(code));
        QCOMPARE(shown, characters);
    }

    // "s kroužkem" finds what ICU names "WITH RING ABOVE", and so on for every diacritic, on every page.
    void czechNamesAgreeWithUnicodeNames_data()
    {
        // The column type must be the same pointer-to-const type that the test fetches, and the
        // one declared as a metatype at the top.
        QTest::addColumn<const CodePage *>("page");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("namePart");

        // Static because the rows store pointers to these pages and are read after this function
        // has returned; a local object would leave them dangling.
        static const CodePages pages;
        const std::array<std::pair<const char *, const CodePage *>, 4> pageRows = {{
            {"Windows-1250", &pages.windows1250()},
            {"ISO-8859-2", &pages.iso88592()},
            {"CP852", &pages.cp852()},
            {"Kamenicky", &pages.kamenicky()},
        }};
        // The name parts begin with WITH to leave out the marks standing alone, matching the Czech
        // "s". It also separates the acutes: "WITH ACUTE" does not occur inside "WITH DOUBLE
        // ACUTE".
        const std::array<std::pair<QString, QString>, 10> marks = {{
            {QStringLiteral(u"s háčkem"), QStringLiteral("WITH CARON")},
            {QStringLiteral(u"s čárkou"), QStringLiteral("WITH ACUTE")},
            {QStringLiteral(u"s kroužkem"), QStringLiteral("WITH RING ABOVE")},
            {QStringLiteral(u"s přehláskou"), QStringLiteral("WITH DIAERESIS")},
            {QStringLiteral(u"s ocáskem"), QStringLiteral("WITH OGONEK")},
            {QStringLiteral(u"s tečkou"), QStringLiteral("WITH DOT ABOVE")},
            {QStringLiteral(u"s dvojitou čárkou"), QStringLiteral("WITH DOUBLE ACUTE")},
            {QStringLiteral(u"s obloučkem"), QStringLiteral("WITH BREVE")},
            {QStringLiteral(u"s cedillou"), QStringLiteral("WITH CEDILLA")},
            {QStringLiteral(u"s vokáněm"), QStringLiteral("WITH CIRCUMFLEX")},
        }};
        // Crosses four pages with ten marks into 40 rows, named like "CP852 WITH CARON", so a
        // failure shows both the page and the mark.
        for (const auto &[pageName, page] : pageRows)
            for (const auto &[query, part] : marks)
                QTest::addRow("%s %s", pageName, qPrintable(part)) << page << query << part;
    }
    void czechNamesAgreeWithUnicodeNames()
    {
        QFETCH(const CodePage *, page);
        QFETCH(QString, query);
        QFETCH(QString, namePart);
        // The expected codes come from ICU's names for the same page, not from a fixed list, so
        // both sides must visit the cells in the same order to compare equal.
        const QList<int> expected = namedWith(*page, namePart);
        QCOMPARE(found(query, *page), expected);
        // Two empty lists compare equal, so a misspelt name part could pass unnoticed.
        // Windows-1250 has letters with all ten marks, so there the list must not be empty;
        // another page may lack a mark. The test is by address and applies only when the row's
        // page is the very object that windows1250() returns.
        if (page == &windows1250())
            QVERIFY(!expected.isEmpty());
    }
};

// Provides a main without creating an application object. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestCharacterSearch)
#include "test_character_search.moc"
