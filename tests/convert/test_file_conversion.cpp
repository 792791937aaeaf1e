// The conversion library on real files in temporary folders: where outputs go, what is kept, and
// that a file that cannot be read, a link another user planted, a full disk or a cancel leave
// every file finished or untouched.
#include "convert/file_conversion.hpp"
#include "tests/fileio/file_fixtures.hpp"
#include "tests/iconv_oracle.hpp"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// Brings paths to QString so that they compare with QDir's and print readably; fromStdString takes
// the bytes as UTF-8.
QString text(const std::filesystem::path &path) { return QString::fromStdString(path.string()); }

// ASCII text converts to the same bytes in every target but UTF-16, whatever the detection finds.
QByteArray asciiLines(int count)
{
    QByteArray data;
    for (int i = 0; data.size() < count; ++i)
        data += "Line " + QByteArray::number(i) + " of plain text\r\n";
    // Cuts to the exact size, if need be in the middle of a line or between CR and LF; the tests
    // that count pieces depend on that size.
    data.truncate(count);
    return data;
}

} // namespace

// Most tests follow the order the library needs: detectFile on the input, planOutput for the
// names, then convertFile with both results. Those that touch the disk work in a QTemporaryDir of
// their own, which is deleted when the test function returns, so rows do not see each other's
// files.
class TestFileConversion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void planOutputNamesTheOutput_data();
    void planOutputNamesTheOutput();
    void planOutputListsWhatExists();
    void convertFileGivesTheText_data();
    void convertFileGivesTheText();
    void convertFileFromEachStartingState_data();
    void convertFileFromEachStartingState();
    void detectFileRefusesWhatItMayNotRead_data();
    void detectFileRefusesWhatItMayNotRead();
    void convertFileDoesNotWriteThroughAPlantedLink_data();
    void convertFileDoesNotWriteThroughAPlantedLink();
    void convertFileOnAFullDiskLeavesTheTarget();
    void cancelHalfWayLeavesTheFileUntouched_data();
    void cancelHalfWayLeavesTheFileUntouched();
    void convertToSinkWritesOnlyTheText();
    void findFilesWalksAFolder();

private:
    // Shared by the tests that run in this process; work done in a child builds its own CodePages
    // there.
    CodePages pages_;
};

void TestFileConversion::planOutputNamesTheOutput_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("target");
    // Enum values travel through the table as int and are cast back in the test, so the enum needs
    // no registration as a Qt type.
    QTest::addColumn<int>("placement");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("backup");

    const int next = static_cast<int>(Placement::NextToOriginal);
    const int into = static_cast<int>(Placement::IntoFolder);
    const int inPlace = static_cast<int>(Placement::InPlace);
    // clang-format off
    QTest::newRow("UTF-8 next to the original") << "d/titulky.srt" << "UTF-8" << next << "" << "d/titulky.utf8.srt" << "";
    QTest::newRow("Windows-1250 next to the original") << "d/titulky.srt" << "windows-1250" << next << "" << "d/titulky.cp1250.srt" << "";
    // The name put into the file is a short one chosen for the encoding, not the name it was
    // looked up by: KEYBCS2 gives "kamenicky", as windows-1250 gives "cp1250".
    QTest::newRow("Kamenický next to the original") << "d/data.csv" << "KEYBCS2" << next << "" << "d/data.kamenicky.csv" << "";
    QTest::newRow("a name without an extension") << "d/README" << "UTF-8" << next << "" << "d/README.utf8" << "";
    QTest::newRow("only the last extension moves") << "d/a.b.txt" << "UTF-16LE" << next << "" << "d/a.b.utf16le.txt" << "";
    // In another folder the original's name is free, so it is kept. In the next row the folder is
    // the file's own, where the same name would be the input itself, so the encoding is added as
    // it is next to the original.
    QTest::newRow("into another folder under its own name") << "d/titulky.srt" << "UTF-8" << into << "out" << "out/titulky.srt" << "";
    QTest::newRow("into its own folder under a new name") << "d/titulky.srt" << "UTF-8" << into << "d" << "d/titulky.utf8.srt" << "";
    // The one placement with a backup: the output takes the input's name, so the original needs
    // another. The suffix goes after the whole name and not before the extension.
    QTest::newRow("in place keeps the original as .orig") << "d/titulky.srt" << "UTF-8" << inPlace << "" << "d/titulky.srt" << "d/titulky.srt.orig";
    // clang-format on
}

