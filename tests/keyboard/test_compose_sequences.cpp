// The Compose key's sequences from a fixture Compose file, confirmed by libxkbcommon, and the choice
// of the file libxkbcommon would read.
#include "keyboard/compose_sequences.hpp"
#include "tests/child_process.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orvenka::keyboard;

namespace {

const QString kFixtures = QStringLiteral(ORVENKA_COMPOSE_FIXTURES);

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QString sequencesText(const std::vector<KeysymSequence> &sequences)
{
    QStringList texts;
    for (const KeysymSequence &sequence : sequences)
        texts << QString::fromStdString(composeSequenceText(sequence));
    return texts.join(" | ");
}

// Every sequence of the Compose key and four letters a–z, 456,976 of them, each typing á; then one
// for é.
QByteArray largeComposeTable()
{
    QByteArray table;
    table.reserve(24 * 1024 * 1024);
    const auto letter = [](int index) { return QByteArray("<") + char('a' + index) + "> "; };
    for (int first = 0; first < 26; ++first)
        for (int second = 0; second < 26; ++second)
            for (int third = 0; third < 26; ++third)
                for (int fourth = 0; fourth < 26; ++fourth)
                    table += "<Multi_key> " + letter(first) + letter(second) + letter(third) + letter(fourth) +
                             ": \"\303\241\" aacute\n";
    table += "<Multi_key> <E> <E> : \"\303\251\" eacute\n";
    return table;
}

} // namespace

