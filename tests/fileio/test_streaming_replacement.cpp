// A file replaced in pieces: whole or nothing at any size, by replaceFile's rules. FileReader is
// tested through the conversion library (tests/convert), whose files it reads.
#include "fileio/file_replacement.hpp"
#include "tests/fileio/file_fixtures.hpp"

#include <QTemporaryDir>
#include <QTest>

using namespace orvenka;
using namespace orvenka::testing;

class TestStreamingReplacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commitReplacesTheFileWithEveryPiece_data();
    void commitReplacesTheFileWithEveryPiece();
    void anUncommittedReplacementLeavesNothing_data();
    void anUncommittedReplacementLeavesNothing();
    void aFolderWhereNoNewFileCanBeMadeIsRefused();
    void aLinkPlantedByAnotherUserIsRefused();
    void aFullDiskLeavesTheTargetAsItWas();
};

void TestStreamingReplacement::commitReplacesTheFileWithEveryPiece_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("pieces");
    QTest::newRow("a new file from one piece") << false << 1;
    QTest::newRow("an existing file from many pieces") << true << 300;
}

void TestStreamingReplacement::commitReplacesTheFileWithEveryPiece()
{
    QFETCH(bool, exists);
    QFETCH(int, pieces);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("out.txt");
    if (exists) {
        QVERIFY(writeBytes(path, "old\n"));
        // 0604 is a mode that a newly created file would hardly get by default, so finding it
        // after the commit shows that the old file's mode was carried over.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0604) == 0);
    }
    QByteArray expected;
    FileReplacement replacement(fsPath(path));
    for (int i = 0; i < pieces; ++i) {
        // Each piece is 4097 bytes and the letter changes from one to the next, so lost or swapped
        // neighbours show. 300 pieces make 1229100 bytes.
        const QByteArray piece = QByteArray(4096, static_cast<char>('a' + i % 26)) + '\n';
        replacement.write(view(piece));
        expected += piece;
        if (exists)
            QCOMPARE(fileBytes(path), QByteArray("old\n"));
    }
    QCOMPARE(replacement.bytesWritten(), std::uint64_t(expected.size()));
    replacement.commit();
    QCOMPARE(fileBytes(path), expected);
    // Nothing but the target may remain in the folder, so any helper file used while writing must
    // be gone after commit.
    QCOMPARE(folderEntries(dir.path()), QStringList{"out.txt"});
    if (exists)
        QCOMPARE(modeOf(path), mode_t{0604});
}

void TestStreamingReplacement::anUncommittedReplacementLeavesNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("abandoned"); // else it just goes out of scope
    QTest::newRow("an existing file, abandoned") << true << true;
    QTest::newRow("an existing file, replacement dropped") << true << false;
    QTest::newRow("a new file, abandoned") << false << true;
    QTest::newRow("a new file, replacement dropped") << false << false;
}

void TestStreamingReplacement::anUncommittedReplacementLeavesNothing()
{
    QFETCH(bool, exists);
    QFETCH(bool, abandoned);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("out.txt");
    if (exists)
        QVERIFY(writeBytes(path, "old\n"));
    {
        // The inner block ends the replacement's life before the checks, so its destructor does
        // the cleaning up in the rows that do not call abandon.
        FileReplacement replacement(fsPath(path));
        replacement.write("new content\n");
        if (abandoned) {
            replacement.abandon();
            // A second abandon must do nothing, and the destructor that follows has to cope with
            // an abandoned replacement too.
            replacement.abandon();
        }
    }
    QCOMPARE(folderEntries(dir.path()), exists ? QStringList{"out.txt"} : QStringList{});
    if (exists)
        QCOMPARE(fileBytes(path), QByteArray("old\n"));
}

// replaceFile would write in place here; in pieces that could leave half a file, so it is refused.
void TestStreamingReplacement::aFolderWhereNoNewFileCanBeMadeIsRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(openToEveryone(dir.path()));
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir(dir.path()).mkdir("locked"));
    const QString path = folder + "/out.txt";
    QVERIFY(writeBytes(path, "old\n"));
    // The file itself is writable by everyone, so a refusal can only come from the folder, whose
    // mode 0555 allows no new entries.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    // Declared after dir, so it is destroyed first. A folder still at 0555 would keep a user other
    // than root from deleting out.txt when QTemporaryDir removes the tree.
    UnlockFolderLater unlock(folder);
    const ChildOutcome outcome = runInChild(
        [&] {
            // Construction alone must throw, before a single byte is written; reaching the return
            // would leave outcome.threw false. The child drops its privileges because root ignores
            // the folder's mode.
            FileReplacement replacement(fsPath(path));
            return QByteArray("opened");
        },
        Privileges::Dropped);
    QVERIFY(outcome.threw);
    QCOMPARE(outcome.code, kFileAccessDenied);
    QCOMPARE(fileBytes(path), QByteArray("old\n"));
}

void TestStreamingReplacement::aLinkPlantedByAnotherUserIsRefused()
{
    if (!runningAsRoot())
        QSKIP("only root can plant a link as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(plantLink(dir.path(), "out.txt"));
    const QString shared = dir.filePath("shared");
    try {
        FileReplacement replacement(fsPath(shared + "/out.txt"));
        QFAIL("the planted link was followed");
    } catch (const IoError &error) {
        QCOMPARE(error.code(), kFileAccessDenied);
    }
    QCOMPARE(fileBytes(dir.filePath("victim.conf")), QByteArray("victim\n"));
    // The link must still be there and no helper file beside it, so a refusal changes neither the
    // shared folder nor the victim's file.
    QCOMPARE(folderEntries(shared), QStringList{"out.txt"});
}

// A tmpfs of 1 MiB in a mount namespace of a child's own.
void TestStreamingReplacement::aFullDiskLeavesTheTargetAsItWas()
{
    if (!runningAsRoot())
        QSKIP("only root can mount a small file system");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString disk = dir.filePath("disk");
    QVERIFY(QDir(dir.path()).mkdir("disk"));
    // The small disk is visible only inside the child, so all the work and the inspection happen
    // there. Results travel back as one text, and the checks are made on it in the parent.
    const auto [report, status] = runForked(60, [&]() -> QByteArray {
        if (const QByteArray failure = mountSmallDisk(disk); !failure.isEmpty())
            return "skip: " + failure;
        const QString path = disk + "/out.txt";
        if (!writeBytes(path, "old\n"))
            return "cannot write the old file";
        QByteArray outcome = "written";
        try {
            FileReplacement replacement(fsPath(path));
            // 32 pieces of 64 KiB are 2 MiB, twice what the disk holds, so either a write or the
            // commit has to fail.
            const std::string piece(64 * 1024, 'x');
            for (int i = 0; i < 32; ++i)
                replacement.write(piece);
            replacement.commit();
        } catch (const IoError &error) {
            outcome = QByteArray::number(error.code()) + ' ' + error.what();
        }
        // Built after the try block, when the replacement has already been destroyed, so the
        // listing would show any helper file it left behind. The three parts are the error, the
        // target's content and the folder's entries.
        return outcome + '|' + fileBytes(path) + '|' + folderEntries(disk).join(',').toUtf8();
    });
    if (report.startsWith("skip: "))
        QSKIP(report.constData());
    QVERIFY(WIFEXITED(status));
    QCOMPARE(report, QByteArray("101 Disk full|old\n|out.txt"));
}

QTEST_GUILESS_MAIN(TestStreamingReplacement)
#include "test_streaming_replacement.moc"
