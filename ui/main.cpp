#include "ui/about_box.hpp"
#include "ui/main_window.hpp"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // The program takes no command line: Qt sees only the program name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvenka"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/orvenka.svg")));

    orvenka::TdfsGradientForm1 mainWindow;
    orvenka::TdfsGradientForm2 aboutBox(&mainWindow);
    mainWindow.setAboutBox(&aboutBox);
    mainWindow.show();
    return QApplication::exec();
}
