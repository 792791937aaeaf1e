/*
 * Drives a captioned, coloured button with synthetic mouse and key events and reads its rendered
 * pixels back. The behaviour tests show the button in a window and count its clicked signals with
 * a spy, while the drawing tests grab an image without showing it. Each test builds its own
 * button, so no state passes between them.
 */
#include "ui/controls/fancy_button.hpp"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using orvenka::FancyButton;

class TestFancyButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clickOnRelease_data();
    void clickOnRelease();
    void takesNoFocusAndNoTabStop();
    void drawsFrameRoundedCornersAndRaisedCaption_data();
    void drawsFrameRoundedCornersAndRaisedCaption();
    void looksPressedWhileDown();
};

void TestFancyButton::clickOnRelease_data()
{
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    // (36, 12) is the centre of the 73 by 25 button; (120, 40) lies beyond its right and bottom
    // edges, so that release must not click.
    QTest::newRow("released inside") << QPoint(36, 12) << 1;
    QTest::newRow("released outside") << QPoint(120, 40) << 0;
}

void TestFancyButton::clickOnRelease()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    FancyButton button(QStringLiteral("Kopírovat"), QColor(0, 0, 128));
    button.resize(73, 25);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(36, 12));
    // Without this check, a button that fires on press would still pass the inside row.
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, releaseAt);

    QCOMPARE(clicked.count(), clicks);
}

void TestFancyButton::takesNoFocusAndNoTabStop()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *button = new FancyButton(QStringLiteral("Kopírovat"), QColor(0, 0, 128), &window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(button);
    layout->addWidget(after);
    window.show();
    // Focus is reported only within an active window, so waiting for mere exposure would not be
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(QApplication::focusWidget(), before);

    // The button sits between the two edits in the layout, so Tab reaching the second edit shows
    // that it was passed over.
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void TestFancyButton::drawsFrameRoundedCornersAndRaisedCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("textColor");
    QTest::addColumn<QSize>("size");
    QTest::newRow("copy, navy") << QStringLiteral("Kopírovat") << QColor(0, 0, 128) << QSize(73, 25);
    QTest::newRow("add the character, blue")
        << QStringLiteral("Vybrat tento znak") << QColor(0, 0, 255) << QSize(97, 25);
}

void TestFancyButton::drawsFrameRoundedCornersAndRaisedCaption()
{
    QFETCH(QString, caption);
    QFETCH(QColor, textColor);
    QFETCH(QSize, size);
    FancyButton button(caption, textColor);
    button.resize(size);

    const QImage image = button.grab().toImage();

    const QColor frame(128, 128, 128);
    // The probes are the midpoints of the sides, two pixels inside: (2, 12), (70, 12), (36, 2) and
    // (36, 22) for 73 by 25.
    QCOMPARE(image.pixelColor(2, size.height() / 2), frame);
    QCOMPARE(image.pixelColor(size.width() - 3, size.height() / 2), frame);
    QCOMPARE(image.pixelColor(size.width() / 2, 2), frame);
    QCOMPARE(image.pixelColor(size.width() / 2, size.height() - 3), frame);
    QVERIFY(image.pixelColor(0, 0) != frame); // the corners are cut off
    QVERIFY(image.pixelColor(size.width() - 1, size.height() - 1) != frame);

    const QColor face = button.palette().color(QPalette::Button);
    int facePixels = 0;
    int captionPixels = 0;
    int whitePixels = 0;
    // The margin of 7 keeps the frame out of the counts; 73 by 25 leaves x from 7 to 65 and y from
    // 7 to 17. Colours are compared exactly, so blended pixels at smoothed letter edges count for
    // nothing.
    for (int y = 7; y < size.height() - 7; ++y) {
        for (int x = 7; x < size.width() - 7; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            facePixels += pixel == face;
            captionPixels += pixel == textColor;
            whitePixels += pixel == QColor(Qt::white);
        }
    }
    QVERIFY(facePixels > 0);
    QVERIFY(captionPixels > 0);
    QVERIFY(whitePixels > 0);
}

void TestFancyButton::looksPressedWhileDown()
{
    FancyButton button(QStringLiteral("Kopírovat"), QColor(0, 0, 128));
    button.resize(73, 25);
    const QImage up = button.grab().toImage();

    button.setDown(true);
    const QImage down = button.grab().toImage();
    button.setDown(false);

    QVERIFY(up != down);
    // Releasing must bring back the identical image, so no trace of the pressed look may remain.
    QCOMPARE(button.grab().toImage(), up);
}

QTEST_MAIN(TestFancyButton)
#include "test_fancy_button.moc"
