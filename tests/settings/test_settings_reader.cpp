/*
 * Runs the settings reader on real files and checks both the snapshot it fills and the outcome it
 * reports. The table-driven tests write a file into a temporary folder, read it into a state and
 * compare that state with what the row expects. The memory tests go through a forked child, which
 * does the reading, measures itself and sends its figures back as one line of text for the parent
 * to take apart. The failure tests check what was applied before the reading stopped and whether
 * the file may still be saved over.
 */
#include "settings/settings_reader.hpp"
#include "tests/byte_text.hpp"
#include "tests/child_process.hpp"

#include <QtTest>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <new>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvenka;

using SnapshotChange = std::function<void(SettingsSnapshot &)>;
// QTest keeps column values as QVariant, so the function type must be known to the meta-type
// system before a row can carry it.
Q_DECLARE_METATYPE(SnapshotChange)

namespace {

using orvenka::testing::bytes;
using orvenka::testing::view;

// The fonts list of these tests: two families, letter case ignored. It allocates nothing, so that
// the memory a large file takes is the reader's alone, also under AddressSanitizer's quarantine.
bool listed(std::string_view name)
{
    // The four-iterator std::equal also compares the lengths, so a name that merely begins with a
    // family, such as "arial narrow", does not match.
    const auto sameIgnoringCase = [name](std::string_view family) {
        return std::equal(name.begin(), name.end(), family.begin(), family.end(), [](char a, char b) {
            // The casts matter: std::tolower is undefined for negative values, which a plain char
            // above 0x7F can have.
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    return sameIgnoringCase("arial") || sameIgnoringCase("courier new");
}

std::filesystem::path fsPath(const QString &path)
{
    // The path goes over as the bytes QFile itself would use, so the reader opens the very file
    // that the helpers here wrote.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // A short write counts as a failure too. The QFile closes when the function returns, so the
    // bytes are flushed before the reader opens the path.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Linux gives ru_maxrss in KiB. It is a high-water mark that does not fall when memory is freed,
// so the difference of two calls shows the growth of the peak, not what is in use at the moment.
long peakKibibytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// User and system time together. The microseconds are added before they are divided: 1 s 600000 us
// of user time and 0 s 700000 us of system time give 1000 + 1300 = 2300 ms.
long cpuMilliseconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The defaults are what a caller gets when the child crashed or sent too little. Since failed is
// false then as well, done has to be checked before the other members mean anything.
struct ChildRead {
    bool done = false; // the child reported
    long growthKib = 0;
    long cpuMs = 0;
    int gridSize = 0;
    qsizetype sampleLength = 0;
    QByteArray conversionError;
    bool failed = false; // not opened, a read error or out of memory
};

// Reads `path` in a forked child and reports how far its peak resident set grew meanwhile, the CPU
// time it took, and what it read.
ChildRead readInChild(const QString &path)
{
    // The child works on its own copy of the memory, so the state it fills is gone when it ends.
    // Its results reach the parent through the returned text alone.
    const auto [report, status] = orvenka::testing::runForked(60, [&] {
        const long before = peakKibibytes();
        const long cpuBefore = cpuMilliseconds();
        SettingsSnapshot state;
        const SettingsFileRead read = readSettingsFile(fsPath(path), state, listed);
        // Both differences are taken before the report is put together, so the allocations for the
        // text do not count as the reader's.
        const long growth = peakKibibytes() - before;
        const long cpu = cpuMilliseconds() - cpuBefore;
        const bool failed = !read.opened || read.mustNotBeOverwritten();
        // Six fields with a space between them. The error text goes last because it may hold
        // spaces itself, and the other five never do.
        return QByteArray::number(growth) + ' ' + QByteArray::number(cpu) + ' ' + QByteArray::number(state.grid.size) +
               ' ' + QByteArray::number(static_cast<qulonglong>(state.sampleText.size())) + ' ' +
               (failed ? "failed" : "ok") + ' ' + QByteArray::fromStdString(read.conversionError.value_or(""));
    });
    ChildRead read;
    const QList<QByteArray> fields = report.split(' ');
    // An empty error still makes six fields, because the report then ends in a space: "120 35 12
    // 14 ok " splits into five words and an empty one. A child ended by a signal or with another
    // exit code leaves done false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fields.size() < 6)
        return read;
    read.done = true;
    read.growthKib = fields[0].toLong();
    read.cpuMs = fields[1].toLong();
    read.gridSize = fields[2].toInt();
    read.sampleLength = fields[3].toLongLong();
    read.failed = fields[4] != "ok";
    // The split has cut the error text at its own spaces, so it is taken from the report whole.
    // The 5 stands for the spaces after the first five fields: in "120 35 12 14 ok " the text
    // would start at 3 + 2 + 2 + 2 + 2 + 5 = 16, which is the end.
    read.conversionError =
        report.mid(fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() + fields[4].size() + 5);
    return read;
}

// A file of `size` bytes that starts with `head` and is NUL bytes after it, taking no disk space.
bool writeSparse(const QString &path, const QByteArray &head, qint64 size)
{
    QFile file(path);
    // An empty head passes as well, since writing it returns 0, which is its size. The resize then
    // makes the rest a hole that reads as NUL bytes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(head) == head.size() &&
           file.resize(size);
}

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name. Tests that need a file make their own temporary folder for each row, so rows
// do not see each other's files.
class TestSettingsReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void appliesTheLinesInFileOrder_data();
    void appliesTheLinesInFileOrder();
    void changesNothingWhenTheFileCannotBeOpened_data();
    void changesNothingWhenTheFileCannotBeOpened();
    void reportsAFailingRead();
    void readsALargeFileInBoundedMemory_data();
    void readsALargeFileInBoundedMemory();
    void readsALongLineInBoundedMemory_data();
    void readsALongLineInBoundedMemory();
    void countsTheStartOfALongLine();
    void reportsRunningOutOfMemory();
};

// A row holds the bytes of the file, the change expected on a fresh snapshot, and the conversion
// error, which is empty when none is expected.
void TestSettingsReader::appliesTheLinesInFileOrder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<SnapshotChange>("expected");
    QTest::addColumn<QByteArray>("error");

    // clang-format off
    QTest::newRow("written file reads back") << QByteArray::fromStdString(formatSettings([] {
        SettingsSnapshot s;
        s.fontName = "Courier New";
        s.grid.size = 12;
        s.visiblePanels = {true, false, true, false, true, false};
        return s;
    }())) << SnapshotChange([](SettingsSnapshot &s) {
        s.fontName = "Courier New";
        s.grid.size = 12;
        s.visiblePanels = {true, false, true, false, true, false};
    }) << QByteArray();
    // The preview size 3 is raised to 8. The grid size 40 leaves no trace, because the later line
    // with 12 replaces it.
    QTest::newRow("last of repeated keys wins, sizes clamped")
        << bytes("Velikost pisma seznamu = 40\r\nVelikost pisma nahledu = 3\r\nVelikost pisma seznamu = 12\r\n")
        << SnapshotChange([](SettingsSnapshot &s) {
               s.grid.size = 12;
               s.preview.size = 8;
           })
        << QByteArray();
    QTest::newRow("style letters of all lines add up")
        << bytes("Styl pisma seznamu = ub\r\nStyl pisma seznamu = x\r\nStyl pisma seznamu = Ii\r\n")
        << SnapshotChange([](SettingsSnapshot &s) { s.grid.style = {true, true, true}; }) << QByteArray();
    QTest::newRow("unlisted font changes nothing, listed one matches ignoring case")
        << bytes("Font = courier new\r\nFont = Wingdings\r\n")
        << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "courier new"; }) << QByteArray();
    // The message quotes the value in capitals, so "red" comes back as 'RED'. The sample text on
    // the third line must not arrive.
    QTest::newRow("conversion error stops with the lines before applied")
        << bytes("Velikost pisma seznamu = 12\r\nBarva pisma seznamu = red\r\nUkazka = after\r\n")
        << SnapshotChange([](SettingsSnapshot &s) { s.grid.size = 12; })
        << QByteArray("'RED' is not a valid integer value");
    QTest::newRow("Ctrl+Z ends the file")
        << bytes("Ukazka = before\r\n\x1A" "Ukazka = after\r\n")
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText = "before"; }) << QByteArray();
    // A bare LF does not end a line, so the whole file is a single line starting with "[Hlavni]"
    // and none of its keys is seen.
    QTest::newRow("LF-only file is one skipped line")
        << bytes("[Hlavni]\nFont = Courier New\nVelikost pisma seznamu = 12\n") << SnapshotChange([](SettingsSnapshot &) {})
        << QByteArray();
    QTest::newRow("lone CR ends a line, last line without an end")
        << bytes("Ukazka = one\rVelikost pisma seznamu = 9")
        << SnapshotChange([](SettingsSnapshot &s) {
               s.sampleText = "one";
               s.grid.size = 9;
           })
        << QByteArray();
    // clang-format on
}

