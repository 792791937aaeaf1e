/*
 * Checks what replaceFile leaves on disk for ordinary files, links, special files, locked folders,
 * exhausted limits and a failing flush. Each test builds its starting state in a fresh
 * QTemporaryDir, saves, and compares content, mode, owner or folder listing afterwards. Saves that
 * need another user, a resource limit, a namespace or a system call filter run in a forked child,
 * since such changes must not outlast the save. The child sends its outcome back as bytes and the
 * parent does the comparing. The helpers ahead of the test class prepare such a child, or turn
 * what it observed into text and back.
 */
#include "fileio/file_replacement.hpp"
#include "tests/fileio/file_fixtures.hpp"

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <functional>
#include <tuple>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace orvenka;
using namespace orvenka::testing;

using Limit = std::function<void()>;
// Lets the type travel through Qt Test's data table, where addColumn and QFETCH identify values by
// metatype. The macro specialises a Qt template, so it has to stand outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Limit)

namespace {

// These ids must differ from 0 and from the ids nobody() returns, because the rows below tell
// users apart by number alone. With an equal id, a file that changed hands would look unchanged.
constexpr uid_t kAlice = 12001;       // owns shared files; has no account, as none is needed
constexpr uid_t kMallory = 12002;     // plants links in a folder of his
constexpr gid_t kSharedGroup = 12100; // the group alice shares with the saver

// The file's user.* attributes as "name=value" in name order.
QByteArray userAttributes(const QByteArray &path)
{
    char names[1024];
    // A failure, such as a list longer than the buffer, gives -1. The loop then does not run and
    // the result is empty, the same as for a file without attributes.
    const ssize_t size = ::listxattr(path.constData(), names, sizeof names);
    QByteArrayList found;
    // The names lie one after another, each ended by a zero byte. For "user.a" and "user.bc" the
    // size is 15 and `at` goes 0, 7, 15.
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        const QByteArray name(names + at);
        // Other attribute namespaces are left out; the ACL, which is stored as
        // system.posix_acl_access, is reported by aclText instead.
        if (!name.startsWith("user."))
            continue;
        char value[256];
        // A value that cannot be read, or that is longer than the buffer, gives -1; the name is
        // then still listed, with nothing after the equals sign.
        const ssize_t got = ::getxattr(path.constData(), name.constData(), value, sizeof value);
        found.append(name + '=' + QByteArray(value, got > 0 ? got : 0));
    }
    // The order in which a file system lists names is not fixed, so the joined text can be
    // compared only after sorting.
    std::sort(found.begin(), found.end());
    return found.join(',');
}

// What a save left: the saved name's kind, and the file that holds (or should hold) the content.
QMap<QByteArray, QByteArray> observe(const QString &savedPath, const QString &checkedPath)
{
    // The two paths may name different files. In the planted link row savedPath is the link in
    // "home" and checkedPath is victim.conf. The first is judged without following links, the
    // second is read through them.
    QMap<QByteArray, QByteArray> seen;
    const QByteArray checked = QFile::encodeName(checkedPath);
    const mode_t kind = kindOf(savedPath);
    // kindOf returns 0 when there is nothing at the path, which becomes "none"; a folder, FIFO,
    // socket or device becomes "other".
    seen["kind"] = kind == S_IFLNK ? "link" : kind == S_IFREG ? "file" : kind == 0 ? "none" : "other";
    struct stat info {};
    // Content, acl and attributes stay out of the map when there is no file. Looking up a missing
    // key gives an empty array, which is what the rows without a file expect. The dash keeps "no
    // file" apart from owner 0, which is root.
    if (::stat(checked.constData(), &info) != 0) {
        seen["owner"] = "-";
        seen["group"] = "-";
        return seen;
    }
    seen["owner"] = QByteArray::number(info.st_uid);
    seen["group"] = QByteArray::number(info.st_gid);
    seen["content"] = fileBytes(checkedPath);
    seen["acl"] = aclText(checked);
    seen["attributes"] = userAttributes(checked);
    return seen;
}

QByteArray serialise(const QMap<QByteArray, QByteArray> &values)
{
    // Values go out as hex, so that blanks, line breaks and zero bytes in them cannot be taken for
    // separators: kind "file" becomes "kind 66696c65". Keys are written as they are and must
    // therefore hold neither a blank nor a line break.
    QByteArray out;
    for (auto it = values.begin(); it != values.end(); ++it)
        out += it.key() + ' ' + it.value().toHex() + '\n';
    return out;
}

QMap<QByteArray, QByteArray> deserialise(const QByteArray &text)
{
    QMap<QByteArray, QByteArray> values;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        // The text ends in a line break, so split yields an empty last piece, for which indexOf
        // gives -1 and which is skipped. A line such as "acl " has its blank at 3 and is kept,
        // with an empty value.
        if (blank > 0)
            values[line.left(blank)] = QByteArray::fromHex(line.mid(blank + 1));
    }
    return values;
}

// The saver in a child: as root, or as nobody who is also a member of the shared group.
bool becomeSaver(Privileges privileges)
{
    // Without root there is no other user to turn into, so the child goes on as the user it is.
    if (privileges == Privileges::Kept || !runningAsRoot())
        return true;
    const Owner user = nobody();
    // Unlike dropPrivileges, which empties the supplementary groups, this leaves exactly one, so
    // that the saver reaches alice's file through the group and through nothing else.
    const gid_t groups[] = {kSharedGroup};
    // The user id goes last, because setting groups needs the privilege that is lost with it.
    // Real, effective and saved ids are set together, so no saved root id remains to return to.
    // The last check refuses a user nobody whose id is 0.
    return ::setgroups(1, groups) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0 &&
           ::setresuid(user.uid, user.uid, user.uid) == 0 && ::geteuid() != 0;
}

