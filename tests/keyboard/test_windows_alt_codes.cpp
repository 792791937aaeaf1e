// Windows Alt codes: Alt+0nnn by Windows-1250, Alt+nnn by CP852, with the system's iconv as the judge
// of the CP852 codes.
#include "keyboard/windows_alt_codes.hpp"

#include <QTest>

#include <iconv.h>

#include <cstdint>
#include <optional>

using namespace orvenka::keyboard;

namespace {

// The UTF-32 code point of one CP852 byte as glibc's iconv reads it.
std::optional<char32_t> iconvCp852(std::uint8_t byte)
{
    const iconv_t cd = iconv_open("UTF-32LE", "CP852");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char *inPtr = &in;
    char *outPtr = reinterpret_cast<char *>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0;
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

} // namespace

class TestWindowsAltCodes : public QObject {
    Q_OBJECT

private:
    orvenka::CodePages pages_;

private Q_SLOTS:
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
        QCOMPARE(codes.ansi ? QString::fromStdString(ansiAltCodeText(*codes.ansi)) : QString(), ansi);
        QCOMPARE(codes.oem ? QString::fromStdString(oemAltCodeText(*codes.oem)) : QString(), oem);
    }

    void cp852AgreesWithIconv()
    {
        for (int byte = 0x20; byte < 0x100; ++byte) {
            if (byte == 0x7F)
                continue;
            const auto expected = iconvCp852(static_cast<std::uint8_t>(byte));
            QVERIFY2(expected, qPrintable(QString::number(byte)));
            QCOMPARE(uint(pages_.cp852().character(static_cast<std::uint8_t>(byte))), uint(*expected));
            QCOMPARE(windowsAltCodes(*expected, pages_).oem,
                     std::optional<std::uint8_t>(static_cast<std::uint8_t>(byte)));
        }
    }
};

QTEST_APPLESS_MAIN(TestWindowsAltCodes)
#include "test_windows_alt_codes.moc"
