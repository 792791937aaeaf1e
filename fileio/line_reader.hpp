#pragma once
// Text files as the program keeps them: Windows-1250 bytes, CR LF after every line. Read failures
// are IoError exceptions carrying the runtime's code and exact message text.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

// Receives each line; returning false stops the reading.
using LineHandler = std::function<bool(std::string_view line)>;

inline constexpr std::size_t kWholeLines = std::string::npos;

// The line rules applied to data that arrives in pieces of any size: the lines are the same however
// the data is cut. Holds only the unfinished line between pieces, and of a line longer than
// `maxLineLength` only its first `maxLineLength` bytes, which are what the handler gets of it; the
// rest is read through.
class LineSplitter {
public:
    explicit LineSplitter(LineHandler handler, std::size_t maxLineLength = kWholeLines)
        : handler_(std::move(handler)), maxLineLength_(maxLineLength)
    {
    }
    // False once the data has ended (0x1A) or the handler asked to stop: nothing more is wanted.
    bool feed(std::string_view piece);
    // The end of the data: hands over an unfinished last line.
    void finish();

private:
    bool deliver(std::string_view line);
    void keep(std::string_view part);

    LineHandler handler_;
    std::size_t maxLineLength_;
    std::string unfinished_;
    bool lineOpen_ = false; // the unfinished line has begun, though none of it may be kept
    bool afterCarriageReturn_ = false;
    bool done_ = false;
};

// Lines as the reader sees them: a line ends at CR, one LF right after it belongs to the line end,
// any other LF is an ordinary character, and a 0x1A byte ends the data.
std::vector<std::string> splitLines(std::string_view bytes);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string> &lines);

// Reads the file line by line into `handler`, holding no more than the current line (at most
// `maxLineLength` bytes of it, as LineSplitter does) and one buffer. False, with nothing read, when
// the file cannot be opened or is not a regular file (a FIFO, a device, a socket, a folder): such a
// file is never waited for nor read. A read failing after the open throws IoError.
bool readLinesIfPresent(const std::filesystem::path &path, const LineHandler &handler,
                        std::size_t maxLineLength = kWholeLines);

// The whole file, or nothing when it cannot be opened or is not a regular file. A read failing after
// the open throws IoError.
std::optional<std::string> readFileIfPresent(const std::filesystem::path &path);

// The file's first `maxBytes` bytes (all of it when shorter), by the same rule; what lies beyond is
// never read. A caller that must know whether the file went on asks for one byte more.
std::optional<std::string> readFileIfPresent(const std::filesystem::path &path, std::size_t maxBytes);

// The lines of data that ends lines with LF (a CR before it is dropped), as other programs' files
// do: lines longer than `maxLineLength` are skipped whole, and so is an unfinished last line when
// `lastLineCut` (the data was cut at a bound).
std::vector<std::string_view> splitUnixLines(std::string_view bytes, std::size_t maxLineLength, bool lastLineCut);

struct UnixLines {
    std::vector<std::string> lines;
    std::size_t bytesRead = 0; // at most the bound
};

// Another program's file of LF-ended lines: its first `maxBytes` bytes, read as readFileIfPresent
// reads them, cut by splitUnixLines; when the file goes on beyond `maxBytes`, its unfinished last
// line there is left out. Nothing when the file cannot be opened or is not a regular file.
std::optional<UnixLines> readUnixLinesIfPresent(const std::filesystem::path &path, std::size_t maxBytes,
                                                std::size_t maxLineLength);

} // namespace orvenka
