/*
 * Detects a file's encoding, plans where the converted text goes, and converts it into a
 * replacement file or a sink. A caller takes a FileDetection from detectFile, gets an OutputPlan
 * from planOutput when a file is to be written, and hands both to convertFile; convertToSink needs
 * no plan. File contents pass through readPieces, the one place where cancelling and progress are
 * handled, and on to the detector and line counter or to a StreamConverter. The two converting
 * functions turn a cancellation, an IoError or an invalid_argument into an outcome, while
 * detectFile lets exceptions reach its caller. Nothing is remembered between calls, so the
 * detection and the plan carry what the later steps need.
 */
#include "convert/file_conversion.hpp"

#include "catalogue/text_encoding.hpp"
#include "fileio/file_reader.hpp"
#include "fileio/file_replacement.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace orvenka {

namespace {

struct ShortName {
    FileEncoding encoding;
    std::string_view name;
};

// An encoding without a row here gets an empty short name, and nameNextToOriginal would then build
// "titulky..srt". A new row also needs the array's size raised.
constexpr std::array<ShortName, 10> kShortNames{{
    {FileEncoding::Utf8, "utf8"},
    {FileEncoding::Utf16Le, "utf16le"},
    {FileEncoding::Utf16Be, "utf16be"},
    {FileEncoding::Windows1250, "cp1250"},
    {FileEncoding::Iso88592, "iso8859-2"},
    {FileEncoding::Ibm852, "cp852"},
    {FileEncoding::Keybcs2, "kamenicky"},
    {FileEncoding::MacCe, "maccentraleurope"},
    {FileEncoding::UsAscii, "ascii"},
    {FileEncoding::Windows1252, "cp1252"},
}};

// The preview is taken from the start of the file only.
constexpr std::size_t kPreviewBytes = 64 * 1024;
constexpr std::string_view kBackupSuffix = ".orig";

// A null flag means the work cannot be cancelled. Relaxed order is enough, because the flag guards
// no other data.
bool cancelled(const ConversionControl &control)
{
    return control.cancel && control.cancel->load(std::memory_order_relaxed);
}

// Hands the file to `handle` piece by piece, reporting progress and stopping when cancelled.
template <typename Handle>
void readPieces(FileReader &reader, const ConversionControl &control, Handle &&handle)
{
    std::string buffer(kConversionChunkSize, '\0');
    std::uint64_t done = 0;
    // The flag is checked before each read, so one that is already set stops even an empty file.
    // The view given to `handle` points into the reused buffer: a handler that needs the bytes
    // later must copy them.
    for (;;) {
        if (cancelled(control))
            throw ConversionCancelled();
        const std::size_t got = reader.read(buffer.data(), buffer.size());
        if (got == 0)
            return;
        handle(std::string_view(buffer.data(), got));
        done += got;
        // The total is never below the bytes done, even when the file grows while it is read: a
        // size of 10 with 12 bytes read reports 12 of 12. An empty file reports nothing.
        if (control.progress)
            control.progress(done, std::max(reader.size(), done));
    }
}

// Counts lines as they end in LF, CR LF or CR alone, across pieces.
class LineCounter {
public:
    void feed(std::string_view piece)
    {
        if (piece.empty())
            return;
        // The CR that ended the previous piece was already counted, so an LF opening this one
        // belongs to the same line end. "a\r" then "\nb" gives one end and an open line, 2 lines
        // in all.
        if (afterCarriageReturn_ && piece.front() == '\n')
            piece.remove_prefix(1);
        ends_ += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
        // Counts each CR inside the piece that no LF follows; a CR LF pair was counted by its LF
        // above. The search first spares pieces without any CR the byte-by-byte loop.
        if (piece.find('\r') != std::string_view::npos) {
            for (std::size_t i = 0; i < piece.size(); ++i)
                if (piece[i] == '\r' && i + 1 < piece.size() && piece[i + 1] != '\n')
                    ++ends_;
        }
        // A CR in the last place is counted at once, since what follows it is not known yet. The
        // piece can be empty here, when it was only the LF of a split CR LF; both flags then
        // become false, as the line has ended.
        afterCarriageReturn_ = !piece.empty() && piece.back() == '\r';
        if (afterCarriageReturn_)
            ++ends_;
        lineOpen_ = !piece.empty() && piece.back() != '\n' && piece.back() != '\r';
    }
    std::uint64_t lines() const { return ends_ + (lineOpen_ ? 1 : 0); }

private:
    std::uint64_t ends_ = 0;
    bool afterCarriageReturn_ = false;
    // True when the last byte fed did not end a line; lines() then adds the unfinished line. It
    // stays false for an empty file, which has 0 lines.
    bool lineOpen_ = false;
};

// Splits at LF and drops a CR before it. Unless `whole` is set, text after the last LF is left
// out, because the cut may have fallen inside a line: "a\r\nb" gives "a" and "b" when whole, only
// "a" otherwise. The views point into `text`, which must outlive them.
std::vector<std::string_view> previewLines(std::string_view text, bool whole)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos && !whole)
            break;
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The first lines that the conversion to UTF-8 changes, shown beside the bytes read as UTF-8.
std::vector<ChangedLine> firstChanges(std::string_view head, bool whole, const Finding &finding, const CodePages &pages)
{
    if (finding.certainty == Certainty::NotText)
        return {};
    StreamConverter converter(finding, ConversionOptions{}, pages);
    std::string after = converter.feed(head);
    // finish() is called only when the head is the entire file. On a cut head, a character split
    // by the cut would otherwise be treated as the end of the text.
    if (whole)
        after += converter.finish();
    const DecodedText shown = decodeUtf8(head);
    const std::string before = encodeUtf8(shown.text).bytes;
    const std::vector<std::string_view> beforeLines = previewLines(before, whole);
    const std::vector<std::string_view> afterLines = previewLines(after, whole);
    std::vector<ChangedLine> changes;
    // Lines are paired by position, so the shorter list sets the limit, and the number reported
    // counts from 1.
    for (std::size_t i = 0; i < std::min(beforeLines.size(), afterLines.size()) && changes.size() < kPreviewLines;
         ++i) {
        if (beforeLines[i] != afterLines[i])
            changes.push_back({i + 1, std::string(beforeLines[i]), std::string(afterLines[i])});
    }
    return changes;
}

