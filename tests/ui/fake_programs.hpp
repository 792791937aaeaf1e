#pragma once
// Stand-ins for the helper programs the window asks (localectl, xdg-mime): shell scripts in a
// temporary folder put first on PATH, which note their process id so a test can tell whether they
// still run.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>

#include <sys/types.h>

namespace orvenka::testing {

// Sets PATH while it lives.
class PathOverride {
public:
    explicit PathOverride(const QString &path) : previous_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", previous_); }
    PathOverride(const PathOverride &) = delete;
    PathOverride &operator=(const PathOverride &) = delete;

private:
    QByteArray previous_;
};

// An executable script `name` in `folder` that writes its process id to `name.pid` beside it and then
// runs `body` (use `exec` so that the id stays the running program's); false when it cannot be made.
inline bool placeFakeProgram(const QString &folder, const QString &name, const QByteArray &body)
{
    QFile file(QDir(folder).filePath(name));
    const QByteArray script = "#!/bin/sh\necho $$ > '" + QFile::encodeName(file.fileName()) + ".pid'\n" + body + "\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return false;
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The process id the fake program `name` in `folder` noted, 0 before it started.
inline pid_t fakeProgramId(const QString &folder, const QString &name)
{
    QFile file(QDir(folder).filePath(name + QStringLiteral(".pid")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
}

inline bool processRuns(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

} // namespace orvenka::testing
