#include "ui/app/application_setup.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/window/main_window.hpp"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (orvenka::lacksDisplay()) {
        std::fputs("orvenka: no display: set DISPLAY or WAYLAND_DISPLAY\n", stderr);
        return 1;
    }
    // The program takes no command line: Qt sees only the program name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    orvenka::setUpApplication();

    orvenka::MainWindow mainWindow;
    orvenka::AboutBox aboutBox(&mainWindow);
    mainWindow.setAboutBox(&aboutBox);
    mainWindow.show();
    return QApplication::exec();
}
