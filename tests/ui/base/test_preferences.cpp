/*
 * Compares the INI preferences with QSettings as the reference, then checks what a save does to
 * the file system. The first two tests give Preferences a path; the other two go through
 * openPreferences, which looks under XDG_CONFIG_HOME, so a ConfigFolder must point there first.
 * Those two never call save: they look at the result once the opened object is gone. The
 * starting-state test does its reading and saving in a child process, with or without root's
 * privileges, while the parent prepares and inspects the files.
 */
#include "tests/fileio/file_fixtures.hpp"
#include "ui/base/preferences.hpp"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// A bare number is enough for chown and ACL entries; no such account has to exist. The expected
// ACL text below spells out the same number, so the two change together.
constexpr uid_t kMallory = 12002; // another user, who plants links

// The user's configuration folder for one scope, where openPreferences looks.
class ConfigFolder {
public:
    // The old value is taken in the initialiser, before the body overwrites the variable.
    explicit ConfigFolder(const QString &folder) : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }
    // A variable that was unset comes back set but empty, which the XDG base directory rules treat
    // the same way.
    ~ConfigFolder() { qputenv("XDG_CONFIG_HOME", previous_); }
    // A copy would put the old value back a second time, perhaps while the other object still
    // needs its folder.
    ConfigFolder(const ConfigFolder &) = delete;
    ConfigFolder &operator=(const ConfigFolder &) = delete;

private:
    QByteArray previous_;
};

// The bytes this process has read so far, as the kernel counts them.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        // In a line such as "rchar: 4096", mid(6) drops the label and trimmed the blank. The
        // kernel counts bytes handed over by read calls here, so data that comes from the page
        // cache counts too.
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    // A real count is never negative, so -1 can stand for no answer.
    return -1;
}

// Names what stands at the path itself. The link rows rely on this: a link that is still there
// must give "link", not the kind of its target.
QByteArray kindName(const QString &path)
{
    switch (kindOf(path)) {
    case S_IFREG: return "file";
    case S_IFLNK: return "link";
    case S_IFIFO: return "fifo";
    case S_IFCHR: return "device";
    case S_IFDIR: return "folder";
    case S_IFSOCK: return "socket";
    // No file type has the value 0, so it can stand for nothing being there.
    case 0: return "none";
    default: return "other";
    }
}

