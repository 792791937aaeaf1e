#pragma once
// Whole files found out and converted, for the command line and the window alike. Data flows one
// way: a file is read in pieces (fileio's FileReader), its encoding found by the catalogue's
// detection, and its text converted piece by piece into a FileReplacement beside the output, which
// is renamed over it only when the whole file converted; so every file ends finished or untouched.
//
// Memory: a file is read kConversionChunkSize (1 MiB) at a time, and only that piece, its text
// (4 bytes a character) and its output are held; a file of any size, 1 GB included, converts in
// under 16 MiB beyond the program's own. The characters the target lacks are kept up to
// kMaxMissingListed distinct ones.
#include "catalogue/encoding_detection.hpp"
#include "fileio/io_error.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

inline constexpr std::size_t kConversionChunkSize = std::size_t{1} << 20;
inline constexpr std::size_t kMaxMissingListed = 64;

// The short name put into an output file's name: "utf8", "utf16le", "utf16be", "cp1250",
// "iso8859-2", "cp852", "kamenicky", "maccentraleurope", "ascii".
std::string_view encodingShortName(FileEncoding encoding);
// What a file can be converted to, UTF-8 first, in the order a list offers them.
std::vector<FileEncoding> conversionTargets();

// Reports bytes read so far of the file's size; the cancel flag is read between pieces.
struct ConversionControl {
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    const std::atomic<bool> *cancel = nullptr;
};

// One line of a file before and after conversion, in UTF-8: before as a viewer taking the bytes for
// UTF-8 would show it (a broken sequence as U+FFFD).
struct ChangedLine {
    std::uint64_t number = 0; // from 1
    std::string before;
    std::string after;
};

struct FileDetection {
    Finding finding;
    // finding.name(): "UTF-8", "UTF-16LE", "windows-1250", "ISO-8859-2", "IBM852", "KEYBCS2",
    // "x-mac-ce", "US-ASCII", or a misreading such as "UTF-8 read as windows-1250".
    std::string found;
    // Sure enough to convert without asking: sure, likely, or "cannot tell" between encodings that
    // give the same text.
    bool confident = false;
    std::uint64_t size = 0;
    std::uint64_t lines = 0;               // line ends (LF, or CR alone) counted, plus an unfinished last line
    std::vector<ChangedLine> firstChanges; // at most kPreviewLines, converted to UTF-8
};

inline constexpr std::size_t kPreviewLines = 5;

// The `pages` given to the functions below are made once by the caller and kept (see CodePages).

// Reads the whole file in pieces and finds its encoding; the preview comes from its first piece. Throws IoError: 2
// missing, 5 not a regular file (a FIFO or a device is never opened for reading) or not readable, others as they come.
// A cancelled detection throws ConversionCancelled.
FileDetection detectFile(const std::filesystem::path &file, const CodePages &pages,
                         const ConversionControl &control = {});

struct ConversionCancelled : std::exception {
    const char *what() const noexcept override { return "cancelled"; }
};

enum class Placement {
    NextToOriginal, // titulky.srt -> titulky.utf8.srt (the target's short name)
    IntoFolder,     // the same name in another folder
    InPlace,        // over the original, which is kept as titulky.srt.orig
};

struct OutputPlan {
    std::filesystem::path output;
    std::optional<std::filesystem::path> backup; // NAME.orig for InPlace
    // Files that exist and would be overwritten (the output of a placement other than InPlace, the
    // backup): a conversion goes ahead over them only when told to.
    std::vector<std::filesystem::path> existing;
};

// Where the converted file goes; `folder` is used for IntoFolder only. Looks at the disk only to
// list what exists.
OutputPlan planOutput(const std::filesystem::path &file, FileEncoding target, Placement placement,
                      const std::filesystem::path &folder = {});

enum class ConversionOutcome {
    Done,
    NotConfident,      // the detection is not sure enough: nothing written
    MissingCharacters, // the target lacks some characters (or some bytes did not read), listed: nothing written
    OutputExists,      // the plan names existing files and overwriting was not allowed
    Cancelled,         // nothing written
    Failed,            // an IoError, in `error`; nothing written
};

struct ConversionResult {
    ConversionOutcome outcome = ConversionOutcome::Failed;
    std::vector<MissingCharacter> missing; // the catalogue's, in the order first met
    std::uint64_t undecodable = 0;         // bytes of the file the finding does not read
    std::optional<IoError> error;
    std::uint64_t bytesWritten = 0;
    // The output was written, but its folder could not be flushed.
    std::optional<IoError> folderNotFlushed;
};

struct ConversionRequest {
    ConversionOptions target;
    bool overwrite = false;    // go ahead over the files the plan lists as existing
    bool evenIfUnsure = false; // convert a file the detection is not confident about
};

// Converts `file`, found to be `detection`, into the plan's output through a FileReplacement; for
// InPlace the original is first kept as the backup. Whole or nothing: on any outcome but Done
// nothing of this file is left written (a backup made for it is removed again).
ConversionResult convertFile(const std::filesystem::path &file, const FileDetection &detection, const OutputPlan &plan,
                             const ConversionRequest &request, const CodePages &pages,
                             const ConversionControl &control = {});

// The same conversion into `sink`, piece by piece, for standard output. The file is read twice, first
// without output, so that nothing reaches the sink unless all of it converts.
ConversionResult convertToSink(const std::filesystem::path &file, const FileDetection &detection,
                               const ConversionRequest &request, const CodePages &pages,
                               const std::function<void(std::string_view)> &sink,
                               const ConversionControl &control = {});

// The regular files under `folder` (recursively, links to folders not followed) whose names match
// one of the patterns ("*.srt *.txt *.csv *.htm*": `*` and `?`, case ignored), sorted by path.
std::vector<std::filesystem::path> findFiles(const std::filesystem::path &folder, std::string_view patterns);

} // namespace orvenka
