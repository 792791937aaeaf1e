#include "ui/dialogs/file_conversion_jobs.hpp"

#include "catalogue/text_encoding.hpp"
#include "ui/base/text_codec.hpp"

#include <QFileInfo>

#include <set>

namespace orvenka {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::filesystem::path pathOf(const QString &path) { return std::filesystem::path(path.toStdU16String()); }

QString qPath(const std::filesystem::path &path) { return QString::fromStdU16String(path.u16string()); }

FileEncoding encodingNamed(const QString &name)
{
    return fileEncodingFromName(name.toStdString()).value_or(FileEncoding::Utf8);
}

// The command line's name of a finding in the window's Czech: "UTF-8 čtené jako windows-1250".
QString czechFinding(const std::string &found)
{
    QString name = fromUtf8(found);
    name.replace(QStringLiteral(", then as "), QStringLiteral(u", pak jako "));
    name.replace(QStringLiteral(" read as "), QStringLiteral(u" čtené jako "));
    if (name.endsWith(QStringLiteral(" twice")))
        name = name.chopped(6) + QStringLiteral(u" dvakrát");
    return name;
}

QString certaintyText(const Finding &finding)
{
    switch (finding.certainty) {
    case Certainty::Sure: return QStringLiteral(u"jisté");
    case Certainty::Likely: return QStringLiteral(u"pravděpodobné");
    case Certainty::CannotTell: return QStringLiteral(u"nerozlišitelné, text je stejný");
    case Certainty::Doubtful: return QStringLiteral(u"nejisté");
    case Certainty::NotText: return QStringLiteral(u"není to text");
    }
    return {};
}

QString characters(const std::vector<MissingCharacter> &missing)
{
    std::u32string text;
    for (const MissingCharacter &character : missing)
        text += character.character;
    return QString::fromStdU16String(utf16FromUtf32(text));
}

bool isUnicode(FileEncoding encoding)
{
    return encoding == FileEncoding::Utf8 || encoding == FileEncoding::Utf16Le || encoding == FileEncoding::Utf16Be;
}

ConversionRequest requestOf(const ConversionChoice &choice)
{
    ConversionRequest request;
    request.target = {encodingNamed(choice.target), choice.byteOrderMark, choice.lineEnds};
    request.overwrite = choice.overwrite;
    return request;
}

} // namespace

QStringList conversionTargetNames()
{
    QStringList names;
    for (const FileEncoding encoding : conversionTargets())
        names << fromUtf8(fileEncodingName(encoding));
    return names;
}

QStringList filesUnder(const QStringList &paths, const QString &patterns, const std::atomic<bool> &stop)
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
        for (const std::filesystem::path &file : findFiles(pathOf(path), patterns.toStdString()))
            take(qPath(file));
    }
    return files;
}

FileLook lookAtFile(const QString &path, const QString &target, const CodePages &pages, const std::atomic<bool> &stop)
{
    FileLook look;
    try {
        const FileDetection detection = detectFile(pathOf(path), pages, {{}, &stop});
        look.found = czechFinding(detection.found);
        look.certainty = certaintyText(detection.finding);
        for (const ChangedLine &change : detection.firstChanges)
            look.changes.push_back({qint64(change.number), fromUtf8(change.before), fromUtf8(change.after)});
        // A Unicode target holds every character; only a page can lack some, and telling costs a reading.
        const FileEncoding encoding = encodingNamed(target);
        if (detection.confident && !isUnicode(encoding)) {
            ConversionRequest request;
            request.target.target = encoding;
            const ConversionResult dry =
                convertToSink(pathOf(path), detection, request, pages, [](std::string_view) {}, {{}, &stop});
            look.lacking = characters(dry.missing);
        }
        look.detection = detection;
    } catch (const ConversionCancelled &) {
        return {};
    } catch (const std::exception &error) {
        look.error = fromCp1250(error.what());
    }
    return look;
}

QString plannedOutput(const QString &path, const ConversionChoice &choice)
{
    return qPath(
        planOutput(pathOf(path), encodingNamed(choice.target), choice.placement, pathOf(choice.folder)).output);
}

FileOutcome convertFile(const QString &path, const FileDetection &detection, const ConversionChoice &choice,
                        const CodePages &pages, const std::function<void(qint64 bytesRead)> &progress,
                        const std::atomic<bool> &cancel)
{
    FileOutcome outcome;
    try {
        const OutputPlan plan =
            planOutput(pathOf(path), encodingNamed(choice.target), choice.placement, pathOf(choice.folder));
        outcome.output = qPath(plan.output);
        ConversionControl control;
        control.progress = [&progress](std::uint64_t done, std::uint64_t) { progress(qint64(done)); };
        control.cancel = &cancel;
        const ConversionResult result =
            orvenka::convertFile(pathOf(path), detection, plan, requestOf(choice), pages, control);
        outcome.unreadable = qint64(result.undecodable);
        switch (result.outcome) {
        case ConversionOutcome::Done: outcome.kind = FileOutcome::Kind::Written; break;
        case ConversionOutcome::NotConfident: outcome.kind = FileOutcome::Kind::Undecided; break;
        case ConversionOutcome::MissingCharacters:
            outcome.kind = result.missing.empty() ? FileOutcome::Kind::Unreadable : FileOutcome::Kind::Lacking;
            outcome.lacking = characters(result.missing);
            break;
        case ConversionOutcome::OutputExists:
            outcome.kind = FileOutcome::Kind::Exists;
            if (!plan.existing.empty())
                outcome.output = qPath(plan.existing.front());
            break;
        case ConversionOutcome::Cancelled: outcome.kind = FileOutcome::Kind::Cancelled; break;
        case ConversionOutcome::Failed:
            outcome.kind = FileOutcome::Kind::Failed;
            outcome.message = result.error ? fromCp1250(result.error->what()) : QString();
            break;
        }
    } catch (const ConversionCancelled &) {
        outcome.kind = FileOutcome::Kind::Cancelled;
    } catch (const std::exception &error) {
        outcome.kind = FileOutcome::Kind::Failed;
        outcome.message = fromCp1250(error.what());
    }
    return outcome;
}

} // namespace orvenka
