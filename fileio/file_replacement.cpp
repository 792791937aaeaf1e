#include "fileio/file_replacement.hpp"

#include "fileio/file_descriptor.hpp"
#include "fileio/io_error.hpp"

#include <cerrno>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvenka {

namespace {

// Creating a file in a folder that does not exist is Windows' "path not found", not "file not found".
[[noreturn]] void throwCreateError(int errnoValue)
{
    if (errnoValue == ENOENT)
        throw IoError(kInvalidFilename);
    throw ioErrorFromErrno(errnoValue);
}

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

} // namespace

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
