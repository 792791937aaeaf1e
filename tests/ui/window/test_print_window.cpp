// Printing the table and saving it as PDF from the window: the menu items, the dialogs, the file
// written from what the grid shows, and failures.
#include "tests/ui/pdf_reading.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QToolButton>

using namespace orvenka;
using namespace orvenka::testing;

class TestPrintWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void theExportMenuOffersPrintAndPdfAfterHtml()
    {
        WorkingDirectory dir;
        MainWindow window;
        QStringList names;
        for (QAction *action : find<QMenu>(&window, "Export1")->actions())
            names << action->objectName();
        QCOMPARE(names, (QStringList{"UloitjakoHTML1", "Tisk1", "UloitjakoPDF1"}));
    }

    void savingAsPdfWritesTheTableAsTheGridShowsIt()
    {
        WorkingDirectory dir;
        MainWindow window;
        find<QToolButton>(&window, "ToolButton1")->click(); // the grid's letters bold
        const SettingsSnapshot before = window.settingsSnapshot();

        const auto seen = answerSaveDialog(dir.file("tabulka"));
        find<QAction>(&window, "UloitjakoPDF1")->trigger();
        QCOMPARE(seen->title, u"Uložit tabulku jako PDF soubor"_qs);
        QCOMPARE(seen->objectName, QStringLiteral("PdfSaveDialog"));
        QCOMPARE(seen->filterCaptions, (QStringList{"PDF soubory", u"Všechny soubory"_qs}));

        const QString pdf = dir.file("tabulka.pdf"); // the default extension was added
        QVERIFY(dir.read("tabulka.pdf").startsWith("%PDF-"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QString(QStringLiteral("1")));
        const std::optional<QString> text = pdfText(pdf);
        QVERIFY(text);
        QVERIFY2(text->contains(u"Tabulka znaků Windows-1250"_qs), qPrintable(*text));
        // The design font "Arial" is drawn by its installed substitute, and the page says so.
        QVERIFY2(text->contains(u"Písmo: Arial (kreslí Liberation Sans), tučné"_qs), qPrintable(*text));
        QVERIFY(text->contains(u"Č"_qs));
        const std::optional<QStringList> fonts = embeddedFonts(pdf);
        QVERIFY(fonts);
        QVERIFY2(fonts->contains(QStringLiteral("LiberationSans-Bold")), qPrintable(fonts->join(QLatin1Char(','))));

        QCOMPARE(window.settingsSnapshot(), before); // saving changes nothing in the window
        QVERIFY(!QFile::exists(dir.file("lumor.ini")));

        // The dialog offers the last name again.
        const auto again = answerSaveDialog({});
        find<QAction>(&window, "UloitjakoPDF1")->trigger();
        QCOMPARE(again->offered, pdf);
    }

    void cancellingWritesNothing() { checkCancelledSaveWritesNothing("UloitjakoPDF1", "table.pdf", "old file"); }

    void aFileThatCannotBeReplacedIsKeptAndTheErrorShown()
    {
        WorkingDirectory dir;
        QVERIFY(dir.write("table.pdf", "old file"));
        QFile::setPermissions(dir.file("table.pdf"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        MainWindow window;
        answerSaveDialog(dir.file("table.pdf"));
        const QStringList errors = errorsShownDuring([&] { find<QAction>(&window, "UloitjakoPDF1")->trigger(); });
        QCOMPARE(errors, QStringList{"Orvenka|File access denied."});
        QCOMPARE(dir.read("table.pdf"), QByteArray("old file"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.pdf"});

        // The window goes on: the next save works, over an existing file too.
        QVERIFY(dir.write("other.pdf", "old file"));
        answerSaveDialog(dir.file("other.pdf"));
        find<QAction>(&window, "UloitjakoPDF1")->trigger();
        QVERIFY(dir.read("other.pdf").startsWith("%PDF-"));
    }

    void printingGoesThroughThePrintDialog()
    {
        WorkingDirectory dir;
        MainWindow window;
        const QString pdf = dir.file("printed.pdf");
        QString title;
        onNextModal<QPrintDialog>([&](QPrintDialog *dialog) {
            title = dialog->windowTitle();
            // Printed to a file, as the dialog offers where no printer is set up.
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            if (printers)
                printers->setCurrentIndex(printers->count() - 1);
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                file->setText(pdf);
            dialog->accept();
        });
        find<QAction>(&window, "Tisk1")->trigger();
        QVERIFY(!title.isEmpty());
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QString(QStringLiteral("1")));
        const std::optional<QString> size = pdfInfo(pdf, QStringLiteral("Page size"));
        QVERIFY2(size && size->endsWith(QStringLiteral("(A4)")), qPrintable(size.value_or(QString())));
        const std::optional<QString> text = pdfText(pdf);
        QVERIFY(text && text->contains(u"Tabulka znaků Windows-1250"_qs));
    }

    void cancellingThePrintDialogPrintsNothing()
    {
        WorkingDirectory dir;
        MainWindow window;
        bool asked = false;
        onNextModal<QPrintDialog>([&](QPrintDialog *dialog) {
            asked = true;
            dialog->reject();
        });
        const QStringList errors = errorsShownDuring([&] { find<QAction>(&window, "Tisk1")->trigger(); });
        QVERIFY(asked);
        QCOMPARE(errors, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Qt's print support comes with a module loaded only for printing; without it "Tisk…" says so,
    // and printing works once the module is there again.
    void printingWithoutThePrintModuleShowsTheError()
    {
        WorkingDirectory dir;
        const QByteArray module = qgetenv("ORVENKA_PRINT_MODULE");
        QVERIFY(!module.isEmpty());
        const auto restore = qScopeGuard([&] { qputenv("ORVENKA_PRINT_MODULE", module); });
        qputenv("ORVENKA_PRINT_MODULE", QFile::encodeName(dir.file("orvenka_print"))); // nothing there
        MainWindow window;
        bool dialogShown = false;
        QTimer dialogCloser; // should the dialog come all the same, it is closed so the test goes on
        dialogCloser.setInterval(10);
        connect(&dialogCloser, &QTimer::timeout, &dialogCloser, [&] {
            if (auto *dialog = shownModal<QPrintDialog>()) {
                dialogShown = true;
                dialog->reject();
            }
        });
        dialogCloser.start();

        const QStringList errors = errorsShownDuring([&] { find<QAction>(&window, "Tisk1")->trigger(); });
        QVERIFY(!dialogShown);
        QCOMPARE(errors.size(), 1);
        const QString expected = u"Orvenka|Tisk není k dispozici: modul tisku se nepodařilo načíst ("_qs;
        QVERIFY2(errors.front().startsWith(expected), qPrintable(errors.front()));
        QVERIFY2(errors.front().contains(dir.file("orvenka_print")), qPrintable(errors.front()));

        qputenv("ORVENKA_PRINT_MODULE", module);
        QCOMPARE(errorsShownDuring([&] { find<QAction>(&window, "Tisk1")->trigger(); }), QStringList());
        QVERIFY(dialogShown);
    }
};

QTEST_MAIN(TestPrintWindow)
#include "test_print_window.moc"
