#include "settings/settings_reader.hpp"
#include "tests/byte_text.hpp"
#include "tests/child_process.hpp"

#include <QtTest>

#include <algorithm>
#include <cctype>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvenka;

using SnapshotChange = std::function<void(SettingsSnapshot &)>;
Q_DECLARE_METATYPE(SnapshotChange)

namespace {

using orvenka::testing::bytes;
using orvenka::testing::view;

// The fonts list of these tests: two families, letter case ignored. It allocates nothing, so that
// the memory a large file takes is the reader's alone, also under AddressSanitizer's quarantine.
bool listed(std::string_view name)
{
    const auto sameIgnoringCase = [name](std::string_view family) {
        return std::equal(name.begin(), name.end(), family.begin(), family.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    return sameIgnoringCase("arial") || sameIgnoringCase("courier new");
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

long peakKibibytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reads `path` in a forked child and reports how far its peak resident set grew meanwhile (KiB),
// and the grid size and sample text length it read; empty when the child failed.
QByteArray readInChild(const QString &path)
{
    const auto [report, status] = orvenka::testing::runForked(60, [&] {
        const long before = peakKibibytes();
        SettingsSnapshot state;
        const SettingsFileRead read = readSettingsFile(fsPath(path), state, listed);
        const long growth = peakKibibytes() - before;
        return QByteArray::number(growth) + ' ' + QByteArray::number(state.grid.size) + ' ' +
               QByteArray::number(static_cast<qulonglong>(state.sampleText.size())) +
               (read.opened && !read.conversionError && !read.readError ? " ok" : " failed");
    });
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : QByteArray();
}

} // namespace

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
};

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
    QTest::newRow("conversion error stops with the lines before applied")
        << bytes("Velikost pisma seznamu = 12\r\nBarva pisma seznamu = red\r\nUkazka = after\r\n")
        << SnapshotChange([](SettingsSnapshot &s) { s.grid.size = 12; })
        << QByteArray("'RED' is not a valid integer value");
    QTest::newRow("Ctrl+Z ends the file")
        << bytes("Ukazka = before\r\n\x1A" "Ukazka = after\r\n")
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText = "before"; }) << QByteArray();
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
    QCOMPARE(QByteArray::fromStdString(read.conversionError.value_or("")), error);
    QVERIFY(state == wanted);

    // The pure reader takes the same lines by the same rules.
    const SettingsReadResult parsed = parseSettings(view(file));
    SettingsSnapshot fromParsed;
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
    QCOMPARE(read.readError->code(), EIO);
    QVERIFY(state == SettingsSnapshot{});
}

void TestSettingsReader::readsALargeFileInBoundedMemory_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("gridSize");
    QTest::addColumn<int>("sampleLength");
    QTest::addColumn<long>("maxGrowthKib");

    const QByteArray fontLine("Font = Arial\r\n");
    const qsizetype lines = 48 * 1024 * 1024 / fontLine.size();
    QTest::newRow("48 MB of short lines") << fontLine.repeated(lines) + "Velikost pisma seznamu = 12\r\n"
                                          << 12 << static_cast<int>(std::strlen(kInitialSampleText)) << 4096L;
    // A line is read whole however long: memory grows with the longest line, not with the file.
    const int longLine = 6 * 1024 * 1024;
    QTest::newRow("one 6 MB line among 40 MB of short lines")
        << fontLine.repeated(lines / 2) + "Ukazka = " + QByteArray(longLine, 'w') + "\r\n" +
               fontLine.repeated(lines / 3) + "Velikost pisma seznamu = 9\r\n"
        << 9 << longLine << 4096L + 4 * longLine / 1024;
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
    const qsizetype fileKib = file.size() / 1024;
    file.clear();

    const QList<QByteArray> report = readInChild(path).split(' ');
    QCOMPARE(report.size(), 4);
    QCOMPARE(report[3], QByteArray("ok"));
    QCOMPARE(report[1].toInt(), gridSize);
    QCOMPARE(report[2].toInt(), sampleLength);
    const long growth = report[0].toLong();
    qInfo("peak grew by %ld KiB reading a file of %lld KiB", growth, static_cast<long long>(fileKib));
    QVERIFY2(growth <= maxGrowthKib, QByteArray::number(growth).constData());
}

QTEST_APPLESS_MAIN(TestSettingsReader)
#include "test_settings_reader.moc"