void TestSettingsReader::appliesTheLinesInFileOrder()
{
    QFETCH(QByteArray, file);
    QFETCH(SnapshotChange, expected);
    QFETCH(QByteArray, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, file));

    SettingsSnapshot state;
    const SettingsFileRead read = readSettingsFile(fsPath(path), state, listed);
    SettingsSnapshot wanted;
    expected(wanted);
    QVERIFY(read.opened);
    QVERIFY(!read.readError);
    // This holds for the row with a conversion error too: a bad value stops the reading but does
    // not forbid saving over the file.
    QVERIFY(!read.mustNotBeOverwritten());
    QCOMPARE(QByteArray::fromStdString(read.conversionError.value_or("")), error);
    // Whole snapshots are compared, so a line that changed a field the row does not name fails the
    // test as well.
    QVERIFY(state == wanted);

    // The pure reader takes the same lines by the same rules.
    const SettingsReadResult parsed = parseSettings(view(file));
    SettingsSnapshot fromParsed;
    // The order of the applications matters, because a later one replaces an earlier value of the
    // same key.
    for (const SettingApplication &setting : parsed.applications)
        applySetting(fromParsed, setting, listed);
    QVERIFY(fromParsed == state);
    QCOMPARE(QByteArray::fromStdString(parsed.error.value_or("")), error);
}

