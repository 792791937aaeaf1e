/*
 * Runs the line and file readers against tables of inputs whose exact lines or bytes are given.
 * The same rules are checked along three paths: a whole buffer through splitLines, single bytes
 * through LineSplitter, and real files through readLinesIfPresent, where a line may straddle two
 * reads. CR, with one LF directly after it if present, ends a line there, and Ctrl+Z ends the
 * data; readUnixLinesIfPresent follows LF instead and has its own table. The last tests separate
 * two kinds of failure: a path that cannot be opened as a regular file gives nothing, while a read
 * that fails after opening throws IoError.
 */
#include "fileio/line_reader.hpp"
#include "tests/fileio/file_fixtures.hpp"

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvenka;
using namespace orvenka::testing;

// Qt Test runs each slot once per row of the slot with the same name plus _data, so the two names
// must stay paired. QFETCH looks columns up by name, so the variable names and types in a test
// must match its addColumn calls.
class TestLineReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitLinesFollowsTheLineRules_data();
    void splitLinesFollowsTheLineRules();
    void splitLinesReadsAVeryLongLineWhole();
    void linesKeepTheirStartUpToTheLimit_data();
    void linesKeepTheirStartUpToTheLimit();
    void joinLinesEndsEveryLineWithCrLf_data();
    void joinLinesEndsEveryLineWithCrLf();
    void readFileReturnsEveryByte_data();
    void readFileReturnsEveryByte();
    void boundedReadStopsAtTheBound_data();
    void boundedReadStopsAtTheBound();
    void readLinesFollowsTheLineRulesAcrossReads_data();
    void readLinesFollowsTheLineRulesAcrossReads();
    void readLinesStopsWhenAsked();
    void unixLinesKeepTheirBounds_data();
    void unixLinesKeepTheirBounds();
    void readFileGivesNothingWhenItCannotOpen_data();
    void readFileGivesNothingWhenItCannotOpen();
    void readFileThrowsWhenAReadFails();
};

void TestLineReader::splitLinesFollowsTheLineRules_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<QByteArray>>("lines");

    // clang-format off
    QTest::newRow("empty input has no lines") << QByteArray() << QList<QByteArray>{};
    QTest::newRow("unterminated last line") << bytes("a") << QList<QByteArray>{"a"};
    QTest::newRow("CR LF after the last line adds no empty line") << bytes("a\r\n") << QList<QByteArray>{"a"};
    QTest::newRow("CR alone ends a line") << bytes("a\rb\r") << QList<QByteArray>{"a", "b"};
    // The first CR ends "a". The second CR is not an LF, so it belongs to the next line, which is
    // empty, and that CR takes the LF with it: two lines, not three.
    QTest::newRow("CR CR LF is a line and an empty line") << bytes("a\r\r\n") << QList<QByteArray>{"a", ""};
    QTest::newRow("only CR LF is one empty line") << bytes("\r\n") << QList<QByteArray>{""};
    QTest::newRow("two line ends are two empty lines") << bytes("\r\n\r") << QList<QByteArray>{"", ""};
    QTest::newRow("LF alone is an ordinary character") << bytes("\n") << QList<QByteArray>{"\n"};
    QTest::newRow("LF inside a line") << bytes("a\nb\r\n") << QList<QByteArray>{"a\nb"};
    QTest::newRow("LF before CR belongs to the line") << bytes("a\n\r\nb") << QList<QByteArray>{"a\n", "b"};
    // CR and the first LF end "a"; the second LF is then the first character of the next line,
    // giving "\nb".
    QTest::newRow("only one LF after CR is consumed") << bytes("a\r\n\nb\r\n") << QList<QByteArray>{"a", "\nb"};
    QTest::newRow("LF-only file is one line") << bytes("[A]\nk = v\n") << QList<QByteArray>{"[A]\nk = v\n"};
    QTest::newRow("empty line in the middle") << bytes("a\r\n\r\nb") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("Ctrl+Z alone") << bytes("\x1A") << QList<QByteArray>{};
    // The literal is split after \x1A because a hex escape takes every hex digit that follows, and
    // 'a' is one. The rows with 'c' and 'b' after Ctrl+Z are split for the same reason.
    QTest::newRow("Ctrl+Z first hides everything") << bytes("\x1A" "a\r\n") << QList<QByteArray>{};
    // Bytes before Ctrl+Z still form a last line, here "ab", even without a line end. When Ctrl+Z
    // comes right after a line end, as in the next row, no empty line is added.
    QTest::newRow("Ctrl+Z inside a line ends it") << bytes("ab\x1A" "cd\r\ne\r\n") << QList<QByteArray>{"ab"};
    QTest::newRow("Ctrl+Z after a line end") << bytes("a\r\n\x1A" "b\r\n") << QList<QByteArray>{"a"};
    // The CR has already ended "a" when Ctrl+Z arrives, so a splitter that waits to see whether an
    // LF follows must not lose that line or add another.
    QTest::newRow("Ctrl+Z between CR and LF") << bytes("a\r\x1A\n") << QList<QByteArray>{"a"};
    // The embedded NULs are why bytes() is used: a QByteArray made from a plain char pointer would
    // stop at the first one.
    QTest::newRow("NUL bytes are ordinary") << bytes("a\0b\r\n\0\r\n") << QList<QByteArray>{bytes("a\0b"), bytes("\0")};
    QTest::newRow("high bytes are ordinary")
        << bytes("\x8A\xE8\xFF\r\n") << QList<QByteArray>{bytes("\x8A\xE8\xFF")};
    // clang-format on
}

