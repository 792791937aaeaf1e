// Windows Alt codes: Alt+0nnn by Windows-1250, Alt+nnn by CP852, with the system's iconv as the judge
// of the CP852 codes.
#include "keyboard/windows_alt_codes.hpp"
#include "tests/iconv_oracle.hpp"

#include <QTest>

#include <cstdint>
#include <optional>

using namespace orvenka::keyboard;

// The table checks chosen characters in both code pages; the loop over bytes then checks CP852 as
// a whole, in both directions.
class TestWindowsAltCodes : public QObject {
    Q_OBJECT

private:
    orvenka::CodePages pages_;

private Q_SLOTS:
    // An empty text means that the character has no code of that kind. For example, ř is byte 0xF8
    // in Windows-1250 and 0xFD in CP852, hence Alt+0248 and Alt+253.
    void altCodes_data()
    {
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("ansi");
        QTest::addColumn<QString>("oem");
        // clang-format off
        QTest::newRow("Ů")  << uint(U'Ů') << "Alt+0217" << "Alt+222";
        QTest::newRow("ř")  << uint(U'ř') << "Alt+0248" << "Alt+253";
        QTest::newRow("ů")  << uint(U'ů') << "Alt+0249" << "Alt+133";
        QTest::newRow("Ř")  << uint(U'Ř') << "Alt+0216" << "Alt+252";
        QTest::newRow("č")  << uint(U'č') << "Alt+0232" << "Alt+159";
        QTest::newRow("ě")  << uint(U'ě') << "Alt+0236" << "Alt+216";
        QTest::newRow("ď")  << uint(U'ď') << "Alt+0239" << "Alt+212";
        QTest::newRow("ž")  << uint(U'ž') << "Alt+0158" << "Alt+167";
        QTest::newRow("§")  << uint(U'§') << "Alt+0167" << "Alt+245";
        // Both pages share ASCII, so the number is 65 twice; the ANSI form is padded to four
        // digits, and its leading zero tells the two apart.
        QTest::newRow("A")  << uint(U'A') << "Alt+0065" << "Alt+65";
        // Windows-1250 has these; CP852 does not.
        QTest::newRow("€")  << uint(U'€') << "Alt+0128" << "";
        QTest::newRow("„")  << uint(U'„') << "Alt+0132" << "";
        QTest::newRow("“")  << uint(U'“') << "Alt+0147" << "";
        QTest::newRow("–")  << uint(U'–') << "Alt+0150" << "";
        // CP852 has these; Windows-1250 does not.
        QTest::newRow("█")  << uint(U'█') << "" << "Alt+219";
        QTest::newRow("═")  << uint(U'═') << "" << "Alt+205";
        // Neither.
        QTest::newRow("ŵ")  << uint(U'ŵ') << "" << "";
        // Control characters get no code, even where a page has a byte for them, as with tab.
        QTest::newRow("tab") << uint(U'\t') << "" << "";
        QTest::newRow("C1 control") << uint(0x81) << "" << "";
        // clang-format on
    }

    void altCodes()
    {
        QFETCH(uint, character);
        QFETCH(QString, ansi);
        QFETCH(QString, oem);
        const WindowsAltCodes codes = windowsAltCodes(character, pages_);
        // A missing code becomes a null QString, which compares equal to the empty text of the
        // table.
        QCOMPARE(codes.ansi ? QString::fromStdString(ansiAltCodeText(*codes.ansi)) : QString(), ansi);
        QCOMPARE(codes.oem ? QString::fromStdString(oemAltCodeText(*codes.oem)) : QString(), oem);
    }

    void cp852AgreesWithIconv()
    {
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never reach
        // 0x100. Control codes, below 0x20 and at 0x7F, are left out.
        for (int byte = 0x20; byte < 0x100; ++byte) {
            if (byte == 0x7F)
                continue;
            const auto expected = iconvCharacter("CP852", static_cast<std::uint8_t>(byte));
            // The message names the byte, since a failure inside the loop would not otherwise tell
            // which one it was.
            QVERIFY2(expected, qPrintable(QString::number(byte)));
            QCOMPARE(uint(pages_.cp852().character(static_cast<std::uint8_t>(byte))), uint(*expected));
            // The way back must give the very byte the character came from, so a character found
            // under another byte, or not found, fails here.
            QCOMPARE(windowsAltCodes(*expected, pages_).oem,
                     std::optional<std::uint8_t>(static_cast<std::uint8_t>(byte)));
        }
    }
};

QTEST_APPLESS_MAIN(TestWindowsAltCodes)
#include "test_windows_alt_codes.moc"
