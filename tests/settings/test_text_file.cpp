/*
 * Checks splitting and joining of CR LF text, the mapping of errno values to runtime codes and
 * messages, and the reading and replacing of whole files. A slot with a matching _data slot runs
 * once for each row of that table. The file cases work in a fresh QTemporaryDir; after a
 * replacement they compare content and folder listing, so that a leftover temporary file shows up
 * as an extra entry. Cases that need a process-wide limit call replaceFile in a forked child,
 * which sends the IoError back through a pipe.
 */
#include "fileio/text_file.hpp"
#include "tests/byte_text.hpp"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvenka;

namespace {

using orvenka::testing::bytes;
using orvenka::testing::view;

// Passes the size along with the data, so a line with a NUL inside is copied whole instead of
// ending at it.
QList<QByteArray> toList(const std::vector<std::string> &lines)
{
    QList<QByteArray> list;
    for (const std::string &line : lines)
        list.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    return list;
}

// The reverse of toList, for feeding joinLines. Each element becomes a string that owns its bytes,
// so the result does not depend on the list staying alive.
std::vector<std::string> toVector(const QList<QByteArray> &list)
{
    std::vector<std::string> lines;
    for (const QByteArray &line : list)
        lines.emplace_back(view(line));
    return lines;
}

// Root passes the permission checks of the system, so cases that count on a refused read or write
// ask this first and skip themselves.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// An empty array stands both for an empty file and for one that cannot be opened. Callers that
// compare the content before and after a call therefore get equal results for a path that names no
// file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// False when the file could not be written whole.
[[nodiscard]] bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // The chain stops at the first failure. QFile buffers what it writes, so a failing write may
    // come to light only in flush(), which is why that result counts too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size() && file.flush();
}

QStringList folderEntries(const QString &folder)
{
    // Hidden and system entries are listed as well, so a temporary file with a leading dot is not
    // overlooked. Sorting by name lets two listings be compared directly.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Gives 0 when stat() fails; none of the modes expected in the tables is 0, so a missing file
// cannot pass for a right one.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Drops the file type bits and keeps the permission, set-id and sticky bits: a regular file's
    // 0100644 becomes 0644.
    return info.st_mode & 07777;
}

// Uses the same encoding as the QFile helpers, so that the path given to the tested functions
// names the same file that the helpers write and read.
std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Sets the umask for one scope; the tests run on one thread.
class UmaskScope {
public:
    // umask() returns the mask it replaces, so one call both sets the new one and gets the old one
    // for the destructor.
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};

// Gives a locked folder its write permission back, so that QTemporaryDir can remove it.
class UnlockFolderLater {
public:
    explicit UnlockFolderLater(QString folder) : folder_(std::move(folder)) {}
    // Runs on every way out of the scope, including the early return that a failed QVERIFY makes.
    ~UnlockFolderLater() { ::chmod(QFile::encodeName(folder_).constData(), 0755); }

private:
    QString folder_;
};

// What the parent learns about the child. The defaults also serve as the answer when no pipe could
// be made; `code` and `message` mean something only when `threw` is true.
struct ChildOutcome {
    bool exited = false;
    bool threw = false;
    int code = 0;
    QByteArray message;
};

