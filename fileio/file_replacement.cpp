#include "fileio/file_replacement.hpp"

#include "fileio/file_descriptor.hpp"

#include <array>
#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace orvenka {

namespace {

constexpr char kTemporaryPrefix[] = ".lumor-";
constexpr std::size_t kTemporaryPrefixLength = sizeof kTemporaryPrefix - 1;
constexpr std::size_t kTemporaryRandomLength = 6;
constexpr char kNameChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kUserAttributePrefix[] = "user.";

// Kernel interfaces that look like files: a write there is a command, never settings.
constexpr std::array<unsigned long, 9> kPseudoFileSystems{{
    PROC_SUPER_MAGIC, SYSFS_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC, SECURITYFS_MAGIC,
    TRACEFS_MAGIC, EFIVARFS_MAGIC,
    0x62656570, // configfs
}};

// A call that the kernel may interrupt, run again until it is not.
template <typename Call>
int retried(Call call)
{
    int result;
    do {
        result = call();
    } while (result != 0 && errno == EINTR);
    return result;
}

// Creating a file in a folder that does not exist is Windows' "path not found", not "file not found".
[[noreturn]] void throwCreateError(int errnoValue)
{
    if (errnoValue == ENOENT)
        throw IoError(kInvalidFilename);
    throw ioErrorFromErrno(errnoValue);
}

std::string temporaryName()
{
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kNameChars - 2);
    std::string name = kTemporaryPrefix;
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i)
        name += kNameChars[pick(random)];
    return name;
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryPrefixLength + kTemporaryRandomLength || !name.starts_with(kTemporaryPrefix))
        return false;
    return name.find_first_not_of(kNameChars, kTemporaryPrefixLength) == std::string_view::npos;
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

// Removes the hidden files that a save killed between naming its temporary file and the rename left
// in `folder`. Only this user's regular files go, and only those no save holds its lock on, so a
// save running beside this one keeps its file. Whatever cannot be removed stays.
void removeStaleTemporaries(const std::filesystem::path &folder)
{
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(folderFd, entry->d_name, O_RDONLY | kFlags);
        if (fd < 0 && errno == EACCES)
            fd = ::openat(folderFd, entry->d_name, O_WRONLY | kFlags);
        if (fd < 0)
            continue;
        FileDescriptor candidate(fd);
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid())
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        // The name may have been given to another file since it was opened.
        if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_ino != opened.st_ino ||
            named.st_dev != opened.st_dev)
            continue;
        ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(listing);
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

void syncData(int fd)
{
    if (retried([fd] { return ::fsync(fd); }) != 0)
        throw ioErrorFromErrno(errno);
}

// What of the replaced file lives beside its content and must pass to the new file.
struct KeptAttributes {
    std::optional<std::string> accessAcl;
    std::vector<std::pair<std::string, std::string>> userAttributes;
    bool complete = true; // false: something could not be read, so it cannot be passed on
};

std::optional<std::string> attributeValue(const std::filesystem::path &path, const char *name)
{
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

KeptAttributes readKeptAttributes(const std::filesystem::path &path)
{
    KeptAttributes kept;
    std::string names;
    for (;;) {
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0) {
            kept.complete = errno == ENOTSUP;
            return kept;
        }
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            kept.complete = false;
            return kept;
        }
    }
    for (std::size_t start = 0; start < names.size();) {
        const std::string name = names.c_str() + start;
        start += name.size() + 1;
        const bool acl = name == kAccessAcl;
        if (!acl && !name.starts_with(kUserAttributePrefix))
            continue;
        std::optional<std::string> value = attributeValue(path, name.c_str());
        if (!value && errno != ENODATA) {
            kept.complete = false;
            continue;
        }
        if (!value)
            continue;
        if (acl)
            kept.accessAcl = std::move(value);
        else
            kept.userAttributes.emplace_back(name, std::move(*value));
    }
    return kept;
}

