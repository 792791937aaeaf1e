/*
 * Passes lists of menu captions to withAccessKeys and compares the whole returned list, so each
 * ampersand is checked together with those of its neighbours. The order in a list matters, because
 * an earlier caption takes its letter first and a later one must do with another.
 */
#include "ui/base/menu_access_keys.hpp"

#include <QtTest>

using orvenka::withAccessKeys;

class TestMenuAccessKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void letters_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        // Znak takes Z, so Zobrazit falls back to its second letter.
        QTest::newRow("menu bar") << QStringList{"Soubor", "Znak", "Zobrazit", "Export"}
                                  << QStringList{"&Soubor", "&Znak", "Z&obrazit", "&Export"};
        // An empty caption comes back empty and keeps its place, so results still line up with the
        // input.
        QTest::newRow("Soubor with separator") << QStringList{"O programu", u"Nápověda"_qs, "", "Konec"}
                                               << QStringList{"&O programu", u"&Nápověda"_qs, "", "&Konec"};
        QTest::newRow("Znak") << QStringList{"Vybrat znak", u"Kopírovat znaky do schránky"_qs}
                              << QStringList{"&Vybrat znak", u"&Kopírovat znaky do schránky"_qs};
        // The first five captions use up P, a, n, e and l in turn, which pushes Panel funkce on to
        // f.
        QTest::newRow("Zobrazit") << QStringList{"Panel font",
                                                 u"Panel seznam písmen"_qs,
                                                 "Panel nahled",
                                                 u"Panel pozadí seznamu písmen"_qs,
                                                 u"Panel pozadí nahledu"_qs,
                                                 "Panel funkce",
                                                 "",
                                                 "Zobrazit starou Windows mapu"}
                                  << QStringList{"&Panel font",
                                                 u"P&anel seznam písmen"_qs,
                                                 "Pa&nel nahled",
                                                 u"Pan&el pozadí seznamu písmen"_qs,
                                                 u"Pane&l pozadí nahledu"_qs,
                                                 "Panel &funkce",
                                                 "",
                                                 "&Zobrazit starou Windows mapu"};
        QTest::newRow("accented letters and signs are skipped")
            << QStringList{u"Účet"_qs, "+-1"} << QStringList{u"Úč&et"_qs, "+-&1"};
        // The first two captions use up both letters, so the third comes back unmarked.
        QTest::newRow("case-insensitive, taken letters skipped")
            << QStringList{"ab", "AB", "ba"} << QStringList{"&ab", "A&B", "ba"};
        // Qt menus show a doubled ampersand as one, hence the && before the real mark.
        QTest::newRow("ampersand in a caption stays literal") << QStringList{"& x"} << QStringList{"&& &x"};
    }
    void letters()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        QCOMPARE(withAccessKeys(captions), expected);
    }
};

QTEST_APPLESS_MAIN(TestMenuAccessKeys)
#include "test_menu_access_keys.moc"