// Runs `action` in a forked child, so that resource limits and signal dispositions set there stay
// out of this process, and reports the IoError it threw.
ChildOutcome runInChild(const std::function<void()> &action)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    // The child works on a copy of this process's memory. An action may therefore use variables
    // captured by reference, but what it changes in them stays in the child; only the files and
    // the pipe carry results back.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // "none" and "other" contain no newline, which is how the parent tells them from the
        // report of an IoError.
        QByteArray report = "none";
        try {
            action();
        } catch (const IoError &error) {
            // An IoError travels as number, newline and text, for example "101\nDisk full".
            report = QByteArray::number(error.code()) + '\n' + error.what();
        } catch (...) {
            report = "other";
        }
        // A report not written whole turns into exit status 1. The child ends with _exit(),
        // because returning would carry on with the remaining tests in a second process and would
        // run the destructor of the caller's QTemporaryDir, deleting the folder the parent still
        // has to look at.
        const ssize_t written = ::write(channel[1], report.constData(), static_cast<size_t>(report.size()));
        ::_exit(written == report.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[256];
    ssize_t got;
    // read() gives 0 only when no write end is open any more, hence the close of the parent's own
    // copy before the loop; without it the loop would wait forever. Reading comes before
    // waitpid(), so the child cannot get stuck on a full pipe.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    ChildOutcome outcome;
    // The exit status has a meaning only for a child that ended by itself, so WIFEXITED is asked
    // first. A child killed by a signal counts as not exited.
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const qsizetype newline = report.indexOf('\n');
    // For "101\nDisk full" the newline is at 3: the part on its left gives the code 101, the part
    // after it the message.
    if (newline > 0) {
        outcome.threw = true;
        outcome.code = report.left(newline).toInt();
        outcome.message = report.mid(newline + 1);
    }
    return outcome;
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest finds the table of a slot by the slot's name with _data added, so the two must be
    // renamed together.
    void splitLinesFollowsTheLineRules_data();
    void splitLinesFollowsTheLineRules();
    void splitLinesReadsAVeryLongLineWhole();
    void joinLinesEndsEveryLineWithCrLf_data();
    void joinLinesEndsEveryLineWithCrLf();

    void ioErrorMessageHasTheRuntimeTexts_data();
    void ioErrorMessageHasTheRuntimeTexts();
    void errnoMapsToTheRuntimeCodes_data();
    void errnoMapsToTheRuntimeCodes();

    void readFileReturnsEveryByte_data();
    void readFileReturnsEveryByte();
    void readFileGivesNothingWhenItCannotOpen_data();
    void readFileGivesNothingWhenItCannotOpen();
    void readFileThrowsWhenAReadFails();

    void replaceFileCreatesANewFileWithTheUmaskMode_data();
    void replaceFileCreatesANewFileWithTheUmaskMode();
    void replaceFileKeepsTheModeOfTheFileItReplaces_data();
    void replaceFileKeepsTheModeOfTheFileItReplaces();
    void replaceFileWritesIntoTheWorkingDirectory();
    void replaceFileFailsWithoutTouchingTheTarget_data();
    void replaceFileFailsWithoutTouchingTheTarget();
    void replaceFileReportsAFullDisk();
    void replaceFileReportsTooManyOpenFiles();
};

