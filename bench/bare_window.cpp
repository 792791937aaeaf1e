// The reference for the start-up benchmark: the least a Qt Widgets program does to show a window.
//   bare_window [WIDTH HEIGHT]
// shows an empty QMainWindow, of the given size or else of Qt's own choice.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3)
        window.resize(arguments[1].toInt(), arguments[2].toInt());
    window.show();
    return QApplication::exec();
}
