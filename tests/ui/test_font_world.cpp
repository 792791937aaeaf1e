// Every test runs in the tests' own font world, whatever the machine has installed: Qt lists exactly
// its families, and the machine's own configuration (generic names included) is not read.
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class TestFontWorld : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void qtListsExactlyTheWorldsFamilies()
    {
        // clang-format off
        const QStringList expected{
            QStringLiteral("D050000L [URW ]"), QStringLiteral("D050000L [urw]"),
            QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif"),
            QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif"),
            QStringLiteral("Monospace"), // Qt's own names for the generic families
            QStringLiteral("Nimbus Roman [UKWN]"), QStringLiteral("Nimbus Roman [urw]"),
            QStringLiteral("Nimbus Sans Narrow [UKWN]"), QStringLiteral("Nimbus Sans Narrow [urw]"),
            QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("Nimbus Sans [urw]"),
            QStringLiteral("Noto Kufi Arabic"), QStringLiteral("Noto Sans Symbols2"),
            QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
            QStringLiteral("Standard Symbols PS [URW ]"), QStringLiteral("Standard Symbols PS [urw]"),
        };
        // clang-format on
        QStringList families = QFontDatabase::families();
        families.sort();
        QCOMPARE(families, expected);
    }

    void genericNamesMeanTheWorldsFonts_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("drawnBy");
        QTest::newRow("sans-serif") << QStringLiteral("sans-serif") << QStringLiteral("DejaVu Sans");
        QTest::newRow("serif") << QStringLiteral("serif") << QStringLiteral("DejaVu Serif");
        QTest::newRow("monospace") << QStringLiteral("monospace") << QStringLiteral("DejaVu Sans Mono");
    }

    void genericNamesMeanTheWorldsFonts()
    {
        QFETCH(QString, requested);
        QFETCH(QString, drawnBy);
        QCOMPARE(QFontInfo(QFont(requested)).family(), drawnBy);
    }
};

QTEST_MAIN(TestFontWorld)
#include "test_font_world.moc"
