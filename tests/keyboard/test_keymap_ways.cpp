// Ways to type a character on layouts compiled from the system's xkb-data, dead keys confirmed by
// the system's Czech Compose table, as applications in a Czech locale load it.
#include "keyboard/compose_sequences.hpp"
#include "keyboard/key_labels.hpp"
#include "keyboard/keymap_ways.hpp"

#include <QTest>

#include <optional>

using namespace orvenka::keyboard;

namespace {

struct Row {
    const char *character;
    const char *keys; // empty: the layout cannot type it
};

// clang-format off
const Row kCzRows[] = {
    {"á", "á"}, {"č", "č"}, {"ď", "Shift+´, d"}, {"é", "é"}, {"ě", "ě"}, {"í", "í"}, {"ň", "Shift+´, n"},
    {"ó", "´, o"}, {"ř", "ř"}, {"š", "š"}, {"ť", "Shift+´, t"}, {"ú", "ú"}, {"ů", "ů"}, {"ý", "ý"}, {"ž", "ž"},
    {"Á", "´, Shift+a"}, {"Č", "Shift+´, Shift+c"}, {"Ď", "Shift+´, Shift+d"}, {"É", "´, Shift+e"},
    {"Ě", "Shift+´, Shift+e"}, {"Í", "´, Shift+i"}, {"Ň", "Shift+´, Shift+n"}, {"Ó", "´, Shift+o"},
    {"Ř", "Shift+´, Shift+r"}, {"Š", "Shift+´, Shift+s"}, {"Ť", "Shift+´, Shift+t"}, {"Ú", "´, Shift+u"},
    {"Ů", "Shift+´, Shift+u"}, {"Ý", "´, Shift+y"}, {"Ž", "Shift+´, Shift+z"},
    {"§", "§"}, {"€", "AltGr+e"}, {"„", ""}, {"“", ""}, {"–", ""},
};

// The QWERTY variant moves z and y, which keep their labels; the number row stays.
const Row kCzQwertyRows[] = {
    {"á", "á"}, {"č", "č"}, {"ď", "Shift+´, d"}, {"é", "é"}, {"ě", "ě"}, {"í", "í"}, {"ň", "Shift+´, n"},
    {"ó", "´, o"}, {"ř", "ř"}, {"š", "š"}, {"ť", "Shift+´, t"}, {"ú", "ú"}, {"ů", "ů"}, {"ý", "ý"}, {"ž", "ž"},
    {"Á", "´, Shift+a"}, {"Č", "Shift+´, Shift+c"}, {"Ď", "Shift+´, Shift+d"}, {"É", "´, Shift+e"},
    {"Ě", "Shift+´, Shift+e"}, {"Í", "´, Shift+i"}, {"Ň", "Shift+´, Shift+n"}, {"Ó", "´, Shift+o"},
    {"Ř", "Shift+´, Shift+r"}, {"Š", "Shift+´, Shift+s"}, {"Ť", "Shift+´, Shift+t"}, {"Ú", "´, Shift+u"},
    {"Ů", "Shift+´, Shift+u"}, {"Ý", "´, Shift+y"}, {"Ž", "Shift+´, Shift+z"}, {"§", "§"}, {"€", "AltGr+e"},
    {"„", ""}, {"“", ""}, {"–", ""},
};

const Row kSkRows[] = {
    {"á", "á"}, {"č", "č"}, {"ď", "Shift+´, d"}, {"é", "é"}, {"ě", "Shift+´, e"}, {"í", "í"}, {"ň", "ň"},
    {"ó", "´, o"}, {"ř", "Shift+´, r"}, {"š", "š"}, {"ť", "ť"}, {"ú", "ú"}, {"ů", "Shift+´, u"}, {"ý", "ý"},
    {"ž", "ž"}, {"Á", "´, Shift+a"}, {"Č", "Shift+´, Shift+c"}, {"Ď", "Shift+´, Shift+d"}, {"É", "´, Shift+e"},
    {"Ě", "Shift+´, Shift+e"}, {"Í", "´, Shift+i"}, {"Ň", "Shift+´, Shift+n"}, {"Ó", "´, Shift+o"},
    {"Ř", "Shift+´, Shift+r"}, {"Š", "Shift+´, Shift+s"}, {"Ť", "Shift+´, Shift+t"}, {"Ú", "´, Shift+u"},
    {"Ů", "Shift+´, Shift+u"}, {"Ý", "´, Shift+y"}, {"Ž", "Shift+´, Shift+z"}, {"§", "§"}, {"€", "AltGr+e"},
    {"„", ""}, {"“", ""}, {"–", ""},
};

const Row kPlRows[] = {
    {"á", "AltGr+;, a"}, {"č", "AltGr+Shift+', c"}, {"ď", "AltGr+Shift+', d"}, {"é", "AltGr+;, e"},
    {"ě", "AltGr+Shift+', e"}, {"í", "AltGr+;, i"}, {"ň", "AltGr+Shift+', n"}, {"ó", "AltGr+o"},
    {"ř", "AltGr+Shift+', r"}, {"š", "AltGr+Shift+', s"}, {"ť", "AltGr+Shift+', t"}, {"ú", "AltGr+;, u"},
    {"ů", "AltGr+Shift+[, u"}, {"ý", "AltGr+;, y"}, {"ž", "AltGr+Shift+', z"}, {"Á", "AltGr+;, Shift+a"},
    {"Č", "AltGr+Shift+', Shift+c"}, {"Ď", "AltGr+Shift+', Shift+d"}, {"É", "AltGr+;, Shift+e"},
    {"Ě", "AltGr+Shift+', Shift+e"}, {"Í", "AltGr+;, Shift+i"}, {"Ň", "AltGr+Shift+', Shift+n"},
    {"Ó", "AltGr+Shift+o"}, {"Ř", "AltGr+Shift+', Shift+r"}, {"Š", "AltGr+Shift+', Shift+s"},
    {"Ť", "AltGr+Shift+', Shift+t"}, {"Ú", "AltGr+;, Shift+u"}, {"Ů", "AltGr+Shift+[, Shift+u"},
    {"Ý", "AltGr+;, Shift+y"}, {"Ž", "AltGr+Shift+', Shift+z"}, {"§", "AltGr+7"}, {"€", "AltGr+5"}, {"„", "AltGr+v"},
    {"“", "AltGr+Shift+b"}, {"–", "AltGr+-"},
};

const Row kUsRows[] = {
    {"á", ""}, {"č", ""}, {"ď", ""}, {"é", ""}, {"ě", ""}, {"í", ""}, {"ň", ""}, {"ó", ""}, {"ř", ""},
    {"š", ""}, {"ť", ""}, {"ú", ""}, {"ů", ""}, {"ý", ""}, {"ž", ""}, {"Á", ""}, {"Č", ""}, {"Ď", ""},
    {"É", ""}, {"Ě", ""}, {"Í", ""}, {"Ň", ""}, {"Ó", ""}, {"Ř", ""}, {"Š", ""}, {"Ť", ""}, {"Ú", ""},
    {"Ů", ""}, {"Ý", ""}, {"Ž", ""}, {"§", ""}, {"€", ""}, {"„", ""}, {"“", ""}, {"–", ""},
    {"@", "Shift+2"}, {"a", "a"},
};

const Row kDeRows[] = {
    {"á", "´, a"}, {"č", "AltGr+Shift+ä, c"}, {"ď", "AltGr+Shift+ä, d"}, {"é", "´, e"}, {"ě", "AltGr+Shift+ä, e"},
    {"í", "´, i"}, {"ň", "AltGr+Shift+ä, n"}, {"ó", "´, o"}, {"ř", "AltGr+Shift+ä, r"}, {"š", "AltGr+Shift+ä, s"},
    {"ť", "AltGr+Shift+ä, t"}, {"ú", "´, u"}, {"ů", "AltGr+Shift+ü, u"}, {"ý", "´, y"}, {"ž", "AltGr+Shift+ä, z"},
    {"Á", "´, Shift+a"}, {"Č", "AltGr+Shift+ä, Shift+c"}, {"Ď", "AltGr+Shift+ä, Shift+d"}, {"É", "´, Shift+e"},
    {"Ě", "AltGr+Shift+ä, Shift+e"}, {"Í", "´, Shift+i"}, {"Ň", "AltGr+Shift+ä, Shift+n"}, {"Ó", "´, Shift+o"},
    {"Ř", "AltGr+Shift+ä, Shift+r"}, {"Š", "AltGr+Shift+ä, Shift+s"}, {"Ť", "AltGr+Shift+ä, Shift+t"},
    {"Ú", "´, Shift+u"}, {"Ů", "AltGr+Shift+ü, Shift+u"}, {"Ý", "´, Shift+y"}, {"Ž", "AltGr+Shift+ä, Shift+z"},
    {"§", "Shift+3"}, {"€", "AltGr+e"}, {"„", "AltGr+v"}, {"“", "AltGr+b"}, {"–", "AltGr+-"},
};

const Row kHuRows[] = {
    {"á", "á"}, {"Á", "Shift+á"}, {"ó", "ó"}, {"ě", "AltGr+2, e"}, {"ý", "AltGr+9, y"}, {"§", "Shift+0"},
    {"€", "AltGr+u"}, {"„", "AltGr+o"}, {"–", "AltGr+z"},
};
// clang-format on

char32_t onlyCharacter(const char *text)
{
    const QString string = QString::fromUtf8(text);
    const QList<uint> units = string.toUcs4();
    return units.size() == 1 ? units.front() : 0;
}

} // namespace

