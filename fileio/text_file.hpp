#pragma once
// Text files as the program keeps them: Windows-1250 bytes, CR LF after every line.
// Errors are IoError exceptions carrying the runtime's code and exact message text.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

// 2 "File not found", 3 "Invalid filename", 4 "Too many open files", 5 "File access denied",
// 100 "Read beyond end of file", 101 "Disk full", 106 "Invalid numeric input", else "I/O error %d".
std::string ioErrorMessage(int code);

class IoError : public std::runtime_error {
public:
    explicit IoError(int code);
    IoError(int code, const std::string &message);
    int code() const noexcept { return code_; }

private:
    int code_;
};

// The runtime's code for an operating-system error number met while opening or writing `path`.
int ioCodeFromErrno(int errnoValue);

// The error for an operating-system error number. A number without a runtime equivalent reads
// "I/O error %d" with its own value, even where that value equals a named code (EIO is 5).
IoError ioErrorFromErrno(int errnoValue);

// Receives each line; returning false stops the reading.
using LineHandler = std::function<bool(std::string_view line)>;

// The line rules applied to data that arrives in pieces of any size: the lines are the same however
// the data is cut. Holds only the unfinished line between pieces.
class LineSplitter {
public:
    explicit LineSplitter(LineHandler handler) : handler_(std::move(handler)) {}
    // False once the data has ended (0x1A) or the handler asked to stop: nothing more is wanted.
    bool feed(std::string_view piece);
    // The end of the data: hands over an unfinished last line.
    void finish();

private:
    bool deliver(std::string_view line);

    LineHandler handler_;
    std::string unfinished_;
    bool afterCarriageReturn_ = false;
    bool done_ = false;
};

// Lines as the reader sees them: a line ends at CR, one LF right after it belongs to the line end,
// any other LF is an ordinary character, and a 0x1A byte ends the data.
std::vector<std::string> splitLines(std::string_view bytes);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string> &lines);

// Reads the file line by line into `handler`, holding no more than the current line and one buffer.
// False, with nothing read, when the file cannot be opened or is not a regular file (a FIFO, a
// device, a socket, a folder): such a file is never waited for nor read. A read failing after the
// open throws IoError.
bool readLinesIfPresent(const std::filesystem::path &path, const LineHandler &handler);

// The whole file, or nothing when it cannot be opened or is not a regular file. A read failing after
// the open throws IoError.
std::optional<std::string> readFileIfPresent(const std::filesystem::path &path);

// Replaces `path` with the bytes so that readers see either the old file or the whole new one:
// the bytes go to a temporary file in the target's folder (unnamed where the file system offers
// that), created with the final permissions, flushed, given the old file's owner and group where
// allowed, and renamed over the target; the folder is flushed afterwards.
// - A symbolic link is kept: the file it points to is replaced, in that file's folder.
// - Only a regular file or a missing one is replaced; anything else fails with code 5, as does a
//   file without its owner's write permission.
// - The old permissions are kept without the set-user-ID and set-group-ID bits.
// - When no temporary file can be made beside a writable target (its folder is not writable, or the
//   target is a mount point that cannot be renamed over), the target is written in place: the one
//   case that is not atomic.
// On any failure the previous file is untouched (except in that last case), no temporary file is
// left, and IoError is thrown.
void replaceFile(const std::filesystem::path &path, std::string_view bytes);

} // namespace orvenka
