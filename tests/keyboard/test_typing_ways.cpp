// All ways to type a character at once: the keys of a layout compiled and kept, the dead keys and
// Compose sequences of the user's Compose file (a fixture here), the Windows Alt codes.
#include "keyboard/typing_ways.hpp"

#include <QTemporaryDir>
#include <QTest>

using namespace orvenka::keyboard;

namespace {

// The build must define the macro as a string literal naming a directory; init() points HOME and
// XCOMPOSEFILE into it.
const QString kFixtures = QStringLiteral(ORVENKA_COMPOSE_FIXTURES);

// Joins the sequences in the order of the answer, so the expected texts pin that order too. An
// answer without sequences gives an empty string.
QString composeTexts(const TypingAnswer &answer)
{
    QStringList texts;
    for (const KeysymSequence &sequence : answer.composeSequences)
        texts << QString::fromStdString(composeSequenceText(sequence));
    return texts.join(" | ");
}

} // namespace

// The code pages are built once and shared, while each test makes its own TypingWays after the
// environment has been set.
class TestTypingWays : public QObject {
    Q_OBJECT

    const orvenka::CodePages pages_;

private Q_SLOTS:
    // Qt Test runs this before every test function and data row, so the changes made by
    // withoutComposeFileOnlyKeysAndCodes() do not reach the next test.
    void init()
    {
        // Either variable could lead libxkbcommon to the machine's own layouts or Compose files,
        // and the answers would then depend on who runs the test.
        for (const char *name : {"XDG_CONFIG_HOME", "XLOCALEDIR"})
            qunsetenv(name);
        qputenv("HOME", kFixtures.toUtf8());
        qputenv("XCOMPOSEFILE", (kFixtures + "/Compose").toUtf8());
    }

    // An empty "keys" means no key way. The last column joins both Alt codes with a blank, so a
    // missing one leaves the blank at an end: "Alt+0128 " for €, " Alt+219" for █.
    void answers_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("compose");
        QTest::addColumn<QString>("windows");
        // clang-format off
        QTest::newRow("cz ř") << "cz" << "" << "ř" << "ř" << "" << "Alt+0248 Alt+253";
        QTest::newRow("cz Ů") << "cz" << "" << "Ů" << "" << "" << "Alt+0217 Alt+222";
        QTest::newRow("cz č") << "cz" << "" << "č" << "č" << "Compose, c, < | Compose, <, c" << "Alt+0232 Alt+159";
        QTest::newRow("us č") << "us" << "" << "č" << "" << "Compose, c, < | Compose, <, c" << "Alt+0232 Alt+159";
        // The fixture confirms dead caron with z only, so German's dead caron types ž but not ď.
        QTest::newRow("de ž by the fixture's dead key") << "de" << "" << "ž" << "AltGr+Shift+ä, z" << "" << "Alt+0158 Alt+167";
        QTest::newRow("de ď not in the fixture") << "de" << "" << "ď" << "" << "" << "Alt+0239 Alt+212";
        QTest::newRow("cz qwerty €") << "cz" << "qwerty" << "€" << "AltGr+e" << "Compose, e, =" << "Alt+0128 ";
        QTest::newRow("us █, CP852 only") << "us" << "" << "█" << "" << "" << " Alt+219";
        // clang-format on
    }

    void answers()
    {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QFETCH(QString, character);
        QFETCH(QString, keys);
        QFETCH(QString, compose);
        QFETCH(QString, windows);
        TypingWays ways("cs_CZ.UTF-8", pages_);
        xkb_keymap *keymap = ways.keymap({layout.toStdString(), variant.toStdString()});
        // A null keymap is valid input for answer() and gives no key way, so a layout that failed
        // to compile has to stop the test here.
        QVERIFY(keymap);
        // answer() takes a whole code point, not a UTF-16 unit. front() needs the character column
        // to be non-empty.
        const TypingAnswer answer = ways.answer(character.toUcs4().front(), keymap);
        QCOMPARE(answer.keyWay ? QString::fromStdString(keyWayText(*answer.keyWay)) : QString(), keys);
        QCOMPARE(composeTexts(answer), compose);
        const QString ansi = answer.altCodes.ansi ? QString::fromStdString(ansiAltCodeText(*answer.altCodes.ansi)) : "";
        const QString oem = answer.altCodes.oem ? QString::fromStdString(oemAltCodeText(*answer.altCodes.oem)) : "";
        QCOMPARE(ansi + " " + oem, windows);
        QCOMPARE(QString::fromStdString(ways.composeFile()), kFixtures + "/Compose");
    }

    void keymapsAreCompiledOnceAndKept()
    {
        TypingWays ways("cs_CZ.UTF-8", pages_);
        xkb_keymap *cz = ways.keymap({"cz", ""});
        QVERIFY(cz);
        // The same pointer shows that the second call compiled nothing. The variant is part of
        // what is looked up, so "qwerty" gets another keymap.
        QCOMPARE(ways.keymap({"cz", ""}), cz);
        QVERIFY(ways.keymap({"cz", "qwerty"}) != cz);
        QVERIFY(!ways.keymap({"xx", ""}));
        QVERIFY(!ways.keymap({"cz", "nonsense"}));
    }

    void withoutComposeFileOnlyKeysAndCodes()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // With this file absent and the other two variables naming an empty directory, neither a
        // user's nor a locale's Compose file can be found. They are set before TypingWays is made,
        // so it cannot see the fixture.
        qputenv("XCOMPOSEFILE", empty.filePath("none").toUtf8());
        qputenv("HOME", empty.path().toUtf8());
        qputenv("XLOCALEDIR", empty.path().toUtf8());
        TypingWays ways("cs_CZ.UTF-8", pages_);
        const TypingAnswer answer = ways.answer(U'ď', ways.keymap({"cz", ""}));
        QVERIFY(ways.composeFile().empty());
        QVERIFY(!answer.keyWay); // the dead key needs a Compose table to be confirmed
        QVERIFY(answer.composeSequences.empty());
        QVERIFY(answer.altCodes.ansi);
        // ě has a key of its own on the Czech layout, so it needs no confirmation by a Compose
        // table.
        QVERIFY(ways.answer(U'ě', ways.keymap({"cz", ""})).keyWay);
    }

    void noKeymapNoKeyWay()
    {
        TypingWays ways("cs_CZ.UTF-8", pages_);
        const TypingAnswer answer = ways.answer(U'č', nullptr);
        QVERIFY(!answer.keyWay);
        // Compose sequences do not depend on the keymap. The size is compared as std::size_t
        // because QCOMPARE wants the same type on both sides.
        QCOMPARE(answer.composeSequences.size(), std::size_t{2});
    }
};

QTEST_APPLESS_MAIN(TestTypingWays)
#include "test_typing_ways.moc"
