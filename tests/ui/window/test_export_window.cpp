// Exporting the table from the window: the save dialog, replacing files, failures.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/spin_edit.hpp"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// The names the dialog's file list shows once its folder has been read.
QStringList listedNames(QFileDialog *dialog)
{
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QStringList names;
    if (!QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }, 2000))
        return {};
    QTest::qWait(100); // the folder is read in the background; let the last rows arrive
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    names.sort();
    return names;
}

QList<QByteArray> pageLines(const QByteArray &page)
{
    QList<QByteArray> lines = page.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestExportWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void exportWritesThePageOfWhatTheWindowShows()
    {
        WorkingDirectory dir;
        MainWindow window;
        find<QToolButton>(&window, "ToolButton1")->click();
        find<SpinEdit>(&window, "SpinEdit1")->setValue(12);
        const SettingsSnapshot before = window.settingsSnapshot();

        const auto seen = answerSaveDialog(dir.file("tabulka"));
        find<QAction>(&window, "UloitjakoHTML1")->trigger();
        QCOMPARE(seen->title, u"Uložit tabulku jako HTML soubor"_qs);
        QCOMPARE(seen->objectName, QStringLiteral("SaveDialog1"));
        QCOMPARE(seen->filterCaptions, (QStringList{"HTML soubory", u"Všechny soubory"_qs}));

        const QByteArray page = dir.read("tabulka.htm"); // the default extension was added
        const QList<QByteArray> lines = pageLines(page);
        QCOMPARE(lines.size(), 269);
        for (const QByteArray &line : lines)
            QVERIFY(line.endsWith('\r'));
        QCOMPARE(lines[2],
                 QByteArray("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r"));
        QCOMPARE(lines[3], QByteArray(" <TITLE>Tabulka znak\xF9</TITLE>\r"));
        QCOMPARE(lines[6], QByteArray("\tfont-family: Arial;\r"));
        QCOMPARE(lines[7], QByteArray("\tfont-size: 12pt;\r"));
        QCOMPARE(lines[8], QByteArray("\tfont-weight: bold;\r"));
        QVERIFY(page.contains("  <TD bgcolor=#BFD8BF>&nbsp;</TD>\r\n  <TD bgcolor=#9F9F9F>!</TD>\r\n"));
        QVERIFY(page.contains("  <TD bgcolor=#BFD8BF>\xC8</TD>\r\n")); // Č as its Windows-1250 byte
        QCOMPARE(window.settingsSnapshot(), before);                   // exporting changes nothing in the window
        QVERIFY(!QFile::exists(dir.file("lumor.ini")));
    }

    void theFiltersShowHtmlPagesOrEveryFile()
    {
        WorkingDirectory dir;
        for (const char *name : {"a.htm", "b.html", "c.txt"})
            QVERIFY(dir.write(QString::fromLatin1(name), "x"));
        MainWindow window;
        QStringList htmlOnly, everything;
        onNextModal<QFileDialog>([&](QFileDialog *dialog) {
            dialog->setDirectory(dir.path());
            htmlOnly = listedNames(dialog);
            dialog->selectNameFilter(dialog->nameFilters().value(1));
            everything = listedNames(dialog);
            dialog->reject();
        });
        find<QAction>(&window, "UloitjakoHTML1")->trigger();
        QCOMPARE(htmlOnly, (QStringList{"a.htm", "b.html"}));
        QCOMPARE(everything, (QStringList{"a.htm", "b.html", "c.txt"}));
    }

    void cancellingWritesNothing() { checkCancelledSaveWritesNothing("UloitjakoHTML1", "table.htm", "old page"); }

    void anExistingPageIsReplacedWithoutAQuestionAndItsNameOfferedAgain()
    {
        WorkingDirectory dir;
        QVERIFY(dir.write("table.html", "old page"));
        MainWindow window;
        answerSaveDialog(dir.file("table.html"));
        find<QAction>(&window, "UloitjakoHTML1")->trigger();
        QVERIFY(dir.read("table.html").startsWith("<HTML>\r\n<HEAD>\r\n"));

        const auto seen = answerSaveDialog({});
        find<QAction>(&window, "UloitjakoHTML1")->trigger();
        QCOMPARE(seen->offered, dir.file("table.html"));
    }

    void aReadOnlyPageIsKeptAndTheErrorShown()
    {
        WorkingDirectory dir;
        QVERIFY(dir.write("table.htm", "old page"));
        QFile::setPermissions(dir.file("table.htm"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        MainWindow window;
        answerSaveDialog(dir.file("table.htm"));
        const QStringList errors = errorsShownDuring([&] { find<QAction>(&window, "UloitjakoHTML1")->trigger(); });
        QCOMPARE(errors, QStringList{"Orvenka|File access denied."});
        QCOMPARE(dir.read("table.htm"), QByteArray("old page"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.htm"});

        // The window goes on: the next export works.
        answerSaveDialog(dir.file("other.htm"));
        find<QAction>(&window, "UloitjakoHTML1")->trigger();
        QVERIFY(dir.read("other.htm").startsWith("<HTML>"));
    }
};

QTEST_MAIN(TestExportWindow)
#include "test_export_window.moc"
