#pragma once
// What the file conversion dialog does away from the window's thread, over the file conversion layer:
// finding the files under what the user chose, looking into each, converting them. Qt values in and
// out; every function here may run on any thread and touches no widget.
#include "convert/file_conversion.hpp"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace orvenka {

// The names of the encodings a file may be converted to, UTF-8 first (the default).
QStringList conversionTargetNames();

// The files named in `paths`, and those under its folders (subfolders too, links to folders not
// followed) whose names match one of the wildcards in `patterns` ("*.srt *.txt"); each once, in order.
// Stops early when `stop` is set.
QStringList filesUnder(const QStringList &paths, const QString &patterns, const std::atomic<bool> &stop);

// A line that the conversion changes: as a viewer taking the bytes for UTF-8 shows it now, and after.
struct ShownChange {
    qint64 number = 0; // from 1
    QString before;
    QString after;
};

// What was found in a file, for the list and its preview.
struct FileLook {
    std::optional<FileDetection> detection; // none when the file could not be read
    QString found;                          // "windows-1250", "UTF-8 read as windows-1250"
    QString certainty;                      // in Czech, for the list
    std::vector<ShownChange> changes;       // the first few
    QString lacking;                        // the characters the target lacks, each once; empty when none
    QString error;                          // why the file could not be read; empty when it could
};

// Looks into the file as converting it to `target` would; a set `stop` ends the look early, with an empty
// look.
FileLook lookAtFile(const QString &path, const QString &target, const CodePages &pages, const std::atomic<bool> &stop);

struct ConversionChoice {
    QString target = QStringLiteral("UTF-8");
    bool byteOrderMark = false; // UTF-8 only
    LineEnds lineEnds = LineEnds::Keep;
    Placement placement = Placement::NextToOriginal;
    QString folder;         // for IntoFolder
    bool overwrite = false; // over converted files (and kept originals) that exist
};

// Where the converted file goes: "titulky.utf8.srt" beside "titulky.srt", the same name in the chosen
// folder, or the file itself (its original then kept as "titulky.srt.orig").
QString plannedOutput(const QString &path, const ConversionChoice &choice);

struct FileOutcome {
    enum class Kind { Written, Lacking, Unreadable, Undecided, Exists, Failed, Cancelled };
    Kind kind = Kind::Failed;
    QString output;        // the file written, or the one that exists
    QString lacking;       // Lacking: the characters the target lacks
    qint64 unreadable = 0; // Lacking or Unreadable: bytes the found encoding does not read
    QString message;       // Failed: the error, in the runtime's words
};

// Converts one file, found to be `detection`, by `choice`, reporting the bytes read so far to
// `progress`; a set `cancel` stops it with no file changed.
FileOutcome convertFile(const QString &path, const FileDetection &detection, const ConversionChoice &choice,
                        const CodePages &pages, const std::function<void(qint64 bytesRead)> &progress,
                        const std::atomic<bool> &cancel);

} // namespace orvenka
