#pragma once
// The runtime's I/O error codes and their exact texts, and the mapping from operating-system errors.
#include <stdexcept>
#include <string>

namespace orvenka {

inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kReadBeyondEndOfFile = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumericInput = 106;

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

// The error for an operating-system error number, its text always the one of its code: a number
// without a Windows counterpart reads "I/O error %d" with its own value, unless that value is a
// named code's (the runtime's 5 is "File access denied", Linux's 5 is EIO).
IoError ioErrorFromErrno(int errnoValue);

} // namespace orvenka
