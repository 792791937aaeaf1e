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

// Windows' own numbers for errors the runtime has no text for.
constexpr int kGeneralFailure = 31;       // ERROR_GEN_FAILURE
constexpr int kOperationAborted = 995;    // ERROR_OPERATION_ABORTED
constexpr int kDeviceError = 1117;        // ERROR_IO_DEVICE
constexpr int kNetworkUnreachable = 1231; // ERROR_NETWORK_UNREACHABLE

// Unix errors that have a Windows counterpart: among the runtime's named codes where there is one,
// else Windows' number for it, so that no Unix number is read as a named code's (EIO is 5).
constexpr std::array<ErrnoCode, 19> kErrnoCodes{{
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
    {ELOOP, kInvalidFilename},
    {EIO, kDeviceError},
    {EINTR, kOperationAborted},
    {ENETDOWN, kNetworkUnreachable},
    {ENETUNREACH, kNetworkUnreachable},
}};

bool isNamedCode(int code)
{
    for (const NamedCode &entry : kNamedCodes) {
        if (entry.code == code)
            return true;
    }
    return false;
}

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
    if (const ErrnoCode *entry = findErrno(errnoValue))
        return entry->code;
    return isNamedCode(errnoValue) ? kGeneralFailure : errnoValue;
}

IoError ioErrorFromErrno(int errnoValue) { return IoError(ioCodeFromErrno(errnoValue)); }

} // namespace orvenka
