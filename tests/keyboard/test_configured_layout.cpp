// The configured keyboard layout from a file like /etc/default/keyboard and from `localectl status`.
#include "keyboard/configured_layout.hpp"
#include "tests/child_process.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace orvenka::keyboard;

namespace {

QString shown(const std::optional<LayoutName> &name)
{
    if (!name)
        return QStringLiteral("none");
    return QString::fromStdString(name->layout + (name->variant.empty() ? "" : " " + name->variant));
}

} // namespace

class TestConfiguredLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyboardFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("layout");
        // clang-format off
        QTest::newRow("Debian's installer") << QByteArray("# KEYBOARD CONFIGURATION FILE\n\nXKBMODEL=\"pc105\"\nXKBLAYOUT=\"cz\"\nXKBVARIANT=\"\"\nXKBOPTIONS=\"\"\n\nBACKSPACE=\"guess\"\n") << "cz";
        QTest::newRow("first of a list") << QByteArray("XKBLAYOUT=\"cz,us\"\nXKBVARIANT=\"qwerty,\"\n") << "cz qwerty";
        QTest::newRow("variant of the second only") << QByteArray("XKBLAYOUT=\"us,cz\"\nXKBVARIANT=\",qwerty\"\n") << "us";
        QTest::newRow("unquoted, comment after") << QByteArray("XKBLAYOUT=sk # Slovak\nXKBVARIANT=qwerty\n") << "sk qwerty";
        QTest::newRow("single quotes, export") << QByteArray("export XKBLAYOUT='pl'\n") << "pl";
        QTest::newRow("later line wins") << QByteArray("XKBLAYOUT=\"de\"\nXKBLAYOUT=\"hu\"\n") << "hu";
        QTest::newRow("commented out") << QByteArray("#XKBLAYOUT=\"cz\"\n") << "none";
        QTest::newRow("empty layout") << QByteArray("XKBLAYOUT=\"\"\nXKBVARIANT=\"qwerty\"\n") << "none";
        QTest::newRow("other keys only") << QByteArray("XKBMODEL=\"pc105\"\n") << "none";
        QTest::newRow("CR LF lines") << QByteArray("XKBLAYOUT=\"cz\"\r\nXKBVARIANT=\"qwerty\"\r\n") << "cz qwerty";
        // clang-format on
    }

    void keyboardFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, layout);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath("keyboard"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QCOMPARE(shown(layoutFromKeyboardFile(file.fileName().toStdString())), layout);
    }

    void missingFileNamesNoLayout()
    {
        QTemporaryDir dir;
        QCOMPARE(shown(layoutFromKeyboardFile(dir.filePath("none").toStdString())), QStringLiteral("none"));
        QCOMPARE(shown(layoutFromKeyboardFile(dir.path().toStdString())), QStringLiteral("none"));
    }

    // Only a regular file is read, and only its beginning: nothing waits for a FIFO, a device is not
    // read at all, and a huge file is not read to its end.
    void fileThatIsNoPlainFileOrTooLarge_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("layout");
        QTest::newRow("FIFO") << "fifo"
                              << "none";
        QTest::newRow("link to /dev/zero") << "device"
                                           << "none";
        QTest::newRow("layout before 1 MB of comments") << "layout first"
                                                        << "cz";
        QTest::newRow("layout after 1 MB of comments") << "layout last"
                                                       << "none";
        QTest::newRow("an 8 KiB line is skipped") << "long line"
                                                  << "pl";
    }
    void fileThatIsNoPlainFileOrTooLarge()
    {
        QFETCH(QString, kind);
        QFETCH(QString, layout);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("keyboard");
        QByteArray comments;
        for (int i = 0; i < 16 * 1024; ++i)
            comments += "# " + QByteArray(60, 'x') + "\n";
        const QByteArray longLine = "XKBLAYOUT=\"de" + QByteArray(8 * 1024, 'x') + "\"\n";
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == "device") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // clang-format off
            file.write(kind == "layout first" ? "XKBLAYOUT=\"cz\"\n" + comments
                       : kind == "layout last" ? comments + "XKBLAYOUT=\"cz\"\n"
                                               : "XKBLAYOUT=\"pl\"\n" + longLine);
            // clang-format on
        }
        // In a child with a memory limit, so that a reader waiting for the FIFO or filling memory from
        // the device ends there, not the suite. AddressSanitizer reserves more address space than any
        // such limit allows, so there the time limit and the growth check alone stand guard.
        const auto run = orvenka::testing::runForked(20, [&] {
#ifndef __SANITIZE_ADDRESS__
            constexpr rlim_t kMemory = 512 * 1024 * 1024;
            const rlimit limit{kMemory, kMemory};
            ::setrlimit(RLIMIT_AS, &limit);
#endif
            rusage before{};
            ::getrusage(RUSAGE_SELF, &before);
            QByteArray report = shown(layoutFromKeyboardFile(path.toStdString())).toUtf8();
            rusage after{};
            ::getrusage(RUSAGE_SELF, &after);
            if (after.ru_maxrss - before.ru_maxrss > 16 * 1024)
                report += " (memory grew by more than 16 MB)";
            return report;
        });
        QCOMPARE(QString::fromUtf8(run.report), layout);
    }

    void localectl_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("layout");
        QTest::newRow("layout and variant")
            << "   System Locale: LANG=cs_CZ.UTF-8\n       VC Keymap: cz\n      X11 Layout: cz\n       X11 Model: "
               "pc105\n     X11 Variant: qwerty\n"
            << "cz qwerty";
        QTest::newRow("lists") << "      X11 Layout: sk,us\n     X11 Variant: ,\n"
                               << "sk";
        QTest::newRow("no X11 layout") << "   System Locale: LANG=C.UTF-8\n       VC Keymap: n/a\n"
                                       << "none";
        QTest::newRow("an error") << "System has not been booted with systemd as init system (PID 1). Can't operate.\n"
                                  << "none";
    }

    void localectl()
    {
        QFETCH(QString, output);
        QFETCH(QString, layout);
        QCOMPARE(shown(layoutFromLocalectl(output.toStdString())), layout);
    }
};

QTEST_APPLESS_MAIN(TestConfiguredLayout)
#include "test_configured_layout.moc"
