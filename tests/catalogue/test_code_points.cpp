// What a Unicode view shows beside its cells: ICU's blocks in code point order with the Czech names
// Czech writers look for, and the details of a code point as the panel gives them.
#include "catalogue/code_point_details.hpp"
#include "catalogue/unicode_blocks.hpp"

#include <QtTest>

using namespace orvenka;

// Tests the block list as a whole, then the block found for single code points, then the texts
// that describe a code point. Each test asks the library afresh, so none depends on another.
class TestCodePoints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blocksInOrderOnRows()
    {
        const std::vector<UnicodeBlock> blocks = unicodeBlocks();
        // A lower bound and not an exact number, so that a newer ICU with more blocks still
        // passes.
        QVERIFY(blocks.size() > 300);
        QCOMPARE(uint(blocks.front().first), 0u);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Starting at a multiple of 16 means a block begins at the head of a row of sixteen,
            // and no row is shared by two blocks.
            QCOMPARE(uint(blocks[i].first) % 16, 0u);
            QVERIFY(blocks[i].last >= blocks[i].first);
            QVERIFY(!blocks[i].name.empty());
            // The strict comparison rules out overlapping and repeated blocks but allows gaps;
            // U+2FE0 below lies in one.
            if (i > 0)
                QVERIFY(blocks[i].first > blocks[i - 1].last);
        }
    }

    void blockAtACodePoint_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("first");
        QTest::newRow("A") << 0x41u << u"Latinka – základní"_qs << 0x0u;
        QTest::newRow("r caron") << 0x159u << u"Latinka – rozšířená A"_qs << 0x100u;
        QTest::newRow("en dash") << 0x2013u << u"Interpunkce"_qs << 0x2000u;
        QTest::newRow("euro") << 0x20ACu << u"Měny"_qs << 0x20A0u;
        QTest::newRow("rightwards arrow") << 0x2192u << u"Šipky"_qs << 0x2190u;
        QTest::newRow("not equal") << 0x2260u << u"Matematické operátory"_qs << 0x2200u;
        QTest::newRow("box drawing") << 0x2554u << u"Rámečky"_qs << 0x2500u;
        QTest::newRow("black square") << 0x25A0u << u"Geometrické tvary"_qs << 0x25A0u;
        QTest::newRow("omega") << 0x3A9u << u"Řečtina"_qs << 0x370u;
        QTest::newRow("zhe") << 0x416u << u"Azbuka"_qs << 0x400u;
        QTest::newRow("check mark, in English") << 0x2713u << u"Ozdobné symboly (dingbats)"_qs << 0x2700u;
        // A block without a Czech name keeps the English one.
        QTest::newRow("Braille in English") << 0x2800u << u"Braille Patterns"_qs << 0x2800u;
        QTest::newRow("grinning face") << 0x1F600u << u"Emotikony"_qs << 0x1F600u;
        // Kangxi Radicals ends at U+2FDF and the next block starts at U+2FF0, so the last block
        // that starts at or before the code point is the answer.
        QTest::newRow("in no block: the one before") << 0x2FE0u << u"Kangxi Radicals"_qs << 0x2F00u;
    }
    void blockAtACodePoint()
    {
        QFETCH(uint, codePoint);
        QFETCH(QString, name);
        QFETCH(uint, first);
        const std::vector<UnicodeBlock> blocks = unicodeBlocks();
        // The reference points into the local vector, so the vector has to be kept in a variable;
        // binding to an element of a temporary would leave it dangling.
        const UnicodeBlock &block = blocks[blockIndexAt(blocks, char32_t(codePoint))];
        QCOMPARE(QString::fromStdU16String(block.name), name);
        QCOMPARE(uint(block.first), first);
    }

    void details_data()
    {
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QString>("typing");
        QTest::addColumn<QString>("html");
        // Zero still gets one digit in decimal and binary, while the hex form is filled up to
        // four. With no character to type, the typing text falls back to the key sequence with the
        // hex number.
        QTest::newRow("NUL") << 0x0u << "0"
                             << "U+0000"
                             << "0"
                             << "Ctrl+Shift+U 0000"
                             << "&#0;";
        // 65 is 64 + 1, hence 1000001; there are no leading zeros in the binary text.
        QTest::newRow("A typed as itself") << 0x41u << "65"
                                           << "U+0041"
                                           << "1000001"
                                           << "A"
                                           << "&#65;";
        // HTML has a name for this character, so the name is expected and not the number &#10003;.
        QTest::newRow("check mark") << 0x2713u << "10003"
                                    << "U+2713"
                                    << "10011100010011"
                                    << "Ctrl+Shift+U 2713"
                                    << "&check;";
        // Five hex digits stay five, both after U+ and in the key sequence: four is the least
        // number of digits, not a fixed width.
        QTest::newRow("grinning face") << 0x1F600u << "128512"
                                       << "U+1F600"
                                       << "11111011000000000"
                                       << "Ctrl+Shift+U 1F600"
                                       << "&#128512;";
        // The highest code point needs 21 binary digits and six hex digits, the longest texts
        // there can be.
        QTest::newRow("last code point") << 0x10FFFFu << "1114111"
                                         << "U+10FFFF"
                                         << "100001111111111111111"
                                         << "Ctrl+Shift+U 10FFFF"
                                         << "&#1114111;";
    }
    void details()
    {
        QFETCH(uint, codePoint);
        QFETCH(QString, decimal);
        QFETCH(QString, hex);
        QFETCH(QString, binary);
        QFETCH(QString, typing);
        QFETCH(QString, html);
        const char32_t ch = codePoint;
        QCOMPARE(QString::fromStdString(codePointDecimal(ch)), decimal);
        QCOMPARE(QString::fromStdString(codePointHex(ch)), hex);
        QCOMPARE(QString::fromStdString(codePointBinary(ch)), binary);
        QCOMPARE(QString::fromStdString(codePointTyping(ch)), typing);
        QCOMPARE(QString::fromStdString(codePointHtml(ch)), html);
    }
};

QTEST_APPLESS_MAIN(TestCodePoints)
#include "test_code_points.moc"
