// The Compose key's sequences from a fixture Compose file, confirmed by libxkbcommon, and the choice
// of the file libxkbcommon would read.
#include "keyboard/compose_sequences.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvenka::keyboard;

namespace {

const QString kFixtures = QStringLiteral(ORVENKA_COMPOSE_FIXTURES);

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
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
