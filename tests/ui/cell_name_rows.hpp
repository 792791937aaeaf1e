// What a screen reader says for a cell: its name and its description, for the kinds of codes there
// are (space, letter, control, undefined, no-break space, a symbol, beyond Latin-1). The naming functions and
// the accessibility interface on the real window are checked against the same rows.
#pragma once

#include <QString>
#include <QtTest>

namespace orvenka::testing {

inline void addCellNameRows()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("32 space is said in words") << 32 << u"mezera"_qs << u"kód 32, U+0020 SPACE"_qs;
    QTest::newRow("65 A") << 65 << u"A, velké A"_qs << u"kód 65, U+0041 LATIN CAPITAL LETTER A"_qs;
    QTest::newRow("127 delete is a control")
        << 127 << u"řídicí znak, <control-007F>"_qs << u"kód 127, U+007F <control-007F>"_qs;
    QTest::newRow("128 euro") << 128 << u"€, euro"_qs << u"kód 128, U+20AC EURO SIGN"_qs;
    QTest::newRow("129 undefined") << 129 << u"nedefinovaný kód 129"_qs << u"kód 129, U+0081"_qs;
    QTest::newRow("131 undefined") << 131 << u"nedefinovaný kód 131"_qs << u"kód 131, U+0083"_qs;
    QTest::newRow("138 S caron") << 138 << u"Š, velké S s háčkem"_qs
                                 << u"kód 138, U+0160 LATIN CAPITAL LETTER S WITH CARON"_qs;
    QTest::newRow("152 undefined") << 152 << u"nedefinovaný kód 152"_qs << u"kód 152, U+0098"_qs;
    QTest::newRow("160 no-break space") << 160 << u"pevná mezera"_qs << u"kód 160, U+00A0 NO-BREAK SPACE"_qs;
    QTest::newRow("167 section sign by its Czech name")
        << 167 << u"§, paragraf"_qs << u"kód 167, U+00A7 SECTION SIGN"_qs;
    QTest::newRow("200 C caron") << 200 << u"Č, velké C s háčkem"_qs
                                 << u"kód 200, U+010C LATIN CAPITAL LETTER C WITH CARON"_qs;
    QTest::newRow("255 dot above") << 255 << u"˙, tečka"_qs << u"kód 255, U+02D9 DOT ABOVE"_qs;
}

} // namespace orvenka::testing