void TestLineReader::splitLinesFollowsTheLineRules()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(toList(splitLines(view(input))), lines);

    // Fed one byte at a time, as a file read in pieces may arrive, the lines are the same.
    std::vector<std::string> piecewise;
    // The handler copies each line into a string, since a string_view does not own its bytes. It
    // returns true every time, so it never asks the splitter to stop.
    LineSplitter splitter([&piecewise](std::string_view line) {
        piecewise.emplace_back(line);
        return true;
    });
    for (const char byte : view(input)) {
        // The view covers one loop variable and is valid only for this call, so whatever the
        // splitter needs later, including whether the last byte was a CR, it has to remember
        // itself.
        if (!splitter.feed(std::string_view(&byte, 1)))
            break;
    }
    // No line end tells the splitter that the input is over, so finish is needed to deliver an
    // unterminated last line: the row "a" would otherwise yield nothing. It also runs after an
    // early break and must not deliver a line twice.
    splitter.finish();
    QCOMPARE(toList(piecewise), lines);
}

void TestLineReader::splitLinesReadsAVeryLongLineWhole()
{
    const QByteArray longLine(4 * 1024 * 1024, 'x');
    const QByteArray input = longLine + "\r\nnext\r\n";
    QCOMPARE(toList(splitLines(view(input))), (QList<QByteArray>{longLine, "next"}));
}

void TestLineReader::linesKeepTheirStartUpToTheLimit_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<QByteArray>>("lines");

    // With the 4 bytes of "k = " the line is 200004 bytes, so it spans four reads of 65536. The
    // limit of 70000 falls inside the second, which means the kept part itself has to be put
    // together from two reads.
    const QByteArray beyondAPiece = QByteArray(200000, 'w');
    // clang-format off
    QTest::newRow("a longer line is cut") << bytes("abcdef\r\nxy\r\n") << 3 << QList<QByteArray>{"abc", "xy"};
    QTest::newRow("a line of the limit is whole") << bytes("abc\r\n") << 3 << QList<QByteArray>{"abc"};
    QTest::newRow("an unfinished last line is cut") << bytes("abcdef") << 4 << QList<QByteArray>{"abcd"};
    // A limit of 0 keeps no text but must not drop lines: "ab", the empty line and "cd" each still
    // reach the handler as an empty string.
    QTest::newRow("no byte kept, every line still counted") << bytes("ab\r\n\r\ncd") << 0 << QList<QByteArray>{"", "", ""};
    QTest::newRow("the LF after a cut line's CR is its end") << bytes("abcdef\r\nb") << 2 << QList<QByteArray>{"ab", "b"};
    // The Ctrl+Z stands at offset 6, well past the limit of 2, so bytes that are no longer kept
    // must still be searched for it. Otherwise the data would not end there.
    QTest::newRow("Ctrl+Z in the part read through ends the data")
        << bytes("abcdef\x1Agh\r\n") << 2 << QList<QByteArray>{"ab"};
    QTest::newRow("a line across the file's pieces")
        << "k = " + beyondAPiece + "\r\nnext\r\n" << 70000 << QList<QByteArray>{("k = " + beyondAPiece).left(70000), "next"};
    // clang-format on
}