void TestTextFile::splitLinesFollowsTheLineRules_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("lines");

    QTest::newRow("empty input has no lines") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("unterminated last line") << bytes("a") << QList<QByteArray>{"a"};
    QTest::newRow("CR LF after the last line adds no empty line") << bytes("a\r\n") << QList<QByteArray>{"a"};
    QTest::newRow("CR alone ends a line") << bytes("a\rb\r") << QList<QByteArray>{"a", "b"};
    // The first CR has no LF after it and ends "a" by itself; the second CR takes the LF with it
    // and ends an empty line.
    QTest::newRow("CR CR LF is a line and an empty line") << bytes("a\r\r\n") << QList<QByteArray>{"a", ""};
    QTest::newRow("only CR LF is one empty line") << bytes("\r\n") << QList<QByteArray>{""};
    QTest::newRow("two line ends are two empty lines") << bytes("\r\n\r") << QList<QByteArray>{"", ""};
    QTest::newRow("LF alone is an ordinary character") << bytes("\n") << QList<QByteArray>{"\n"};
    QTest::newRow("LF inside a line") << bytes("a\nb\r\n") << QList<QByteArray>{"a\nb"};
    // The first LF is content because only CR starts a line end. The LF after the CR belongs to
    // that line end and does not appear in "b".
    QTest::newRow("LF before CR belongs to the line") << bytes("a\n\r\nb") << QList<QByteArray>{"a\n", "b"};
    QTest::newRow("only one LF after CR is consumed") << bytes("a\r\n\nb\r\n") << QList<QByteArray>{"a", "\nb"};
    QTest::newRow("LF-only file is one line") << bytes("[A]\nk = v\n") << QList<QByteArray>{"[A]\nk = v\n"};
    QTest::newRow("empty line in the middle") << bytes("a\r\n\r\nb") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("Ctrl+Z alone") << bytes("\x1A") << QList<QByteArray>{};
    // The literal is split because a hex escape takes every hex digit that follows, so an "a"
    // directly after \x1A would become part of the escape. The same holds for "cd" and "b" below.
    QTest::newRow("Ctrl+Z first hides everything") << bytes("\x1A" "a\r\n") << QList<QByteArray>{};
    // The text before Ctrl+Z still makes a line although no line end follows it; the rest of that
    // line and all later lines are dropped.
    QTest::newRow("Ctrl+Z inside a line ends it") << bytes("ab\x1A" "cd\r\ne\r\n") << QList<QByteArray>{"ab"};
    QTest::newRow("Ctrl+Z after a line end") << bytes("a\r\n\x1A" "b\r\n") << QList<QByteArray>{"a"};
    // The CR has already ended the line when Ctrl+Z stops the reading, so the LF behind it does
    // not start a line of its own.
    QTest::newRow("Ctrl+Z between CR and LF") << bytes("a\r\x1A\n") << QList<QByteArray>{"a"};
    // The expected values go through bytes() too, since a QByteArray made from a plain literal
    // would end at the first NUL.
    QTest::newRow("NUL bytes are ordinary") << bytes("a\0b\r\n\0\r\n") << QList<QByteArray>{bytes("a\0b"), bytes("\0")};
    QTest::newRow("high bytes are ordinary")
        << bytes("\x8A\xE8\xFF\r\n") << QList<QByteArray>{bytes("\x8A\xE8\xFF")};
}

void TestTextFile::splitLinesFollowsTheLineRules()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(toList(splitLines(view(input))), lines);
}

void TestTextFile::splitLinesReadsAVeryLongLineWhole()
{
    // 4 MiB without a line end would overrun or be cut by a fixed line buffer. The short line
    // after it shows that the line end was still recognised.
    const QByteArray longLine(4 * 1024 * 1024, 'x');
    const QByteArray input = longLine + "\r\nnext\r\n";
    QCOMPARE(toList(splitLines(view(input))), (QList<QByteArray>{longLine, "next"}));
}

void TestTextFile::joinLinesEndsEveryLineWithCrLf_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("joined");

    QTest::newRow("no lines") << QList<QByteArray>{} << QByteArray();
    QTest::newRow("one empty line") << QList<QByteArray>{""} << bytes("\r\n");
    QTest::newRow("last line ends with CR LF too") << QList<QByteArray>{"a", "", "b"} << bytes("a\r\n\r\nb\r\n");
    // Two lines go in and two line ends come out, although the text then holds four LF characters.
    // Reading it back works because the LFs inside the lines have no CR before them.
    QTest::newRow("LF and NUL inside lines are kept") << QList<QByteArray>{bytes("a\nb\0c"), "\n"}
                                                      << bytes("a\nb\0c\r\n\n\r\n");
}

void TestTextFile::joinLinesEndsEveryLineWithCrLf()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, joined);
    const std::string result = joinLines(toVector(lines));
    // The size is passed explicitly, as the joined text may hold NUL bytes.
    QCOMPARE(QByteArray(result.data(), static_cast<qsizetype>(result.size())), joined);
    // Lines without CR or Ctrl+Z come back unchanged.
    QCOMPARE(toList(splitLines(result)), lines);
}

void TestTextFile::ioErrorMessageHasTheRuntimeTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("2") << 2 << QByteArray("File not found");
    QTest::newRow("3") << 3 << QByteArray("Invalid filename");
    QTest::newRow("4") << 4 << QByteArray("Too many open files");
    QTest::newRow("5") << 5 << QByteArray("File access denied");
    QTest::newRow("100") << 100 << QByteArray("Read beyond end of file");
    QTest::newRow("101") << 101 << QByteArray("Disk full");
    QTest::newRow("106") << 106 << QByteArray("Invalid numeric input");
    // A code without a text of its own is shown by number. 102 below lies between the named 101
    // and 106, so a test for a range of codes would not do.
    QTest::newRow("unnamed small code") << 1 << QByteArray("I/O error 1");
    QTest::newRow("unnamed code between named ones") << 102 << QByteArray("I/O error 102");
    QTest::newRow("unnamed large code") << 1117 << QByteArray("I/O error 1117");
}

