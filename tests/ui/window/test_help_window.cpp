// Help: the help file where a program opens it, the program's own page where none does.
#include "tests/ui/fake_programs.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/dialogs/help_window.hpp"
#include "ui/window/main_window.hpp"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// An executable `xdg-open` in `folder`, so that the help file has an opener on PATH.
bool placeOpener(const QString &folder)
{
    QFile file(folder + QStringLiteral("/xdg-open"));
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\nexit 0\n") < 0)
        return false;
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The desktop's associations of file types and programs all read from `folder` while it lives, with
// no desktop session named, so that xdg-mime answers from that folder alone.
class DesktopAssociations {
public:
    explicit DesktopAssociations(const QString &folder)
    {
        for (const char *name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            set(name, folder.toLocal8Bit());
        for (const char *name :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            set(name, std::nullopt);
    }
    ~DesktopAssociations()
    {
        for (const auto &[name, value] : previous_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    void set(const char *name, const std::optional<QByteArray> &value)
    {
        previous_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    std::vector<std::pair<const char *, std::optional<QByteArray>>> previous_;
};

// A program registered in `folder` as the default for plain text, as a desktop's settings name it.
bool registerTextViewer(const QString &folder)
{
    if (!QDir(folder).mkpath(QStringLiteral("applications")))
        return false;
    QFile entry(folder + QStringLiteral("/applications/test-viewer.desktop"));
    QFile list(folder + QStringLiteral("/mimeapps.list"));
    return entry.open(QIODevice::WriteOnly) &&
           entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\nMimeType=text/plain;\n") > 0 &&
           list.open(QIODevice::WriteOnly) &&
           list.write("[Default Applications]\ntext/plain=test-viewer.desktop\n") > 0;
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
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("openerInstalled");
        QTest::addColumn<bool>("launchSucceeds");
        QTest::addColumn<int>("launches");
        QTest::addColumn<bool>("builtInShown");
        // clang-format off
        QTest::newRow("no lumor.chm")                << "none" << true  << true  << 0 << true;
        QTest::newRow("lumor.chm a FIFO")            << "fifo" << true  << true  << 0 << true;
        QTest::newRow("lumor.chm, no opener")        << "file" << false << true  << 0 << true;
        QTest::newRow("lumor.chm, opener fails")     << "file" << true  << false << 1 << true;
        QTest::newRow("lumor.chm, opener starts")    << "file" << true  << true  << 1 << false;
        // clang-format on
    }
    void builtInHelpWhenTheFileCannotBeOpened()
    {
        QFETCH(QString, file);
        QFETCH(bool, openerInstalled);
        QFETCH(bool, launchSucceeds);
        QFETCH(int, launches);
        QFETCH(bool, builtInShown);
        WorkingDirectory dir;
        QTemporaryDir bin;
        if (openerInstalled)
            QVERIFY(placeOpener(bin.path()));
        PathOverride path(bin.path());
        if (file == "file")
            QVERIFY(dir.write(QStringLiteral("lumor.chm"), "help"));
        else if (file == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("lumor.chm"))).constData(), 0600), 0);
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

    // xdg-open starts and reports success even when no program is registered for the file's type,
    // and then nothing shows: the desktop's associations are asked first.
    void builtInHelpWhenNoProgramIsRegistered_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("nothing registered for the file") << false;
        QTest::newRow("a viewer registered for its type") << true;
    }
    void builtInHelpWhenNoProgramIsRegistered()
    {
        QFETCH(bool, registered);
        for (const QString &tool : {u"xdg-open"_qs, u"xdg-mime"_qs})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), "the tests need xdg-utils");
        WorkingDirectory dir;
        QVERIFY(dir.write(QStringLiteral("lumor.chm"), "help"));
        QTemporaryDir desktop;
        if (registered)
            QVERIFY(registerTextViewer(desktop.path()));
        MainWindow window;
        QList<Launch> launched;
        window.setLauncher([&](const Launch &launch) {
            launched.append(launch);
            return true;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        DesktopAssociations associations(desktop.path());
        find<QAction>(&window, "Npovda1")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(shownHelp(window) || !launched.isEmpty(), 10000);
        QCOMPARE(shownHelp(window) != nullptr, !registered);
        QCOMPARE(launched.size(), registered ? 1 : 0);
        if (registered)
            QCOMPARE(launched.front().arguments, QStringList{dir.file(QStringLiteral("lumor.chm"))});
    }

    // xdg-mime is asked while the window goes on: one that hangs is given up after its time, one that
    // prints without end is read only to the bound and stopped; then the file is opened.
    void windowAnswersWhileTheDesktopIsAsked_data()
    {
        QTest::addColumn<QByteArray>("xdgMime");
        QTest::addColumn<bool>("stillAsking");
        QTest::newRow("xdg-mime hangs") << QByteArray("exec /usr/bin/sleep 60") << true;
        QTest::newRow("xdg-mime prints without end") << QByteArray("exec /usr/bin/yes text/plain") << false;
    }
    void windowAnswersWhileTheDesktopIsAsked()
    {
        QFETCH(QByteArray, xdgMime);
        QFETCH(bool, stillAsking);
        WorkingDirectory dir;
        QVERIFY(dir.write(QStringLiteral("lumor.chm"), "help"));
        QTemporaryDir bin;
        QVERIFY(placeOpener(bin.path()));
        QVERIFY(placeFakeProgram(bin.path(), QStringLiteral("xdg-mime"), xdgMime));
        PathOverride path(bin.path());
        MainWindow window;
        int launched = 0;
        window.setLauncher([&](const Launch &) {
            ++launched;
            return true;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);

        find<QAction>(&window, "Npovda1")->trigger();
        bool eventHandled = false;
        QTimer::singleShot(0, &window, [&] { eventHandled = true; });
        QTRY_VERIFY_WITH_TIMEOUT(eventHandled, 1000);
        if (stillAsking) {
            QTRY_VERIFY(fakeProgramId(bin.path(), QStringLiteral("xdg-mime")) != 0);
            QVERIFY(processRuns(fakeProgramId(bin.path(), QStringLiteral("xdg-mime"))));
            QCOMPARE(launched, 0);
            QVERIFY(!shownHelp(window));
        }

        QTRY_COMPARE_WITH_TIMEOUT(launched, 1, 10000);
        QVERIFY(!shownHelp(window));
        QVERIFY(!processRuns(fakeProgramId(bin.path(), QStringLiteral("xdg-mime"))));
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        QCOMPARE_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024); // kB: the output was not kept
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
        for (const QString &needle :
             {u"Tabulka znaků"_qs, u"Znaky ke kopírování"_qs, u"lumor.ini"_qs, u"pracovní složce"_qs,
              u"Podrobnosti o znaku…"_qs, u"Opravit rozbitý text…"_qs, u"Kódová stránka"_qs, u"Shift+F10"_qs,
              u"Enter, mezerník"_qs, u"lumor.chm"_qs, u"„Podtržené“"_qs, u"podnabídce „Náhled“"_qs,
              u"Použít zvolený font pro znaky ke kopírování"_qs})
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