void TestFileConversion::planOutputNamesTheOutput()
{
    QFETCH(QString, file);
    QFETCH(QString, target);
    QFETCH(int, placement);
    QFETCH(QString, folder);
    QFETCH(QString, output);
    QFETCH(QString, backup);
    // An unknown name gives no encoding, so this has to be checked before the value is used in the
    // plan.
    const auto encoding = fileEncodingFromName(target.toStdString());
    QVERIFY(encoding);
    const OutputPlan plan =
        planOutput(file.toStdString(), *encoding, static_cast<Placement>(placement), folder.toStdString());
    QCOMPARE(text(plan.output), output);
    // A plan without a backup is shown as an empty string, which is how the table writes it.
    QCOMPARE(plan.backup ? text(*plan.backup) : QString(), backup);
    // The paths are relative and name no real files, so the plan is made from names alone and
    // finds nothing in the way.
    QVERIFY(plan.existing.empty());
}

void TestFileConversion::planOutputListsWhatExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("titulky.srt");
    QVERIFY(writeBytes(file, "text\n"));
    QVERIFY(planOutput(fsPath(file), FileEncoding::Utf8, Placement::NextToOriginal).existing.empty());
    // In place the output's name is taken by the input itself. That is expected and not listed,
    // otherwise each conversion in place would ask to overwrite.
    QVERIFY(planOutput(fsPath(file), FileEncoding::Utf8, Placement::InPlace).existing.empty());
    // Both leftovers exist before either plan is made, so each plan has to list its own obstacle
    // and leave out the other's.
    QVERIFY(writeBytes(dir.filePath("titulky.utf8.srt"), "old\n"));
    QVERIFY(writeBytes(dir.filePath("titulky.srt.orig"), "older\n"));
    const OutputPlan next = planOutput(fsPath(file), FileEncoding::Utf8, Placement::NextToOriginal);
    QCOMPARE(next.existing.size(), std::size_t{1});
    QCOMPARE(text(next.existing.front()), dir.filePath("titulky.utf8.srt"));
    const OutputPlan inPlace = planOutput(fsPath(file), FileEncoding::Utf8, Placement::InPlace);
    QCOMPARE(inPlace.existing.size(), std::size_t{1});
    QCOMPARE(text(inPlace.existing.front()), dir.filePath("titulky.srt.orig"));
}

void TestFileConversion::convertFileGivesTheText_data()
{
    // iconv's name; "misread" for UTF-8 read as Windows-1250 (the text has no ň, whose second byte
    // Windows-1250 leaves undefined)
    QTest::addColumn<QByteArray>("writtenIn");
    // A lower bound: whole sentences are added until it is reached, so the text runs over by less
    // than one sentence and no letter is cut.
    QTest::addColumn<int>("size"); // bytes of text in UTF-8, about
    QTest::addColumn<QString>("found");
    // clang-format off
    QTest::newRow("Windows-1250, a few lines") << QByteArray("WINDOWS-1250") << 400 << "windows-1250";
    QTest::newRow("ISO-8859-2, a few lines") << QByteArray("ISO-8859-2") << 400 << "ISO-8859-2";
    QTest::newRow("CP852, a few lines") << QByteArray("CP852") << 400 << "IBM852";
    // Large enough that the text does not fit into one piece, so converting has to go on correctly
    // from one piece to the next.
    QTest::newRow("UTF-16 with its mark, over a piece") << QByteArray("UTF-16") << 700000 << "UTF-16LE";
    QTest::newRow("UTF-8 read as Windows-1250 and saved, over a piece") << QByteArray("misread") << 1500000
        << "UTF-8 read as windows-1250";
    // clang-format on
}