void TestTextFile::ioErrorMessageHasTheRuntimeTexts()
{
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    QCOMPARE(QByteArray::fromStdString(ioErrorMessage(code)), message);
    // An IoError made from the bare code must carry the same text as ioErrorMessage.
    const IoError error(code);
    QCOMPARE(error.code(), code);
    QCOMPARE(QByteArray(error.what()), message);
}

void TestTextFile::errnoMapsToTheRuntimeCodes_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("ENOENT") << ENOENT << 2 << QByteArray("File not found");
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << QByteArray("Invalid filename");
    // Several errno values share one code, so the errno cannot be recovered from the code: EINVAL,
    // ENOTDIR and ENAMETOOLONG all become 3.
    QTest::newRow("EINVAL") << EINVAL << 3 << QByteArray("Invalid filename");
    QTest::newRow("ENOTDIR") << ENOTDIR << 3 << QByteArray("Invalid filename");
    QTest::newRow("EMFILE") << EMFILE << 4 << QByteArray("Too many open files");
    QTest::newRow("ENFILE") << ENFILE << 4 << QByteArray("Too many open files");
    QTest::newRow("EACCES") << EACCES << 5 << QByteArray("File access denied");
    QTest::newRow("EPERM") << EPERM << 5 << QByteArray("File access denied");
    QTest::newRow("EROFS") << EROFS << 5 << QByteArray("File access denied");
    QTest::newRow("EISDIR") << EISDIR << 5 << QByteArray("File access denied");
    QTest::newRow("ETXTBSY") << ETXTBSY << 5 << QByteArray("File access denied");
    QTest::newRow("ENOSPC") << ENOSPC << 101 << QByteArray("Disk full");
    QTest::newRow("EDQUOT") << EDQUOT << 101 << QByteArray("Disk full");
    QTest::newRow("EFBIG") << EFBIG << 101 << QByteArray("Disk full");
    // An errno without a runtime code keeps its own number. The expected text is built from the
    // constant, since the number behind the name belongs to the platform.
    QTest::newRow("EBUSY keeps its number") << EBUSY << EBUSY << "I/O error " + QByteArray::number(EBUSY);
    // These numbers equal named codes but mean something else, so they must not borrow the names.
    QTest::newRow("EIO is not access denied") << EIO << EIO << "I/O error " + QByteArray::number(EIO);
    QTest::newRow("ENETUNREACH is not a full disk")
        << ENETUNREACH << ENETUNREACH << "I/O error " + QByteArray::number(ENETUNREACH);
}

void TestTextFile::errnoMapsToTheRuntimeCodes()
{
    QFETCH(int, errnoValue);
    QFETCH(int, code);
    QFETCH(QByteArray, message);
    QCOMPARE(ioCodeFromErrno(errnoValue), code);
    // The message cannot be worked out from the code alone. On Linux EIO is 5, and IoError(5) says
    // "File access denied", while the error made from EIO must say "I/O error 5".
    const IoError error = ioErrorFromErrno(errnoValue);
    QCOMPARE(error.code(), code);
    QCOMPARE(QByteArray(error.what()), message);
}

void TestTextFile::readFileReturnsEveryByte_data()
{
    QTest::addColumn<QByteArray>("content");

    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(static_cast<char>(i));
    QByteArray large;
    // The bytes repeat only every 251 positions (0, 7, 14 up to 245, then 252 % 251 = 1), which
    // fits no power-of-two block size. A block that is lost, doubled or swapped therefore changes
    // the content and not just the length.
    for (int i = 0; i < 300000; ++i)
        large.append(static_cast<char>(i * 7 % 251));

    QTest::newRow("empty file is present but empty") << QByteArray();
    QTest::newRow("every byte value, Ctrl+Z and NUL included") << everyByte;
    QTest::newRow("larger than one read") << large;
}