// Fed whole, byte by byte and from a file, a line gives the handler its first `limit` bytes.
void TestLineReader::linesKeepTheirStartUpToTheLimit()
{
    QFETCH(QByteArray, input);
    QFETCH(int, limit);
    QFETCH(QList<QByteArray>, lines);
    const auto maxLength = static_cast<std::size_t>(limit);

    std::vector<std::string> whole;
    std::vector<std::string> piecewise;
    // Builds a handler that appends to the given vector by reference, so the vector must outlive
    // the splitter that holds the handler. The vectors are declared before the splitters for that
    // reason.
    const auto collect = [](std::vector<std::string> &into) {
        return [&into](std::string_view line) {
            into.emplace_back(line);
            return true;
        };
    };
    LineSplitter wholeSplitter(collect(whole), maxLength);
    wholeSplitter.feed(view(input));
    wholeSplitter.finish();
    QCOMPARE(toList(whole), lines);
    LineSplitter byteSplitter(collect(piecewise), maxLength);
    for (const char byte : view(input)) {
        if (!byteSplitter.feed(std::string_view(&byte, 1)))
            break;
    }
    byteSplitter.finish();
    QCOMPARE(toList(piecewise), lines);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, input));
    std::vector<std::string> fromFile;
    QVERIFY(readLinesIfPresent(fsPath(path), collect(fromFile), maxLength));
    QCOMPARE(toList(fromFile), lines);
}

void TestLineReader::joinLinesEndsEveryLineWithCrLf_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("joined");

    QTest::newRow("no lines") << QList<QByteArray>{} << QByteArray();
    QTest::newRow("one empty line") << QList<QByteArray>{""} << bytes("\r\n");
    QTest::newRow("last line ends with CR LF too") << QList<QByteArray>{"a", "", "b"} << bytes("a\r\n\r\nb\r\n");
    QTest::newRow("LF and NUL inside lines are kept")
        << QList<QByteArray>{bytes("a\nb\0c"), "\n"} << bytes("a\nb\0c\r\n\n\r\n");
}

// Checks the joined bytes and then splits them again. The way back holds only for lines without CR
// or Ctrl+Z, so rows added to this table must avoid both.
void TestLineReader::joinLinesEndsEveryLineWithCrLf()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, joined);
    const std::string result = joinLines(toVector(lines));
    // The size is passed explicitly because a joined text may contain NUL, as the last row does.
    QCOMPARE(QByteArray(result.data(), static_cast<qsizetype>(result.size())), joined);
    // Lines without CR or Ctrl+Z come back unchanged.
    QCOMPARE(toList(splitLines(result)), lines);
}

void TestLineReader::readFileReturnsEveryByte_data()
{
    QTest::addColumn<QByteArray>("content");

    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(static_cast<char>(i));
    QByteArray large;
    // The pattern repeats every 251 bytes, which does not divide the 65536-byte read. A block of
    // that size lost or repeated would shift the pattern by 25 positions and so show up in the
    // comparison.
    for (int i = 0; i < 300000; ++i)
        large.append(static_cast<char>(i * 7 % 251));

    // An empty file must give an optional holding an empty string. An empty optional is kept for
    // files that cannot be opened, so callers can tell the two apart.
    QTest::newRow("empty file is present but empty") << QByteArray();
    QTest::newRow("every byte value, Ctrl+Z and NUL included") << everyByte;
    QTest::newRow("larger than one read") << large;
}

