#include "fileio/text_file.hpp"

#include <array>
#include <cerrno>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvenka {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = '\x1A';

constexpr int kFileNotFound = 2;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kFileAccessDenied = 5;
constexpr int kDiskFull = 101;

struct NamedCode {
    int code;
    const char *message;
};

constexpr std::array<NamedCode, 7> kNamedCodes{{
    {kFileNotFound, "File not found"},
    {kInvalidFilename, "Invalid filename"},
    {kTooManyOpenFiles, "Too many open files"},
    {kFileAccessDenied, "File access denied"},
    {100, "Read beyond end of file"},
    {kDiskFull, "Disk full"},
    {106, "Invalid numeric input"},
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

// Creating a file in a folder that does not exist is Windows' "path not found", not "file not found".
[[noreturn]] void throwCreateError(int errnoValue)
{
    if (errnoValue == ENOENT)
        throw IoError(kInvalidFilename);
    throw ioErrorFromErrno(errnoValue);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and returns errno of a failed close, 0 on success.
    int close()
    {
        const int fd = fd_;
        fd_ = -1;
        // After EINTR Linux has released the descriptor already, and the data was synced before.
        if (::close(fd) != 0 && errno != EINTR)
            return errno;
        return 0;
    }

private:
    int fd_;
};

// The temporary file is created with the mode of a normal new file (0666 less the umask), which
// mkstemp's fixed 0600 would not give.
int createTemporary(const std::filesystem::path &folder, std::filesystem::path &created)
{
    static constexpr char kNameChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kNameChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".lumor-";
        for (int i = 0; i < 6; ++i)
            name += kNameChars[pick(random)];
        const std::filesystem::path candidate = folder / name;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST)
            throwCreateError(errno);
    }
    throwCreateError(EEXIST);
}

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw ioErrorFromErrno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Like the read-only attribute on Windows: a file without its owner's write bit is not replaced,
// which also holds for root, whom access() lets write anything.
void checkReplaceable(const std::filesystem::path &path, const struct stat &existing)
{
    if (S_ISDIR(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)
        throw IoError(kFileAccessDenied);
    if (::access(path.c_str(), W_OK) != 0)
        throw ioErrorFromErrno(errno);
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

std::vector<std::string> splitLines(std::string_view bytes)
{
    if (const auto end = bytes.find(kEndOfFile); end != std::string_view::npos)
        bytes = bytes.substr(0, end);

    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const auto cr = bytes.find(kCarriageReturn);
        if (cr == std::string_view::npos) {
            lines.emplace_back(bytes);
            break;
        }
        lines.emplace_back(bytes.substr(0, cr));
        bytes.remove_prefix(cr + 1);
        if (!bytes.empty() && bytes.front() == kLineFeed)
            bytes.remove_prefix(1);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string> &lines)
{
    std::string bytes;
    for (const std::string &line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    FileDescriptor file(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw ioErrorFromErrno(errno);
    // Opening a folder for reading succeeds here, but on Windows it does not.
    if (S_ISDIR(info.st_mode))
        return std::nullopt;

    std::string bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ioErrorFromErrno(errno);
        }
        if (got == 0)
            break;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

void replaceFile(const std::filesystem::path &path, std::string_view bytes)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists)
        checkReplaceable(path, existing);
    else if (errno != ENOENT)
        throwCreateError(errno);

    std::filesystem::path temporary;
    FileDescriptor file(createTemporary(folder, temporary));
    try {
        if (exists && ::fchmod(file.get(), existing.st_mode & 07777) != 0)
            throw ioErrorFromErrno(errno);
        writeAll(file.get(), bytes);
        if (::fsync(file.get()) != 0)
            throw ioErrorFromErrno(errno);
        if (const int closeError = file.close(); closeError != 0)
            throw ioErrorFromErrno(closeError);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw ioErrorFromErrno(errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

} // namespace orvenka
