// The window's size and place as arithmetic: the grid size rule, the design client area and the
// place on the screen, each a table of cases.
#include "ui/window/window_sizing.hpp"

#include <QtTest>

using namespace orvenka;

// Checks four functions that turn sizes and rectangles into a window's size and place, with no
// window or screen involved. A grid size gives an outer size, which less the frame gives an inner
// size; the design size takes a path of its own, from the menu bar's height. In both, the room the
// contents need is a lower limit on each axis. The last function moves a frame onto the available
// area. Each slot feeds the rows of its _data partner to one function.
class TestWindowSizing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridSizeRule_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<int>("coolBarHeight");
        QTest::addColumn<QSize>("outer");
        // The outer width is 32 × size + 28 + panel and the height 28 × size + 78 + bands: 256 +
        // 28 + 311 = 595 and 224 + 78 + 58 = 360.
        QTest::newRow("8 with the design panel and bands") << 8 << 311 << 58 << QSize(595, 360);
        QTest::newRow("16 with the design panel and bands") << 16 << 311 << 58 << QSize(851, 584);
        QTest::newRow("12, second band row hidden") << 12 << 311 << 29 << QSize(723, 443);
        QTest::newRow("9, taller bands") << 9 << 311 << 64 << QSize(627, 394);
    }
    void gridSizeRule()
    {
        QFETCH(int, size);
        QFETCH(int, panelWidth);
        QFETCH(int, coolBarHeight);
        QFETCH(QSize, outer);
        QCOMPARE(outerSizeForGridSize(size, panelWidth, coolBarHeight), outer);
    }

    void innerSizeForOuter_data()
    {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("whole");
        QTest::addColumn<QSize>("inner");
        QTest::newRow("no frame") << QSize(595, 360) << QSize(0, 0) << QSize(500, 300) << QSize(595, 360);
        QTest::newRow("frame taken off") << QSize(595, 360) << QSize(2, 25) << QSize(500, 300) << QSize(593, 335);
        // 595 − 2 = 593 is less than the 601 the contents need, so the width becomes 601; the
        // height, 360 − 25 = 335, is enough and stays.
        QTest::newRow("bands wider") << QSize(595, 360) << QSize(2, 25) << QSize(601, 300) << QSize(601, 335);
        QTest::newRow("grid taller") << QSize(595, 360) << QSize(2, 25) << QSize(500, 350) << QSize(593, 350);
    }
    void innerSizeForOuter()
    {
        QFETCH(QSize, outer);
        QFETCH(QSize, frame);
        QFETCH(QSize, whole);
        QFETCH(QSize, inner);
        // The qualified name is needed: inside the class the plain one would find this test method
        // first.
        QCOMPARE(orvenka::innerSizeForOuter(outer, frame, whole), inner);
    }

    void designInnerSize_data()
    {
        QTest::addColumn<int>("menuHeight");
        QTest::addColumn<QSize>("whole");
        QTest::addColumn<QSize>("inner");
        // The design height is the menu bar plus 307: 21 + 307 = 328. A bar of 30 gives 337 in the
        // next row.
        QTest::newRow("everything fits") << 21 << QSize(586, 320) << QSize(589, 328);
        QTest::newRow("taller menu bar") << 30 << QSize(586, 320) << QSize(589, 337);
        QTest::newRow("a band row needs more width") << 21 << QSize(597, 320) << QSize(597, 328);
        QTest::newRow("the grid needs more height") << 21 << QSize(586, 340) << QSize(589, 340);
    }
    void designInnerSize()
    {
        QFETCH(int, menuHeight);
        QFETCH(QSize, whole);
        QFETCH(QSize, inner);
        QCOMPARE(orvenka::designInnerSize(menuHeight, whole), inner);
    }

    void placeOnScreen_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QPoint design(259, 117);
        QTest::newRow("fits at its design place") << QSize(599, 356) << QRect(0, 0, 1280, 1024) << design;
        // 259 + 1021 = 1280 and 117 + 907 = 1024: touching both far edges still counts as fitting.
        // The next two rows go one pixel over, each on one axis, and only that axis moves, by one.
        QTest::newRow("just fits") << QSize(1021, 907) << QRect(0, 0, 1280, 1024) << design;
        QTest::newRow("one pixel too wide") << QSize(1022, 356) << QRect(0, 0, 1280, 1024) << QPoint(258, 117);
        QTest::newRow("one pixel too high") << QSize(599, 908) << QRect(0, 0, 1280, 1024) << QPoint(259, 116);
        QTest::newRow("scale 2 on 1600 x 1200") << QSize(599, 356) << QRect(0, 0, 800, 600) << QPoint(201, 117);
        // Larger than the screen on both axes, so both go to the near edge instead of to a
        // negative place.
        QTest::newRow("size 16 at scale 2 on 1600 x 1200") << QSize(853, 610) << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("wider than the screen, panel on the left")
            << QSize(853, 356) << QRect(40, 0, 760, 600) << QPoint(40, 117);
        // The available area starts at 30, but the design place is counted from the screen's
        // origin and is not shifted by the panel.
        QTest::newRow("panel at the top, design place below it")
            << QSize(599, 356) << QRect(0, 30, 1280, 994) << design;
        QTest::newRow("panel at the bottom") << QSize(599, 560) << QRect(0, 0, 800, 570) << QPoint(201, 10);
        QTest::newRow("panel on the left covers the design place")
            << QSize(599, 356) << QRect(300, 0, 980, 1024) << QPoint(300, 117);
        // 259 lies left of this screen, so the frame comes to its near edge, 1280; the height fits
        // and stays at 117.
        QTest::newRow("second screen to the right") << QSize(599, 356) << QRect(1280, 0, 800, 600) << QPoint(1280, 117);
    }
    void placeOnScreen()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        const QPoint at = orvenka::placeOnScreen(QPoint(259, 117), frame, available);
        QCOMPARE(at, place);
        // Whatever fits on the screen lies wholly on it.
        if (frame.width() <= available.width() && frame.height() <= available.height())
            QVERIFY(available.contains(QRect(at, frame)));
    }
};

// The functions need no screen, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestWindowSizing)
#include "test_window_sizing.moc"