void TestLineReader::readFileReturnsEveryByte()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("data.txt");
    QVERIFY(writeBytes(path, content));

    const std::optional<std::string> read = readFileIfPresent(fsPath(path));
    QVERIFY(read.has_value());
    QCOMPARE(QByteArray::fromStdString(*read), content);
}

void TestLineReader::boundedReadStopsAtTheBound_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bound");
    QTest::newRow("nothing wanted") << 100 << 0;
    QTest::newRow("a shorter file is read whole") << 100 << 1000;
    QTest::newRow("exactly the bound") << 100 << 100;
    QTest::newRow("one byte beyond") << 101 << 100;
    // 100001 is one full read of 65536 plus 34465 bytes, so the second read must be cut short in
    // the middle of the buffer.
    QTest::newRow("the bound beyond one read") << 300000 << 100001;
}

void TestLineReader::boundedReadStopsAtTheBound()
{
    QFETCH(int, size);
    QFETCH(int, bound);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("data.txt");
    QByteArray content;
    for (int i = 0; i < size; ++i)
        content.append(static_cast<char>(i * 7 % 251));
    QVERIFY(writeBytes(path, content));

    const std::optional<std::string> read = readFileIfPresent(fsPath(path), static_cast<std::size_t>(bound));
    QVERIFY(read.has_value());
    // QByteArray::first requires a length within the array, hence the min: a size of 100 with a
    // bound of 1000 expects 100 bytes.
    QCOMPARE(QByteArray::fromStdString(*read), content.first(std::min(size, bound)));
}

void TestLineReader::readLinesFollowsTheLineRulesAcrossReads_data()
{
    QTest::addColumn<QByteArray>("content");

    constexpr qsizetype kRead = 65536; // the reader's buffer
    // The letters fill offsets 0 to 65534, so the CR is the last byte of the first read and the LF
    // the first of the second. If the CR were forgotten between reads, the LF would start the next
    // line as "\nb".
    QTest::newRow("CR at the end of one read, LF at the start of the next") << QByteArray(kRead - 1, 'a') + "\r\nb\r\n";
    QTest::newRow("a line across two reads") << QByteArray(kRead - 3, 'a') + "\r\nbcdefgh\r\n";
    QTest::newRow("a line far longer than a read")
        << "k = " + QByteArray(5 * kRead + 17, 'v') + "\r\n" + QByteArray(3 * kRead, 'w');
    QTest::newRow("Ctrl+Z in a later read") << QByteArray(kRead + 5, 'a') + "\r\nb\x1A" + "c\r\n";
    // Each line has 14 bytes and 65536 leaves a remainder of 2 when divided by 14, so successive
    // reads break off 2, 4, 6 and 8 bytes into a line.
    QTest::newRow("many short lines") << QByteArray("Font = Arial\r\n").repeated(20000);
    QTest::newRow("empty file") << QByteArray();
}

void TestLineReader::readLinesFollowsTheLineRulesAcrossReads()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, content));

    std::vector<std::string> lines;
    const bool opened = readLinesIfPresent(fsPath(path), [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    QVERIFY(opened);
    // The in-memory split is the yardstick, so a row needs only its content. Its own rules are
    // pinned by the literal lists of splitLinesFollowsTheLineRules.
    QCOMPARE(toList(lines), toList(splitLines(view(content))));
}

void TestLineReader::readLinesStopsWhenAsked()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, "a\r\nb\r\nc\r\n"));
    QList<QByteArray> seen;
    // Returning false on "b" stops the reading after that line has been delivered, so "c" is never
    // seen. The result stays true because it reports that the file was opened, not that it was
    // read to its end.
    QVERIFY(readLinesIfPresent(fsPath(path), [&seen](std::string_view line) {
        seen.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
        return line != "b";
    }));
    QCOMPARE(seen, (QList<QByteArray>{"a", "b"}));
}

