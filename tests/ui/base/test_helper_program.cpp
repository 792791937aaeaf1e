// A helper program asked without blocking the window: its answer, its time limit, and its output
// kept within the bound however much it prints.
#include "tests/ui/fake_programs.hpp"
#include "ui/base/helper_program.hpp"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace orvenka;
using namespace orvenka::testing;

class TestHelperProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QByteArray>("output");
        // clang-format off
        QTest::newRow("prints and ends")               << QByteArray("echo 'X11 Layout: cz'")          << 10000 << true  << QByteArray("X11 Layout: cz\n");
        QTest::newRow("fails")                         << QByteArray("echo partial; exit 1")            << 10000 << false << QByteArray();
        QTest::newRow("hangs past its time")           << QByteArray("exec sleep 60")                   << 300   << false << QByteArray();
        QTest::newRow("prints 100,000 bytes and ends") << QByteArray("head -c 99000 /dev/zero | tr '\\0' x | fold -w 99") << 10000 << true  << (QByteArray(99, 'x') + '\n').repeated(kMaxHelperOutput / 100);
        QTest::newRow("prints without end")            << QByteArray("exec yes abcde")                    << 60000 << true  << QByteArray("abcde\n").repeated(kMaxHelperOutput / 6);
        // clang-format on
    }
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, timeoutMs);
        QFETCH(bool, answered);
        QFETCH(QByteArray, output);
        QTemporaryDir bin;
        QVERIFY(placeFakeProgram(bin.path(), QStringLiteral("helper"), body));
        QObject context;
        std::optional<std::optional<QByteArray>> answer;
        askHelperProgram(&context, {bin.filePath(QStringLiteral("helper")), {}, timeoutMs, std::nullopt},
                         [&](std::optional<QByteArray> got) { answer = std::move(got); });
        QVERIFY(!answer); // asked, not waited for
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 20000);
        QCOMPARE(answer->has_value(), answered);
        if (answered)
            QCOMPARE(**answer, output);
        // Ended, by itself or killed: nothing is left running.
        QVERIFY(!processRuns(fakeProgramId(bin.path(), QStringLiteral("helper"))));
    }

    void missingProgramAnswersNothing()
    {
        QTemporaryDir bin;
        QObject context;
        std::optional<std::optional<QByteArray>> answer;
        askHelperProgram(&context, {bin.filePath(QStringLiteral("none")), {}, 10000, std::nullopt},
                         [&](std::optional<QByteArray> got) { answer = std::move(got); });
        QTRY_VERIFY(answer.has_value());
        QVERIFY(!answer->has_value());
    }

    // While the program runs the event loop goes on; the program is killed with its asker.
    void eventsGoOnWhileItRuns()
    {
        QTemporaryDir bin;
        QVERIFY(placeFakeProgram(bin.path(), QStringLiteral("helper"), "exec sleep 60"));
        auto context = std::make_unique<QObject>();
        bool answered = false;
        askHelperProgram(context.get(), {bin.filePath(QStringLiteral("helper")), {}, 30000, std::nullopt},
                         [&](std::optional<QByteArray>) { answered = true; });
        QTRY_VERIFY(fakeProgramId(bin.path(), QStringLiteral("helper")) != 0);
        const pid_t pid = fakeProgramId(bin.path(), QStringLiteral("helper"));
        bool eventHandled = false;
        QTimer::singleShot(0, [&] { eventHandled = true; });
        QTRY_VERIFY_WITH_TIMEOUT(eventHandled, 1000);
        QVERIFY(processRuns(pid));
        QVERIFY(!answered);

        context.reset();
        QVERIFY(!processRuns(pid));
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestHelperProgram)
#include "test_helper_program.moc"
