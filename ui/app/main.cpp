#include "cli/command_line.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/window/main_window.hpp"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The command line needs no display, so it runs before anything of Qt is made.
    if (orvenka::wantsCommandLine(argc, argv))
        return orvenka::runCommandLine(argc, argv);
    if (orvenka::lacksDisplay()) {
        std::fputs("orvenka: no display: set DISPLAY or WAYLAND_DISPLAY\n", stderr);
        return 1;
    }
    // Anything else on the command line is left alone: Qt sees only the program name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    orvenka::setUpApplication();

    orvenka::MainWindow mainWindow;
    orvenka::AboutBox aboutBox(&mainWindow);
    mainWindow.setAboutBox(&aboutBox);
    mainWindow.show();
    return QApplication::exec();
}