void TestLineReader::unixLinesKeepTheirBounds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<int>("maxLineLength");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("bytesRead");

    // clang-format off
    QTest::newRow("a short file whole")                      << bytes("a\nb\n")          << 100 << 10 << QList<QByteArray>{"a", "b"}    << 4;
    QTest::newRow("a CR before the LF is dropped")           << bytes("a\r\nb\r\n")      << 100 << 10 << QList<QByteArray>{"a", "b"}    << 6;
    QTest::newRow("a whole file's unfinished last line")     << bytes("a\nb")            << 100 << 10 << QList<QByteArray>{"a", "b"}    << 3;
    // The first four bytes here and in the next row are the same, "a\nbc". Only whether the file
    // goes on after the bound decides if "bc" is a complete last line or a cut one to be left out.
    QTest::newRow("a file of exactly the bound is whole")    << bytes("a\nbc")           <<   4 << 10 << QList<QByteArray>{"a", "bc"}   << 4;
    QTest::newRow("the line the bound cuts is left out")     << bytes("a\nbcdef\n")      <<   4 << 10 << QList<QByteArray>{"a"}         << 4;
    QTest::newRow("a bound right after a line end")          << bytes("a\nb\nc")         <<   4 << 10 << QList<QByteArray>{"a", "b"}    << 4;
    // Unlike readLinesIfPresent, which keeps the start of a long line, this reader drops the line
    // altogether. Its bytes still count: 4 + 5 + 3 = 12.
    QTest::newRow("a longer line is skipped whole")          << bytes("abc\nabcd\nab\n") << 100 <<  3 << QList<QByteArray>{"abc", "ab"} << 12;
    QTest::newRow("the line's length does not count its CR") << bytes("abc\r\n")         << 100 <<  3 << QList<QByteArray>{"abc"}       << 5;
    QTest::newRow("nothing wanted")                          << bytes("a\n")             <<   0 << 10 << QList<QByteArray>{}            << 0;
    QTest::newRow("an empty file")                           << QByteArray()             <<  10 << 10 << QList<QByteArray>{}            << 0;
    // clang-format on
    QList<QByteArray> many(65536, "x");
    // 131073 is two reads of 65536 plus one byte. That holds 65536 whole lines of two bytes and a
    // lone "x" whose LF lies beyond the bound, so that last one is left out.
    QTest::newRow("the bound beyond one read") << QByteArray("x\n").repeated(100000) << 131073 << 10 << many << 131073;
}

void TestLineReader::unixLinesKeepTheirBounds()
{
    QFETCH(QByteArray, content);
    QFETCH(int, maxBytes);
    QFETCH(int, maxLineLength);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, bytesRead);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("locale.alias");
    QVERIFY(writeBytes(path, content));

    const std::optional<UnixLines> read = readUnixLinesIfPresent(fsPath(path), static_cast<std::size_t>(maxBytes),
                                                                 static_cast<std::size_t>(maxLineLength));
    QVERIFY(read.has_value());
    QCOMPARE(toList(read->lines), lines);
    QCOMPARE(read->bytesRead, static_cast<std::size_t>(bytesRead));
}

void TestLineReader::readFileGivesNothingWhenItCannotOpen_data()
{
    QTest::addColumn<QString>("situation");
    // Root can read a file whatever its mode, so the permission row means something only in a
    // child that has given up its privileges.
    QTest::addColumn<bool>("unprivileged");
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("missing folder") << "missing folder" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a link to a folder") << "link to folder" << false;
    QTest::newRow("no read permission") << "unreadable" << true;
    QTest::newRow("a FIFO is not waited for") << "fifo" << false;
    QTest::newRow("a FIFO with a writer is not read") << "fifo with writer" << false;
    QTest::newRow("a device node") << "device" << false;
    QTest::newRow("/dev/zero through a link is not read forever") << "/dev/zero" << false;
    QTest::newRow("/dev/urandom through a link") << "/dev/urandom" << false;
    QTest::newRow("a socket") << "socket" << false;
}

