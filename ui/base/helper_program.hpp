#pragma once
// A helper program (localectl, xdg-mime) asked one question without blocking the window: started
// from an argument list, answered through a callback on the window's thread, its output kept within
// a small bound.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace orvenka {

// More than any answer of these programs; output beyond it is dropped.
inline constexpr qsizetype kMaxHelperOutput = 64 * 1024;

struct HelperQuestion {
    QString program; // a name looked up on PATH, or a path
    QStringList arguments;
    int timeoutMs = 3000;
    std::optional<QProcessEnvironment> environment; // the program's own, else the window's
};

// The program's standard output when it exited with code 0; the whole lines of its first
// kMaxHelperOutput bytes when it printed more (it is killed then, as it has told enough); nothing
// when it could not start, failed, or ran out of time (it is killed then).
using HelperAnswer = std::function<void(std::optional<QByteArray> output)>;

// Starts the program and returns at once; `answer` is called once the program ends, on `context`'s
// thread, unless `context` is destroyed first, which kills the program.
void askHelperProgram(QObject *context, const HelperQuestion &question, HelperAnswer answer);

} // namespace orvenka
