#pragma once
// Opening a file with its registered program and starting the system character map:
// the only platform-specific code of the program, one function each.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvenka {

struct Launch {
    QString program;       // what is started
    QStringList arguments; // passed as a list, never through a shell
};

// Starts a program detached; false when it cannot be started. Tests replace it.
using Launcher = std::function<bool(const Launch &)>;
bool startDetached(const Launch &launch);

// How the platform opens "lumor.chm" in the working directory with its registered program;
// nothing when the file is missing or, where the desktop can be asked, no program is registered for it.
std::optional<Launch> openDocumentLaunch(const QString &relativeFile);

// The system's character map: the first installed of the common ones; nothing when none is.
std::optional<Launch> characterMapLaunch();

} // namespace orvenka