class TestComposeSequences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        for (const char *name : {"XCOMPOSEFILE", "XDG_CONFIG_HOME", "XLOCALEDIR"})
            qunsetenv(name);
        qputenv("HOME", kFixtures.toUtf8()); // %H in the fixture names this folder
    }

    void sequencesFromFixture_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("sequences");
        QTest::newRow("č, both orders") << "č"
                                        << "Compose, c, < | Compose, <, c";
        QTest::newRow("ú, by the later of two equal lines") << "ú"
                                                            << "Compose, o, u";
        QTest::newRow("ů, overridden") << "ů"
                                       << "";
        QTest::newRow("…, the longer sequence") << "…"
                                                << "Compose, -, -, .";
        QTest::newRow("–, shadowed by a longer one") << "–"
                                                     << "";
        QTest::newRow("§, keysym without text") << "§"
                                                << "Compose, s, o";
        QTest::newRow("„, octal escapes") << "„"
                                          << "Compose, \", ,";
        QTest::newRow("€, from the included file") << "€"
                                                   << "Compose, e, =";
        QTest::newRow("ć, overridden by the includer") << "ć"
                                                       << "";
        QTest::newRow("ž, only a dead key") << "ž"
                                            << "";
        QTest::newRow("ř, not in the table") << "ř"
                                             << "";
    }

    void sequencesFromFixture()
    {
        QFETCH(QString, character);
        QFETCH(QString, sequences);
        QStringList texts;
        const auto table = ComposeTable::load((kFixtures + "/Compose").toStdString(), "cs_CZ.UTF-8");
        QVERIFY(table);
        const auto found = table->sequencesFor(character.toUcs4().front());
        for (const KeysymSequence &sequence : found)
            texts << QString::fromStdString(composeSequenceText(sequence));
        QCOMPARE(texts.join(" | "), sequences);
    }

    // An include that is no regular file is left out at once, and the rest of the table still counts.
    void includeThatIsNoPlainFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "device";
        QTest::newRow("folder") << "folder";
        QTest::newRow("missing") << "missing";
    }
    void includeThatIsNoPlainFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString included = dir.filePath("included");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(included.toLocal8Bit().constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", included));
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("included"));
        writeFile(dir.filePath("Compose"), "<Multi_key> <c> <less> : \"\304\215\"\n"
                                           "include \"" +
                                               included.toLocal8Bit() +
                                               "\"\n"
                                               "<Multi_key> <e> <equal> : \"\342\202\254\"\n");
        // In a child, so that a reader waiting for the FIFO's writer ends with the alarm, not the suite.
        const auto run = orvenka::testing::runForked(20, [&] {
            const auto table = ComposeTable::load(dir.filePath("Compose").toStdString(), "cs_CZ.UTF-8");
            if (!table)
                return QByteArray("no table");
            return (sequencesText(table->sequencesFor(U'č')) + " / " + sequencesText(table->sequencesFor(U'€')))
                .toUtf8();
        });
        QCOMPARE(QString::fromUtf8(run.report), "Compose, c, < / Compose, e, =");
    }

    // 456,976 sequences typing the same character: the lookup tries a few of them, in the file's
    // order, and a character further on is found without passing them.
    void largeTableLookupIsBounded()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("Compose"), largeComposeTable());
        const auto table = ComposeTable::load(dir.filePath("Compose").toStdString(), "cs_CZ.UTF-8");
        QVERIFY(table);

        const auto found = table->sequencesFor(U'á');
        QCOMPARE(found.size(), std::size_t{8});
        QCOMPARE(QString::fromStdString(composeSequenceText(found.front())), "Compose, a, a, a, a");
        QCOMPARE(QString::fromStdString(composeSequenceText(found.back())), "Compose, a, a, a, h");
        QCOMPARE(table->lastSequencesTried(), std::size_t{8});

        QCOMPARE(sequencesText(table->sequencesFor(U'é')), "Compose, E, E");
        QCOMPARE(table->lastSequencesTried(), std::size_t{1});
        QCOMPARE(sequencesText(table->sequencesFor(U'ř')), "");
        QCOMPARE(table->lastSequencesTried(), std::size_t{0});
    }

    // Sequences that a later line or a longer sequence takes away are not offered, and do not use up
    // the few the lookup tries.
    void overriddenSequencesAreNotTried()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QByteArray table;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            table += QByteArray("<Multi_key> <x> <") + letter + "> : \"\303\241\"\n";
        for (char letter = 'a'; letter <= 'z'; ++letter)
            table += QByteArray("<Multi_key> <x> <") + letter + "> : \"\303\251\"\n";
        table += "<Multi_key> <y> <y> : \"\303\241\"\n";
        writeFile(dir.filePath("Compose"), table);
        const auto loaded = ComposeTable::load(dir.filePath("Compose").toStdString(), "cs_CZ.UTF-8");
        QVERIFY(loaded);
        QCOMPARE(sequencesText(loaded->sequencesFor(U'á')), "Compose, y, y");
        QCOMPARE(loaded->lastSequencesTried(), std::size_t{1});
        QCOMPARE(loaded->sequencesFor(U'é').size(), std::size_t{8});
    }

    void missingFileGivesNothing()
    {
        QVERIFY(composeSequences((kFixtures + "/no such file").toStdString(), "cs_CZ.UTF-8", U'č').empty());
        QVERIFY(!ComposeTable::load((kFixtures + "/no such file").toStdString(), "cs_CZ.UTF-8"));
        QVERIFY(ComposeTable::load((kFixtures + "/Compose").toStdString(), "cs_CZ.UTF-8"));
    }

    // Which of the places libxkbcommon looks at holds a file, from first to last.
    void composeFileChoice_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<bool>("xdgSet");
        QTest::addColumn<QString>("chosen");
        const QStringList all{"xcomposefile", "xdg/XCompose", "home/.config/XCompose", "home/.XCompose", "locale"};
        QTest::newRow("XCOMPOSEFILE first") << all << true << "xcomposefile";
        QTest::newRow("then XDG_CONFIG_HOME") << all.mid(1) << true << "xdg/XCompose";
        QTest::newRow("XDG_CONFIG_HOME set hides ~/.config") << all.mid(2) << true << "home/.XCompose";
        QTest::newRow("~/.config without XDG_CONFIG_HOME") << all.mid(2) << false << "home/.config/XCompose";
        QTest::newRow("then ~/.XCompose") << all.mid(3) << false << "home/.XCompose";
        QTest::newRow("else the locale's") << all.mid(4) << false << "locale";
        QTest::newRow("none at all") << QStringList{} << false << "";
    }

    void composeFileChoice()
    {
        QFETCH(QStringList, present);
        QFETCH(bool, xdgSet);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        for (const char *folder : {"xdg", "home/.config", "locales/xx_YY.UTF-8"})
            QVERIFY(QDir(root).mkpath(folder));
        writeFile(root + "/locales/compose.dir", "xx_YY.UTF-8/Compose:\t\txx_YY.UTF-8\n");
        writeFile(root + "/locales/locale.alias", "xx_YY.utf8:\t\txx_YY.UTF-8\n");
        const QString localeFile = root + "/locales/xx_YY.UTF-8/Compose";
        for (const QString &name : present)
            writeFile(name == "locale" ? localeFile : root + "/" + name, "<Multi_key> <c> <less> : \"č\"\n");

        qputenv("XCOMPOSEFILE", (root + "/xcomposefile").toUtf8());
        if (xdgSet)
            qputenv("XDG_CONFIG_HOME", (root + "/xdg").toUtf8());
        qputenv("HOME", (root + "/home").toUtf8());
        qputenv("XLOCALEDIR", (root + "/locales").toUtf8());

        const QString expected = chosen.isEmpty() ? QString() : chosen == "locale" ? localeFile : root + "/" + chosen;
        QCOMPARE(QString::fromStdString(composeFilePath("xx_YY.utf8")), expected);
    }

    void localeFileThroughAlias_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("file");
        QTest::newRow("canonical name") << "cs_CZ.UTF-8"
                                        << "/usr/share/X11/locale/cs_CZ.UTF-8/Compose";
        QTest::newRow("alias") << "cs_CZ.utf8"
                               << "/usr/share/X11/locale/cs_CZ.UTF-8/Compose";
        QTest::newRow("unknown locale") << "qq_QQ.UTF-8"
                                        << "";
    }

    void localeFileThroughAlias()
    {
        QFETCH(QString, locale);
        QFETCH(QString, file);
        QCOMPARE(QString::fromStdString(localeComposeFilePath(locale.toStdString())), file);
    }

    // The system's Czech table, as the program meets it without a table of the user's own.
    void czechLocaleTable()
    {
        QTemporaryDir emptyHome;
        qputenv("HOME", emptyHome.path().toUtf8());
        const std::string path = composeFilePath("cs_CZ.UTF-8");
        QCOMPARE(path, std::string("/usr/share/X11/locale/cs_CZ.UTF-8/Compose"));
        QStringList texts;
        for (const KeysymSequence &sequence : composeSequences(path, "cs_CZ.UTF-8", U'č'))
            texts << QString::fromStdString(composeSequenceText(sequence));
        QVERIFY2(texts.contains("Compose, c, <"), qPrintable(texts.join(" | ")));
    }
};

QTEST_APPLESS_MAIN(TestComposeSequences)
#include "test_compose_sequences.moc"