void TestSettingsReader::changesNothingWhenTheFileCannotBeOpened_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
}

// A missing file needs no preparation, so that row passes both branches. The FIFO has no writer
// here, and a plain blocking open of it for reading would wait forever.
void TestSettingsReader::changesNothingWhenTheFileCannotBeOpened()
{
    QFETCH(QString, situation);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    if (situation == "folder")
        QVERIFY(QDir(dir.path()).mkdir("lumor.ini"));
    else if (situation == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);

    SettingsSnapshot state;
    state.grid.size = 13;
    // The comparison is with a copy of the caller's state and not with a fresh snapshot: a failed
    // open has to leave what was there before.
    const SettingsSnapshot before = state;
    const SettingsFileRead read = readSettingsFile(fsPath(path), state, listed);
    QVERIFY(!read.opened);
    QVERIFY(!read.conversionError);
    QVERIFY(!read.readError);
    QVERIFY(state == before);
}

// /proc/self/mem opens like a regular file, and reading address 0 fails after the open.
void TestSettingsReader::reportsAFailingRead()
{
    SettingsSnapshot state;
    const SettingsFileRead read = readSettingsFile("/proc/self/mem", state, listed);
    QVERIFY(read.opened);
    QVERIFY(read.readError.has_value());
    QCOMPARE(read.readError->code(), 1117);
    QVERIFY(read.mustNotBeOverwritten());
    QVERIFY(state == SettingsSnapshot{});
}

void TestSettingsReader::readsALargeFileInBoundedMemory_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("gridSize");
    QTest::addColumn<int>("sampleLength");
    QTest::addColumn<long>("maxGrowthKib");

    const QByteArray fontLine("Font = Arial\r\n");
    // The font line has 14 bytes, so 48 MiB hold 3595117 of them. The size line at the end shows
    // that the reader got through the whole file.
    const qsizetype lines = 48 * 1024 * 1024 / fontLine.size();
    QTest::newRow("48 MB of short lines") << fontLine.repeated(lines) + "Velikost pisma seznamu = 12\r\n"
                                          << 12 << static_cast<int>(std::strlen(kInitialSampleText)) << 4096L;
    // Memory grows with the longest line the reader keeps, not with the file.
    const int longLine = 6 * 1024 * 1024;
    // The short lines make about 24 MiB before the long one and 16 MiB after it. "Ukazka = " takes
    // 9 bytes of the line limit, and the rest is left for the sample text. The allowed growth of
    // 4096 KiB is less than the 6 MiB line, so keeping that line whole would fail. The casts and
    // the L suffix match the column types, which QTest checks when a row is filled.
    QTest::newRow("one 6 MB line among 40 MB of short lines")
        << fontLine.repeated(lines / 2) + "Ukazka = " + QByteArray(longLine, 'w') + "\r\n" +
               fontLine.repeated(lines / 3) + "Velikost pisma seznamu = 9\r\n"
        << 9 << static_cast<int>(kSettingsLineLimit - 9) << 4096L;
}