// The replaced file's owner, group, ACL and user attributes, and its permissions, given to the new
// file. False when the new file cannot have them all (a user may give a file neither to another user
// nor to a group the user is not in): replacing the file would then hand it to someone else or
// widen or narrow who may use it. The permissions are set last, as a change of owner can clear bits;
// with an ACL they set its mask, which they hold anyway.
bool keepWhatTheFileHad(int fd, const struct stat &existing, const KeptAttributes &kept, mode_t mode)
{
    if (!kept.complete)
        return false;
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        // EINVAL: an owner that this user namespace cannot name.
        if (errno != EPERM && errno != EINVAL)
            throw ioErrorFromErrno(errno);
        return false;
    }
    for (const auto &[name, value] : kept.userAttributes) {
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    if (kept.accessAcl) {
        if (::fsetxattr(fd, kAccessAcl, kept.accessAcl->data(), kept.accessAcl->size(), 0) != 0)
            return false;
    } else if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
        // The folder's default ACL gave the new file entries the old one did not have.
        return false;
    }
    if (::fchmod(fd, mode) != 0)
        throw ioErrorFromErrno(errno);
    return true;
}

enum class TemporaryState {
    Ready,      // open and locked, with what the old file had; its descriptor holds the lock until the rename
    NotCreated, // no file could be made in the folder: `createError` says why
    CannotKeep, // the new file could not have what the old one had
};

struct Temporary {
    TemporaryState state = TemporaryState::NotCreated;
    int createError = 0;
    bool unnamed = false;
    std::filesystem::path named;
    std::optional<FileDescriptor> file;
};

// An unnamed file is named through /proc, so without /proc a named one is made instead.
bool canBeNamed(int fd) { return ::access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) == 0; }

// Opens an empty temporary file in `folder` for the new content, unnamed where the file system and
// `allowUnnamed` let it be. It is created with the final permissions, so it is never open to more
// users than the target will be, and locked at once, so that no other save takes it for a stale one.
Temporary openTemporary(const std::filesystem::path &folder, mode_t mode, const struct stat *existing,
                        const KeptAttributes &kept, bool allowUnnamed)
{
    Temporary temporary;
    for (const bool unnamed : {true, false}) {
        if (unnamed && !allowUnnamed)
            continue;
        temporary.named.clear();
        const int fd = unnamed ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                               : openNamedTemporary(folder, mode, temporary.named);
        if (fd < 0) {
            if (unnamed && unnamedUnsupported(errno))
                continue;
            temporary.createError = errno;
            return temporary;
        }
        FileDescriptor file(fd);
        if (unnamed && !canBeNamed(fd))
            continue;
        try {
            retried([fd] { return ::flock(fd, LOCK_EX); });
            if (existing && !keepWhatTheFileHad(fd, *existing, kept, mode)) {
                if (!temporary.named.empty())
                    ::unlink(temporary.named.c_str());
                temporary.state = TemporaryState::CannotKeep;
                return temporary;
            }
        } catch (...) {
            if (!temporary.named.empty())
                ::unlink(temporary.named.c_str());
            throw;
        }
        temporary.state = TemporaryState::Ready;
        temporary.unnamed = unnamed;
        temporary.file.emplace(std::move(file));
        return temporary;
    }
    temporary.createError = EOPNOTSUPP;
    return temporary;
}

// Removes a temporary file that will not be renamed over the target.
void discard(Temporary &temporary) noexcept
{
    if (!temporary.named.empty())
        ::unlink(temporary.named.c_str());
    temporary.named.clear();
    temporary.file.reset();
}

// Flushes the complete new content and names an unnamed file, ready to be renamed over the target.
// False when the unnamed file could not be named.
bool finishTemporary(Temporary &temporary, const std::filesystem::path &folder)
{
    const int fd = temporary.file->get();
    syncData(fd);
    return !temporary.unnamed || nameUnnamed(fd, folder, temporary.named);
}

// Writes the complete new content into a temporary file in `folder`, flushed and named, ready to be
// renamed over the target. Failures to write throw, leaving nothing.
Temporary writeTemporary(const std::filesystem::path &folder, mode_t mode, const struct stat *existing,
                         const KeptAttributes &kept, std::string_view bytes)
{
    for (const bool allowUnnamed : {true, false}) {
        Temporary temporary = openTemporary(folder, mode, existing, kept, allowUnnamed);
        if (temporary.state != TemporaryState::Ready)
            return temporary;
        try {
            writeAll(temporary.file->get(), bytes);
            if (finishTemporary(temporary, folder))
                return temporary;
        } catch (...) {
            discard(temporary);
            throw;
        }
        // The unnamed file vanishes and a named one is made.
        discard(temporary);
    }
    Temporary failed;
    failed.createError = EOPNOTSUPP;
    return failed;
}

