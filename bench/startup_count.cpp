// Start-up for instruction counting: shows one of the benchmark's windows, as its own program would,
// and quits by itself once that window has been painted, so that callgrind sees a whole run.
//   startup_count orvenka|label|bare [WIDTH HEIGHT]
// `orvenka` builds the program's windows exactly as its main() does (the program itself reads no
// command line and never quits on its own) and prints its window's size; the size given applies to
// the other two.
//   QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind build/bench/startup_count orvenka
#include "bench/label_window.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/window/main_window.hpp"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Quits once `window` has had its first paint event and everything queued with it has run.
class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QuitAfterFirstPaint quitter;

    if (which == QLatin1String("orvenka")) {
        orvenka::setUpApplication();
        orvenka::MainWindow mainWindow;
        orvenka::AboutBox aboutBox(&mainWindow);
        mainWindow.setAboutBox(&aboutBox);
        mainWindow.installEventFilter(&quitter);
        mainWindow.show();
        const int result = QApplication::exec();
        std::printf("window=%dx%d\n", mainWindow.width(), mainWindow.height()); // the references' size
        return result;
    }
    if (which != QLatin1String("label") && which != QLatin1String("bare")) {
        std::fprintf(stderr, "usage: startup_count orvenka|label|bare [WIDTH HEIGHT]\n");
        return 2;
    }
    QMainWindow window;
    if (which == QLatin1String("label"))
        fillLabelWindow(window);
    if (argc == 4)
        window.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    window.installEventFilter(&quitter);
    window.show();
    return QApplication::exec();
}
