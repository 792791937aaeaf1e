#pragma once
// What the fileio tests share: files read and written as the tests see them, their owners and
// kinds, and actions run in a forked child, as root or as the unprivileged user nobody.
#include "fileio/io_error.hpp"
#include "tests/byte_text.hpp"
#include "tests/child_process.hpp"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <cerrno>

#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace orvenka::testing {

QList<QByteArray> toList(const std::vector<std::string> &lines)
{
    QList<QByteArray> list;
    for (const std::string &line : lines)
        list.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    return list;
}

std::vector<std::string> toVector(const QList<QByteArray> &list)
{
    std::vector<std::string> lines;
    for (const QByteArray &line : list)
        lines.emplace_back(view(line));
    return lines;
}

inline bool runningAsRoot() { return ::geteuid() == 0; }

// The content of a regular file; nothing for anything else, which a read could block on.
inline QByteArray fileBytes(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// False when the file could not be written whole.
[[nodiscard]] inline bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size() && file.flush();
}

inline QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline mode_t modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

inline std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Sets the umask for one scope; the tests run on one thread.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};

// Gives a locked folder its write permission back, so that QTemporaryDir can remove it.
class UnlockFolderLater {
public:
    explicit UnlockFolderLater(QString folder) : folder_(std::move(folder)) {}
    ~UnlockFolderLater() { ::chmod(QFile::encodeName(folder_).constData(), 0755); }

private:
    QString folder_;
};

inline mode_t kindOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

struct Owner {
    uid_t uid = 0;
    gid_t gid = 0;
    friend bool operator==(const Owner &, const Owner &) = default;
};

inline Owner ownerOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {~uid_t{0}, ~gid_t{0}};
    return {info.st_uid, info.st_gid};
}

inline ino_t inodeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_ino;
}

inline Owner nobody()
{
    const passwd *entry = ::getpwnam("nobody");
    return entry ? Owner{entry->pw_uid, entry->pw_gid} : Owner{65534, 65534};
}

// When the tests run as root, hands a file to nobody, the user the unprivileged children run as.
inline bool giveToUnprivileged(const QString &path)
{
    if (!runningAsRoot())
        return true;
    const Owner user = nobody();
    return ::lchown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0;
}

// QTemporaryDir makes its folder private; an unprivileged child must be able to enter it.
inline bool openToEveryone(const QString &folder) { return ::chmod(QFile::encodeName(folder).constData(), 0777) == 0; }

// Root passes every permission check; a child that runs as nobody meets them as any user does.
inline bool dropPrivileges()
{
    if (!runningAsRoot())
        return true;
    const Owner user = nobody();
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0 && ::geteuid() != 0;
}

enum class Privileges { Kept, Dropped };

struct ChildOutcome {
    bool exited = false; // ended normally with status 0
    int signal = 0;      // the signal that ended it
    bool threw = false;  // with an IoError
    int code = 0;
    QByteArray message;
    QByteArray result; // what the action returned, when it returned
};

// Runs `action` in a forked child, so that resource limits, signal dispositions and a drop to an
// unprivileged user stay out of this process, and reports what it returned or the IoError it threw.
// An alarm ends a child that would hang.
inline ChildOutcome runInChild(const std::function<QByteArray()> &action, Privileges privileges = Privileges::Kept)
{
    const auto [report, status] = orvenka::testing::runForked(20, [&]() -> QByteArray {
        if (privileges == Privileges::Dropped && !dropPrivileges())
            return "no drop";
        try {
            return "ok\n" + action();
        } catch (const IoError &error) {
            return "io\n" + QByteArray::number(error.code()) + '\n' + error.what();
        } catch (...) {
            return "other";
        }
    });

    ChildOutcome outcome;
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (report.startsWith("ok\n")) {
        outcome.result = report.mid(3);
    } else if (report.startsWith("io\n")) {
        const QList<QByteArray> parts = report.mid(3).split('\n');
        outcome.threw = true;
        outcome.code = parts.value(0).toInt();
        outcome.message = parts.value(1);
    }
    return outcome;
}