bool isPseudoFileSystem(const struct statfs &info)
{
    for (const unsigned long magic : kPseudoFileSystems) {
        if (static_cast<unsigned long>(info.f_type) == magic)
            return true;
    }
    return false;
}

bool onPseudoFileSystem(int fd)
{
    struct statfs info {};
    return ::fstatfs(fd, &info) == 0 && isPseudoFileSystem(info);
}

bool onPseudoFileSystem(const std::filesystem::path &path)
{
    struct statfs info {};
    return ::statfs(path.c_str(), &info) == 0 && isPseudoFileSystem(info);
}

// The one write that is not atomic, for a writable target that cannot be replaced by a new file.
// The old content is overwritten first and cut to length after, so a short new content needs no
// free space. The file keeps everything but its content: owner, group, ACL, attributes, hard links.
void writeInPlace(const std::filesystem::path &target, std::string_view bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw ioErrorFromErrno(errno);
    FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw ioErrorFromErrno(errno);
    if (!S_ISREG(info.st_mode) || onPseudoFileSystem(fd))
        throw IoError(kFileAccessDenied);
    writeAll(fd, bytes);
    if (retried([fd, &bytes] { return ::ftruncate(fd, static_cast<off_t>(bytes.size())); }) != 0)
        throw ioErrorFromErrno(errno);
    syncData(fd);
    if (const int closeError = file.close(); closeError != 0)
        throw ioErrorFromErrno(closeError);
}

// Makes the rename itself durable. A folder that cannot be opened or synced by its file system's
// choice is left as it is; any other failure comes back, as the new file is in place already.
std::optional<IoError> syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    FileDescriptor directory(fd);
    if (retried([fd] { return ::fsync(fd); }) != 0 && errno != EINVAL && errno != EROFS)
        return ioErrorFromErrno(errno);
    return std::nullopt;
}

// A link is followed only when it belongs to the saving user or to root. Anyone else's link, even in
// a folder of their own where the kernel's protection does not reach, could send this user's (or
// root's) write anywhere.
bool trustedLink(const struct stat &link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

// The file `path` names through any chain of symbolic links; a dangling link gives the missing
// file it names, which is then created.
std::filesystem::path followLinks(std::filesystem::path path)
{
    constexpr int kMaxLinks = 40; // as the kernel counts
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        if (!trustedLink(info))
            throw IoError(kFileAccessDenied);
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

// A folder where no file can be made (not writable, or mounted read-only around a writable file).
bool cannotCreateIn(int createError) { return createError == EACCES || createError == EPERM || createError == EROFS; }

// Another save's stale-file sweep may take a named temporary file in the instant between its
// creation and its lock; the save then starts again.
constexpr int kReplaceAttempts = 3;

// The file a save replaces, checked, with what the new file must be given.
struct PreparedTarget {
    std::filesystem::path target;
    std::filesystem::path folder;
    bool exists = false;
    struct stat existing {};
    mode_t mode = 0666;
    KeptAttributes kept;
};

PreparedTarget prepareTarget(const std::filesystem::path &path)
{
    PreparedTarget prepared;
    prepared.target = followLinks(path);
    prepared.folder = prepared.target.parent_path();
    if (prepared.folder.empty())
        prepared.folder = ".";

    prepared.exists = ::stat(prepared.target.c_str(), &prepared.existing) == 0;
    if (prepared.exists)
        checkReplaceable(prepared.target, prepared.existing);
    else if (errno != ENOENT)
        throwCreateError(errno);
    if (onPseudoFileSystem(prepared.exists ? prepared.target : prepared.folder))
        throw IoError(kFileAccessDenied);
    if (prepared.exists) {
        prepared.mode = prepared.existing.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID};
        prepared.kept = readKeptAttributes(prepared.target);
    }
    removeStaleTemporaries(prepared.folder);
    return prepared;
}

} // namespace

