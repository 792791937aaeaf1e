// Characters' Unicode names: the name itself, and ICU's label for the characters that have none.
#include "catalogue/unicode_names.hpp"

#include <QtTest>

using namespace orvenka;

// Both functions are asked about the same character in each row, so a label slipping into the
// plain name, or a name missing from the label function, fails.
class TestUnicodeNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesAndLabels_data()
    {
        // A plain number and not a character type, so that a row can also hold a value past the
        // end of Unicode.
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameOrLabel");
        // clang-format off
        QTest::newRow("Č")               << uint(0x010C)   << "LATIN CAPITAL LETTER C WITH CARON" << "LATIN CAPITAL LETTER C WITH CARON";
        QTest::newRow("space")           << uint(0x0020)   << "SPACE"                             << "SPACE";
        QTest::newRow("soft hyphen")     << uint(0x00AD)   << "SOFT HYPHEN"                       << "SOFT HYPHEN";
        QTest::newRow("box drawing")     << uint(0x255A)   << "BOX DRAWINGS DOUBLE UP AND RIGHT"  << "BOX DRAWINGS DOUBLE UP AND RIGHT";
        // Control characters have no name, so the first column is empty and the label is built
        // from the kind and the code in four hexadecimal digits.
        QTest::newRow("C1 control")      << uint(0x0081)   << ""                                  << "<control-0081>";
        QTest::newRow("DEL")             << uint(0x007F)   << ""                                  << "<control-007F>";
        QTest::newRow("private use")     << uint(0xE000)   << ""                                  << "<private use area-E000>";
        // One past the last code point: it is no character, so there is not even a label, and both
        // functions return an empty string.
        QTest::newRow("beyond U+10FFFF") << uint(0x110000) << ""                                  << "";
        // clang-format on
    }

    void namesAndLabels()
    {
        QFETCH(uint, character);
        QFETCH(QString, name);
        QFETCH(QString, nameOrLabel);
        QCOMPARE(QString::fromStdString(unicodeCharacterName(character)), name);
        QCOMPARE(QString::fromStdString(unicodeNameOrLabel(character)), nameOrLabel);
    }
};

QTEST_APPLESS_MAIN(TestUnicodeNames)
#include "test_unicode_names.moc"