bool isConfident(Certainty certainty)
{
    return certainty == Certainty::Sure || certainty == Certainty::Likely || certainty == Certainty::CannotTell;
}

// Looks at the name itself and not at what a link points to, so a dangling link counts as existing
// too.
bool existsOrIsLink(const std::filesystem::path &path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// False also when the two cannot be compared, as when one of them does not exist.
bool sameFile(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// The short name goes before the last extension only: "a.tar.gz" to UTF-8 becomes "a.tar.utf8.gz",
// and "README" becomes "README.utf8".
std::filesystem::path nameNextToOriginal(const std::filesystem::path &file, FileEncoding target)
{
    std::filesystem::path name = file.stem();
    name += ".";
    name += std::string(encodingShortName(target));
    name += file.extension();
    return file.parent_path() / name;
}

// Keeps the original under the backup's name: a second name for the same file where the file system
// has hard links (instant, whatever the size), else a copy made by the file replacement's rules.
void keepBackup(const std::filesystem::path &original, const std::filesystem::path &backup, bool overwrite)
{
    // linkat does not replace an existing name, so an old backup has to go first.
    if (overwrite && existsOrIsLink(backup) && ::unlink(backup.c_str()) != 0)
        throw ioErrorFromErrno(errno);
    if (::linkat(AT_FDCWD, original.c_str(), AT_FDCWD, backup.c_str(), 0) == 0)
        return;
    // A name that is taken, for instance by a file created since the plan was made, must not reach
    // the copy below, which would replace it. Any other linkat failure falls through to the copy.
    if (errno == EEXIST)
        throw ioErrorFromErrno(EEXIST);
    FileReader reader(original);
    FileReplacement copy(backup);
    // The empty control means that this copy reports no progress and cannot be cancelled.
    readPieces(reader, {}, [&copy](std::string_view piece) { copy.write(piece); });
    copy.commit();
}

ConversionResult failed(const IoError &error)
{
    ConversionResult result;
    result.outcome = ConversionOutcome::Failed;
    result.error = error;
    return result;
}

ConversionResult withOutcome(ConversionOutcome outcome)
{
    ConversionResult result;
    result.outcome = outcome;
    return result;
}

// Where the checks before any reading already tell the outcome.
std::optional<ConversionResult> refusal(const FileDetection &detection, const ConversionRequest &request)
{
    // evenIfUnsure lifts only the doubt about which encoding it is; a file found not to be text is
    // refused regardless.
    if (detection.finding.certainty == Certainty::NotText || (!detection.confident && !request.evenIfUnsure))
        return withOutcome(ConversionOutcome::NotConfident);
    return std::nullopt;
}

// Feeds the whole file through a converter, handing its output to `sink` while it is exact so far.
ConversionResult convertPieces(FileReader &reader, StreamConverter &converter, const ConversionControl &control,
                               const std::function<void(std::string_view)> &sink)
{
    ConversionResult result;
    // After the first inexact piece the sink gets nothing more, but feeding goes on, so that the
    // missing characters and undecodable bytes are gathered from the whole file.
    readPieces(reader, control, [&](std::string_view piece) {
        const std::string out = converter.feed(piece);
        if (converter.exact()) {
            sink(out);
            result.bytesWritten += out.size();
        }
    });
    // The end of the file can still yield output or make the conversion inexact, so exact() is
    // asked again before Done is given.
    const std::string rest = converter.finish();
    if (converter.exact()) {
        sink(rest);
        result.bytesWritten += rest.size();
        result.outcome = ConversionOutcome::Done;
        return result;
    }
    result.outcome = ConversionOutcome::MissingCharacters;
    const std::vector<MissingCharacter> &missing = converter.missing();
    result.missing.assign(missing.begin(), missing.begin() + std::min(missing.size(), kMaxMissingListed));
    result.undecodable = converter.undecodable();
    result.bytesWritten = 0;
    return result;
}

// Matches the whole name, byte by byte, folding only ASCII letters. On a mismatch it returns to
// the last `*` and lets it take one more byte. With "*.srt" and "a.b.srt" the first dot matches,
// "b" fails against "s", and the star grows to "a.b" before ".srt" fits.
bool matchesPattern(std::string_view name, std::string_view pattern)
{
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Patterns are separated by spaces, and runs of spaces are skipped. An empty or blank list matches
// no name.
bool matchesAny(std::string_view name, std::string_view patterns)
{
    while (!patterns.empty()) {
        const std::size_t start = patterns.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        patterns.remove_prefix(start);
        const std::size_t end = std::min(patterns.find(' '), patterns.size());
        if (matchesPattern(name, patterns.substr(0, end)))
            return true;
        patterns.remove_prefix(end);
    }
    return false;
}

// The outcome of a conversion that throws what stops it.
template <typename Work>
ConversionResult outcomeOf(Work &&work)
{
    try {
        return work();
    } catch (const ConversionCancelled &) {
        return withOutcome(ConversionOutcome::Cancelled);
    } catch (const IoError &error) {
        return failed(error);
    } catch (const std::invalid_argument &) {
        return withOutcome(ConversionOutcome::NotConfident);
    }
}

} // namespace

std::string_view encodingShortName(FileEncoding encoding)
{
    for (const ShortName &row : kShortNames)
        if (row.encoding == encoding)
            return row.name;
    return {};
}

std::vector<FileEncoding> conversionTargets()
{
    std::vector<FileEncoding> targets;
    for (const FileEncoding encoding : kFileEncodings)
        if (encoding != FileEncoding::UsAscii)
            targets.push_back(encoding);
    return targets;
}

FileDetection detectFile(const std::filesystem::path &file, const CodePages &pages, const ConversionControl &control)
{
    FileReader reader(file);
    EncodingDetector detector(pages);
    LineCounter lines;
    std::string head;
    FileDetection detection;
    readPieces(reader, control, [&](std::string_view piece) {
        detector.feed(piece);
        lines.feed(piece);
        // A read may return less than the preview needs, so the head fills over several pieces:
        // two of 40 KiB give 40 and then 24.
        if (head.size() < kPreviewBytes)
            head.append(piece.substr(0, kPreviewBytes - head.size()));
        detection.size += piece.size();
    });
    detection.finding = detector.finish();
    detection.found = detection.finding.name();
    detection.confident = isConfident(detection.finding.certainty);
    detection.lines = lines.lines();
    // The head is the whole file when it holds as many bytes as were read, that is for files up to
    // 64 KiB.
    detection.firstChanges = firstChanges(head, head.size() == detection.size, detection.finding, pages);
    return detection;
}

OutputPlan planOutput(const std::filesystem::path &file, FileEncoding target, Placement placement,
                      const std::filesystem::path &folder)
{
    OutputPlan plan;
    switch (placement) {
    case Placement::NextToOriginal: plan.output = nameNextToOriginal(file, target); break;
    case Placement::IntoFolder:
        plan.output = folder / file.filename();
        // The original's own folder: a new name, so that the original stays.
        if (sameFile(plan.output, file) || plan.output.lexically_normal() == file.lexically_normal())
            plan.output = nameNextToOriginal(plan.output, target);
        break;
    case Placement::InPlace:
        plan.output = file;
        plan.backup = file;
        *plan.backup += kBackupSuffix;
        break;
    }
    // In place, the output is the original itself, so listing it would make every such conversion
    // ask for overwriting. Only its backup can be in the way.
    if (placement != Placement::InPlace && existsOrIsLink(plan.output))
        plan.existing.push_back(plan.output);
    if (plan.backup && existsOrIsLink(*plan.backup))
        plan.existing.push_back(*plan.backup);
    return plan;
}

ConversionResult convertFile(const std::filesystem::path &file, const FileDetection &detection, const OutputPlan &plan,
                             const ConversionRequest &request, const CodePages &pages, const ConversionControl &control)
{
    if (const auto refused = refusal(detection, request))
        return *refused;
    if (!plan.existing.empty() && !request.overwrite)
        return withOutcome(ConversionOutcome::OutputExists);
    return outcomeOf([&] {
        FileReader reader(file);
        StreamConverter converter(detection.finding, request.target, pages);
        FileReplacement output(plan.output);
        ConversionResult result =
            convertPieces(reader, converter, control, [&output](std::string_view bytes) { output.write(bytes); });
        if (result.outcome != ConversionOutcome::Done) {
            output.abandon();
            return result;
        }
        // The backup comes after a complete conversion, so a failed one leaves none, and before
        // commit(), which puts the new text in the original's place.
        if (plan.backup)
            keepBackup(output.target(), *plan.backup, request.overwrite);
        try {
            result.folderNotFlushed = output.commit().folderNotFlushed;
        } catch (...) {
            if (plan.backup)
                ::unlink(plan.backup->c_str());
            throw;
        }
        return result;
    });
}

ConversionResult convertToSink(const std::filesystem::path &file, const FileDetection &detection,
                               const ConversionRequest &request, const CodePages &pages,
                               const std::function<void(std::string_view)> &sink, const ConversionControl &control)
{
    if (const auto refused = refusal(detection, request))
        return *refused;
    return outcomeOf([&] {
        {
            // This trial run discards its output and returns the list of missing characters if
            // there are any. Progress therefore runs through the file twice for one successful
            // call.
            FileReader reader(file);
            StreamConverter trial(detection.finding, request.target, pages);
            ConversionResult result = convertPieces(reader, trial, control, [](std::string_view) {});
            if (result.outcome != ConversionOutcome::Done)
                return result;
        }
        // A finished converter and a reader at its end cannot be reused, so the second pass starts
        // with new ones.
        FileReader reader(file);
        StreamConverter converter(detection.finding, request.target, pages);
        return convertPieces(reader, converter, control, sink);
    });
}

std::vector<std::filesystem::path> findFiles(const std::filesystem::path &folder, std::string_view patterns)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(folder,
                                                       std::filesystem::directory_options::skip_permission_denied,
                                                       error);
    // An error in advancing ends the walk, and the files found so far are returned without any
    // report. An entry whose status cannot be read is merely skipped, as increment sets `error`
    // anew.
    for (const std::filesystem::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        // The status is that of the entry itself, so links to files are left out as well.
        const std::filesystem::file_status status = walk->symlink_status(error);
        if (!error && std::filesystem::is_regular_file(status) &&
            matchesAny(walk->path().filename().string(), patterns))
            files.push_back(walk->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace orvenka