Replacement replaceFile(const std::filesystem::path &path, std::string_view bytes)
{
    const PreparedTarget prepared = prepareTarget(path);
    const std::filesystem::path &target = prepared.target;
    const std::filesystem::path &folder = prepared.folder;
    const bool exists = prepared.exists;
    for (int attempt = 1;; ++attempt) {
        Temporary temporary =
            writeTemporary(folder, prepared.mode, exists ? &prepared.existing : nullptr, prepared.kept, bytes);
        if (temporary.state == TemporaryState::CannotKeep) {
            writeInPlace(target, bytes);
            return {};
        }
        if (temporary.state == TemporaryState::NotCreated) {
            if (exists && cannotCreateIn(temporary.createError)) {
                writeInPlace(target, bytes);
                return {};
            }
            throwCreateError(temporary.createError);
        }
        if (::rename(temporary.named.c_str(), target.c_str()) != 0) {
            const int renameError = errno;
            if (renameError == ENOENT && attempt < kReplaceAttempts && ::access(folder.c_str(), F_OK) == 0)
                continue;
            ::unlink(temporary.named.c_str());
            // A file mounted on its own (a container's bind mount) cannot be renamed over.
            if (exists && renameError == EBUSY) {
                writeInPlace(target, bytes);
                return {};
            }
            throw ioErrorFromErrno(renameError);
        }
        // The data was flushed before the rename; the descriptor, closed when it goes, only holds
        // the lock until the folder is flushed too.
        return {syncFolder(folder)};
    }
}

struct FileReplacement::State {
    PreparedTarget prepared;
    Temporary temporary;
    std::uint64_t written = 0;
};

namespace {

// Where replaceFile would write in place, a piece-by-piece save could not be whole or nothing.
Temporary openStreamingTemporary(const PreparedTarget &prepared)
{
    Temporary temporary = openTemporary(prepared.folder, prepared.mode, prepared.exists ? &prepared.existing : nullptr,
                                        prepared.kept, true);
    if (temporary.state == TemporaryState::CannotKeep)
        throw IoError(kFileAccessDenied);
    if (temporary.state == TemporaryState::NotCreated) {
        if (prepared.exists && cannotCreateIn(temporary.createError))
            throw IoError(kFileAccessDenied);
        throwCreateError(temporary.createError);
    }
    return temporary;
}

} // namespace

FileReplacement::FileReplacement(const std::filesystem::path &path)
{
    PreparedTarget prepared = prepareTarget(path);
    Temporary temporary = openStreamingTemporary(prepared);
    target_ = prepared.target;
    state_.reset(new State{std::move(prepared), std::move(temporary), 0});
}

FileReplacement::FileReplacement(FileReplacement &&other) noexcept = default;

FileReplacement &FileReplacement::operator=(FileReplacement &&other) noexcept
{
    if (this != &other) {
        abandon();
        state_ = std::move(other.state_);
        target_ = std::move(other.target_);
    }
    return *this;
}

FileReplacement::~FileReplacement() { abandon(); }

void FileReplacement::write(std::string_view bytes)
{
    if (!state_)
        throw IoError(kFileAccessDenied);
    try {
        writeAll(state_->temporary.file->get(), bytes);
    } catch (...) {
        abandon();
        throw;
    }
    state_->written += bytes.size();
}

Replacement FileReplacement::commit()
{
    if (!state_)
        throw IoError(kFileAccessDenied);
    Temporary &temporary = state_->temporary;
    try {
        if (!finishTemporary(temporary, state_->prepared.folder))
            throw ioErrorFromErrno(errno);
    } catch (...) {
        abandon();
        throw;
    }
    if (::rename(temporary.named.c_str(), state_->prepared.target.c_str()) != 0) {
        const int renameError = errno;
        abandon();
        throw renameError == EBUSY ? IoError(kFileAccessDenied) : ioErrorFromErrno(renameError);
    }
    temporary.named.clear();
    const Replacement replacement{syncFolder(state_->prepared.folder)};
    state_.reset();
    return replacement;
}

void FileReplacement::abandon() noexcept
{
    if (!state_)
        return;
    discard(state_->temporary);
    state_.reset();
}

const std::filesystem::path &FileReplacement::target() const { return target_; }

std::uint64_t FileReplacement::bytesWritten() const { return state_ ? state_->written : 0; }

} // namespace orvenka
