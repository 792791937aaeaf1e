#pragma once
// Opening a file with its registered program and starting the system character map:
// the only platform-specific code of the program, one function each.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace orvenka {

struct Launch {
    QString program;       // what is started
    QStringList arguments; // passed as a list, never through a shell
};

// Starts a program detached; false when it cannot be started. Tests replace it.
using Launcher = std::function<bool(const Launch &)>;
bool startDetached(const Launch &launch);

// How the platform opens `relativeFile` ("lumor.chm") in the working directory with its registered
// program, or nothing when the file is not a readable regular file or, where the desktop can be
// asked, no program is registered for it. The desktop is asked without blocking the window (xdg-mime,
// 3 s per question), and `answer` is called once on `context`'s thread; at once when there is
// nothing to ask. Destroying `context` first drops the answer.
using DocumentLaunchAnswer = std::function<void(std::optional<Launch>)>;
void findDocumentLaunch(QObject *context, const QString &relativeFile, DocumentLaunchAnswer answer);

// The system's character map: the first installed of the common ones; nothing when none is.
std::optional<Launch> characterMapLaunch();

} // namespace orvenka