// A read-only folder with a writable file bind-mounted into it, as a container started read-only
// shows its configuration, in a mount namespace of the child's own. Empty when that worked.
QByteArray mountReadOnlyFolderWithFile(const QString &folder, const QString &file, const QString &mountPoint)
{
    const QByteArray box = QFile::encodeName(folder);
    // The namespace comes first, so that the mounts made below belong to the child and vanish when
    // it ends; the parent can then still delete its temporary folder.
    if (::unshare(CLONE_NEWNS) != 0)
        return "no mount namespace: " + QByteArray(std::strerror(errno));
    // Propagation is made private before anything is mounted, or a shared tree would pass the new
    // mounts on to the parent. Binding the folder onto itself makes it a mount of its own, which
    // can turn read-only without touching the file system around it. The file is bound last and,
    // being a separate mount, stays writable. Its mount point must exist beforehand, as none can
    // be created once the folder is read-only.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(box.constData(), box.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, box.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0 ||
        ::mount(QFile::encodeName(file).constData(), QFile::encodeName(mountPoint).constData(), nullptr, MS_BIND,
                nullptr) != 0)
        return "cannot mount here: " + QByteArray(std::strerror(errno));
    return QByteArray();
}

// From here on, fsync on descriptor `fd` fails with `error` in this process, as a failing disk
// would make it: a seccomp filter, so the kernel itself answers.
bool failFsyncOn(int fd, int error)
{
#if defined(__x86_64__)
    // Jump counts are relative to the next instruction. A matching architecture jumps over the
    // first ALLOW; it is checked first because call numbers differ between architectures. A call
    // other than fsync jumps 3 ahead to the last ALLOW, and another descriptor jumps 1 ahead to
    // the same place, so just the one pair of call and descriptor reaches the ERRNO return. The
    // argument is 64 bits wide and the load takes 32, which on this little-endian machine is the
    // low half, where the descriptor is.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(fd), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<__u32>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // The kernel takes a filter from an unprivileged process only after it has given up gaining
    // privileges, so that step comes first. A filter cannot be removed again, so this must be
    // called in a child and not in the test process.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    (void)fd;
    (void)error;
    // The filter is written for one architecture; elsewhere the caller learns that nothing was
    // installed and skips its test.
    return false;
#endif
}

// Finds out by trying. The probe leaves no entry in the folder, since an unnamed file disappears
// once its descriptor is closed. A failure for another reason, such as a folder without write
// permission, also counts as no support.
bool supportsUnnamedFiles(const QString &folder)
{
    // O_TMPFILE is accepted only together with write access.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data added has made.
// QFETCH finds a column by the name of its variable, so a column and its variable must be renamed
// together. A row that needs root or a feature the machine lacks is skipped, not failed.
class TestFileReplacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replaceFileCreatesANewFileWithTheUmaskMode_data();
    void replaceFileCreatesANewFileWithTheUmaskMode();
    void replaceFileKeepsTheModeOfTheFileItReplaces_data();
    void replaceFileKeepsTheModeOfTheFileItReplaces();
    void replaceFileWritesIntoTheWorkingDirectory();
    void replaceFileFailsWithoutTouchingTheTarget_data();
    void replaceFileFailsWithoutTouchingTheTarget();
    void replaceFileKeepsASymbolicLink_data();
    void replaceFileKeepsASymbolicLink();
    void replaceFileKeepsOwnerAndGroup_data();
    void replaceFileKeepsOwnerAndGroup();
    void replaceFileWritesInPlaceInALockedFolder_data();
    void replaceFileWritesInPlaceInALockedFolder();
    void replaceFileLeavesNothingWhenKilled();
    void replaceFileReportsAnExhaustedResource_data();
    void replaceFileReportsAnExhaustedResource();
    void replaceFileFromEachStartingState_data();
    void replaceFileFromEachStartingState();
    void replaceFileWarnsWhenTheFolderIsNotFlushed();
};

// The expected mode is 0666 with the umask's bits taken away: 0666 without 022 leaves 0644, and
// without 077 leaves 0600.
void TestFileReplacement::replaceFileCreatesANewFileWithTheUmaskMode_data()
{
    QTest::addColumn<uint>("mask");
    QTest::addColumn<uint>("mode");
    QTest::newRow("usual umask 022") << 022u << 0644u;
    QTest::newRow("private umask 077") << 077u << 0600u;
    QTest::newRow("no umask") << 0u << 0666u;
}

