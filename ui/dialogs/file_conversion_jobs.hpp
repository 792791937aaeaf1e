#pragma once
// What the file conversion dialog does away from the window's thread: finding the files under what the
// user chose, looking into each, converting them. Plain values in and out; every function here may run
// on any thread and touches no widget.
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace orvenka {

// The encodings a file may be converted to, UTF-8 first (the default).
QStringList conversionTargets();

// The files named in `paths`, and those under its folders (searched through, subfolders too) whose
// names match one of the wildcard `patterns`; each once, in the order found. Stops early when `stop`
// is set.
QStringList filesUnder(const QStringList &paths, const QStringList &patterns, const std::atomic<bool> &stop);

// A line that the conversion changes: as a program expecting the target shows it now, and after.
struct ChangedLine {
    qint64 number = 0; // from 1
    QString before;
    QString after;
};

// What was found in a file, for the list and its preview.
struct FileLook {
    QString found;     // "windows-1250", "UTF-8 read as windows-1250"; empty when nothing could tell
    QString certainty; // in Czech, for the list
    bool convertible = false;
    qint64 lines = 0;
    std::vector<ChangedLine> changes; // the first few
    QString lacking;                  // the characters the target lacks, each once; empty when none
    QString error;                    // why the file could not be read; empty when it could
};

// The first this many changed lines are shown.
inline constexpr int kShownChanges = 5;

// Looks into the file as converting it to `target` would.
FileLook lookAtFile(const QString &path, const QString &target);

enum class LineEnds { Kept, Lf, CrLf };
enum class Placement { BesideOriginal, IntoFolder, OverOriginal };

struct ConversionChoice {
    QString target = QStringLiteral("UTF-8");
    bool byteOrderMark = false; // UTF-8 only
    LineEnds lineEnds = LineEnds::Kept;
    Placement placement = Placement::BesideOriginal;
    QString folder; // for IntoFolder
};

// Where the converted file goes: "titulky.utf8.srt" beside "titulky.srt", the same name in the chosen
// folder, or the file itself (its original then kept as "titulky.srt.orig").
QString plannedOutput(const QString &path, const ConversionChoice &choice);

struct FileOutcome {
    enum class Kind { Written, Lacking, Undecided, Failed, Cancelled };
    Kind kind = Kind::Failed;
    QString output;  // the file written
    QString lacking; // Lacking: the characters the target lacks
    QString message; // Failed: the error, in the runtime's words
};

// Converts one file by `choice`, reporting the bytes read so far to `progress`; a set `cancel` stops it
// with no file changed.
FileOutcome convertFile(const QString &path, const ConversionChoice &choice,
                        const std::function<void(qint64 bytesRead)> &progress, const std::atomic<bool> &cancel);

} // namespace orvenka
