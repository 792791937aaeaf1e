#include "ui/base/launcher.hpp"

#include "fileio/line_reader.hpp"
#include "ui/base/helper_program.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace orvenka {

namespace {

#ifndef Q_OS_WIN
// How long one question to xdg-mime may take; it reads a few small files.
constexpr int kAnswerWait = 3000;

// What `xdg-mime ARGUMENTS` prints, trimmed, to `answer`; nothing when it fails or does not answer in time.
void askXdgMime(QObject *context, const QString &xdgMime, const QStringList &arguments,
                std::function<void(std::optional<QString>)> answer)
{
    askHelperProgram(context, {xdgMime, arguments, kAnswerWait, std::nullopt},
                     [answer = std::move(answer)](std::optional<QByteArray> output) {
                         if (!output)
                             answer(std::nullopt);
                         else
                             answer(QString::fromLocal8Bit(*output).trimmed());
                     });
}

// False when the desktop names no program for the file's type: xdg-open would then report success
// and show nothing. True when one is named, and when that cannot be told (no xdg-mime, no answer).
void findWhetherSomeProgramOpens(QObject *context, const QString &path, std::function<void(bool)> answer)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) {
        answer(true);
        return;
    }
    askXdgMime(context, xdgMime, {QStringLiteral("query"), QStringLiteral("filetype"), path},
               [context, xdgMime, answer = std::move(answer)](const std::optional<QString> &type) {
                   if (!type || type->isEmpty()) {
                       answer(true);
                       return;
                   }
                   askXdgMime(context, xdgMime, {QStringLiteral("query"), QStringLiteral("default"), *type},
                              [answer](const std::optional<QString> &program) {
                                  answer(!program || !program->isEmpty());
                              });
               });
}
#endif

} // namespace

bool startDetached(const Launch &launch) { return QProcess::startDetached(launch.program, launch.arguments); }

void findDocumentLaunch(QObject *context, const QString &relativeFile, DocumentLaunchAnswer answer)
{
    const QFileInfo file(QDir::current(), relativeFile);
    // Opened by the plain-file rule: a FIFO or a device by that name is no document, and is not waited for.
    if (!readFileIfPresent(QFile::encodeName(file.absoluteFilePath()).toStdString(), 0)) {
        answer(std::nullopt);
        return;
    }
#ifdef Q_OS_WIN
    Q_UNUSED(context);
    // The shell's "open" of the registered program, without a command line of ours.
    answer(Launch{QStringLiteral("explorer.exe"), {QDir::toNativeSeparators(file.absoluteFilePath())}});
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        answer(std::nullopt);
        return;
    }
    const Launch launch{opener, {file.absoluteFilePath()}};
    findWhetherSomeProgramOpens(context, file.absoluteFilePath(), [launch, answer = std::move(answer)](bool opens) {
        answer(opens ? std::optional(launch) : std::nullopt);
    });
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
