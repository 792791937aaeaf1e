#include "fileio/io_error.hpp"

#include <array>
#include <cerrno>

namespace orvenka {

namespace {

struct NamedCode {
    int code;
    const char *message;
};

constexpr std::array<NamedCode, 7> kNamedCodes{{
    {kFileNotFound, "File not found"},
    {kInvalidFilename, "Invalid filename"},
    {kTooManyOpenFiles, "Too many open files"},
    {kFileAccessDenied, "File access denied"},
    {kReadBeyondEndOfFile, "Read beyond end of file"},
    {kDiskFull, "Disk full"},
    {kInvalidNumericInput, "Invalid numeric input"},
}};

struct ErrnoCode {
    int errnoValue;
    int code;
};

// Unix errors that have a Windows counterpart among the runtime's named codes.
constexpr std::array<ErrnoCode, 14> kErrnoCodes{{
    {ENOENT, kFileNotFound},
    {ENAMETOOLONG, kInvalidFilename},
    {EINVAL, kInvalidFilename},
    {ENOTDIR, kInvalidFilename},
    {EMFILE, kTooManyOpenFiles},
    {ENFILE, kTooManyOpenFiles},
    {EACCES, kFileAccessDenied},
    {EPERM, kFileAccessDenied},
    {EROFS, kFileAccessDenied},
    {EISDIR, kFileAccessDenied},
    {ETXTBSY, kFileAccessDenied},
    {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},
    {EFBIG, kDiskFull},
}};

const ErrnoCode *findErrno(int errnoValue)
{
    for (const ErrnoCode &entry : kErrnoCodes) {
        if (entry.errnoValue == errnoValue)
            return &entry;
    }
    return nullptr;
}

} // namespace

std::string ioErrorMessage(int code)
{
    for (const NamedCode &entry : kNamedCodes) {
        if (entry.code == code)
            return entry.message;
    }
    return "I/O error " + std::to_string(code);
}

IoError::IoError(int code) : IoError(code, ioErrorMessage(code)) {}

IoError::IoError(int code, const std::string &message) : std::runtime_error(message), code_(code) {}

int ioCodeFromErrno(int errnoValue)
{
    const ErrnoCode *entry = findErrno(errnoValue);
    return entry ? entry->code : errnoValue;
}

IoError ioErrorFromErrno(int errnoValue)
{
    if (const ErrnoCode *entry = findErrno(errnoValue))
        return IoError(entry->code);
    return IoError(errnoValue, "I/O error " + std::to_string(errnoValue));
}

} // namespace orvenka
