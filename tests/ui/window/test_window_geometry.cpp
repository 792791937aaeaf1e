// The window as it opens on a 1600 × 1200 screen, and its detail values beside the button
// "Vybrat tento znak". Registered twice: at scale 1 and with QT_SCALE_FACTOR=2, where the same screen
// offers only 800 × 600 logical pixels.
#include "catalogue/character_table.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/controls/mnemonic_label.hpp"

#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// Opens the real window on a simulated screen and measures it: first its size with and without a
// stored grid size, then its place, then the labels of the detail values for the codes of the
// table. main() describes the screen to Qt's offscreen platform before the application exists,
// because the platform reads it at start. Settings are likewise written before the window is made.
// Expected sizes are partly taken from the window's own size hints and frame, so they hold for
// different fonts and for both scales.
constexpr std::array<const char *, 6> kValueLabels = {"Label8", "Label7", "Label9", "Label21", "Label22", "Label4"};

// Where a label paints its text, in its parent's coordinates.
QRect paintedText(const QLabel *label)
{
    // The rectangle is aligned in the label but not clipped to it, so text that is too long sticks
    // out and the containment check can notice it.
    const QRect inside =
        label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(), static_cast<int>(label->alignment()),
                                     label->isEnabled(), label->text());
    return inside.translated(label->pos());
}

void writeSettings(const WorkingDirectory &dir, int gridSize)
{
    // Zero stands for no settings file at all, which is a different case from any stored size.
    if (gridSize > 0)
        QVERIFY(dir.write("lumor.ini", "Velikost pisma seznamu = " + QByteArray::number(gridSize) + "\r\n"));
}

} // namespace

class TestWindowGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void opensWithTheDesignClientArea_data()
    {
        QTest::addColumn<int>("storedSize"); // 0: no settings file
        QTest::newRow("no settings file") << 0;
        // A stored 8 must open just like no file, and not by the rule for the other sizes.
        QTest::newRow("stored grid size 8") << 8;
    }
    void opensWithTheDesignClientArea()
    {
        QFETCH(int, storedSize);
        WorkingDirectory dir;
        writeSettings(dir, storedSize);
        MainWindow window;
        window.show();
        // The frame and the final layout can be relied on only once the window is exposed, so
        // measuring waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The design height leaves out the menu bar, whose height depends on the font; the rest
        // must come to exactly 307.
        QCOMPARE(window.height() - window.menuBar()->height(), 307);
        // Wider than designed only as far as a band row needs.
        QCOMPARE(window.width(), std::max(589, window.layout()->sizeHint().width()));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QVERIFY(grid->height() >= grid->sizeHint().height());
        QVERIFY(grid->width() >= grid->sizeHint().width());
    }

    void aStoredSizeOtherThan8FollowsTheRule_data()
    {
        QTest::addColumn<int>("storedSize");
        QTest::newRow("9") << 9;
        QTest::newRow("12") << 12;
        QTest::newRow("16") << 16;
    }
    void aStoredSizeOtherThan8FollowsTheRule()
    {
        QFETCH(int, storedSize);
        WorkingDirectory dir;
        writeSettings(dir, storedSize);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the frame adds on both axes. The check after it makes sure the platform really
        // draws one, otherwise outer and inner sizes would be equal and the test would prove less.
        const QSize frame = window.frameGeometry().size() - window.size();
        QVERIFY(!frame.isEmpty());
        // The rule gives the outer width, frame included: for size 12 it is 384 + 28 + 311 = 723.
        QCOMPARE(window.frameGeometry().width(), 32 * storedSize + 28 + 311);
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        // The rule's height is also an outer one, so the frame is taken off to compare it with
        // height(). The menu bar, the bands and the whole grid set the lower limit.
        QCOMPARE(window.height(),
                 std::max(28 * storedSize + 78 + window.coolBarHeight() - frame.height(),
                          window.menuBar()->height() + window.coolBarHeight() + grid->sizeHint().height()));
    }

    void opensWhollyOnTheScreen_data()
    {
        QTest::addColumn<int>("storedSize");
        QTest::newRow("no settings file") << 0;
        QTest::newRow("stored grid size 12") << 12;
        QTest::newRow("stored grid size 16") << 16;
    }
    void opensWhollyOnTheScreen()
    {
        QFETCH(int, storedSize);
        WorkingDirectory dir;
        writeSettings(dir, storedSize);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        const QPoint design(259, 117);
        // Where the whole frame fits at the design place it must not be moved at all; the looser
        // check below is for the other cases.
        if (available.contains(QRect(design, frame.size()))) {
            QCOMPARE(frame.topLeft(), design);
            return;
        }
        // Moved just enough along each axis: kept, or flush with the far edge, or (larger than the
        // screen) at the near edge.
        const auto placed = [](int at, int wanted, int length, int low, int high) {
            // An 851 wide frame on 800 pixels has to start at the near edge, so that its top left
            // part stays reachable.
            if (length > high - low)
                return at == low;
            // high is one past the last pixel. A 599 wide frame wanted at 259 would end at 858 on
            // an 800 wide screen, so it is accepted at 201, where 201 + 599 = 800.
            return at >= low && at + length <= high && (at == wanted || at + length == high);
        };
        QVERIFY2(placed(frame.x(), design.x(), frame.width(), available.left(), available.left() + available.width()),
                 qPrintable(QStringLiteral("frame at x %1, %2 wide").arg(frame.x()).arg(frame.width())));
        QVERIFY2(placed(frame.y(), design.y(), frame.height(), available.top(), available.top() + available.height()),
                 qPrintable(QStringLiteral("frame at y %1, %2 high").arg(frame.y()).arg(frame.height())));
    }

    void noDetailValueIsCovered()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *details = find<QGroupBox>(&window, "GroupBox4");
        auto *button = find<FancyButton>(&window, "DsFancyButton4");
        // Inside the group's frame lines, the title's row included.
        const QRect inside = details->rect().adjusted(2, 2, -2, -2);
        // Goes through every code up to 255, since the widths of the values change with the
        // character and one sample would not show the widest.
        for (int code = kFirstCode; code <= 255; ++code) {
            const CellPos cell = cellOfCode(static_cast<Code>(code));
            selectCell(window, cell.column, cell.row);
            for (const char *name : kValueLabels) {
                auto *label = find<MnemonicLabel>(&window, name);
                const QRect text = paintedText(label);
                // Put together before the checks, so that a failure names the code, the label and
                // the measured rectangle.
                const QString where = QStringLiteral("code %1, %2 \"%3\" at %4,%5 %6x%7")
                                          .arg(code)
                                          .arg(QString::fromLatin1(name), label->text())
                                          .arg(text.x())
                                          .arg(text.y())
                                          .arg(text.width())
                                          .arg(text.height());
                QVERIFY2(!label->text().isEmpty(), qPrintable(where));
                // Guards the measurement itself: a rectangle narrower than the text's advance
                // would let the next check pass too easily.
                QVERIFY2(text.width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(where));
                // Text outside its own label would be cut off when painted.
                QVERIFY2(label->geometry().contains(text), qPrintable(where));
                QVERIFY2(inside.contains(label->geometry()), qPrintable(where));
                // Neither the text nor the rest of the label (where a double-click lands) meets the button.
                QVERIFY2(!label->geometry().intersects(button->geometry()),
                         qPrintable(where + QStringLiteral(" meets the button at %1,%2 %3x%4")
                                                .arg(button->x())
                                                .arg(button->y())
                                                .arg(button->width())
                                                .arg(button->height())));
            }
        }
        // The button lies whole inside its group.
        QVERIFY(inside.contains(button->geometry()));
    }

    void aDoubleClickOnTheLastDigitAddsTheShortcut()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const CellPos cell = cellOfCode(199);
        selectCell(window, cell.column, cell.row);
        auto *details = find<QGroupBox>(&window, "GroupBox4");
        auto *value = find<MnemonicLabel>(&window, "Label22");
        QCOMPARE(value->text(), QStringLiteral("Ctrl+Alt+0199"));
        const QRect text = paintedText(value);
        // Half a digit's width back from the right end of the text is the middle of the last "9".
        const QPoint lastDigit(text.right() - value->fontMetrics().horizontalAdvance(QLatin1Char('9')) / 2,
                               text.center().y());
        // The widget a user's double-click there reaches.
        QWidget *hit = details->childAt(lastDigit);
        QVERIFY(hit);
        // The point is in the group's coordinates and has to be converted to those of the widget
        // that was hit.
        QTest::mouseDClick(hit, Qt::LeftButton, {}, hit->mapFrom(details, lastDigit));
        QCOMPARE(find<QLineEdit>(&window, "Edit1")->text(), QStringLiteral("Ctrl+Alt+0199"));
    }
};

// Takes the place of QTEST_MAIN, which would make the QApplication before the screen could be
// described. The folder is declared first, so the file outlives the application.
int main(int argc, char **argv)
{
    // The screen the window opens on: 1600 × 1200 pixels, its frame drawn by the platform.
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    // write() returns −1 on failure. Without the description the sizes would be checked against
    // some other screen, so the run ends here.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"windowFrameMargins": true, "screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600,
                    "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})") < 0)
        return 1;
    // Closing flushes the text, so the platform reads a complete file.
    file.close();
    // Has to come before the QApplication constructor, which loads the platform; it replaces any
    // platform set from outside.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestWindowGeometry test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_geometry.moc"