// Each case runs in a child with an alarm, so a reader that blocks or reads forever fails the row
// instead of hanging the suite.
void TestLineReader::readFileGivesNothingWhenItCannotOpen()
{
    QFETCH(QString, situation);
    QFETCH(bool, unprivileged);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QTemporaryDir makes a folder only its owner may enter. Without this the unprivileged child
    // would be stopped at the folder and never get as far as the unreadable file.
    QVERIFY(openToEveryone(dir.path()));
    QString path = dir.filePath("lumor.ini");
    const QByteArray name = QFile::encodeName(path);
    int writer = -1;
    // "missing" matches no branch on purpose: path then names a file that was never made.
    if (situation == "missing folder") {
        path = dir.filePath("nowhere/lumor.ini");
    } else if (situation == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("lumor.ini"));
    } else if (situation == "link to folder") {
        QVERIFY(QDir(dir.path()).mkdir("settings"));
        QVERIFY(::symlink("settings", name.constData()) == 0);
    } else if (situation == "unreadable") {
        QVERIFY(writeBytes(path, "Font = Arial\r\n"));
        QVERIFY(::chmod(name.constData(), 0) == 0);
    } else if (situation.startsWith("fifo")) {
        QVERIFY(makeSpecialFile("fifo", path));
        if (situation == "fifo with writer") {
            // Opened read-write, so this open does not wait for a reader; the FIFO then has data.
            writer = ::open(name.constData(), O_RDWR);
            QVERIFY(writer >= 0);
            QCOMPARE(::write(writer, "Font = Arial\r\n", 14), ssize_t{14});
        }
    } else if (situation == "device" || situation == "socket") {
        if (!makeSpecialFile(situation, path))
            QSKIP("this user cannot make that kind of file here");
    } else if (situation.startsWith("/dev/")) {
        QVERIFY(::symlink(situation.toLatin1().constData(), name.constData()) == 0);
    }

    const ChildOutcome outcome = runInChild(
        [&] {
            const bool opened = readLinesIfPresent(fsPath(path), [](std::string_view) { return true; });
            // The || goes on to the next reader only while the ones before gave nothing, so in the
            // expected case all three are tried on the path.
            const bool present = readFileIfPresent(fsPath(path)).has_value() ||
                                 readFileIfPresent(fsPath(path), 1024).has_value() ||
                                 readUnixLinesIfPresent(fsPath(path), 1024, 1024).has_value();
            return QByteArray(opened ? "lines read" : "no lines") + (present ? ", bytes read" : ", no bytes");
        },
        unprivileged ? Privileges::Dropped : Privileges::Kept);
    // The writing end stays open until the child has finished, because a FIFO loses its buffered
    // data once nobody has it open.
    if (writer >= 0)
        ::close(writer);
    QCOMPARE(outcome.signal, 0);
    QVERIFY(outcome.exited);
    QCOMPARE(outcome.result, QByteArray("no lines, no bytes"));
}

// /proc/self/mem opens like a file, and reading address 0 fails with EIO after a successful open.
void TestLineReader::readFileThrowsWhenAReadFails()
{
    // If the file could not even be opened, the readers would give nothing instead of throwing.
    // Probing first turns that case into a skip rather than a misleading failure.
    const int probe = ::open("/proc/self/mem", O_RDONLY);
    if (probe < 0)
        QSKIP("/proc/self/mem cannot be opened here");
    ::close(probe);
    const std::function<void()> readers[] = {
        [] { readFileIfPresent("/proc/self/mem"); },
        [] { readLinesIfPresent("/proc/self/mem", [](std::string_view) { return true; }); },
    };
    for (const std::function<void()> &read : readers) {
        try {
            read();
            QFAIL("the read did not fail");
        } catch (const IoError &error) {
            QCOMPARE(error.code(), 1117);
            QCOMPARE(QByteArray(error.what()), QByteArray("I/O error 1117"));
        }
    }
}

// No application object is created, as nothing here needs one. The .moc include below is required
// because the Q_OBJECT class is declared in this .cpp; without it the meta-object code would be
// missing at link time.
QTEST_APPLESS_MAIN(TestLineReader)
#include "test_line_reader.moc"
