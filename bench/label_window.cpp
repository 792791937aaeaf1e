// The text-drawing reference for the start-up benchmark:
//   label_window [WIDTH HEIGHT]
// shows a QMainWindow with one QLabel of Czech text, of the given size or else of Qt's own choice.
#include "bench/label_window.hpp"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    fillLabelWindow(window);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3)
        window.resize(arguments[1].toInt(), arguments[2].toInt());
    window.show();
    return QApplication::exec();
}