// The peak is measured in a child, so what this process used before does not count.
void TestSettingsReader::readsALargeFileInBoundedMemory()
{
    QFETCH(QByteArray, file);
    QFETCH(int, gridSize);
    QFETCH(int, sampleLength);
    QFETCH(long, maxGrowthKib);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, file));
    // The size has to be taken before the array is cleared, since it is 0 afterwards.
    const qsizetype fileKib = file.size() / 1024;
    file.clear();

    const ChildRead read = readInChild(path);
    QVERIFY(read.done);
    QVERIFY(!read.failed);
    QCOMPARE(read.conversionError, QByteArray());
    QCOMPARE(read.gridSize, gridSize);
    QCOMPARE(read.sampleLength, qsizetype{sampleLength});
    qInfo("peak grew by %ld KiB reading a file of %lld KiB", read.growthKib, static_cast<long long>(fileKib));
    QVERIFY2(read.growthKib <= maxGrowthKib, QByteArray::number(read.growthKib).constData());
}

void TestSettingsReader::readsALongLineInBoundedMemory_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("sampleLength");
    QTest::addColumn<QByteArray>("error");

    const int initialSample = static_cast<int>(std::strlen(kInitialSampleText));
    const qint64 megabyte = 1000 * 1000;
    // A long value is quoted by its first 80 bytes, here the X and 79 NULs, followed by the byte
    // 0x85. The count and fill character are given because a string literal would end at its first
    // NUL.
    const QByteArray elidedNul = QByteArray(79, '\0') + "\x85";
    // clang-format off
    QTest::newRow("a 250 MB file of NUL bytes is one line")
        << QByteArray() << 250 * megabyte << initialSample << QByteArray();
    // NUL bytes count as part of the value, so the sample text fills the line limit less the 9
    // bytes of "Ukazka = ".
    QTest::newRow("a 100 MB sample text keeps what the window can hold")
        << QByteArray("Ukazka = w") << 100 * megabyte << static_cast<int>(kSettingsLineLimit - 9) << QByteArray();
    QTest::newRow("a 100 MB value that is no number is quoted by its start")
        << QByteArray("Velikost pisma nahledu = x") << 100 * megabyte << initialSample
        << "'X" + elidedNul + "' is not a valid integer value";
    // clang-format on
}

// The cost of a line is bounded by the limit, whatever the file holds: the peak grows by a few
// pieces of the file, not by the line.
void TestSettingsReader::readsALongLineInBoundedMemory()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(int, sampleLength);
    QFETCH(QByteArray, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeSparse(path, head, size));

    const ChildRead read = readInChild(path);
    QVERIFY(read.done);
    QVERIFY(!read.failed);
    QCOMPARE(read.sampleLength, qsizetype{sampleLength});
    QCOMPARE(read.conversionError, error);
    // The CPU time is printed for the reader of the log and not checked.
    qInfo("peak grew by %ld KiB and the reading took %ld ms of CPU for a line of %lld MB", read.growthKib, read.cpuMs,
          static_cast<long long>(size / 1000000));
    // The 100 MB files are about 97656 KiB, so a reader that held such a line in memory would
    // exceed this many times over.
    QVERIFY2(read.growthKib <= 4096, QByteArray::number(read.growthKib).constData());
}

// Only the first kSettingsLineLimit bytes of a line count, for every kind of value.
void TestSettingsReader::countsTheStartOfALongLine()
{
    const QByteArray padding(static_cast<qsizetype>(kSettingsLineLimit), 'x');
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, "Styl pisma seznamu = i" + padding + "b\r\nVelikost pisma seznamu = 9\r\n"));
    SettingsSnapshot state;
    const SettingsFileRead read = readSettingsFile(fsPath(path), state, listed);
    QVERIFY(!read.conversionError);
    QCOMPARE(state.grid.size, 9);
    QVERIFY(state.grid.style == (FontStyle{false, true, false}));
}

// Memory that runs out while the file is read (here in the fonts list, which the window's own
// look-up may well hit) stops the reading, and the file is marked as one not to save over.
void TestSettingsReader::reportsRunningOutOfMemory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("lumor.ini");
    QVERIFY(writeBytes(path, "Velikost pisma seznamu = 9\r\nFont = Courier New\r\nVelikost pisma seznamu = 12\r\n"));
    SettingsSnapshot state;
    const SettingsFileRead read =
        readSettingsFile(fsPath(path), state, [](std::string_view) -> bool { throw std::bad_alloc(); });
    QVERIFY(read.opened);
    QVERIFY(read.outOfMemory);
    QVERIFY(read.mustNotBeOverwritten());
    QCOMPARE(state.grid.size, 9);
    QCOMPARE(state.fontName, std::string(kInitialFontName));
}

// These tests need no event loop, so the runner makes no application object. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestSettingsReader)
#include "test_settings_reader.moc"