void TestFileReplacement::replaceFileCreatesANewFileWithTheUmaskMode()
{
    QFETCH(uint, mask);
    QFETCH(uint, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    const QByteArray content = bytes("[Hlavni]\r\nFont = Arial\r\n\0\x1A\r\n");
    {
        // The scope covers the save alone and gives the old umask back even when the save throws,
        // so nothing later in the process runs with the row's mask.
        UmaskScope scope(static_cast<mode_t>(mask));
        replaceFile(fsPath(path), view(content));
    }
    QCOMPARE(fileBytes(path), content);
    QCOMPARE(static_cast<uint>(modeOf(path)), mode);
    // folderEntries also lists hidden names, so a temporary file left behind would show up here.
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

// The nine permission bits are expected to survive and the set-ID bits to go: 04755 becomes 0755
// and 06600 becomes 0600.
void TestFileReplacement::replaceFileKeepsTheModeOfTheFileItReplaces_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("mode");
    QTest::newRow("group readable") << 0640u << 0640u;
    QTest::newRow("private") << 0600u << 0600u;
    QTest::newRow("wider than the umask allows") << 0666u << 0666u;
    QTest::newRow("executable") << 0755u << 0755u;
    QTest::newRow("set-user-ID dropped") << 04755u << 0755u;
    QTest::newRow("set-group-ID dropped") << 02775u << 0775u;
    QTest::newRow("both set-ID bits dropped, private kept") << 06600u << 0600u;
}

void TestFileReplacement::replaceFileKeepsTheModeOfTheFileItReplaces()
{
    QFETCH(uint, before);
    QFETCH(uint, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("page.html");
    QVERIFY(writeBytes(path, "old content that is longer than the new one\r\n"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), before) == 0);
    // chmod can succeed and still clear the set-group-ID bit when the caller is not in the file's
    // group, so the starting mode is confirmed before the save.
    QCOMPARE(static_cast<uint>(modeOf(path)), before);

    // This mask gives the wide rows their point: a file merely created under it would have at most
    // 0644 where the row expects 0666, and a 0775 request would end as 0755.
    UmaskScope scope(022);
    replaceFile(fsPath(path), "new\r\n");
    QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
    QCOMPARE(static_cast<uint>(modeOf(path)), mode);
    QCOMPARE(folderEntries(dir.path()), QStringList{"page.html"});
}

// The settings file is named without a folder and lies in the working directory.
void TestFileReplacement::replaceFileWritesIntoTheWorkingDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The working directory belongs to the whole process, and the tests that follow share it.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // An IoError must not leave the function here, or the process would stay in a folder that is
    // about to be deleted. The outcome is kept in a flag and checked once the old directory is
    // back.
    bool written = false;
    try {
        // The first save creates the file and the second replaces it, so both cases run with a
        // path that has no folder part.
        replaceFile("lumor.ini", "a\r\n");
        replaceFile("lumor.ini", "b\r\n");
        written = true;
    } catch (const IoError &) {
    }
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(written);
    QCOMPARE(fileBytes(dir.filePath("lumor.ini")), QByteArray("b\r\n"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

// Code 3 is expected where the path cannot name a file, and code 5 where it names something that
// may not be written or replaced.
void TestFileReplacement::replaceFileFailsWithoutTouchingTheTarget_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("unprivileged");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    const QByteArray denied("File access denied");
    QTest::newRow("missing folder") << "missing folder" << false << 3 << QByteArray("Invalid filename");
    QTest::newRow("regular file used as folder") << "file as folder" << false << 3 << QByteArray("Invalid filename");
    QTest::newRow("name too long") << "long name" << false << 3 << QByteArray("Invalid filename");
    QTest::newRow("target is a folder") << "target folder" << false << 5 << denied;
    QTest::newRow("target is a link to a folder") << "link to folder" << false << 5 << denied;
    // This row keeps its privileges. When the tests run as root, the kernel would allow the write,
    // so the refusal has to come from the saver looking at the mode.
    QTest::newRow("read-only target") << "read-only" << false << 5 << denied;
    QTest::newRow("read-only target in a read-only folder") << "read-only everything" << false << 5 << denied;
    // This row and the next drop to nobody, because root would pass the permission checks they are
    // about.
    QTest::newRow("new file in a folder without write permission") << "unwritable folder" << true << 5 << denied;
    QTest::newRow("another user's file") << "foreign file" << true << 5 << denied;
    QTest::newRow("a FIFO stays a FIFO") << "fifo" << false << 5 << denied;
    QTest::newRow("a device node stays a device node") << "device" << false << 5 << denied;
    QTest::newRow("a socket stays a socket") << "socket" << false << 5 << denied;
    QTest::newRow("a link to a device is not followed into it") << "link to device" << false << 5 << denied;
}

void TestFileReplacement::replaceFileFailsWithoutTouchingTheTarget()
{
    QFETCH(QString, situation);
    QFETCH(bool, unprivileged);
    QFETCH(int, code);
    QFETCH(QByteArray, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(openToEveryone(dir.path()));
    const QByteArray oldContent = bytes("[Hlavni]\r\nFont = Old\r\n");
    QString path = dir.filePath("lumor.ini");
    QString folder = dir.path();
    // Declared after `dir` and so destroyed before it: the folder is writable again by the time
    // QTemporaryDir removes the tree. It stays empty in the situations that lock no folder.
    std::optional<UnlockFolderLater> unlock;
    if (situation == "missing folder") {
        path = dir.filePath("nowhere/lumor.ini");
    } else if (situation == "file as folder") {
        QVERIFY(writeBytes(dir.filePath("plain"), oldContent));
        path = dir.filePath("plain/lumor.ini");
    } else if (situation == "long name") {
        // Common Linux file systems allow 255 bytes for one name, so 300 characters are refused
        // whatever the folder.
        path = dir.filePath(QString(300, QLatin1Char('n')));
    } else if (situation == "target folder") {
        QVERIFY(QDir(dir.path()).mkdir("lumor.ini"));
    } else if (situation == "link to folder") {
        QVERIFY(QDir(dir.path()).mkdir("settings"));
        QVERIFY(::symlink("settings", QFile::encodeName(path).constData()) == 0);
    } else if (situation == "read-only" || situation == "read-only everything") {
        QVERIFY(writeBytes(path, oldContent));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    } else if (situation == "foreign file") {
        // Readable by all, writable by its owner only; the unprivileged child is not its owner.
        QVERIFY(writeBytes(path, oldContent));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        // As root, the file just written is root's, which makes it foreign to the child that runs
        // as nobody. Without root the child would own the file and the save would be allowed.
        if (!runningAsRoot())
            QSKIP("only root can make a file that belongs to another user");
    } else if (situation == "fifo" || situation == "device" || situation == "socket") {
        if (!makeSpecialFile(situation, path))
            QSKIP("this user cannot make that kind of file here");
    } else if (situation == "link to device") {
        if (!makeSpecialFile("device", dir.filePath("null")))
            QSKIP("this user cannot make a device node here");
        QVERIFY(::symlink("null", QFile::encodeName(path).constData()) == 0);
    }
    // The "read-only everything" situation comes through here as well as through a branch above.
    // Its path moves on to the file in the locked folder, and the first lumor.ini plays no further
    // part.
    if (situation == "read-only everything" || situation == "unwritable folder") {
        folder = dir.filePath("locked");
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        // Armed before the folder is locked, so that a check that fails and returns early still
        // leaves a folder that can be removed.
        unlock.emplace(folder);
        const QString lockedPath = dir.filePath("locked/lumor.ini");
        if (situation == "read-only everything") {
            QVERIFY(writeBytes(lockedPath, oldContent));
            QVERIFY(::chmod(QFile::encodeName(lockedPath).constData(), 0444) == 0);
        }
        // Locked last, since an ordinary user could no longer create the file in it afterwards.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        path = lockedPath;
    }
    // Taken once the setup is complete. For a path that does not exist the kind is 0 and the
    // content empty, so comparing them again later also shows that the failed save created
    // nothing.
    const QStringList entriesBefore = folderEntries(folder);
    const QByteArray contentBefore = fileBytes(path);
    const mode_t kindBefore = kindOf(path);

    const ChildOutcome outcome = runInChild(
        [&] {
            replaceFile(fsPath(path), "[Hlavni]\r\nFont = New\r\n");
            return QByteArray("replaced");
        },
        unprivileged ? Privileges::Dropped : Privileges::Kept);
    QVERIFY(outcome.exited);
    // An empty result means the action never reached its return, which rules out a save that went
    // through. The next check tells an IoError from other exceptions, for which runInChild leaves
    // `threw` false.
    QCOMPARE(outcome.result, QByteArray());
    QVERIFY(outcome.threw);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.message, message);
    QCOMPARE(kindOf(path), kindBefore);
    QCOMPARE(fileBytes(path), contentBefore);
    QCOMPARE(folderEntries(folder), entriesBefore);
}

void TestFileReplacement::replaceFileKeepsASymbolicLink_data()
{
    QTest::addColumn<QString>("linkTarget"); // relative to the link's folder, as stored in the link
    QTest::addColumn<QString>("file");       // the file that must receive the content
    QTest::addColumn<bool>("fileExists");

    // clang-format off
    QTest::newRow("link to a file beside it") << "real.ini" << "real.ini" << true;
    QTest::newRow("link to a file in another folder") << "elsewhere/real.ini" << "elsewhere/real.ini" << true;
    // The stored text counts from "home", where the link lies, while `file` counts from the test
    // folder in this row and from "home" in the others.
    QTest::newRow("link through a relative path with ..") << "../outside/real.ini" << "outside/real.ini" << true;
    // linkTarget names just the first step; the test adds second.lnk, which leads on to the file.
    QTest::newRow("chain of two links") << "second.lnk" << "elsewhere/real.ini" << true;
    QTest::newRow("dangling link creates the file it names") << "elsewhere/new.ini" << "elsewhere/new.ini" << false;
    // clang-format on
}

void TestFileReplacement::replaceFileKeepsASymbolicLink()
{
    QFETCH(QString, linkTarget);
    QFETCH(QString, file);
    QFETCH(bool, fileExists);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The link lives in "home"; files may lie beside it, in "home/elsewhere" or in "outside".
    QVERIFY(QDir(dir.path()).mkpath("home/elsewhere"));
    QVERIFY(QDir(dir.path()).mkpath("outside"));
    const QString home = dir.filePath("home");
    // "../outside/real.ini" pairs with "outside/real.ini" under the test folder, whereas
    // "real.ini" means home/real.ini.
    const QString filePath = linkTarget.startsWith("..") ? dir.filePath(file) : home + '/' + file;
    if (fileExists) {
        QVERIFY(writeBytes(filePath, "Font = Old\r\n"));
        // 0640 differs from the 0644 that a new file gets under the usual umask, so the check
        // after the save can tell a kept mode from a fresh one.
        QVERIFY(::chmod(QFile::encodeName(filePath).constData(), 0640) == 0);
    }
    if (linkTarget == "second.lnk")
        QVERIFY(::symlink("elsewhere/real.ini", QFile::encodeName(home + "/second.lnk").constData()) == 0);
    const QString link = home + "/lumor.ini";
    QVERIFY(::symlink(QFile::encodeName(linkTarget).constData(), QFile::encodeName(link).constData()) == 0);
    const QString fileFolder = QFileInfo(filePath).path();
    // The expected listing is taken before the save. In the dangling row the folder is still
    // empty, and the name the save should create is added by hand, which gives just "new.ini".
    QStringList fileFolderAfter = folderEntries(fileFolder);
    if (!fileExists)
        fileFolderAfter = QStringList{QFileInfo(filePath).fileName()} + fileFolderAfter;
    fileFolderAfter.sort();
    const QStringList homeBefore = folderEntries(home);
    // Remembered because a link that was removed and made anew would still pass the check of its
    // kind.
    const QString pointsTo = QFile::symLinkTarget(link);

    replaceFile(fsPath(link), "Font = New\r\n");

    QCOMPARE(kindOf(link), mode_t{S_IFLNK});
    QCOMPARE(QFile::symLinkTarget(link), pointsTo);
    QCOMPARE(fileBytes(filePath), QByteArray("Font = New\r\n"));
    QCOMPARE(kindOf(filePath), mode_t{S_IFREG});
    if (fileExists)
        QCOMPARE(static_cast<uint>(modeOf(filePath)), 0640u);
    // The temporary file was made in the target's folder, and nothing is left in either folder.
    QCOMPARE(folderEntries(fileFolder), fileFolderAfter);
    // When the file lies beside the link, both are one folder, which has just been compared.
    if (fileFolder != home)
        QCOMPARE(folderEntries(home), homeBefore);
}

void TestFileReplacement::replaceFileKeepsOwnerAndGroup_data()
{
    QTest::addColumn<bool>("unprivileged");
    // Saved once with sudo, a user's file stays the user's, so the user's next save works.
    QTest::newRow("root saving a user's file keeps the user as owner") << false;
    // A user may not give a file to root; the file is written in place and stays root's.
    QTest::newRow("a user saving root's writable file leaves it root's") << true;
}

void TestFileReplacement::replaceFileKeepsOwnerAndGroup()
{
    QFETCH(bool, unprivileged);
    if (!runningAsRoot())
        QSKIP("only root can make files that belong to another user");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // nobody may create files in this folder, so in the second row it is the file's ownership, not
    // the folder, that stands in the way of replacing it.
    QVERIFY(openToEveryone(dir.path()));
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, "Font = Old\r\n"));
    // With 0666 nobody can write a file that is root's. The mode is also wider than the usual
    // umask gives, so the later check would notice a fresh one.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    const Owner user = nobody();
    const Owner rootOwner{0, 0};
    // The file belongs to whoever is not saving: root's file is saved by nobody, nobody's file by
    // root. A new file left with its creator's ids would therefore fail the owner check in both
    // rows.
    const Owner before = unprivileged ? rootOwner : user;
    QVERIFY(::chown(QFile::encodeName(path).constData(), before.uid, before.gid) == 0);
    QVERIFY(ownerOf(path) == before);

    const ChildOutcome outcome = runInChild(
        [&] {
            replaceFile(fsPath(path), "Font = New\r\n");
            return QByteArray("replaced");
        },
        unprivileged ? Privileges::Dropped : Privileges::Kept);
    QVERIFY(outcome.exited);
    QCOMPARE(outcome.result, QByteArray("replaced"));
    QCOMPARE(fileBytes(path), QByteArray("Font = New\r\n"));
    QVERIFY(ownerOf(path) == before);
    QCOMPARE(static_cast<uint>(modeOf(path)), 0666u);
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

void TestFileReplacement::replaceFileWritesInPlaceInALockedFolder_data()
{
    QTest::addColumn<QByteArray>("oldContent");
    QTest::addColumn<QByteArray>("newContent");
    // The old content has 34 bytes and the new 12. Written over the old bytes without cutting the
    // file, it would leave 22 of them at the end.
    QTest::newRow("shorter content is cut to length")
        << QByteArray("Font = Old and long\r\nUkazka = ab\r\n") << QByteArray("Font = New\r\n");
    QTest::newRow("longer content") << QByteArray("Font = Old\r\n") << QByteArray("Font = New\r\n").repeated(100);
}

// A user's own writable file in a folder the user may not write (a root-owned folder, a file
// mounted on its own): no temporary file can be made there, so the file is written in place.
void TestFileReplacement::replaceFileWritesInPlaceInALockedFolder()
{
    QFETCH(QByteArray, oldContent);
    QFETCH(QByteArray, newContent);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(openToEveryone(dir.path()));
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    // Declared after `dir`, so the folder is unlocked before QTemporaryDir removes it, also when a
    // check returns early.
    UnlockFolderLater unlock(folder);
    const QString path = folder + "/lumor.ini";
    QVERIFY(writeBytes(path, oldContent));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    // With mode 0640 other users have no access at all, so the child can save only as the owner.
    QVERIFY(giveToUnprivileged(path));
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    // The inode number tells writing in place from replacing: a new file renamed to this name
    // would bring another number, while an overwritten one keeps its own.
    const ino_t inodeBefore = inodeOf(path);
    const Owner ownerBefore = ownerOf(path);

    const ChildOutcome outcome = runInChild(
        [&] {
            replaceFile(fsPath(path), view(newContent));
            return QByteArray("replaced");
        },
        Privileges::Dropped);
    QVERIFY(outcome.exited);
    // Compared ahead of the result, so that a refused save shows the text of its IoError in the
    // test log.
    QCOMPARE(outcome.message, QByteArray());
    QCOMPARE(outcome.result, QByteArray("replaced"));
    QCOMPARE(fileBytes(path), newContent);
    QCOMPARE(inodeOf(path), inodeBefore);
    QVERIFY(ownerOf(path) == ownerBefore);
    QCOMPARE(static_cast<uint>(modeOf(path)), 0640u);
    QCOMPARE(folderEntries(folder), QStringList{"lumor.ini"});
}

// A process killed while it writes (here by the file size limit's signal) leaves no temporary file
// where the file system offers unnamed ones.
void TestFileReplacement::replaceFileLeavesNothingWhenKilled()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A temporary file that has a name from the start would outlast a kill, so without unnamed
    // files there is nothing to check here.
    if (!supportsUnnamedFiles(dir.path()))
        QSKIP("this file system has no unnamed temporary files");
    const QString path = dir.filePath("lumor.ini");
    const QByteArray oldContent = bytes("[Hlavni]\r\nFont = Old\r\n");
    QVERIFY(writeBytes(path, oldContent));
    const std::string newContent(64 * 1024, 'n');

    const ChildOutcome outcome = runInChild([&] {
        // A forked child inherits signal dispositions. If SIGXFSZ were ignored, the write would
        // fail with an error and the child would live on, so the default is set explicitly.
        std::signal(SIGXFSZ, SIG_DFL);
        // The limit is 4096 bytes and the content 65536, so the process cannot finish the write.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw std::runtime_error("setrlimit");
        replaceFile(fsPath(path), newContent);
        return QByteArray("replaced");
    });
    // The child dies during the save and sends no report; runInChild takes the signal from the
    // wait status.
    QCOMPARE(outcome.signal, SIGXFSZ);
    QCOMPARE(fileBytes(path), oldContent);
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

void TestFileReplacement::replaceFileReportsAnExhaustedResource_data()
{
    // Each row holds a function, not a number, because the limit must be set in the child after
    // the fork. In this process it would also bind the tests that follow.
    QTest::addColumn<Limit>("limit");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("file size limit reads as a full disk") << Limit([] {
        // Past the size limit write() fails with EFBIG instead of the default signal ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw std::runtime_error("setrlimit");
    }) << 101 << QByteArray("Disk full");
#ifndef __SANITIZE_ADDRESS__
    // Not in the sanitizers' build: UBSan checks an object's dynamic type through a pipe of its own,
    // and with no descriptor left it reports every such check as a fault.
    QTest::newRow("no descriptor left") << Limit([] {
        // The lowest free descriptor number as the limit leaves no descriptor to open.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        // open returns the lowest free number. If 0 to 4 are taken, it returns 5, and a limit of 5
        // then allows just the numbers 0 to 4, all in use, so the next open fails.
        if (lowestFree < 0)
            throw std::runtime_error("open");
        ::close(lowestFree);
        // The limit applies to new descriptors; those already open at higher numbers stay usable.
        const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            throw std::runtime_error("setrlimit");
    }) << 4 << QByteArray("Too many open files");
#endif
}

void TestFileReplacement::replaceFileReportsAnExhaustedResource()
{
    QFETCH(Limit, limit);
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    const QByteArray oldContent = bytes("[Hlavni]\r\nFont = Old\r\n");
    QVERIFY(writeBytes(path, oldContent));
    const std::string newContent(64 * 1024, 'n');

    const ChildOutcome outcome = runInChild([&] {
        // Set immediately before the save, so that the test's own setup does not meet the limit.
        limit();
        replaceFile(fsPath(path), newContent);
        return QByteArray("replaced");
    });
    // In contrast to the killed process above, this child must survive the limit, turn the failure
    // into an IoError and end normally.
    QVERIFY(outcome.exited);
    QVERIFY(outcome.threw);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.message, message);
    // The parent has no limit on it, so these reads show the true state of the folder.
    QCOMPARE(fileBytes(path), oldContent);
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

void TestFileReplacement::replaceFileFromEachStartingState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("unprivileged"); // saved by nobody, a member of the shared group, else by root
    QTest::addColumn<QString>("checked");   // the file that holds the content, relative to the test folder
    // Owner and group are written as roles, because the ids of nobody are known only at run time;
    // uidOf and gidOf turn them into numbers.
    QTest::addColumn<QString>("owner");     // saver, alice, root; "-" for no file at all
    QTest::addColumn<QString>("group");     // saver, shared, root; "-"
    QTest::addColumn<QByteArray>("acl");
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("message");  // empty: saved
    QTest::addColumn<QByteArray>("kind");     // of the saved name afterwards
    QTest::addColumn<QStringList>("entries"); // of the saved name's folder afterwards

    const QByteArray saved = bytes("[Hlavni]\r\nFont = New\r\n");
    const QByteArray denied = "File access denied";
    const QStringList alone{"lumor.ini"};
    // clang-format off
    QTest::newRow("an ACL entry for another user and a user attribute are kept")
        << "acl" << true << "home/lumor.ini" << "saver" << "saver" << QByteArray("u::rw-,u:12002:rw-,g::r--,m::rw-,o::---")
        << QByteArray("user.origin=kept") << saved << QByteArray() << QByteArray("file") << alone;
    // A file that nobody creates belongs to nobody, who cannot give it to alice. Finding alice as
    // owner therefore means that the content went into her own file.
    QTest::newRow("a group member's save leaves the file its owner's and the group's")
        << "shared group" << true << "home/lumor.ini" << "alice" << "shared" << QByteArray() << QByteArray() << saved
        << QByteArray() << QByteArray("file") << alone;
    // The checked file is the link's target, which must keep its content, while the saved name
    // must still be a link.
    QTest::newRow("root does not follow a link another user planted in a sticky folder")
        << "planted link" << false << "victim.conf" << "root" << "root" << QByteArray() << QByteArray()
        << bytes("victim\r\n") << denied << QByteArray("link") << alone;
    // The dashes say that created.conf does not exist after the save.
    QTest::newRow("root does not create the file a planted dangling link names")
        << "planted dangling link" << false << "created.conf" << "-" << "-" << QByteArray() << QByteArray()
        << QByteArray() << denied << QByteArray("link") << alone;
    // Through the mount, home/lumor.ini shows real.ini, which is the saver's, and not root's empty
    // file underneath.
    QTest::newRow("a writable file bind-mounted into a read-only folder is written in place")
        << "bind mount" << true << "home/lumor.ini" << "saver" << "saver" << QByteArray() << QByteArray() << saved
        << QByteArray() << QByteArray("file") << alone;
    // The link is root's own and "home" is not sticky here, so it is where the link leads that
    // must cause the refusal, not who made it.
    QTest::newRow("root's own link into procfs is not written through")
        << "procfs" << false << "/proc/sys/kernel/hostname" << "root" << "root" << QByteArray() << QByteArray()
        << QByteArray("orvenka-test\n") << denied << QByteArray("link") << alone;
    // Of the four dotted files just .lumor-Stale1 should go. .lumor-Other1 is alice's,
    // .lumor-Locked is under a lock, and .lumor-notes has five characters after the dash where the
    // others have six.
    QTest::newRow("the saver's stale temporary file is removed, a locked or another's stays")
        << "stale temporaries" << true << "home/lumor.ini" << "saver" << "saver" << QByteArray() << QByteArray() << saved
        << QByteArray() << QByteArray("file") << QStringList{".lumor-Locked", ".lumor-Other1", ".lumor-notes", "lumor.ini"};
    // The checked name is one that nothing creates, so observe reports dashes and no content.
    QTest::newRow("a link loop is an invalid file name")
        << "link loop" << false << "home/nothing" << "-" << "-" << QByteArray() << QByteArray() << QByteArray()
        << QByteArray("Invalid filename") << QByteArray("link") << QStringList{"loop.lnk", "lumor.ini"};
    // clang-format on
}