class TestKeymapWays : public QObject {
    Q_OBJECT

private:
    std::optional<ComposeTable> czechCompose_;

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("XLOCALEDIR");
        czechCompose_ = ComposeTable::load(localeComposeFilePath("cs_CZ.UTF-8"), "cs_CZ.UTF-8");
        QVERIFY2(czechCompose_, "the system's Czech Compose table (libx11-data) is missing");
    }

    void waysOnFixedLayouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("keys");
        const auto add = [](const char *layout, const char *variant, const auto &rows) {
            for (const Row &row : rows)
                QTest::addRow("%s%s%s %s", layout, *variant ? " " : "", variant, row.character)
                    << layout << variant << QString::fromUtf8(row.character) << QString::fromUtf8(row.keys);
        };
        add("cz", "", kCzRows);
        add("cz", "qwerty", kCzQwertyRows);
        add("sk", "", kSkRows);
        add("pl", "", kPlRows);
        add("us", "", kUsRows);
        add("de", "", kDeRows);
        add("hu", "", kHuRows);
    }

    void waysOnFixedLayouts()
    {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QFETCH(QString, character);
        QFETCH(QString, keys);
        const auto keymap = Keymap::compile(layout.toStdString(), variant.toStdString());
        QVERIFY(keymap);
        const auto way = findKeyWay(keymap->get(), onlyCharacter(character.toUtf8().constData()), czechCompose_->get());
        QCOMPARE(way ? QString::fromStdString(keyWayText(*way)) : QString(), keys);
    }

    void deadKeyWayNamesItsAccent()
    {
        const auto keymap = Keymap::compile("cz");
        QVERIFY(keymap);
        const auto way = findKeyWay(keymap->get(), U'ď', czechCompose_->get());
        QVERIFY(way);
        QCOMPARE(way->deadKey, xkb_keysym_t{XKB_KEY_dead_caron});
        QCOMPARE(deadKeyName(way->deadKey), std::string("caron"));
        QCOMPARE(way->presses.size(), std::size_t{2});
        QVERIFY((way->presses[0] == KeyPress{"´", Level::Shift}));
        QVERIFY((way->presses[1] == KeyPress{"d", Level::None}));

        const auto direct = findKeyWay(keymap->get(), U'ě', czechCompose_->get());
        QVERIFY(direct);
        QCOMPARE(direct->deadKey, xkb_keysym_t{XKB_KEY_NoSymbol});
    }

    void noDeadKeyWayWithoutComposeTable()
    {
        const auto keymap = Keymap::compile("cz");
        QVERIFY(keymap);
        QVERIFY(!findKeyWay(keymap->get(), U'ď'));
        QVERIFY(findKeyWay(keymap->get(), U'č'));
    }

    // A keymap of two layouts answers for the group asked about.
    void answersForTheGivenGroup()
    {
        const auto keymap = Keymap::compile("us,cz");
        QVERIFY(keymap);
        QVERIFY(!findKeyWay(keymap->get(), U'ě', nullptr, 0));
        const auto way = findKeyWay(keymap->get(), U'ě', nullptr, 1);
        QVERIFY(way);
        QCOMPARE(keyWayText(*way), std::string("ě"));
    }

    void unknownLayoutIsNotCompiled_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::newRow("no such layout") << "xx"
                                        << "";
        QTest::newRow("no such variant") << "cz"
                                         << "nonsense";
    }

    void unknownLayoutIsNotCompiled()
    {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QVERIFY(!Keymap::compile(layout.toStdString(), variant.toStdString()));
    }

    void keysymLabels_data()
    {
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<QString>("label");
        QTest::newRow("letter") << uint(XKB_KEY_ecaron) << "ě";
        QTest::newRow("dead caron") << uint(XKB_KEY_dead_caron) << "ˇ";
        QTest::newRow("dead acute") << uint(XKB_KEY_dead_acute) << "´";
        QTest::newRow("compose") << uint(XKB_KEY_Multi_key) << "Compose";
        QTest::newRow("space") << uint(XKB_KEY_space) << "mezera";
        QTest::newRow("no-break space") << uint(XKB_KEY_nobreakspace) << "pevná mezera";
        QTest::newRow("return") << uint(XKB_KEY_Return) << "Enter";
        QTest::newRow("less") << uint(XKB_KEY_less) << "<";
    }

    void keysymLabels()
    {
        QFETCH(uint, keysym);
        QFETCH(QString, label);
        QCOMPARE(QString::fromStdString(keysymLabel(keysym)), label);
    }
};

QTEST_APPLESS_MAIN(TestKeymapWays)
#include "test_keymap_ways.moc"
