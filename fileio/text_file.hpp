#pragma once
// Text files as the program keeps them: Windows-1250 bytes, CR LF after every line.
// Errors are IoError exceptions carrying the runtime's code and exact message text.
#include <filesystem>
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

// Lines as the reader sees them: a line ends at CR, one LF right after it belongs to the line end,
// any other LF is an ordinary character, and a 0x1A byte ends the data.
std::vector<std::string> splitLines(std::string_view bytes);

// Every line followed by CR LF.
std::string joinLines(const std::vector<std::string> &lines);

// The whole file, or nothing when it cannot be opened. A read failing after the open throws IoError.
std::optional<std::string> readFileIfPresent(const std::filesystem::path &path);

// Writes the bytes to a temporary file beside `path`, flushes it and only then replaces `path`.
// On any failure the previous file is untouched, the temporary file is removed, and IoError is thrown.
// An existing read-only target is not replaced (code 5).
void replaceFile(const std::filesystem::path &path, std::string_view bytes);

} // namespace orvenka
