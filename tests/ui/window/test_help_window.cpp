// Help: the help file where a program opens it, the program's own page where none does.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/dialogs/help_window.hpp"
#include "ui/window/main_window.hpp"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

class PathOverride {
public:
    explicit PathOverride(const QString &path) : previous_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", previous_); }

private:
    QByteArray previous_;
};

// An executable `xdg-open` in `folder`, so that the help file has an opener on PATH.
bool placeOpener(const QString &folder)
{
    QFile file(folder + QStringLiteral("/xdg-open"));
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\nexit 0\n") < 0)
        return false;
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

HelpWindow *shownHelp(const MainWindow &window)
{
    auto *help = window.findChild<HelpWindow *>(QStringLiteral("HelpWindow"));
    return help && help->isVisible() ? help : nullptr;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void builtInHelpWhenTheFileCannotBeOpened_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("openerInstalled");
        QTest::addColumn<bool>("launchSucceeds");
        QTest::addColumn<int>("launches");
        QTest::addColumn<bool>("builtInShown");
        // clang-format off
        QTest::newRow("no lumor.chm")                << false << true  << true  << 0 << true;
        QTest::newRow("lumor.chm, no opener")        << true  << false << true  << 0 << true;
        QTest::newRow("lumor.chm, opener fails")     << true  << true  << false << 1 << true;
        QTest::newRow("lumor.chm, opener starts")    << true  << true  << true  << 1 << false;
        // clang-format on
    }
    void builtInHelpWhenTheFileCannotBeOpened()
    {
        QFETCH(bool, fileExists);
        QFETCH(bool, openerInstalled);
        QFETCH(bool, launchSucceeds);
        QFETCH(int, launches);
        QFETCH(bool, builtInShown);
        WorkingDirectory dir;
        QTemporaryDir bin;
        if (openerInstalled)
            QVERIFY(placeOpener(bin.path()));
        PathOverride path(bin.path());
        if (fileExists)
            QVERIFY(dir.write(QStringLiteral("lumor.chm"), "help"));
        MainWindow window;
        int launched = 0;
        window.setLauncher([&](const Launch &) {
            ++launched;
            return launchSucceeds;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        find<QAction>(&window, "Npovda1")->trigger();
        QCOMPARE(launched, launches);
        QCOMPARE(shownHelp(window) != nullptr, builtInShown);

        // The tool button runs the same command; a second time brings the same window forward.
        QTest::mouseClick(find<QToolButton>(&window, "ToolButton10"), Qt::LeftButton);
        QCOMPARE(launched, 2 * launches);
        QCOMPARE(window.findChildren<HelpWindow *>().size(), builtInShown ? 1 : 0);
    }

    // The page says what the regions do, the keys, where the settings live and the newer commands;
    // it is named for screen readers, takes the keys at once, scrolls by them, and Escape closes it.
    void helpPageReadsAndScrollsByKeyboard()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        find<QAction>(&window, "Npovda1")->trigger();
        HelpWindow *help = shownHelp(window);
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowActive(help));

        QTextBrowser *page = help->page();
        QCOMPARE(page->objectName(), u"HelpPage"_qs);
        QCOMPARE(help->windowTitle(), u"Orvenka – nápověda"_qs);
        QAccessibleInterface *pageInterface = QAccessible::queryAccessibleInterface(page);
        QVERIFY(pageInterface);
        QCOMPARE(pageInterface->text(QAccessible::Name), u"Text nápovědy"_qs);
        QCOMPARE(QAccessible::queryAccessibleInterface(help)->text(QAccessible::Name), u"Nápověda"_qs);

        const QString text = page->toPlainText();
        for (const QString &needle : {u"Tabulka znaků"_qs, u"Znaky ke kopírování"_qs, u"lumor.ini"_qs,
                                      u"pracovní složce"_qs, u"Podrobnosti o znaku…"_qs, u"Opravit rozbitý text…"_qs,
                                      u"Kódová stránka"_qs, u"Shift+F10"_qs, u"Enter, mezerník"_qs, u"lumor.chm"_qs})
            QVERIFY2(text.contains(needle), qPrintable(needle));
        for (const QString &needle : {u"Jen znaky zvoleného písma"_qs, u"trojúhelník"_qs})
            QVERIFY2(text.contains(needle), qPrintable(needle));

        // Lines wrap to the window at any scale; the page is longer than the window and the keys scroll it.
        QTRY_COMPARE(QApplication::focusWidget(), page);
        QVERIFY(!page->horizontalScrollBar()->isVisible());
        QScrollBar *scroll = page->verticalScrollBar();
        QVERIFY(scroll->maximum() > 0);
        QCOMPARE(scroll->value(), 0);
        QTest::keyClick(page, Qt::Key_PageDown);
        QVERIFY(scroll->value() > 0);
        QTest::keyClick(page, Qt::Key_End);
        QCOMPARE(scroll->value(), scroll->maximum());

        QTest::keyClick(page, Qt::Key_Escape);
        QVERIFY(!help->isVisible());

        // Opened again, it starts at the top.
        find<QAction>(&window, "Npovda1")->trigger();
        QCOMPARE(shownHelp(window), help);
        QCOMPARE(scroll->value(), 0);
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
