/*
 * Turns file bytes into lines by two separate rules. LineSplitter is a small state machine for
 * CR-ended data: feed takes pieces in order, carries an unfinished line and a pending CR from one
 * piece to the next, and finish hands over what is left. readLinesIfPresent drives it straight
 * from a read buffer, splitLines from memory. LF-ended data goes another way: a bounded
 * readFileIfPresent loads it and splitUnixLines cuts it up.
 */
#include "fileio/line_reader.hpp"

#include "fileio/file_descriptor.hpp"
#include "fileio/file_reader.hpp"
#include "fileio/io_error.hpp"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace orvenka {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = '\x1A';

constexpr std::size_t kReadBufferSize = 65536;

// Opens a regular file for reading, or gives -1, whatever the reason.
int openRegularForReading(const std::filesystem::path &path)
{
    int error = 0;
    // The qualification is needed: inside this unnamed namespace the one-argument function hides
    // the two-argument one. The error number is dropped.
    return orvenka::openRegularForReading(path, error);
}

} // namespace

bool LineSplitter::deliver(std::string_view line)
{
    // A refusal is remembered in done_, so later feed and finish calls deliver nothing more.
    if (!handler_(line))
        done_ = true;
    return !done_;
}

void LineSplitter::keep(std::string_view part)
{
    // The inner min keeps the subtraction from wrapping below zero. With a limit of 4 and "abc"
    // held, room is 1, so "def" adds only "d".
    const std::size_t room = maxLineLength_ - std::min(maxLineLength_, unfinished_.size());
    unfinished_.append(part.substr(0, room));
    lineOpen_ = lineOpen_ || !part.empty();
}

bool LineSplitter::feed(std::string_view piece)
{
    if (done_)
        return false;
    bool ended = false;
    if (const auto end = piece.find(kEndOfFile); end != std::string_view::npos) {
        piece = piece.substr(0, end);
        ended = true;
    }
    // The CR ended the previous piece, so its LF may open this one: "a\r" then "\nb" gives "a" and
    // "b". An empty piece leaves the question open.
    if (afterCarriageReturn_ && !piece.empty()) {
        afterCarriageReturn_ = false;
        if (piece.front() == kLineFeed)
            piece.remove_prefix(1);
    }
    while (!piece.empty()) {
        const auto cr = piece.find(kCarriageReturn);
        if (cr == std::string_view::npos) {
            keep(piece);
            break;
        }
        // A line wholly inside this piece is handed over without a copy.
        bool more = true;
        // Tests the flag, not whether unfinished_ is empty: with a limit of 0 a line can be open
        // with nothing kept.
        if (!lineOpen_) {
            more = deliver(piece.substr(0, std::min(cr, maxLineLength_)));
        } else {
            keep(piece.substr(0, cr));
            more = deliver(unfinished_);
            unfinished_.clear();
            lineOpen_ = false;
        }
        if (!more)
            return false;
        piece.remove_prefix(cr + 1);
        if (piece.empty())
            afterCarriageReturn_ = true;
        else if (piece.front() == kLineFeed)
            piece.remove_prefix(1);
    }
    if (ended) {
        finish();
        return false;
    }
    return true;
}

void LineSplitter::finish()
{
    // Data ending in a line end has no open line, so "a\r\n" gives one line, not a second empty
    // one.
    if (!done_ && lineOpen_)
        deliver(unfinished_);
    unfinished_.clear();
    lineOpen_ = false;
    done_ = true;
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    LineSplitter splitter([&lines](std::string_view line) {
        // The view is valid only during the call, so the line is copied.
        lines.emplace_back(line);
        return true;
    });
    splitter.feed(bytes);
    splitter.finish();
    return lines;
}

std::string joinLines(const std::vector<std::string> &lines)
{
    // splitLines gives the same lines back as long as none contains CR or 0x1A.
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

bool readLinesIfPresent(const std::filesystem::path &path, const LineHandler &handler, std::size_t maxLineLength)
{
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return false;
    FileDescriptor file(fd);
    LineSplitter splitter(handler, maxLineLength);
    std::vector<char> buffer(kReadBufferSize);
    while (const std::size_t got = readSome(fd, buffer.data(), buffer.size())) {
        // No finish is needed here: feed has either called it at 0x1A or the handler has stopped.
        // The file was still read, hence true.
        if (!splitter.feed({buffer.data(), got}))
            return true;
    }
    splitter.finish();
    return true;
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path &path)
{
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return std::nullopt;
    FileDescriptor file(fd);
    std::string bytes;
    std::vector<char> buffer(kReadBufferSize);
    while (const std::size_t got = readSome(fd, buffer.data(), buffer.size()))
        bytes.append(buffer.data(), got);
    return bytes;
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path &path, std::size_t maxBytes)
{
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return std::nullopt;
    FileDescriptor file(fd);
    std::string bytes;
    std::vector<char> buffer(std::min(kReadBufferSize, std::max<std::size_t>(maxBytes, 1)));
    while (bytes.size() < maxBytes) {
        // Never 0 inside the loop, so a read of 0 bytes can only mean the end of the file. For
        // 100000 bytes, full reads ask for 65536 and then 34464.
        const std::size_t wanted = std::min(buffer.size(), maxBytes - bytes.size());
        const std::size_t got = readSome(fd, buffer.data(), wanted);
        if (got == 0)
            break;
        bytes.append(buffer.data(), got);
    }
    return bytes;
}

// The returned views point into the caller's bytes, which must outlive them.
std::vector<std::string_view> splitUnixLines(std::string_view bytes, std::size_t maxLineLength, bool lastLineCut)
{
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const auto end = bytes.find(kLineFeed);
        if (end == std::string_view::npos && lastLineCut)
            break;
        std::string_view line = bytes.substr(0, end);
        if (line.ends_with(kCarriageReturn))
            line.remove_suffix(1);
        // The length is checked after the CR is dropped, so "abc\r" fits a limit of 3.
        if (line.size() <= maxLineLength)
            lines.push_back(line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

std::optional<UnixLines> readUnixLinesIfPresent(const std::filesystem::path &path, std::size_t maxBytes,
                                                std::size_t maxLineLength)
{
    // One byte more tells whether the file goes on.
    const auto bytes = readFileIfPresent(path, maxBytes == std::string::npos ? maxBytes : maxBytes + 1);
    if (!bytes)
        return std::nullopt;
    // With a bound of 4, "ab\ncd\n" is read as 5 bytes, so it counts as cut: "ab\nc" remains and
    // gives only "ab". An unlimited bound gets no extra byte, as adding one would wrap to 0.
    const bool cut = bytes->size() > maxBytes;
    const std::string_view read = std::string_view(*bytes).substr(0, maxBytes);
    UnixLines file;
    file.bytesRead = read.size();
    for (const std::string_view line : splitUnixLines(read, maxLineLength, cut))
        file.lines.emplace_back(line);
    return file;
}

} // namespace orvenka
