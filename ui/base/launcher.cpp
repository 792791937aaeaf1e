#include "ui/base/launcher.hpp"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvenka {

namespace {

#ifndef Q_OS_WIN
// How long one question to xdg-mime may take; it reads a few small files.
constexpr int kAnswerWait = 3000;

// What `xdg-mime ARGUMENTS` prints, trimmed; nothing when it fails or does not answer in time.
std::optional<QString> askXdgMime(const QString &xdgMime, const QStringList &arguments)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(xdgMime, arguments);
    if (!process.waitForFinished(kAnswerWait)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// False when the desktop names no program for the file's type: xdg-open would then report success
// and show nothing. True when one is named, and when that cannot be told (no xdg-mime, no answer).
bool someProgramOpens(const QString &path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    const auto type = askXdgMime(xdgMime, {QStringLiteral("query"), QStringLiteral("filetype"), path});
    if (!type || type->isEmpty())
        return true;
    const auto program = askXdgMime(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), *type});
    return !program || !program->isEmpty();
}
#endif

} // namespace

bool startDetached(const Launch &launch) { return QProcess::startDetached(launch.program, launch.arguments); }

std::optional<Launch> openDocumentLaunch(const QString &relativeFile)
{
    const QFileInfo file(QDir::current(), relativeFile);
    if (!file.isFile())
        return std::nullopt;
#ifdef Q_OS_WIN
    // The shell's "open" of the registered program, without a command line of ours.
    return Launch{QStringLiteral("explorer.exe"), {QDir::toNativeSeparators(file.absoluteFilePath())}};
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !someProgramOpens(file.absoluteFilePath()))
        return std::nullopt;
    return Launch{opener, {file.absoluteFilePath()}};
#endif
}

std::optional<Launch> characterMapLaunch()
{
#ifdef Q_OS_WIN
    const QStringList candidates = {QStringLiteral("charmap.exe")};
#else
    const QStringList candidates = {QStringLiteral("gucharmap"), QStringLiteral("gnome-characters"),
                                    QStringLiteral("kcharselect")};
#endif
    for (const QString &name : candidates) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return Launch{program, {}};
    }
    return std::nullopt;
}

} // namespace orvenka
