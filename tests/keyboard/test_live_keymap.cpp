// The live keymap read from an X server of the test's own, its layouts switched with setxkbmap.
#include "keyboard/compose_sequences.hpp"
#include "keyboard/x11_keymap.hpp"

#include <QProcess>
#include <QTest>

#include <X11/XKBlib.h>

#include <memory>

using namespace orvenka::keyboard;

namespace {

struct ConnectionFree {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

} // namespace

class TestLiveKeymap : public QObject {
    Q_OBJECT

private:
    QProcess server_;
    QByteArray display_;
    std::optional<ComposeTable> czechCompose_;

    void setKeyboard(const QStringList &arguments)
    {
        QProcess setxkbmap;
        setxkbmap.start("setxkbmap", QStringList{"-display", QString::fromUtf8(display_)} + arguments);
        QVERIFY(setxkbmap.waitForFinished(20000));
        QCOMPARE(setxkbmap.exitCode(), 0);
    }

    // The switch a group-toggle key makes, through another client as the user's key would.
    void lockGroup(unsigned int group)
    {
        Display *other = XOpenDisplay(display_.constData());
        QVERIFY(other);
        QVERIFY(XkbLockGroup(other, XkbUseCoreKbd, group));
        XSync(other, False);
        XCloseDisplay(other);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("XLOCALEDIR");
        czechCompose_ = ComposeTable::load(localeComposeFilePath("cs_CZ.UTF-8"), "cs_CZ.UTF-8");
        QVERIFY(czechCompose_);
        // Xvfb writes its display number to the descriptor -displayfd names, here its standard output.
        server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "640x480x24"});
        QVERIFY2(server_.waitForStarted(10000), "Xvfb (package xvfb) did not start");
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(20000))
            number += server_.readAllStandardOutput();
        QVERIFY2(number.contains('\n'), "Xvfb gave no display number");
        display_ = ":" + number.trimmed();
    }

    void cleanupTestCase()
    {
        server_.terminate();
        server_.waitForFinished(10000);
    }

    void followsSetxkbmap_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<uint>("character");
        QTest::addColumn<QString>("keys");
        QTest::newRow("cz ě") << QStringList{"cz"} << "Czech" << uint(U'ě') << "ě";
        QTest::newRow("cz ď") << QStringList{"cz"} << "Czech" << uint(U'ď') << "Shift+´, d";
        QTest::newRow("cz qwerty ž") << QStringList{"-layout", "cz", "-variant", "qwerty"} << "Czech (QWERTY)"
                                     << uint(U'ž') << "ž";
        QTest::newRow("us ě") << QStringList{"us"} << "English (US)" << uint(U'ě') << "";
        QTest::newRow("sk ň") << QStringList{"sk"} << "Slovak" << uint(U'ň') << "ň";
        QTest::newRow("de €") << QStringList{"de"} << "German" << uint(U'€') << "AltGr+e";
    }

    void followsSetxkbmap()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, layoutName);
        QFETCH(uint, character);
        QFETCH(QString, keys);
        setKeyboard(arguments);
        const auto live = liveKeymap(display_.constData());
        QVERIFY(live);
        QCOMPARE(QString::fromStdString(live->layoutName), layoutName);
        const auto way = findKeyWay(live->keymap.get(), character, czechCompose_->get(), live->layout);
        QCOMPARE(way ? QString::fromStdString(keyWayText(*way)) : QString(), keys);
    }

    // With two layouts, the answer is for the one the user has switched to.
    void answersForTheActiveGroup()
    {
        setKeyboard({"-layout", "us,cz"});
        const std::unique_ptr<xcb_connection_t, ConnectionFree> connection(xcb_connect(display_.constData(), nullptr));
        QVERIFY(!xcb_connection_has_error(connection.get()));

        auto live = liveKeymap(connection.get());
        QVERIFY(live);
        QCOMPARE(live->layout, xkb_layout_index_t{0});
        QVERIFY(!findKeyWay(live->keymap.get(), U'ě', nullptr, live->layout));

        // The switch a group-toggle key makes, through another client as the user's key would.
        Display *other = XOpenDisplay(display_.constData());
        QVERIFY(other);
        QVERIFY(XkbLockGroup(other, XkbUseCoreKbd, 1));
        XSync(other, False);
        XCloseDisplay(other);
        live = liveKeymap(connection.get());
        QVERIFY(live);
        QCOMPARE(live->layout, xkb_layout_index_t{1});
        QCOMPARE(live->layoutName, std::string("Czech"));
        const auto way = findKeyWay(live->keymap.get(), U'ě', nullptr, live->layout);
        QVERIFY(way);
        QCOMPARE(keyWayText(*way), std::string("ě"));
    }

    // Kept keymaps follow setxkbmap without reading a layout seen before again, and follow a group
    // switch without reading at all.
    void keptKeymapsFollowChanges()
    {
        setKeyboard({"cz"});
        const std::unique_ptr<xcb_connection_t, ConnectionFree> connection(xcb_connect(display_.constData(), nullptr));
        QVERIFY(!xcb_connection_has_error(connection.get()));
        LiveKeymaps keymaps(connection.get());
        const auto wayOf = [&keymaps](char32_t character) {
            const auto live = keymaps.current();
            if (!live)
                return QStringLiteral("no keymap");
            const auto way = findKeyWay(live->keymap, character, nullptr, live->layout);
            return QString::fromStdString(live->layoutName) + ": " +
                   (way ? QString::fromStdString(keyWayText(*way)) : QString());
        };
        QCOMPARE(wayOf(U'ě'), QStringLiteral("Czech: ě"));
        QCOMPARE(wayOf(U'š'), QStringLiteral("Czech: š"));
        QCOMPARE(keymaps.readings(), 1);

        setKeyboard({"us"});
        QCOMPARE(wayOf(U'ě'), QStringLiteral("English (US): "));
        QCOMPARE(keymaps.readings(), 2);
        setKeyboard({"cz"});
        QCOMPARE(wayOf(U'ě'), QStringLiteral("Czech: ě"));
        QCOMPARE(keymaps.readings(), 2);

        setKeyboard({"-layout", "us,cz"});
        lockGroup(0);
        QCOMPARE(wayOf(U'ě'), QStringLiteral("English (US): "));
        lockGroup(1);
        QCOMPARE(wayOf(U'ě'), QStringLiteral("Czech: ě"));
        QCOMPARE(keymaps.readings(), 3);

        keymaps.refresh();
        QCOMPARE(wayOf(U'ě'), QStringLiteral("Czech: ě"));
        QCOMPARE(keymaps.readings(), 4);
    }

    void noServerGivesNothing() { QVERIFY(!liveKeymap(":65000")); }
};

QTEST_APPLESS_MAIN(TestLiveKeymap)
#include "test_live_keymap.moc"
