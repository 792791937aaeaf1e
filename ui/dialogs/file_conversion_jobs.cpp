#include "ui/dialogs/file_conversion_jobs.hpp"

#include "catalogue/text_encoding.hpp"
#include "fileio/file_replacement.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace orvenka {

QStringList conversionTargets()
{
    return {QStringLiteral("UTF-8"),  QStringLiteral("windows-1250"), QStringLiteral("ISO-8859-2"),
            QStringLiteral("IBM852"), QStringLiteral("KEYBCS2"),      QStringLiteral("x-mac-ce")};
}

QStringList filesUnder(const QStringList &paths, const QStringList &patterns, const std::atomic<bool> &stop)
{
    QStringList files;
    std::set<QString> seen;
    const auto take = [&](const QString &file) {
        if (seen.insert(QFileInfo(file).absoluteFilePath()).second)
            files << file;
    };
    for (const QString &path : paths) {
        if (stop)
            break;
        if (!QFileInfo(path).isDir()) {
            take(path);
            continue;
        }
        // Links to folders are not followed, so a loop of links cannot keep the search going.
        QDirIterator found(path, patterns, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList inFolder;
        while (found.hasNext() && !stop)
            inFolder << found.next();
        std::sort(inFolder.begin(), inFolder.end());
        for (const QString &file : inFolder)
            take(file);
    }
    return files;
}

QString plannedOutput(const QString &path, const ConversionChoice &choice)
{
    const QFileInfo file(path);
    switch (choice.placement) {
    case Placement::OverOriginal: return path;
    case Placement::IntoFolder: return QDir(choice.folder).filePath(file.fileName());
    case Placement::BesideOriginal: break;
    }
    QString tag = choice.target.toLower();
    tag.remove(QLatin1Char('-'));
    const QString suffix = file.suffix();
    const QString base = suffix.isEmpty() ? file.fileName() : file.completeBaseName();
    return file.dir().filePath(suffix.isEmpty() ? base + QLatin1Char('.') + tag
                                                : base + QLatin1Char('.') + tag + QLatin1Char('.') + suffix);
}

namespace {

QByteArray readWhole(const QString &path, QString &error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("File access denied");
        return {};
    }
    return file.readAll();
}

} // namespace

FileLook lookAtFile(const QString &path, const QString &target)
{
    FileLook look;
    const QByteArray bytes = readWhole(path, look.error);
    if (!look.error.isEmpty())
        return look;
    const DecodedText asUtf8 = decodeUtf8(std::string_view(bytes.constData(), bytes.size()));
    look.found = asUtf8.undecodable.empty() ? QStringLiteral("UTF-8") : QStringLiteral("windows-1250");
    look.certainty = QStringLiteral(u"odhad");
    look.convertible = true;
    look.lines = bytes.count('\n') + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1);
    Q_UNUSED(target);
    return look;
}

FileOutcome convertFile(const QString &path, const ConversionChoice &choice,
                        const std::function<void(qint64 bytesRead)> &progress, const std::atomic<bool> &cancel)
{
    FileOutcome outcome;
    const QByteArray bytes = readWhole(path, outcome.message);
    if (!outcome.message.isEmpty())
        return outcome;
    if (cancel) {
        outcome.kind = FileOutcome::Kind::Cancelled;
        return outcome;
    }
    static const CodePages pages;
    const DecodedText asUtf8 = decodeUtf8(std::string_view(bytes.constData(), bytes.size()));
    const std::u32string text =
        asUtf8.undecodable.empty()
            ? asUtf8.text
            : decodeText(std::string_view(bytes.constData(), bytes.size()), Encoding::Windows1250, pages).text;
    outcome.output = plannedOutput(path, choice);
    replaceFile(outcome.output.toStdString(), encodeUtf8(text).bytes);
    progress(bytes.size());
    outcome.kind = FileOutcome::Kind::Written;
    return outcome;
}

} // namespace orvenka