// Files written by iconv, an independent converter, come back as the UTF-8 they were made from.
void TestFileConversion::convertFileGivesTheText()
{
    QFETCH(QByteArray, writtenIn);
    QFETCH(int, size);
    QFETCH(QString, found);
    // Ends in CR LF, so the final comparison also shows that line ends pass through unchanged.
    const QByteArray sentences = QStringLiteral("Příliš žluťoučký koníček úpěl ďábelské ódy. Večer jsme šli "
                                                "k řece a čekali na loď do Ústí.\r\n")
                                     .toUtf8();
    QByteArray utf8;
    while (utf8.size() < size)
        utf8 += sentences;
    // The target is the first argument. For "misread" the UTF-8 bytes are taken for Windows-1250
    // and saved as UTF-8 again: ř (C5 99) reads as Ĺ™ and is stored as the five bytes C4 B9 E2 84
    // A2.
    IconvConverter toFile(writtenIn == "misread" ? "UTF-8" : writtenIn.constData(),
                          writtenIn == "misread" ? "WINDOWS-1250" : "UTF-8");
    QVERIFY(toFile.isValid());
    const std::optional<QByteArray> written = toFile.convert(view(utf8));
    // Has no value if iconv met a byte or letter it could not convert, so a sentence unfit for one
    // of the rows stops here and is not blamed on the library.
    QVERIFY(written);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("t.txt");
    QVERIFY(writeBytes(file, *written));
    const FileDetection detection = detectFile(fsPath(file), pages_);
    QCOMPARE(QString::fromStdString(detection.found), found);
    // Required before converting: convertFile writes nothing for a detection it is not sure of, as
    // the NotConfident rows below show.
    QVERIFY(detection.confident);
    const OutputPlan plan = planOutput(fsPath(file), FileEncoding::Utf8, Placement::NextToOriginal);
    const ConversionResult result = convertFile(fsPath(file), detection, plan, {}, pages_);
    QCOMPARE(static_cast<int>(result.outcome), static_cast<int>(ConversionOutcome::Done));
    QCOMPARE(fileBytes(text(plan.output)), utf8);
    // Counts the bytes of the output, not of the input, whose size differs in each of these
    // encodings.
    QCOMPARE(result.bytesWritten, std::uint64_t(utf8.size()));
}

void TestFileConversion::convertFileFromEachStartingState_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QByteArray>("existingOutput"); // empty: none
    QTest::addColumn<QByteArray>("existingBackup"); // empty: none
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("confident");
    QTest::addColumn<int>("outcome");
    // The full listing of the folder, so a temporary file left behind fails a row just as a
    // missing output does.
    QTest::addColumn<QStringList>("entries"); // of the folder afterwards

    const int next = static_cast<int>(Placement::NextToOriginal);
    const int inPlace = static_cast<int>(Placement::InPlace);
    const int done = static_cast<int>(ConversionOutcome::Done);
    const int exists = static_cast<int>(ConversionOutcome::OutputExists);
    const int unsure = static_cast<int>(ConversionOutcome::NotConfident);
    // clang-format off
    QTest::newRow("next to the original") << next << QByteArray() << QByteArray() << false << true << done
        << QStringList{"t.srt", "t.utf8.srt"};
    QTest::newRow("an existing output is not overwritten unasked") << next << QByteArray("old") << QByteArray() << false << true << exists
        << QStringList{"t.srt", "t.utf8.srt"};
    QTest::newRow("an existing output is overwritten when asked") << next << QByteArray("old") << QByteArray() << true << true << done
        << QStringList{"t.srt", "t.utf8.srt"};
    QTest::newRow("in place keeps the original as .orig") << inPlace << QByteArray() << QByteArray() << false << true << done
        << QStringList{"t.srt", "t.srt.orig"};
    // Replacing an older .orig could destroy the one copy of an earlier original, so without
    // overwrite the conversion stops and both files stay as they were.
    QTest::newRow("an existing .orig stops an in-place conversion") << inPlace << QByteArray() << QByteArray("older") << false << true << exists
        << QStringList{"t.srt", "t.srt.orig"};
    QTest::newRow("a file the detection is unsure of is not written") << next << QByteArray() << QByteArray() << false << false << unsure
        << QStringList{"t.srt"};
    QTest::newRow("nor converted in place") << inPlace << QByteArray() << QByteArray() << false << false << unsure
        << QStringList{"t.srt"};
    // clang-format on
}

