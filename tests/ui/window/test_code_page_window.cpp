// The table in another code page from the menu "Zobrazit": switched live and back, the choice kept in
// the preferences across a restart, and the settings file untouched by it.
#include "tests/default_settings_file.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/preferences.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/window/code_page_choice.hpp"

#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

QStringList gridTexts(const MainWindow &window)
{
    auto *grid = find<CharacterGrid>(&window, "StringGrid1");
    QStringList texts;
    for (int i = 0; i < kCellCount; ++i)
        texts << grid->cell(cellAtWalkIndex(i).column, cellAtWalkIndex(i).row);
    return texts;
}

QStringList gridToolTips(const MainWindow &window)
{
    auto *grid = find<CharacterGrid>(&window, "StringGrid1");
    QStringList tips;
    for (int i = 0; i < kCellCount; ++i)
        tips << grid->cells()->toolTip(cellAtWalkIndex(i));
    return tips;
}

// Exports the table as a user does and gives the page's bytes.
QByteArray exported(MainWindow &window, const WorkingDirectory &dir, const QString &name)
{
    onNextModal<QFileDialog>([path = dir.file(name)](QFileDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        field->setText(path);
        QTest::keyClick(field, Qt::Key_Return);
    });
    find<QAction>(&window, "UloitjakoHTML1")->trigger();
    return dir.read(name);
}

struct PageRow {
    const char *item; // objectName
    const char *stored;
    int code;
    const char16_t *text;
};

// clang-format off
constexpr PageRow kPages[] = {
    {"Windows12501", "windows-1250", 0xC8, u"Č"},
    {"ISO885921", "iso-8859-2", 0xA9, u"Š"},
    {"CP852DOSLatin21", "cp852", 0xC8, u"╚"},
    {"Kamenick1", "kamenicky", 0x80, u"Č"},
};
// clang-format on

} // namespace

class TestCodePageWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void theMenuOffersThePagesAfterItsOwnItems()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        const QList<QAction *> view = find<QMenu>(&window, "Nastaven1")->actions();
        QCOMPARE(view.size(), 12); // the font's own glyphs item comes after the pages
        QCOMPARE(view[7]->objectName(), QStringLiteral("ZobrazitstarouWindowsmapu1"));
        QVERIFY(view[8]->isSeparator());
        QCOMPARE(view[9]->text(), u"&Kódová stránka"_qs);
        auto *pages = view[9]->menu();
        QVERIFY(pages);
        QCOMPARE(pages->objectName(), QStringLiteral("Kdovstrnka1"));
        QStringList texts, names;
        for (QAction *item : pages->actions()) {
            texts << item->text();
            names << item->objectName();
            QVERIFY(item->isCheckable());
            QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
            QVERIFY(item->shortcut().isEmpty());
        }
        QCOMPARE(texts,
                 (QStringList{"&Windows-1250", "&ISO-8859-2", "&CP852 (DOS Latin 2)", u"&Kamenický"_qs, "&Unicode"}));
        QCOMPARE(names, (QStringList{"Windows12501", "ISO885921", "CP852DOSLatin21", "Kamenick1", "Unicode1"}));
        QVERIFY(find<QAction>(&window, "Windows12501")->isChecked());
    }

    // Everything that shows a character follows the page, and Windows-1250 again brings back
    // exactly what was there: texts, details, tooltips, the copy field's additions and the export.
    void switchingLiveAndBack()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        MainWindow window;
        selectCell(window, 8, 10); // code 200
        const QStringList texts = gridTexts(window);
        const QStringList tips = gridToolTips(window);
        const QStringList shown = details(window);
        const QByteArray page = exported(window, dir, QStringLiteral("pred.htm"));
        QVERIFY(page.contains("charset=windows-1250"));

        find<QAction>(&window, "CP852DOSLatin21")->trigger();
        QVERIFY(find<QAction>(&window, "CP852DOSLatin21")->isChecked());
        QVERIFY(!find<QAction>(&window, "Windows12501")->isChecked());
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QCOMPARE(grid->cell(8, 10), u"╚"_qs);
        QCOMPARE(grid->cell(0, 8), u"á"_qs); // 160, the no-break space in Windows-1250
        QCOMPARE(details(window),
                 (QStringList{u"╚"_qs, u"╚"_qs, "200", "C8", "11001000", "Ctrl+Shift+U 255A", "&#9562;"}));
        QVERIFY(grid->cells()->toolTip({8, 10}).endsWith(
            u"\nJiný znak než ve Windows-1250 (tam U+010C LATIN CAPITAL LETTER C WITH CARON)"_qs));
        QVERIFY(!grid->cells()->toolTip({1, 2}).contains(u"Jiný znak"_qs)); // A is A
        QCOMPARE(grid->accessibleDescription(), u"Znaky CP852 s kódy 32 až 255"_qs);
        find<QAction>(&window, "Vybratznak1")->trigger();
        QCOMPARE(find<QLineEdit>(&window, "Edit1")->text(), u"╚"_qs);
        const QByteArray utf8 = exported(window, dir, QStringLiteral("cp852.htm"));
        QVERIFY(utf8.contains("charset=utf-8"));
        QVERIFY(utf8.contains(u" <TITLE>Tabulka znaků v CP852</TITLE>\r\n"_qs.toUtf8()));
        QVERIFY(utf8.contains(u">╚</TD>\r\n"_qs.toUtf8()));

        find<QAction>(&window, "Windows12501")->trigger();
        QCOMPARE(gridTexts(window), texts);
        QCOMPARE(gridToolTips(window), tips);
        QCOMPARE(details(window), shown);
        find<QAction>(&window, "Vybratznak1")->trigger();
        QCOMPARE(find<QLineEdit>(&window, "Edit1")->text(), u"╚Č"_qs);
        QCOMPARE(exported(window, dir, QStringLiteral("po.htm")), page);
    }

    void theChoiceIsKeptAcrossARestart_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 4; ++row)
            QTest::newRow(kPages[row].stored) << row;
    }
    void theChoiceIsKeptAcrossARestart()
    {
        QFETCH(int, row);
        const PageRow &page = kPages[row];
        OwnPreferences preferences;
        WorkingDirectory dir;
        {
            MainWindow window;
            // From another page, so that every choice is a change.
            find<QAction>(&window, row == 2 ? "Kamenick1" : "CP852DOSLatin21")->trigger();
            find<QAction>(&window, page.item)->trigger();
            QVERIFY(window.close());
        }
        QCOMPARE(QSettings(preferences.file(), QSettings::IniFormat).value(QStringLiteral("table/codePage")),
                 QVariant(QString::fromLatin1(page.stored)));
        MainWindow again;
        QVERIFY(find<QAction>(&again, page.item)->isChecked());
        const CellPos cell = cellOfCode(static_cast<Code>(page.code));
        QCOMPARE(find<CharacterGrid>(&again, "StringGrid1")->cell(cell.column, cell.row),
                 QString::fromUtf16(page.text));
    }

    void anUnknownChoiceIsWindows1250_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no choice") << QByteArray();
        QTest::newRow("an unknown name") << QByteArray("[table]\ncodePage=ebcdic\n");
        QTest::newRow("another letter case") << QByteArray("[table]\ncodePage=CP852\n");
        QTest::newRow("a trailing space, quoted") << QByteArray("[table]\ncodePage=\"cp852 \"\n");
        QTest::newRow("empty") << QByteArray("[table]\ncodePage=\n");
        QTest::newRow("a list") << QByteArray("[table]\ncodePage=cp852, kamenicky\n");
        QTest::newRow("bytes") << QByteArray("[table]\ncodePage=@ByteArray(cp852)\n");
        QTest::newRow("a number") << QByteArray("[table]\ncodePage=852\n");
        QTest::newRow("not text at all") << QByteArray("[table]\ncodePage=\xFF\xFE\x00\x01kamenicky\n", 30);
        QTest::newRow("not a preferences file") << QByteArray("\x89PNG\r\n\x1A\n\x00\x00", 10);
    }
    void anUnknownChoiceIsWindows1250()
    {
        QFETCH(QByteArray, file);
        OwnPreferences preferences;
        WorkingDirectory dir;
        QVERIFY(!preferences.file().isEmpty());
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(preferences.file()).path()));
            QFile out(preferences.file());
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(file), file.size());
        }
        MainWindow window;
        QVERIFY(find<QAction>(&window, "Windows12501")->isChecked());
        QCOMPARE(gridTexts(window)[0xC8 - kFirstCode], u"Č"_qs);
        QCOMPARE(find<CharacterGrid>(&window, "StringGrid1")->accessibleDescription(),
                 u"Znaky Windows-1250 s kódy 32 až 255"_qs);
        QCOMPARE(storedTablePage(), TablePage::Windows1250);
    }

    // The choice never reaches the settings file: written with another page chosen, at start or
    // while running, it holds the same bytes.
    void theSettingsFileKeepsItsBytes_data()
    {
        QTest::addColumn<bool>("chosenBefore");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("no file, the page chosen while running") << false << QByteArray();
        QTest::newRow("a file, the page kept from the last run")
            << true
            << QByteArray("[Hlavni]\r\nFont = DejaVu Serif\r\n\r\n[Seznam]\r\nStyl pozadi = \xD8\xE1"
                          "dky\r\nVelikost pisma seznamu = 12\r\n");
    }
    void theSettingsFileKeepsItsBytes()
    {
        QFETCH(bool, chosenBefore);
        QFETCH(QByteArray, before);
        OwnPreferences preferences;
        QByteArray windows1250File;
        {
            WorkingDirectory dir;
            if (!before.isEmpty())
                QVERIFY(dir.write(QStringLiteral("lumor.ini"), before));
            MainWindow window;
            QVERIFY(window.close());
            windows1250File = dir.read(QStringLiteral("lumor.ini"));
        }
        QVERIFY(before.isEmpty() ? windows1250File == defaultSettingsFile() : !windows1250File.isEmpty());
        if (chosenBefore)
            storeTablePage(TablePage::Kamenicky);
        WorkingDirectory dir;
        if (!before.isEmpty())
            QVERIFY(dir.write(QStringLiteral("lumor.ini"), before));
        {
            MainWindow window;
            QCOMPARE(find<QAction>(&window, "Kamenick1")->isChecked(), chosenBefore);
            find<QAction>(&window, "CP852DOSLatin21")->trigger();
            QVERIFY(window.close());
        }
        QCOMPARE(dir.read(QStringLiteral("lumor.ini")), windows1250File);
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("lumor.ini")});
    }
};

QTEST_MAIN(TestCodePageWindow)
#include "test_code_page_window.moc"
