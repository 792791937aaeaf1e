#include "tests/ui/window_fixture.hpp"
#include "ui/window/main_window.hpp"

#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// The boxes shown while `work` runs, as "title|icon|text", each answered with OK.
QStringList boxesShownDuring(const std::function<void()> &work)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&texts] {
        if (auto *box = shownModal<QMessageBox>()) {
            const QString icon = box->icon() == QMessageBox::Warning ? u"warning"_qs : u"other"_qs;
            texts << box->windowTitle() + u'|' + icon + u'|' + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer.start();
    work();
    return texts;
}

// Switches the window's own-glyphs preference on, off and on, saving it each time it differs.
QStringList toggleOwnGlyphsAndClose(MainWindow &window)
{
    auto *item = find<QAction>(&window, "Jenznakyzvolenehopisma1");
    for (int time = 0; time < 3; ++time)
        item->trigger();
    return boxesShownDuring([&window] { window.close(); });
}

} // namespace

class TestPreferencesWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Preferences that cannot be saved are told once, as a warning when the window closes, however
    // many saves failed; a second window of the same run says nothing more.
    void unsavedPreferencesAreToldOnceAtClose()
    {
        OwnPreferences preferences;
        const QString file = preferences.file();
        QVERIFY(!file.isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        const QByteArray stored = "[view]\nownGlyphsOnly=false\n";
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(stored) == stored.size());
        written.close();
        // Read-only even for root: the file is replaced only when its owner may write it.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
        WorkingDirectory dir;
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(toggleOwnGlyphsAndClose(window),
                     QStringList{
                         u"Orvenka|warning|Předvolby se nepodařilo uložit do souboru %1: File access denied."_qs.arg(
                             file)});
        }
        {
            MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(toggleOwnGlyphsAndClose(window), QStringList{});
        }
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), stored);
    }
};

QTEST_MAIN(TestPreferencesWindow)
#include "test_preferences_window.moc"