void TestFileConversion::convertFileFromEachStartingState()
{
    QFETCH(int, placement);
    QFETCH(QByteArray, existingOutput);
    QFETCH(QByteArray, existingBackup);
    QFETCH(bool, overwrite);
    QFETCH(bool, confident);
    QFETCH(int, outcome);
    QFETCH(QStringList, entries);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("t.srt");
    // Pure ASCII has the same bytes in UTF-8, so the output can be compared with the original
    // directly.
    const QByteArray original = asciiLines(3000);
    QVERIFY(writeBytes(file, original));
    // Set before the conversion, to a mode that new files do not usually get, so that the check at
    // the end shows it was carried over and not met by chance.
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0);
    if (!existingOutput.isEmpty())
        QVERIFY(writeBytes(dir.filePath("t.utf8.srt"), existingOutput));
    if (!existingBackup.isEmpty())
        QVERIFY(writeBytes(dir.filePath("t.srt.orig"), existingBackup));

    FileDetection detection = detectFile(fsPath(file), pages_);
    QCOMPARE(detection.size, std::uint64_t(original.size()));
    // Plain ASCII is detected with confidence, so doubt is set by hand, in the certainty and in
    // the flag together so that they do not contradict each other.
    if (!confident) {
        detection.finding.certainty = Certainty::Doubtful;
        detection.confident = false;
    }
    const OutputPlan plan = planOutput(fsPath(file), FileEncoding::Utf8, static_cast<Placement>(placement));
    ConversionRequest request;
    request.overwrite = overwrite;
    const ConversionResult result = convertFile(fsPath(file), detection, plan, request, pages_);
    QCOMPARE(static_cast<int>(result.outcome), outcome);
    QCOMPARE(folderEntries(dir.path()), entries);

    const bool converted = outcome == static_cast<int>(ConversionOutcome::Done);
    if (static_cast<Placement>(placement) == Placement::InPlace) {
        // Holds for each outcome: converted ASCII equals its source, and a refused conversion
        // leaves the file alone. What tells the cases apart is the backup below.
        QCOMPARE(fileBytes(file), original);
        // Where no conversion took place, the backup has to be what the row put there; with none,
        // both sides are empty.
        QCOMPARE(fileBytes(dir.filePath("t.srt.orig")), converted ? original : existingBackup);
        if (converted) {
            QCOMPARE(modeOf(file), mode_t{0640});
            // The contents are equal, so the inodes have to show that the converted file and the
            // backup are two files and not two names for one.
            QVERIFY(inodeOf(file) != inodeOf(dir.filePath("t.srt.orig")));
        }
    } else {
        QCOMPARE(fileBytes(file), original);
        if (converted)
            QCOMPARE(fileBytes(dir.filePath("t.utf8.srt")), original);
        else if (!existingOutput.isEmpty())
            QCOMPARE(fileBytes(dir.filePath("t.utf8.srt")), existingOutput);
    }
}

void TestFileConversion::detectFileRefusesWhatItMayNotRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("a missing file") << "missing" << kFileNotFound;
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here; the refusal has to come without that wait.
    QTest::newRow("a FIFO is not waited on") << "fifo" << kFileAccessDenied;
    QTest::newRow("a device") << "device" << kFileAccessDenied;
    QTest::newRow("a folder") << "folder" << kFileAccessDenied;
    QTest::newRow("a file the user may not read") << "unreadable" << kFileAccessDenied;
}

void TestFileConversion::detectFileRefusesWhatItMayNotRead()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // QTemporaryDir makes a folder for its owner alone. Without this the child, having dropped its
    // privileges, could not enter it, and rows would be refused for the wrong reason.
    QVERIFY(openToEveryone(dir.path()));
    const QString path = dir.filePath("input.txt");
    if (!makeInput(kind, path, "secret\n"))
        QSKIP("this user cannot make such a file here");
    // In a child, so that a read that blocked would end on the alarm instead of hanging the test.
    const ChildOutcome outcome = runInChild(
        [&] {
            // detectFile is expected to throw, so its result is not kept and "read" is returned
            // just when nothing was refused. Privileges are dropped because root may read a file
            // whatever its mode.
            const CodePages pages;
            detectFile(fsPath(path), pages);
            return QByteArray("read");
        },
        Privileges::Dropped);
    // Checked before the code: a child ended by the alarm has thrown nothing, and its code would
    // say nothing about the refusal.
    QVERIFY2(outcome.exited, "the child did not finish");
    QVERIFY(outcome.threw);
    QCOMPARE(outcome.code, code);
}

void TestFileConversion::convertFileDoesNotWriteThroughAPlantedLink_data()
{
    QTest::addColumn<int>("placement");
    QTest::newRow("the output's name") << static_cast<int>(Placement::NextToOriginal);
    QTest::newRow("the file converted in place") << static_cast<int>(Placement::InPlace);
}