// Each row starts from a state an attacker or a careless user may leave, saves as the row's user in
// a child, and reads back there what the save left, so that the child's mount and host name
// namespaces are seen as the saver saw them.
void TestFileReplacement::replaceFileFromEachStartingState()
{
    QFETCH(QString, state);
    QFETCH(bool, unprivileged);
    QFETCH(QString, checked);
    QFETCH(QString, owner);
    QFETCH(QString, group);
    QFETCH(QByteArray, acl);
    QFETCH(QByteArray, attributes);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, kind);
    QFETCH(QStringList, entries);
    if (!runningAsRoot())
        QSKIP("only root can give files to other users and make namespaces");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(openToEveryone(dir.path()));
    const QString home = dir.filePath("home");
    QVERIFY(QDir(dir.path()).mkdir("home"));
    // The saver must be able to create files beside lumor.ini; the rows that need a stricter
    // folder change this later.
    QVERIFY(openToEveryone(home));
    const QString path = home + "/lumor.ini";
    const QByteArray name = QFile::encodeName(path);
    const QByteArray oldContent = bytes("[Hlavni]\r\nFont = Old\r\n");
    const Owner user = nobody();
    const auto make = [](const QString &file, const QByteArray &data, mode_t mode, uid_t uid, gid_t gid) {
        const QByteArray fileName = QFile::encodeName(file);
        return writeBytes(file, data) && ::chmod(fileName.constData(), mode) == 0 &&
               ::chown(fileName.constData(), uid, gid) == 0;
    };
    int lockHolder = -1;
    if (state == "acl") {
        QVERIFY(make(path, oldContent, 0640, user.uid, user.gid));
        // Each entry is tag, permissions and id, with ~0u where no particular user or group is
        // meant: {2, 6, 12002} reads back as "u:12002:rw-". The kernel wants the entries in this
        // tag order, and a mask (0x10) once a single user is named.
        const QByteArray entries =
            aclBytes({{1, 6, ~0u}, {2, 6, kMallory}, {4, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}});
        if (::setxattr(name.constData(), "system.posix_acl_access", entries.constData(), entries.size(), 0) != 0 ||
            ::setxattr(name.constData(), "user.origin", "kept", 4, 0) != 0)
            QSKIP("this file system keeps no ACL or user attribute");
    } else if (state == "shared group") {
        QVERIFY(make(path, oldContent, 0660, kAlice, kSharedGroup));
    } else if (state == "planted link" || state == "planted dangling link") {
        // World-writable and sticky, as /tmp is: anyone may add a name, but may not remove or
        // rename another user's.
        QVERIFY(::chmod(QFile::encodeName(home).constData(), 01777) == 0);
        QVERIFY(make(dir.filePath("victim.conf"), "victim\r\n", 0644, 0, 0));
        // Both targets count from "home" and so lie one folder up. Nothing makes created.conf,
        // which leaves that link dangling.
        const char *target = state == "planted link" ? "../victim.conf" : "../created.conf";
        QVERIFY(::symlink(target, name.constData()) == 0);
        // lchown changes the link itself. chown would follow it and give victim.conf away, or fail
        // on the dangling one.
        QVERIFY(::lchown(name.constData(), kMallory, kMallory) == 0);
    } else if (state == "bind mount") {
        // An empty file that is there just to be mounted over; the child binds real.ini onto it.
        QVERIFY(make(path, QByteArray(), 0644, 0, 0));
        QVERIFY(make(dir.filePath("real.ini"), oldContent, 0640, user.uid, user.gid));
    } else if (state == "procfs") {
        QVERIFY(::symlink("/proc/sys/kernel/hostname", name.constData()) == 0);
    } else if (state == "stale temporaries") {
        QVERIFY(make(path, oldContent, 0644, user.uid, user.gid));
        QVERIFY(make(home + "/.lumor-Stale1", "stale", 0644, user.uid, user.gid));
        QVERIFY(make(home + "/.lumor-Other1", "another's", 0644, kAlice, kAlice));
        QVERIFY(make(home + "/.lumor-notes", "not one of ours", 0644, user.uid, user.gid));
        QVERIFY(make(home + "/.lumor-Locked", "a save in progress", 0644, user.uid, user.gid));
        // The lock belongs to this open file and lasts until its last descriptor is closed. The
        // child inherits that descriptor, but a new open of the file in the saver is separate and
        // does meet the lock.
        lockHolder = ::open(QFile::encodeName(home + "/.lumor-Locked").constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(lockHolder >= 0 && ::flock(lockHolder, LOCK_EX) == 0);
    } else if (state == "link loop") {
        QVERIFY(::symlink("loop.lnk", name.constData()) == 0);
        QVERIFY(::symlink("lumor.ini", QFile::encodeName(home + "/loop.lnk").constData()) == 0);
    }
    const QString checkedPath = checked.startsWith('/') ? checked : dir.filePath(checked);

    // The order matters: namespaces, mounts and the host name need root, so they come before
    // becomeSaver, and the save comes after it. A QSKIP in the child would not reach the parent's
    // log, so the child sends a word for it.
    const auto [report, status] = orvenka::testing::runForked(20, [&]() -> QByteArray {
        if (state == "bind mount") {
            if (const QByteArray failure = mountReadOnlyFolderWithFile(home, dir.filePath("real.ini"), path);
                !failure.isEmpty())
                return "skip " + failure;
        } else if (state == "procfs") {
            // The child's own host name, so that a save that went through could change nothing else.
            if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname("orvenka-test", 12) != 0)
                return "skip no UTS namespace: " + QByteArray(std::strerror(errno));
        }
        // The parent knows "skip " and "done\n". This text is neither, so it fails the check there
        // and appears as its message.
        if (!becomeSaver(unprivileged ? Privileges::Dropped : Privileges::Kept))
            return "fail cannot drop privileges";
        QMap<QByteArray, QByteArray> seen;
        // Exceptions are caught so that the files are also observed after a refusal. A save that
        // goes through sets no message, which reads as empty later. The text for a foreign
        // exception matches no row and so fails the comparison.
        try {
            replaceFile(fsPath(path), "[Hlavni]\r\nFont = New\r\n");
        } catch (const IoError &error) {
            seen["message"] = error.what();
        } catch (...) {
            seen["message"] = "something else was thrown";
        }
        seen.insert(observe(path, checkedPath));
        // A slash cannot occur in a file name, so the joined list is unambiguous.
        seen["entries"] = folderEntries(home).join('/').toUtf8();
        return "done\n" + serialise(seen);
    });
    // Held until the child has ended; released earlier, .lumor-Locked would no longer stand for a
    // save in progress.
    if (lockHolder >= 0)
        ::close(lockHolder);
    if (report.startsWith("skip "))
        QSKIP(report.mid(5).constData());
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0 && report.startsWith("done\n"), report.constData());
    // "done\n" has five characters, as has "skip ", so 5 cuts off either one.
    const QMap<QByteArray, QByteArray> seen = deserialise(report.mid(5));

    // A name that is not listed falls through to 0, which is what "root" means. Rows saved as root
    // must say "root", because "saver" stands for nobody here.
    const auto uidOf = [&](const QString &who) {
        return who == "-" ? QByteArray("-")
                          : QByteArray::number(who == "saver"   ? user.uid
                                               : who == "alice" ? kAlice
                                                                : 0);
    };
    const auto gidOf = [&](const QString &who) {
        return who == "-" ? QByteArray("-")
                          : QByteArray::number(who == "saver"    ? user.gid
                                               : who == "shared" ? kSharedGroup
                                                                 : 0);
    };
    QCOMPARE(seen.value("message"), message);
    QCOMPARE(seen.value("content"), content);
    QCOMPARE(seen.value("owner"), uidOf(owner));
    QCOMPARE(seen.value("group"), gidOf(group));
    QCOMPARE(seen.value("acl"), acl);
    QCOMPARE(seen.value("attributes"), attributes);
    QCOMPARE(seen.value("kind"), kind);
    QCOMPARE(seen.value("entries"), entries.join('/').toUtf8());
}