// The bytes go in first, so a mode such as 0444 cannot stand in their way, and chmod then sets the
// exact mode whatever the umask. The chain stops at the first step that fails, which can leave the
// file half prepared.
bool makeOwned(const QString &path, const QByteArray &bytes, mode_t mode, uid_t uid, gid_t gid)
{
    const QByteArray name = QFile::encodeName(path);
    return writeBytes(path, bytes) && ::chmod(name.constData(), mode) == 0 && ::chown(name.constData(), uid, gid) == 0;
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A value QSettings wrote reads as QSettings reads it, and the file written here reads back the
    // same in QSettings, byte for byte as it writes it.
    void valuesReadAndWrittenAsQSettingsDoes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        // clang-format off
        QTest::newRow("characters") << "kept/recent" << QVariant(u"U+00A7 U+0159"_qs);
        QTest::newRow("a comma, in quotes") << "typing/layout" << QVariant(u"de, at"_qs);
        QTest::newRow("spaces at the ends") << "typing/layout" << QVariant(u"  spaced  "_qs);
        QTest::newRow("quotes and backslashes") << "typing/layout" << QVariant(u"a \"b\" \\c"_qs);
        // The literal is split because a hex escape takes every hex digit after it: unsplit, \x011
        // would be the single character U+0011. The saved file faces the same question, so the 1
        // must come back as a character of its own.
        QTest::newRow("control characters, a digit after one")
            << "typing/layout" << QVariant(u"a\tb\nc\x01" "1\r"_qs);
        QTest::newRow("Czech letters") << "table/codePage" << QVariant(u"příliš žluťoučký kůň"_qs);
        // QSettings starts typed values with an at sign, as in @ByteArray(...), so a text that
        // begins with one needs escaping to stay a text.
        QTest::newRow("an at sign first") << "table/codePage" << QVariant(u"@home"_qs);
        QTest::newRow("semicolon and equals sign") << "table/codePage" << QVariant(u"a;b=c"_qs);
        QTest::newRow("empty text") << "table/codePage" << QVariant(QString());
        QTest::newRow("a list") << "kept/favourites" << QVariant(QStringList{u"U+4E2D"_qs, u"U+00A7"_qs});
        QTest::newRow("a list of awkward items")
            << "kept/favourites" << QVariant(QStringList{u"a,b"_qs, u" c"_qs, u"@d"_qs});
        // QSettings writes an empty list as @Invalid(), which reads back as no value and not as a
        // list.
        QTest::newRow("an empty list") << "kept/favourites" << QVariant(QStringList{});
        QTest::newRow("true") << "view/ownGlyphsOnly" << QVariant(true);
        QTest::newRow("a number") << "view/size" << QVariant(42);
        QTest::newRow("bytes") << "view/bytes" << QVariant(QByteArray("ab\x01\xff"));
        // QSettings files such a key under [General], yet its name stays "loose" without a prefix.
        QTest::newRow("a key outside any section") << "loose" << QVariant(u"x"_qs);
        QTest::newRow("a key with a space and a letter beyond ASCII") << "view/own glyphs ř" << QVariant(u"1"_qs);
        // clang-format on
    }
    void valuesReadAndWrittenAsQSettingsDoes()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        const QString theirs = dir.filePath("theirs.ini");
        const QString ours = dir.filePath("ours.ini");
        {
            // The inner block ends the QSettings object, whose destructor writes the file; the
            // copy below needs it on disk.
            QSettings settings(theirs, QSettings::IniFormat);
            settings.setValue(key, value);
        }
        // Read from a copy: QSettings would answer from what it holds of the file it wrote.
        QVERIFY(QFile::copy(theirs, dir.filePath("copy.ini")));
        // The INI format does not keep every type: true and 42 come back as texts. Both sides are
        // therefore held to what QSettings reads, not to the value that went in.
        const QVariant expected = QSettings(dir.filePath("copy.ini"), QSettings::IniFormat).value(key);
        const Preferences read(fsPath(theirs));
        QCOMPARE(read.value(key), expected);
        QCOMPARE(read.allKeys(), QStringList{key});
        {
            // ours.ini does not exist yet, so this also checks that a missing file reads as no
            // values and that save creates it.
            Preferences written(fsPath(ours));
            QCOMPARE(written.value(key), QVariant());
            written.setValue(key, value);
            QCOMPARE(written.save(), std::nullopt);
        }
        QCOMPARE(QSettings(ours, QSettings::IniFormat).value(key), expected);
        // With a single key in each file there is no order to differ in, so the bytes can be
        // compared directly.
        QCOMPARE(fileBytes(ours), fileBytes(theirs));
    }

    // Lines a user or an older program may have left read as QSettings reads them; garbage is dropped.
    void handWrittenLinesReadAsQSettingsReadsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // clang-format off
        QTest::newRow("garbage and comments")
            << QByteArray("[kept]\nno equals sign\n; a comment\nrecent=U+00A7 ; said so\n\x01\x02junk\n");
        // The doubled backslashes put \x41 and \101 into the file, hex and octal for 65, the
        // letter A. The \q after them is no known escape, and blanks follow the closing quote.
        QTest::newRow("escapes") << QByteArray("[typing]\nlayout=\"de\\x41\\101 \\q\"  \n");
        QTest::newRow("CR LF lines") << QByteArray("[view]\r\nownGlyphsOnly=true\r\n");
        QTest::newRow("spaces around") << QByteArray("  [ kept ]  \n  recent  =   U+00A7 U+0041   \n");
        QTest::newRow("the later of two wins") << QByteArray("[kept]\nrecent=a\nrecent=b\n");
        // QSettings treats keys under [General] as having no section, so the first is plain x.
        // [%General] is its spelling for a section really called General, which gives General/y.
        QTest::newRow("General") << QByteArray("[General]\nx=1\n[%General]\ny=2\n");
        // %65 is e and %63 is c, so the first key is kept/recent. A backslash in a key separates
        // levels, which makes the second kept/sub/key.
        QTest::newRow("escaped key and section") << QByteArray("[k%65pt]\nre%63ent=U+0041\nsub\\key=v\n");
        // The file ends with neither a closing quote nor a line end, so the value has to stop at
        // the end of the data.
        QTest::newRow("an unfinished quote") << QByteArray("[kept]\nrecent=\"U+D800 xx");
        QTest::newRow("a list") << QByteArray("[kept]\nfavourites=U+4E2D, U+00A7 , \"a, b\"\n");
        QTest::newRow("a list with a typed item") << QByteArray("[kept]\nfavourites=a, @Invalid()\n");
        QTest::newRow("an invalid value") << QByteArray("[kept]\nfavourites=@Invalid()\n");
        // A doubled at sign stands for one literal at sign, so this is the text @x and not a typed
        // value.
        QTest::newRow("doubled at sign") << QByteArray("[kept]\nfavourites=@@x\n");
        // clang-format on
    }
    void handWrittenLinesReadAsQSettingsReadsThem()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("orvenka.ini");
        QVERIFY(writeBytes(path, bytes));
        QSettings settings(path, QSettings::IniFormat);
        const Preferences read(fsPath(path));
        QStringList ours = read.allKeys();
        QStringList theirs = settings.allKeys();
        // The order of keys is no part of the comparison, so both lists are sorted first.
        ours.sort();
        theirs.sort();
        QCOMPARE(ours, theirs);
        // The key lists are known to be equal here, so going through one of them covers both.
        for (const QString &key : theirs)
            QCOMPARE(read.value(key), settings.value(key));
    }

    // Each starting state an attacker or a careless user may leave: the save either goes through or
    // leaves everything as it was and says why; nothing blocks, and no device or other file is written.
    void savingFromEachStartingState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("unprivileged"); // read and saved by nobody, else by root
        QTest::addColumn<QByteArray>("read");   // kept/recent as read before the save
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QByteArray>("kind");   // of the preferences file afterwards
        QTest::addColumn<QString>("untouched"); // a file, relative to the configuration folder, left as it was
        // Empty means that neither the ACL nor the owner is compared.
        QTest::addColumn<QByteArray>("acl");    // of the saved file afterwards

        // Has to match kept/recent in both oldBytes and secret below. Rows where nothing can be
        // read expect an empty text instead.
        const QByteArray old = "U+0041";
        // clang-format off
        QTest::newRow("a plain file") << "plain" << false << old << true << QByteArray("file") << QString() << QByteArray();
        QTest::newRow("no folder yet") << "missing" << false << QByteArray() << true << QByteArray("file") << QString() << QByteArray();
        QTest::newRow("a FIFO is not waited for") << "fifo" << false << QByteArray() << false << QByteArray("fifo") << QString() << QByteArray();
        // Root has the rights to replace a device, so the refusal must come from a look at the
        // kind of file, not from a failed system call.
        QTest::newRow("a device is never replaced") << "device" << false << QByteArray() << false << QByteArray("device") << QString() << QByteArray();
        QTest::newRow("a link to a device") << "device link" << false << QByteArray() << false << QByteArray("link") << QString() << QByteArray();
        QTest::newRow("a socket") << "socket" << false << QByteArray() << false << QByteArray("socket") << QString() << QByteArray();
        QTest::newRow("a folder") << "folder" << false << QByteArray() << false << QByteArray("folder") << QString() << QByteArray();
        // The old value is still expected, because reading through the link is allowed; only the
        // save is refused.
        QTest::newRow("root does not write through another user's link")
            << "other's link" << false << old << false << QByteArray("link") << "secret.conf" << QByteArray();
        QTest::newRow("root does not write through a link planted in a sticky folder")
            << "sticky link" << false << old << false << QByteArray("link") << "secret.conf" << QByteArray();
        // Root can write a 0444 file despite its mode, so this refusal depends on the mode bits
        // being looked at.
        QTest::newRow("a read-only file") << "read-only file" << false << old << false << QByteArray("file") << "Orvenka/orvenka.ini" << QByteArray();
        // Runs without privileges, because the mode of a folder does not hold root back.
        QTest::newRow("no file in a read-only folder") << "read-only folder" << true << QByteArray() << false << QByteArray("none") << QString() << QByteArray();
        QTest::newRow("the ACL is kept") << "acl" << true << old << true << QByteArray("file") << QString()
            << QByteArray("u::rw-,u:12002:rw-,g::r--,m::rw-,o::---");
        // clang-format on
    }
    void savingFromEachStartingState()
    {
        QFETCH(QString, state);
        QFETCH(bool, unprivileged);
        QFETCH(QByteArray, read);
        QFETCH(bool, saved);
        QFETCH(QByteArray, kind);
        QFETCH(QString, untouched);
        QFETCH(QByteArray, acl);
        if (!runningAsRoot())
            QSKIP("only root can give files to other users and make devices");

        QTemporaryDir dir;
        // QTemporaryDir makes a folder only its owner can enter, and the child without privileges
        // has to get through it.
        QVERIFY(openToEveryone(dir.path()));
        const QString folder = dir.filePath("Orvenka");
        const QString path = folder + "/orvenka.ini";
        const QByteArray name = QFile::encodeName(path);
        // The [unknown] section holds a key the test never sets; finding it after the save shows
        // that the rest of the file was carried over.
        const QByteArray oldBytes = "[kept]\nrecent=U+0041\n[unknown]\nkept=as it was\n";
        // Valid preferences text, so that reading through the link gives a value the test can
        // recognise.
        const QByteArray secret = "[kept]\nrecent=U+0041\n";
        const Owner user = nobody();
        if (state != "missing")
            QVERIFY(QDir().mkpath(folder));
        if (state == "plain" || state == "read-only file") {
            QVERIFY(makeOwned(path, oldBytes, state == "plain" ? 0644 : 0444, 0, 0));
        } else if (state == "fifo" || state == "device" || state == "socket") {
            QVERIFY(makeSpecialFile(state, path));
        } else if (state == "device link") {
            QVERIFY(makeSpecialFile("device", dir.filePath("null-copy")));
            // The target is relative to the folder of the link, so it leads from Orvenka up to
            // null-copy in the temporary folder.
            QVERIFY(::symlink("../null-copy", name.constData()) == 0);
        } else if (state == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (state == "other's link" || state == "sticky link") {
            QVERIFY(makeOwned(dir.filePath("secret.conf"), secret, 0600, 0, 0));
            // Here the folder stays with root but is open to all with the sticky bit; in the other
            // case the folder itself belongs to the other user. In both, the link is his.
            if (state == "sticky link")
                QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
            else
                QVERIFY(::chown(QFile::encodeName(folder).constData(), kMallory, kMallory) == 0);
            QVERIFY(::symlink("../secret.conf", name.constData()) == 0);
            // lchown changes the link itself. Plain chown would follow it and give secret.conf
            // away, and the owner check at the end would fail.
            QVERIFY(::lchown(name.constData(), kMallory, kMallory) == 0);
        } else if (state == "read-only folder") {
            QVERIFY(::chown(QFile::encodeName(folder).constData(), user.uid, user.gid) == 0);
            // The folder belongs to the user who saves, but 0555 has no write bit even for its
            // owner, so no file can be made in it.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        } else if (state == "acl") {
            QVERIFY(::chown(QFile::encodeName(folder).constData(), user.uid, user.gid) == 0);
            QVERIFY(makeOwned(path, oldBytes, 0640, user.uid, user.gid));
            // Spells out the list in the acl column, entry by entry: permission 6 reads as rw-, 4
            // as r-- and 0 as ---.
            const QByteArray entries =
                aclBytes({{1, 6, ~0u}, {2, 6, kMallory}, {4, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}});
            if (::setxattr(name.constData(), "system.posix_acl_access", entries.constData(), entries.size(), 0) != 0)
                QSKIP("this file system keeps no ACL");
        }
        // The contents and mode are recorded after the state is set up and before the child runs,
        // so any later difference comes from the save.
        const QString untouchedPath = untouched.isEmpty() ? QString() : dir.filePath(untouched);
        const QByteArray untouchedBytes = untouched.isEmpty() ? QByteArray() : fileBytes(untouchedPath);
        const mode_t untouchedMode = untouched.isEmpty() ? 0 : modeOf(untouchedPath);
        // The kind alone would not show one device replaced by another; the inode number does.
        const ino_t deviceInode = state == "device link" ? inodeOf(dir.filePath("null-copy")) : 0;

        // Must be in place before the child starts, since the child takes its environment from
        // this process.
        const ConfigFolder config(dir.path());
        const ChildOutcome outcome = runInChild(
            [] {
                QByteArray readBefore;
                {
                    // The inner block drops the preferences before the failure is asked for, so
                    // that the save has been tried by then.
                    const auto preferences = openPreferences();
                    readBefore = preferences->value("kept/recent").toString().toUtf8();
                    preferences->setValue("kept/recent", u"U+00A7 U+0159"_qs);
                }
                const std::optional<QString> failure = takePreferencesSaveFailure();
                // The report has two lines, for example "U+0041" and "saved". A failure puts its
                // message in place of the second.
                return readBefore + '\n' + (failure ? failure->toUtf8() : QByteArray("saved"));
            },
            unprivileged ? Privileges::Dropped : Privileges::Kept);
        QVERIFY2(outcome.exited, "the child hung or failed");
        const QList<QByteArray> report = outcome.result.split('\n');
        QCOMPARE(report.value(0), read);
        QCOMPARE(kindName(path), kind);
        if (state == "device link") {
            QCOMPARE(kindName(dir.filePath("null-copy")), QByteArray("device"));
            QCOMPARE(inodeOf(dir.filePath("null-copy")), deviceInode);
        }
        if (!untouched.isEmpty()) {
            QCOMPARE(fileBytes(untouchedPath), untouchedBytes);
            QCOMPARE(modeOf(untouchedPath), untouchedMode);
            // Each file named in the untouched column was made with owner and group 0, which is
            // what Owner{} has to equal.
            QCOMPARE(ownerOf(untouchedPath), Owner{});
        }
        if (saved) {
            QCOMPARE(report.value(1), QByteArray("saved"));
            // Read once by our own class and once by QSettings, so a mistake shared by our reader
            // and writer would still show.
            QCOMPARE(Preferences(fsPath(path)).value("kept/recent"), QVariant(u"U+00A7 U+0159"_qs));
            QCOMPARE(QSettings(path, QSettings::IniFormat).value("kept/recent"), QVariant(u"U+00A7 U+0159"_qs));
            if (state != "missing")
                QCOMPARE(QSettings(path, QSettings::IniFormat).value("unknown/kept"), QVariant(u"as it was"_qs));
            else
                QCOMPARE(modeOf(folder), mode_t{0700});
        } else {
            // Every refusal gives this same message, whatever caused it, with the full path in it.
            QCOMPARE(QString::fromUtf8(report.value(1)),
                     u"Předvolby se nepodařilo uložit do souboru %1: File access denied."_qs.arg(path));
        }
        if (!acl.isEmpty()) {
            QCOMPARE(aclText(name), acl);
            // The file must still belong to the user who saved it.
            QCOMPARE(ownerOf(path), user);
        }
    }

    // Of a file beyond the bound only its start is read, and only that is written back.
    void hugeFileIsReadAndKeptWithinTheBound_data()
    {
        QTest::addColumn<bool>("sections"); // every key in a section of its own, else long lines
        QTest::newRow("long lines") << false;
        QTest::newRow("a section for every key") << true;
    }
    void hugeFileIsReadAndKeptWithinTheBound()
    {
        QFETCH(bool, sections);
        QTemporaryDir dir;
        const QString path = dir.filePath("Orvenka/orvenka.ini");
        QVERIFY(QDir().mkpath(dir.filePath("Orvenka")));
        // These two keys stand at the very start, so they lie within the bound in both rows.
        QByteArray bytes = "[kept]\nrecent=U+0041\n\n[junk]\nkey0=" + QByteArray(100, 'x') + "\n";
        // Grows the file to at least 8 MiB. The bound has to be smaller than that, both for the
        // last section to fall outside it and for bytes.first below to be valid.
        for (int line = 1; bytes.size() < 8 * 1024 * 1024; ++line) {
            const QByteArray number = QByteArray::number(line);
            bytes +=
                sections ? "[s" + number + "]\nk=" + number + "\n" : "key" + number + "=" + QByteArray(100, 'x') + "\n";
        }
        // Lies beyond the bound, so it must read as missing and be gone after the save.
        bytes += "[view]\nownGlyphsOnly=true\n";
        QVERIFY(writeBytes(path, bytes));
        const ConfigFolder config(dir.path());

        // Taken after the file is written and the folder set, so that the difference covers little
        // more than the opening.
        const qint64 before = bytesReadSoFar();
        QVERIFY(before >= 0);
        {
            const auto preferences = openPreferences();
            const qint64 read = bytesReadSoFar() - before;
            // The extra 65536 bytes leave room for other reads, such as that of /proc/self/io
            // itself.
            QVERIFY2(read <= qint64(kPreferencesSizeLimit) + 65536, QByteArray::number(read).constData());
            QCOMPARE(preferences->value("kept/recent"), QVariant(u"U+0041"_qs));
            QCOMPARE(preferences->value("junk/key0"), QVariant(QString(100, u'x')));
            QCOMPARE(preferences->value("view/ownGlyphsOnly"), QVariant());
            preferences->setValue("kept/recent", u"U+00A7"_qs);
        }
        // Exactly the whole lines within the bound are written back, each section after a blank line.
        QByteArray within = bytes.first(qsizetype(kPreferencesSizeLimit));
        // Cuts off a last line the bound split in two and keeps the line end before it: "a=1\nb="
        // becomes "a=1\n".
        within.truncate(within.lastIndexOf('\n') + 1);
        const QByteArrayList lines = within.split('\n');
        // No section line here holds an equals sign and each key line does, so this counts keys.
        const auto keys =
            std::count_if(lines.begin(), lines.end(), [](const QByteArray &line) { return line.contains('='); });
        const auto sectionCount =
            std::count_if(lines.begin(), lines.end(), [](const QByteArray &line) { return line.startsWith('['); });
        const QByteArray written = fileBytes(path);
        // The new value is as long as the old one, six characters, so only the blank lines before
        // sections can add bytes, at most one for each.
        QVERIFY2(written.size() <= within.size() + sectionCount, QByteArray::number(written.size()).constData());
        QVERIFY(written.endsWith('\n'));
        QSettings settings(path, QSettings::IniFormat);
        // All keys in the file differ, so the number of keys QSettings finds must equal the number
        // of key lines.
        QCOMPARE(settings.allKeys().size(), keys);
        QCOMPARE(settings.value("kept/recent"), QVariant(u"U+00A7"_qs));
        QCOMPARE(settings.value("junk/key0"), QVariant(QString(100, u'x')));
        QVERIFY(!settings.contains("view/ownGlyphsOnly"));
    }
};

// A core application is enough, as nothing here opens a window.
QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