// Root converts in a sticky folder where another user planted a link to a file of root's.
void TestFileConversion::convertFileDoesNotWriteThroughAPlantedLink()
{
    QFETCH(int, placement);
    if (!runningAsRoot())
        QSKIP("only root can plant a link as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool inPlace = static_cast<Placement>(placement) == Placement::InPlace;
    // The names "shared" and "victim.conf" used below have to match what plantLink creates in the
    // folder.
    QVERIFY(plantLink(dir.path(), inPlace ? "t.srt" : "t.utf8.srt"));
    const QString shared = dir.filePath("shared");
    const QString victim = dir.filePath("victim.conf");
    const QString input = shared + "/t.srt";
    const QString link = inPlace ? input : shared + "/t.utf8.srt";
    // For the output's name the input has to be a real file beside the link. In place the link
    // itself is the input, and writing here would go through it into the victim.
    if (!inPlace)
        QVERIFY(writeBytes(input, asciiLines(100)));

    const FileDetection detection = detectFile(fsPath(input), pages_);
    const OutputPlan plan = planOutput(fsPath(input), FileEncoding::Utf8, static_cast<Placement>(placement));
    ConversionRequest request;
    // Without this the link would count as an existing output and the conversion would stop at
    // OutputExists, before the write this test is about.
    request.overwrite = true;
    const ConversionResult result = convertFile(fsPath(input), detection, plan, request, pages_);
    // The refusal comes as a result holding an error, not as an exception, unlike in detectFile.
    QCOMPARE(static_cast<int>(result.outcome), static_cast<int>(ConversionOutcome::Failed));
    QVERIFY(result.error);
    QCOMPARE(result.error->code(), kFileAccessDenied);
    QCOMPARE(fileBytes(victim), QByteArray("victim\n"));
    // The link has to be still a link: neither followed, which the victim's bytes show, nor
    // replaced by a regular file.
    QCOMPARE(kindOf(link), mode_t{S_IFLNK});
    QVERIFY(!QFile::exists(shared + "/t.srt.orig"));
}

// A tmpfs of 1 MiB in a mount namespace of a child's own, the output's folder on it.
void TestFileConversion::convertFileOnAFullDiskLeavesTheTarget()
{
    if (!runningAsRoot())
        QSKIP("only root can mount a small file system");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString input = dir.filePath("big.txt");
    // 3 MiB against a disk of 1 MiB, so space runs out while writing. The input stays outside the
    // small disk.
    QVERIFY(writeBytes(input, asciiLines(3 << 20)));
    const QString disk = dir.filePath("disk");
    QVERIFY(QDir(dir.path()).mkdir("disk"));
    // A child's memory is its own, so a check made there would not reach this process. The
    // findings are therefore joined into one string and compared here. The alarm ends the child
    // after 60 seconds.
    const auto [report, status] = runForked(60, [&]() -> QByteArray {
        if (const QByteArray failure = mountSmallDisk(disk); !failure.isEmpty())
            return "skip: " + failure;
        // Gives the conversion something to damage: the old output has to be intact after the disk
        // has filled.
        if (!writeBytes(disk + "/big.txt", "the old output\n"))
            return "cannot write the old output";
        const CodePages pages;
        const FileDetection detection = detectFile(fsPath(input), pages);
        // The folder is not the input's own, so the output keeps the name big.txt and meets the
        // old file, which is why overwriting is allowed below.
        const OutputPlan plan = planOutput(fsPath(input), FileEncoding::Utf8, Placement::IntoFolder, fsPath(disk));
        ConversionRequest request;
        request.overwrite = true;
        const ConversionResult result = convertFile(fsPath(input), detection, plan, request, pages);
        const QByteArray code = result.error ? QByteArray::number(result.error->code()) : QByteArray("none");
        const QByteArray message = result.error ? QByteArray(result.error->what()) : QByteArray();
        return code + '|' + message + '|' + fileBytes(disk + "/big.txt") + '|' + folderEntries(disk).join(',').toUtf8();
    });
    if (report.startsWith("skip: "))
        QSKIP(report.constData());
    // False if the alarm ended the child, and also for the status -1 that runForked gives when it
    // gets no pipe.
    QVERIFY(WIFEXITED(status));
    // Error code, message, the output's contents and the folder's listing, in that order. The
    // single name at the end shows that no half-written temporary file takes up the full disk.
    QCOMPARE(report, QByteArray("101|Disk full|the old output\n|big.txt"));
}

void TestFileConversion::cancelHalfWayLeavesTheFileUntouched_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QStringList>("entries");
    // Nothing but the input may remain: no partial output and, in the row below, no .orig either.
    QTest::newRow("next to the original") << static_cast<int>(Placement::NextToOriginal) << QStringList{"big.txt"};
    QTest::newRow("in place") << static_cast<int>(Placement::InPlace) << QStringList{"big.txt"};
}