// The file is in place when the folder's flush fails: that is a warning, not a failed save. The
// temporary file takes the lowest free descriptor and keeps it until the folder is flushed, so the
// folder gets the next free one.
void TestFileReplacement::replaceFileWarnsWhenTheFolderIsNotFlushed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!supportsUnnamedFiles(dir.path()))
        QSKIP("this file system has no unnamed temporary files");
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, "Font = Old\r\n"));

    const ChildOutcome outcome = runInChild([&] {
        // A rehearsal of the numbers the save will get. The two opens return the two lowest free
        // descriptors, say 5 and 6, and both are closed again before the save. fsync then fails on
        // 6, the folder, and still works on 5, the temporary file.
        const int temporaryFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int folderFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(temporaryFd);
        ::close(folderFd);
        if (!failFsyncOn(folderFd, EIO))
            return QByteArray("no seccomp");
        const Replacement replacement = replaceFile(fsPath(path), "Font = New\r\n");
        // An empty folderNotFlushed means that the flush worked; otherwise it holds the error,
        // which is returned here and not thrown.
        if (!replacement.folderNotFlushed)
            return QByteArray("no warning");
        return QByteArray::number(replacement.folderNotFlushed->code()) + ' ' + replacement.folderNotFlushed->what();
    });
    if (outcome.result == "no seccomp")
        QSKIP("seccomp filters cannot be set here");
    QVERIFY(outcome.exited);
    QCOMPARE(outcome.message, QByteArray());
    // The code comes first, then a blank, then the error's own text, which repeats the number.
    QCOMPARE(outcome.result, QByteArray("1117 I/O error 1117"));
    QCOMPARE(fileBytes(path), QByteArray("Font = New\r\n"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

// Makes a main function without a QCoreApplication, which these tests do not need. The generated
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_APPLESS_MAIN(TestFileReplacement)
#include "test_file_replacement.moc"
