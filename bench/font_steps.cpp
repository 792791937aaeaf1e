// Browsing fonts: steps through the installed families one at a time and prints the CPU time a step
// costs, the step and everything it repaints included.
//   font_steps orvenka|label STEPS
// `orvenka` builds the program's windows as its main() does, gives the fonts combo `STFontsCombo1`
// the focus and presses Down STEPS times, as a user looking through the fonts does; `label` is the
// reference, a window of one label of text whose font family is set to the same families in turn.
// Each step is finished, its painting included, before the next begins; one step before the clock
// starts pays for listing the families. Prints one line
//   steps=N cpu_ms_mean=M cpu_ms_median=D first_step_ms=S first_family=F last_family=L
// S: the unmeasured first step, which for Orvenka lists the families too.
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen), also under callgrind.
#include "bench/label_window.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/window/main_window.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Everything queued is done: the step's reactions, its repaints and what they queued in turn.
void finishPending()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void showAndWait(QWidget &window)
{
    window.show();
    for (int round = 0; round < 100 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++round)
        finishPending();
    finishPending();
}

void pressDown(QWidget *target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Runs `step` once unmeasured, then `steps` times measured, and prints the figures.
int measure(int steps, const std::function<QString()> &step)
{
    const double firstStart = cpuMilliseconds();
    const QString first = step();
    finishPending();
    const double firstCost = cpuMilliseconds() - firstStart;
    std::vector<double> costs;
    QString last;
    for (int i = 0; i < steps; ++i) {
        const double start = cpuMilliseconds();
        last = step();
        finishPending();
        costs.push_back(cpuMilliseconds() - start);
    }
    double total = 0;
    for (double cost : costs)
        total += cost;
    std::sort(costs.begin(), costs.end());
    const double median = costs.empty()      ? 0
                          : costs.size() % 2 ? costs[costs.size() / 2]
                                             : (costs[costs.size() / 2 - 1] + costs[costs.size() / 2]) / 2;
    std::printf("steps=%d cpu_ms_mean=%.3f cpu_ms_median=%.3f first_step_ms=%.3f first_family=\"%s\" "
                "last_family=\"%s\"\n",
                steps, steps > 0 ? total / steps : 0.0, median, firstCost, qPrintable(first), qPrintable(last));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int steps = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if ((which != QLatin1String("orvenka") && which != QLatin1String("label")) || steps < 1) {
        std::fprintf(stderr, "usage: font_steps orvenka|label STEPS\n");
        return 2;
    }

    if (which == QLatin1String("orvenka")) {
        orvenka::setUpApplication();
        orvenka::MainWindow mainWindow;
        orvenka::AboutBox aboutBox(&mainWindow);
        mainWindow.setAboutBox(&aboutBox);
        showAndWait(mainWindow);
        auto *fonts = mainWindow.findChild<orvenka::FontsCombo *>(QStringLiteral("STFontsCombo1"));
        if (!fonts) {
            std::fprintf(stderr, "font_steps: no STFontsCombo1\n");
            return 1;
        }
        fonts->setFocus();
        finishPending();
        return measure(steps, [&] {
            pressDown(fonts);
            return fonts->fontName();
        });
    }

    // The same families as the combo's list, from its first entry on.
    const QStringList families = orvenka::listedFontFamilies();
    QMainWindow window;
    fillLabelWindow(window);
    auto *label = window.findChild<QLabel *>();
    showAndWait(window);
    int next = 0;
    return measure(steps, [&] {
        const QString family = families.value(std::min<qsizetype>(next++, families.size() - 1));
        QFont font = label->font();
        font.setFamily(family);
        label->setFont(font);
        return family;
    });
}