void TestFileConversion::cancelHalfWayLeavesTheFileUntouched()
{
    QFETCH(int, placement);
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("big.txt");
    // Four whole pieces, so that half of the total falls exactly on the end of the second one.
    const QByteArray original = asciiLines(static_cast<int>(4 * kConversionChunkSize));
    QVERIFY(writeBytes(file, original));
    const FileDetection detection = detectFile(fsPath(file), pages_);
    const OutputPlan plan = planOutput(fsPath(file), FileEncoding::Utf8, static_cast<Placement>(placement));

    // Has to outlive the call, since the control holds just its address. The progress callback
    // sets it while convertFile is running.
    std::atomic<bool> cancel = false;
    std::vector<std::uint64_t> reported;
    ConversionControl control;
    control.cancel = &cancel;
    control.progress = [&](std::uint64_t done, std::uint64_t total) {
        reported.push_back(done);
        QCOMPARE(total, std::uint64_t(original.size()));
        if (done >= total / 2)
            cancel = true;
    };
    const ConversionResult result = convertFile(fsPath(file), detection, plan, {}, pages_, control);
    QCOMPARE(static_cast<int>(result.outcome), static_cast<int>(ConversionOutcome::Cancelled));
    // The first report is a quarter of the total and changes nothing; the second reaches half and
    // sets the flag. No third report means the flag is looked at before another piece is done. The
    // outer parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(reported, (std::vector<std::uint64_t>{kConversionChunkSize, 2 * kConversionChunkSize}));
    QCOMPARE(folderEntries(dir.path()), entries);
    QCOMPARE(fileBytes(file), original);
}

void TestFileConversion::convertToSinkWritesOnlyTheText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("t.txt");
    // One and a half pieces, so the sink is called for a full piece and has to get the shorter
    // rest as well.
    const QByteArray original = asciiLines(3 * static_cast<int>(kConversionChunkSize) / 2);
    QVERIFY(writeBytes(file, original));
    const FileDetection detection = detectFile(fsPath(file), pages_);
    QByteArray written;
    // The bytes are copied in the callback, so nothing depends on the view after it returns.
    const ConversionResult result =
        convertToSink(fsPath(file), detection, {}, pages_, [&written](std::string_view bytes) {
            written.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        });
    QCOMPARE(static_cast<int>(result.outcome), static_cast<int>(ConversionOutcome::Done));
    QCOMPARE(written, original);
    // With a sink no plan is passed and no file may appear beside the input.
    QCOMPARE(folderEntries(dir.path()), QStringList{"t.txt"});
}

void TestFileConversion::findFilesWalksAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath("a/b"));
    // Covers the patterns' edges: y.TXT matches "*.txt" despite its capitals, "*.htm*" takes both
    // .html and .htm, and notes.doc matches nothing.
    for (const char *name : {"x.srt", "a/y.TXT", "a/b/z.html", "a/b/notes.doc", "a/w.htm"})
        QVERIFY(writeBytes(dir.filePath(name), "text\n"));
    // Points from a/b back to a, so a walk that followed it would come round to a/b/up again
    // without end, or list the same files twice.
    QVERIFY(::symlink("..", QFile::encodeName(dir.filePath("a/b/up")).constData()) == 0);
    // Matches "*.srt" by its name but is absent from the expected list: a link to a file is not
    // taken, so x.srt is found once.
    QVERIFY(::symlink("x.srt", QFile::encodeName(dir.filePath("link.srt")).constData()) == 0);
    QStringList found;
    for (const std::filesystem::path &path : findFiles(fsPath(dir.path()), "*.srt *.txt *.csv *.htm*"))
        found << QDir(dir.path()).relativeFilePath(text(path));
    // The order is compared too: by path, with a/b/z.html before a/w.htm, and not in the order the
    // folder happens to return.
    QCOMPARE(found, (QStringList{"a/b/z.html", "a/w.htm", "a/y.TXT", "x.srt"}));
}

// Makes an application object without a GUI, so the tests run where there is no display.
QTEST_GUILESS_MAIN(TestFileConversion)
#include "test_file_conversion.moc"
