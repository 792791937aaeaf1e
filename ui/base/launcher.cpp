#include "ui/base/launcher.hpp"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvenka {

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
    if (opener.isEmpty())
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