// Serialises a POSIX access ACL as the kernel stores it: a version, then tag, permissions and id.
inline QByteArray aclBytes(const QList<std::tuple<quint16, quint16, quint32>> &entries)
{
    QByteArray acl;
    const auto append = [&acl](auto value) {
        for (std::size_t i = 0; i < sizeof value; ++i)
            acl.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    append(quint32{2});
    for (const auto &[tag, permissions, id] : entries) {
        append(tag);
        append(permissions);
        append(id);
    }
    return acl;
}

// An access ACL in getfacl's short form ("u::rw-,u:12002:rw-,g::r--,m::rw-,o::---"), or nothing.
inline QByteArray aclText(const QByteArray &path)
{
    char raw[1024];
    const ssize_t size = ::getxattr(path.constData(), "system.posix_acl_access", raw, sizeof raw);
    if (size < 4)
        return QByteArray();
    QByteArrayList entries;
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        const auto read16 = [&](ssize_t offset) {
            return static_cast<quint16>(static_cast<unsigned char>(raw[offset]) |
                                        static_cast<unsigned char>(raw[offset + 1]) << 8);
        };
        const quint16 tag = read16(at);
        const quint16 permissions = read16(at + 2);
        quint32 id = 0;
        std::memcpy(&id, raw + at + 4, sizeof id);
        const char *kind = tag == 1 || tag == 2 ? "u" : tag == 4 || tag == 8 ? "g" : tag == 0x10 ? "m" : "o";
        const QByteArray who = tag == 2 || tag == 8 ? QByteArray::number(id) : QByteArray();
        QByteArray rights = "---";
        if (permissions & 4)
            rights[0] = 'r';
        if (permissions & 2)
            rights[1] = 'w';
        if (permissions & 1)
            rights[2] = 'x';
        entries.append(kind + (':' + who) + ':' + rights);
    }
    return entries.join(',');
}

// A file of the kind named, at `path`; false when this machine or user cannot make one.
inline bool makeSpecialFile(const QString &kind, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == "fifo")
        return ::mkfifo(name.constData(), 0666) == 0;
    if (kind == "device")
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; // a copy of /dev/null
    if (kind == "socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    return false;
}

// An input file of the kind named ("file" with `content`, "missing", "fifo", "device", "socket",
// "folder", "unreadable"); false when this machine or user cannot make one.
inline bool makeInput(const QString &kind, const QString &path, const QByteArray &content)
{
    if (kind == "missing")
        return true;
    if (kind == "folder")
        return QDir().mkdir(path);
    if (kind == "file" || kind == "unreadable")
        return writeBytes(path, content) && (kind == "file" || ::chmod(QFile::encodeName(path).constData(), 0) == 0);
    return makeSpecialFile(kind, path);
}

// As root: a sticky folder "shared" in `dir` where another user planted a link `name` to root's file
// victim.conf ("victim\n") in `dir`. False when that could not be made.
inline bool plantLink(const QString &dir, const QString &name)
{
    const QString shared = dir + "/shared";
    const QByteArray link = QFile::encodeName(shared + '/' + name);
    constexpr uid_t kAnotherUser = 12002;
    return QDir(dir).mkdir("shared") && ::chmod(QFile::encodeName(shared).constData(), 01777) == 0 &&
           writeBytes(dir + "/victim.conf", "victim\n") && ::symlink("../victim.conf", link.constData()) == 0 &&
           ::lchown(link.constData(), kAnotherUser, kAnotherUser) == 0;
}

// In a forked child: a mount namespace of its own with a tmpfs of 1 MiB on `folder`, so that a write
// there meets a full disk. Empty when that worked, else why not.
inline QByteArray mountSmallDisk(const QString &folder)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") != 0)
        return "cannot mount a tmpfs here: " + QByteArray(std::strerror(errno));
    return QByteArray();
}

} // namespace orvenka::testing
