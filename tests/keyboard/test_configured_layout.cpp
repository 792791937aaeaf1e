// The configured keyboard layout from a file like /etc/default/keyboard and from `localectl status`.
#include "keyboard/configured_layout.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
