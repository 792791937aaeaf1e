// The window's commands that open something else: the About box, the help file, the system's
// character map.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/window/main_window.hpp"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// Writes an executable script named `name` into `folder`, so the window finds it on PATH.
QString fakeProgram(const QString &folder, const QString &name)
{
    QFile file(folder + QLatin1Char('/') + name);
    // An empty name tells the caller that the script could not be made.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\nexit 0\n");
    // A search along PATH passes over files without the execute permission, so the script would
    // otherwise not be found.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The full path, which the help test compares with the program that was launched.
    return file.fileName();
}

// Replaces PATH for the life of the object. The destructor puts the old value back even when a
// failed check leaves the test early, so later tests see the real PATH.
class PathOverride {
public:
    // The initializer saves the old value before the body overwrites it.
    explicit PathOverride(const QString &path) : previous_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", previous_); }

private:
    QByteArray previous_;
};

} // namespace

class TestWindowCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void aboutBoxOpensModallyFromMenuAndButton_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("menu O programu") << "menu";
        QTest::newRow("function band button") << "ToolButton12";
    }
    void aboutBoxOpensModallyFromMenuAndButton()
    {
        QFETCH(QString, command);
        WorkingDirectory dir;
        MainWindow window;
        // Declared after its parent window, so it is destroyed first and takes itself off the
        // window's children; the window then has no stack object to delete.
        AboutBox about(&window);
        window.setAboutBox(&about);
        window.show();
        QWidget *shown = nullptr;
        // Set up before the command, since the modal box blocks the trigger or the click until
        // Return closes it. The pointer is kept to show that the box given to the window is the
        // one that opened.
        onNextModal<QDialog>([&](QDialog *modal) {
            shown = modal;
            QTest::keyClick(modal, Qt::Key_Return);
        });
        if (command == QLatin1String("menu"))
            find<QAction>(&window, "Oprogramu1")->trigger();
        else
            QTest::mouseClick(find<QToolButton>(&window, "ToolButton12"), Qt::LeftButton);
        QCOMPARE(shown, &about);
        QVERIFY(!about.isVisible());
    }

    void helpOpensTheFileInTheWorkingDirectory()
    {
        WorkingDirectory dir;
        QTemporaryDir bin;
        const QString opener = fakeProgram(bin.path(), QStringLiteral("xdg-open"));
        // PATH now holds the one folder, so an opener installed on the machine cannot be picked
        // up.
        PathOverride path(bin.path());
        MainWindow window;
        QList<Launch> launched;
        // Records each launch in place of starting a program, and reports success.
        window.setLauncher([&](const Launch &launch) {
            launched << launch;
            return true;
        });

        find<QAction>(&window, "Npovda1")->trigger();
        // The opener can already be found, so the missing help file alone stops the launch.
        QVERIFY(launched.isEmpty()); // no help file: nothing happens, no message

        QVERIFY(dir.write(QStringLiteral("lumor.chm"), "help"));
        find<QAction>(&window, "Npovda1")->trigger();
        QTest::mouseClick(find<QToolButton>(&window, "ToolButton10"), Qt::LeftButton);
        // One launch from the menu and one from the button, with the same program and the same
        // full path.
        QCOMPARE(launched.size(), 2);
        for (const Launch &launch : launched) {
            QCOMPARE(launch.program, opener);
            QCOMPARE(launch.arguments, QStringList{dir.file(QStringLiteral("lumor.chm"))});
        }
        QCOMPARE(find<QToolButton>(&window, "ToolButton10")->toolTip(), u"Nápověda"_qs);
    }

    void systemCharacterMapStartsTheFirstInstalledOne()
    {
        WorkingDirectory dir;
        QTemporaryDir bin;
        PathOverride path(bin.path());
        MainWindow window;
        QList<Launch> launched;
        window.setLauncher([&](const Launch &launch) {
            launched << launch;
            return true;
        });
        find<QAction>(&window, "ZobrazitstarouWindowsmapu1")->trigger();
        QVERIFY(launched.isEmpty()); // none installed: nothing happens

        // The second choice is created first, so the test shows that gucharmap wins by the
        // window's own order. Both appear after the window was made, which means PATH is searched
        // when the command runs.
        fakeProgram(bin.path(), QStringLiteral("kcharselect"));
        const QString first = fakeProgram(bin.path(), QStringLiteral("gucharmap"));
        find<QAction>(&window, "ZobrazitstarouWindowsmapu1")->trigger();
        find<QAction>(&window, "ZobrazitstarouWindowsmapu1")->trigger();
        QCOMPARE(launched.size(), 2); // anew each time
        QCOMPARE(launched.first().program, first);
        QVERIFY(launched.first().arguments.isEmpty());
    }
};

QTEST_MAIN(TestWindowCommands)
#include "test_window_commands.moc"
