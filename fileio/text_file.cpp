#include "fileio/text_file.hpp"

#include <array>
#include <cerrno>
#include <random>
#include <vector>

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

std::string temporaryName()
{
    static constexpr char kNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kNameChars - 2);
    std::string name = ".lumor-";
    for (int i = 0; i < 6; ++i)
        name += kNameChars[pick(random)];
    return name;
}

constexpr int kNameAttempts = 100;

// A new hidden file in `folder`, or -1 with errno set.
int openNamedTemporary(const std::filesystem::path &folder, mode_t mode, std::filesystem::path &created)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = folder / temporaryName();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            created = candidate;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

// File systems without unnamed files refuse them with one of these.
bool unnamedUnsupported(int errnoValue)
{
    return errnoValue == EOPNOTSUPP || errnoValue == EISDIR || errnoValue == EINVAL;
}

// Gives a complete unnamed file a hidden name in its folder, so that it can be renamed over the
// target; a process killed before this point leaves nothing behind.
bool nameUnnamed(int fd, const std::filesystem::path &folder, std::filesystem::path &named)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = folder / temporaryName();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            named = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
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

// The replaced file's owner and group, where this process may give them (root may; a user may
// choose among their own groups); the permissions are set after, as a change of owner can clear bits.
void keepOwnerAndMode(int fd, const struct stat *existing, mode_t mode)
{
    if (!existing)
        return;
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0 && errno != EPERM)
        throw ioErrorFromErrno(errno);
    if (::fchmod(fd, mode) != 0)
        throw ioErrorFromErrno(errno);
}

void syncAndClose(FileDescriptor &file)
{
    if (::fsync(file.get()) != 0)
        throw ioErrorFromErrno(errno);
    if (const int closeError = file.close(); closeError != 0)
        throw ioErrorFromErrno(closeError);
}

// Writes the complete new content into a temporary file in `folder`, flushed and named, ready to be
// renamed over the target. Returns the errno of a temporary file that could not be created (0 when
// one was), so that the caller can choose to write in place; other failures throw, leaving nothing.
// The file is created with the final permissions, so it is never open to more users than the
// target will be.
int writeTemporary(const std::filesystem::path &folder, mode_t mode, const struct stat *existing,
                   std::string_view bytes, std::filesystem::path &named)
{
    for (const bool unnamed : {true, false}) {
        named.clear();
        const int fd = unnamed ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                               : openNamedTemporary(folder, mode, named);
        if (fd < 0) {
            if (unnamed && unnamedUnsupported(errno))
                continue;
            return errno;
        }
        FileDescriptor file(fd);
        try {
            keepOwnerAndMode(fd, existing, mode);
            writeAll(fd, bytes);
            if (::fsync(fd) != 0)
                throw ioErrorFromErrno(errno);
            // Without /proc the unnamed file cannot be named; it vanishes and a named one is made.
            if (unnamed && !nameUnnamed(fd, folder, named))
                continue;
            syncAndClose(file);
            return 0;
        } catch (...) {
            if (!named.empty())
                ::unlink(named.c_str());
            throw;
        }
    }
    return EOPNOTSUPP;
}

// The one write that is not atomic, for a writable target beside which no temporary file can be
// made. The old content is overwritten first and cut to length after, so a short new content
// needs no free space.
void writeInPlace(const std::filesystem::path &target, std::string_view bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw ioErrorFromErrno(errno);
    FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw ioErrorFromErrno(errno);
    if (!S_ISREG(info.st_mode))
        throw IoError(kFileAccessDenied);
    writeAll(fd, bytes);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        throw ioErrorFromErrno(errno);
    syncAndClose(file);
}

// Makes the rename itself durable. A folder that cannot be opened or synced (some file systems
// refuse) is left as it is: the new content is complete in either case.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    FileDescriptor directory(fd);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        throw ioErrorFromErrno(errno);
}

// The file `path` names through any chain of symbolic links; a dangling link gives the missing
// file it names, which is then created.
std::filesystem::path followLinks(std::filesystem::path path)
{
    constexpr int kMaxLinks = 40; // as the kernel counts
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256), '\0');
        for (;;) {
            const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
            if (got < 0)
                throw ioErrorFromErrno(errno);
            if (static_cast<std::size_t>(got) < target.size()) {
                target.resize(static_cast<std::size_t>(got));
                break;
            }
            target.resize(target.size() * 2);
        }
        const std::filesystem::path next(target);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw ioErrorFromErrno(ELOOP);
}

// Like the read-only attribute on Windows: a file without its owner's write bit is not replaced,
// which also holds for root, whom access() lets write anything. Only a regular file is replaced:
// renaming over a device node or a FIFO would put a plain file in the system's place.
void checkReplaceable(const std::filesystem::path &path, const struct stat &existing)
{
    if (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0)
        throw IoError(kFileAccessDenied);
    if (::access(path.c_str(), W_OK) != 0)
        throw ioErrorFromErrno(errno);
}

// Opens a regular file for reading, or gives -1. A FIFO would block the open until a writer came,
// and a device may never end, so neither is waited for nor read.
int openRegularForReading(const std::filesystem::path &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The file may have been swapped since the stat.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// One read, retried when interrupted; 0 at the end. A failure throws IoError.
std::size_t readSome(int fd, char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw ioErrorFromErrno(errno);
    }
}

constexpr std::size_t kReadBufferSize = 65536;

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

bool LineSplitter::deliver(std::string_view line)
{
    if (!handler_(line))
        done_ = true;
    return !done_;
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
    if (afterCarriageReturn_ && !piece.empty()) {
        afterCarriageReturn_ = false;
        if (piece.front() == kLineFeed)
            piece.remove_prefix(1);
    }
    while (!piece.empty()) {
        const auto cr = piece.find(kCarriageReturn);
        if (cr == std::string_view::npos) {
            unfinished_.append(piece);
            break;
        }
        // A line wholly inside this piece is handed over without a copy.
        bool more = true;
        if (unfinished_.empty()) {
            more = deliver(piece.substr(0, cr));
        } else {
            unfinished_.append(piece.substr(0, cr));
            more = deliver(unfinished_);
            unfinished_.clear();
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
    if (!done_ && !unfinished_.empty())
        deliver(unfinished_);
    unfinished_.clear();
    done_ = true;
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    LineSplitter splitter([&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    splitter.feed(bytes);
    splitter.finish();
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

bool readLinesIfPresent(const std::filesystem::path &path, const LineHandler &handler)
{
    const int fd = openRegularForReading(path);
    if (fd < 0)
        return false;
    FileDescriptor file(fd);
    LineSplitter splitter(handler);
    std::vector<char> buffer(kReadBufferSize);
    while (const std::size_t got = readSome(fd, buffer.data(), buffer.size())) {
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

void replaceFile(const std::filesystem::path &path, std::string_view bytes)
{
    const std::filesystem::path target = followLinks(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists)
        checkReplaceable(target, existing);
    else if (errno != ENOENT)
        throwCreateError(errno);
    const mode_t mode = exists ? (existing.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID}) : 0666;

    std::filesystem::path temporary;
    if (const int createError = writeTemporary(folder, mode, exists ? &existing : nullptr, bytes, temporary)) {
        if (exists && (createError == EACCES || createError == EPERM)) {
            writeInPlace(target, bytes);
            return;
        }
        throwCreateError(createError);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        // A file mounted on its own (a container's bind mount) cannot be renamed over.
        if (exists && renameError == EBUSY) {
            writeInPlace(target, bytes);
            return;
        }
        throw ioErrorFromErrno(renameError);
    }
    syncFolder(folder);
}

} // namespace orvenka