void TestTextFile::readFileReturnsEveryByte()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("data.txt");
    QVERIFY(writeBytes(path, content));

    const std::optional<std::string> read = readFileIfPresent(fsPath(path));
    // Only has_value() tells an empty file from one that could not be opened; the string alone
    // would be empty in the first case and absent in the second.
    QVERIFY(read.has_value());
    QCOMPARE(QByteArray::fromStdString(*read), content);
}

void TestTextFile::readFileGivesNothingWhenItCannotOpen_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("missing folder") << "missing folder";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("no read permission") << "unreadable";
}

void TestTextFile::readFileGivesNothingWhenItCannotOpen()
{
    QFETCH(QString, situation);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The "missing" situation needs no branch below: the path points into the new folder, where
    // nothing has been created.
    QString path = dir.filePath("lumor.ini");
    if (situation == "missing folder") {
        path = dir.filePath("nowhere/lumor.ini");
    } else if (situation == "folder") {
        // On Linux a folder can be opened for reading, and only read() fails, with EISDIR. The
        // case still expects an empty optional and no IoError.
        QVERIFY(QDir(dir.path()).mkdir("lumor.ini"));
    } else if (situation == "unreadable") {
        if (runningAsRoot())
            QSKIP("root reads a file without read permission");
        QVERIFY(writeBytes(path, "Font = Arial\r\n"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    }
    QVERIFY(!readFileIfPresent(fsPath(path)).has_value());
}

// /proc/self/mem opens like a file, and reading address 0 fails with EIO after a successful open.
void TestTextFile::readFileThrowsWhenAReadFails()
{
    // Tries the open first, because a system without a usable /proc would give an empty optional
    // instead of the failing read that is wanted here.
    const int probe = ::open("/proc/self/mem", O_RDONLY);
    if (probe < 0)
        QSKIP("/proc/self/mem cannot be opened here");
    ::close(probe);
    try {
        readFileIfPresent("/proc/self/mem");
        // QFAIL records the failure and returns from the slot; it throws nothing, so the handler
        // below does not see it.
        QFAIL("the read did not fail");
    } catch (const IoError &error) {
        QCOMPARE(error.code(), EIO);
        QCOMPARE(QByteArray(error.what()), "I/O error " + QByteArray::number(EIO));
    }
}

void TestTextFile::replaceFileCreatesANewFileWithTheUmaskMode_data()
{
    QTest::addColumn<uint>("mask");
    QTest::addColumn<uint>("mode");
    // A new file gets 0666 without the bits of the mask: 0666 & ~022 is 0644, and 0666 & ~077 is
    // 0600.
    QTest::newRow("usual umask 022") << 022u << 0644u;
    QTest::newRow("private umask 077") << 077u << 0600u;
    QTest::newRow("no umask") << 0u << 0666u;
}

void TestTextFile::replaceFileCreatesANewFileWithTheUmaskMode()
{
    QFETCH(uint, mask);
    QFETCH(uint, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    // NUL and Ctrl+Z are in the content because replaceFile must write bytes as they are, although
    // splitLines gives Ctrl+Z a special meaning.
    const QByteArray content = bytes("[Hlavni]\r\nFont = Arial\r\n\0\x1A\r\n");
    {
        // The mask holds for the whole process, so the scope covers nothing but the call; it is
        // put back even if replaceFile throws.
        UmaskScope scope(static_cast<mode_t>(mask));
        replaceFile(fsPath(path), view(content));
    }
    QCOMPARE(fileBytes(path), content);
    QCOMPARE(static_cast<uint>(modeOf(path)), mode);
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

void TestTextFile::replaceFileKeepsTheModeOfTheFileItReplaces_data()
{
    QTest::addColumn<uint>("mode");
    QTest::newRow("group readable") << 0640u;
    QTest::newRow("private") << 0600u;
    // Under the umask 022 set in the test a newly created file could get at most 0644, so 0666
    // comes out only if the old mode is applied explicitly.
    QTest::newRow("wider than the umask allows") << 0666u;
    QTest::newRow("executable") << 0755u;
}

void TestTextFile::replaceFileKeepsTheModeOfTheFileItReplaces()
{
    QFETCH(uint, mode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("page.html");
    // Longer than the new content, so that writing over the old bytes without cutting the file
    // would leave a visible tail.
    QVERIFY(writeBytes(path, "old content that is longer than the new one\r\n"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);

    // Fixes the mask for the comparison, whatever the environment brings along. The chmod above is
    // not affected by a umask.
    UmaskScope scope(022);
    replaceFile(fsPath(path), "new\r\n");
    QCOMPARE(fileBytes(path), QByteArray("new\r\n"));
    QCOMPARE(static_cast<uint>(modeOf(path)), mode);
    QCOMPARE(folderEntries(dir.path()), QStringList{"page.html"});
}

// The settings file is named without a folder and lies in the working directory.
void TestTextFile::replaceFileWritesIntoTheWorkingDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The working directory belongs to the whole process and the temporary folder is about to
    // vanish, so the old one has to be restored before the slot ends.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    bool written = false;
    // The result goes into a flag instead of a check on the spot: a failing check would return at
    // once, and an exception would leave the slot, both without restoring the directory.
    try {
        replaceFile("lumor.ini", "a\r\n");
        // The first call creates the file and the second replaces an existing one, both under a
        // bare name without a folder part.
        replaceFile("lumor.ini", "b\r\n");
        written = true;
    } catch (const IoError &) {
    }
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(written);
    QCOMPARE(fileBytes(dir.filePath("lumor.ini")), QByteArray("b\r\n"));
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

void TestTextFile::replaceFileFailsWithoutTouchingTheTarget_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("message");

    // ENOENT by itself maps to 2, "File not found", in the errno table above. A missing folder
    // must nevertheless be reported as 3, so replaceFile has to tell this case apart.
    QTest::newRow("missing folder") << "missing folder" << 3 << QByteArray("Invalid filename");
    QTest::newRow("regular file used as folder") << "file as folder" << 3 << QByteArray("Invalid filename");
    QTest::newRow("name too long") << "long name" << 3 << QByteArray("Invalid filename");
    QTest::newRow("target is a folder") << "target folder" << 5 << QByteArray("File access denied");
    QTest::newRow("read-only target") << "read-only" << 5 << QByteArray("File access denied");
    QTest::newRow("read-only target in a read-only folder") << "read-only everything" << 5
                                                            << QByteArray("File access denied");
    QTest::newRow("folder without write permission") << "unwritable folder" << 5
                                                     << QByteArray("File access denied");
}

void TestTextFile::replaceFileFailsWithoutTouchingTheTarget()
{
    QFETCH(QString, situation);
    QFETCH(int, code);
    QFETCH(QByteArray, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldContent = bytes("[Hlavni]\r\nFont = Old\r\n");
    QString path = dir.filePath("lumor.ini");
    QString folder = dir.path();
    // Declared after `dir` and so destroyed before it: the folder is writable again when
    // QTemporaryDir removes its content. It stays empty in the situations that lock nothing.
    std::optional<UnlockFolderLater> unlock;
    if (situation == "missing folder") {
        path = dir.filePath("nowhere/lumor.ini");
    } else if (situation == "file as folder") {
        QVERIFY(writeBytes(dir.filePath("plain"), oldContent));
        path = dir.filePath("plain/lumor.ini");
    } else if (situation == "long name") {
        // 300 characters are more than the 255 bytes that common file systems allow for one name.
        path = dir.filePath(QString(300, QLatin1Char('n')));
    } else if (situation == "target folder") {
        QVERIFY(QDir(dir.path()).mkdir("lumor.ini"));
    } else if (situation == "read-only" || situation == "read-only everything") {
        QVERIFY(writeBytes(path, oldContent));
        // The folder stays writable, so renaming a new file over the target would be allowed by
        // the system; the refusal must come from the target's own mode. The case is not skipped
        // for root either, whom the system would not stop.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    } else if (situation == "unwritable folder") {
        if (runningAsRoot())
            QSKIP("root writes into a folder without write permission");
    }
    // "read-only everything" has been through the branch above as well. From here on `path` and
    // `folder` point into the locked folder, and the file made there is the one under test.
    if (situation == "read-only everything" || situation == "unwritable folder") {
        folder = dir.filePath("locked");
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        // Set up before the folder is locked, so that no early return can leave it locked.
        unlock.emplace(folder);
        const QString lockedPath = dir.filePath("locked/lumor.ini");
        QVERIFY(writeBytes(lockedPath, oldContent));
        if (situation == "read-only everything")
            QVERIFY(::chmod(QFile::encodeName(lockedPath).constData(), 0444) == 0);
        // Comes last, because without write permission on the folder its file could no longer be
        // created.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        path = lockedPath;
    }
    // Taken once everything is prepared. Where the path names no readable file, the content is
    // empty before and must be empty after.
    const QStringList entriesBefore = folderEntries(folder);
    const QByteArray contentBefore = fileBytes(path);

    try {
        replaceFile(fsPath(path), "[Hlavni]\r\nFont = New\r\n");
        QFAIL("replaceFile did not fail");
    } catch (const IoError &error) {
        QCOMPARE(error.code(), code);
        QCOMPARE(QByteArray(error.what()), message);
    }
    QCOMPARE(fileBytes(path), contentBefore);
    QCOMPARE(folderEntries(folder), entriesBefore);
}

void TestTextFile::replaceFileReportsAFullDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    const QByteArray oldContent = bytes("[Hlavni]\r\nFont = Old\r\n");
    QVERIFY(writeBytes(path, oldContent));
    // 64 KiB against a limit of 4096 bytes: writing fails after a part has been stored, which is
    // the moment when the old file could be lost.
    const std::string newContent(64 * 1024, 'n');

    const ChildOutcome outcome = runInChild([&] {
        // Past the size limit write() fails with EFBIG instead of the default signal ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit counts for regular files and not for pipes, so the child can still send its
        // report.
        const rlimit limit{4096, 4096};
        // A std::runtime_error arrives as "other", which leaves `threw` false. A limit that could
        // not be set thus fails the test instead of passing for the expected error.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw std::runtime_error("setrlimit");
        replaceFile(fsPath(path), newContent);
    });
    QVERIFY(outcome.exited);
    QVERIFY(outcome.threw);
    // EFBIG stands in for a full disk here: the errno table gives it the same code as ENOSPC.
    QCOMPARE(outcome.code, 101);
    QCOMPARE(outcome.message, QByteArray("Disk full"));
    QCOMPARE(fileBytes(path), oldContent);
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

void TestTextFile::replaceFileReportsTooManyOpenFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    const QByteArray oldContent = bytes("[Hlavni]\r\nFont = Old\r\n");
    QVERIFY(writeBytes(path, oldContent));

    const ChildOutcome outcome = runInChild([&] {
        // The lowest free descriptor number as the limit leaves no descriptor to open.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        if (lowestFree < 0)
            throw std::runtime_error("open");
        ::close(lowestFree);
        // The limit is one more than the highest number allowed, and open() hands out the lowest
        // free one. If 5 is the lowest free number, a limit of 5 allows 0 to 4, which are all
        // taken. Descriptors already open keep working, so the report still gets through the pipe.
        const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            throw std::runtime_error("setrlimit");
        replaceFile(fsPath(path), "new\r\n");
    });
    QVERIFY(outcome.exited);
    QVERIFY(outcome.threw);
    // The code 4 comes from EMFILE, the limit of this one process.
    QCOMPARE(outcome.code, 4);
    QCOMPARE(outcome.message, QByteArray("Too many open files"));
    QCOMPARE(fileBytes(path), oldContent);
    QCOMPARE(folderEntries(dir.path()), QStringList{"lumor.ini"});
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "test_text_file.moc"
