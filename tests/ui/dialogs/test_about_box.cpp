/*
 * Checks an about box: its window, its labels and lines, its OK button, and how it closes. The
 * parts are found by their object names, so renaming one in the box breaks these tests even if it
 * looks the same. Each test works on a box of its own, and the last one shows the same box twice
 * to prove that it can be used again.
 */
#include "ui/controls/font_family_model.hpp"
#include "ui/dialogs/about_box.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using orvenka::AboutBox;

class TestAboutBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void window();
    void labels_data();
    void labels();
    void bevels_data();
    void bevels();
    void okButton();
    void closesWith_data();
    void closesWith();
    void execIsModalAndShowsTheSameBoxAgain();
};

void TestAboutBox::window()
{
    AboutBox box;
    QCOMPARE(box.objectName(), QStringLiteral("dfsGradientForm2"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Orvenka"));
    QVERIFY(!box.windowIcon().pixmap(32, 32).isNull());
    // Compared before the box is shown, while no window manager can have moved or resized it.
    QCOMPARE(box.pos(), QPoint(420, 170));
    QCOMPARE(box.size(), QSize(226, 180));
    // Equal limits would mean a window of fixed size; this one must stay resizable.
    QVERIFY(box.minimumSize() != box.maximumSize());
}

void TestAboutBox::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The rectangle intended for the label. The test takes its corner as exact but its size as the
    // least allowed.
    QTest::addColumn<QRect>("design");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");

    // The captions must follow the application's own text colour, whatever the desktop's theme, so
    // it is read at run time. QTEST_MAIN has created the application before this slot runs.
    const QColor plain = QApplication::palette().color(QPalette::WindowText);
    const QColor red(255, 0, 0);
    const QColor navy(0, 0, 128);
    // clang-format off
    QTest::newRow("program name") << "Label1" << "Orvenka" << QRect(0, 8, 191, 20) << 12 << true << red;
    QTest::newRow("version") << "Label2" << "verze 1.2" << QRect(128, 24, 63, 16) << 10 << true << navy;
    QTest::newRow("e-mail caption") << "Label3" << "e-mail :" << QRect(0, 56, 33, 13) << 8 << false << plain;
    QTest::newRow("e-mail address") << "Label4" << "info@example.org" << QRect(40, 56, 127, 13) << 8 << true
                                    << navy;
    QTest::newRow("web caption") << "Label5" << "www :" << QRect(0, 72, 30, 13) << 8 << false << plain;
    QTest::newRow("web address") << "Label6" << "example.org/orvenka" << QRect(40, 72, 177, 13) << 8 << true
                                 << navy;
    QTest::newRow("copyright in Windows-1250") << "Label7" << QStringLiteral(u"\u00A9 Auto\u0159i Orvenky")
                                               << QRect(8, 96, 191, 16) << 10 << true << navy;
    // clang-format on
}

void TestAboutBox::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, design);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(QColor, color);

    AboutBox box;
    box.show(); // the labels fit their texts once the box shows
    auto *label = box.findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The font name goes through drawingFamily() here, so the test does not depend on which family
    // that function picks on a given machine.
    QCOMPARE(label->font().family(), orvenka::drawingFamily(QStringLiteral("MS Sans Serif")));
    QCOMPARE(label->font().pointSize(), pointSize);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->palette().color(QPalette::WindowText), color);

    QCOMPARE(label->pos(), design.topLeft());
    // Only a font wider than the design's may widen a label, and never more than its text needs.
    const QFontMetrics metrics(label->font());
    const QSize textSize(metrics.horizontalAdvance(text), metrics.height());
    // expandedTo() takes the larger width and the larger height separately. A design of 63 by 16
    // with a text needing 70 by 15 must give 70 by 16.
    QCOMPARE(label->size(), design.size().expandedTo(textSize));
    // The web address has the least room: it starts at 40 and is 177 wide, so it ends at 216 in a
    // box 226 wide. A wider font may add at most 9 pixels before this fails.
    QVERIFY(label->geometry().right() < box.width());
}

void TestAboutBox::bevels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("below the version") << "Bevel1" << QRect(0, 48, 217, 3);
    QTest::newRow("above the copyright") << "Bevel2" << QRect(1, 88, 217, 3);
}

void TestAboutBox::bevels()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    AboutBox box;
    auto *bevel = box.findChild<QFrame *>(name);
    QVERIFY(bevel);
    QCOMPARE(bevel->frameShape(), QFrame::HLine);
    QCOMPARE(bevel->geometry(), geometry);
}

void TestAboutBox::okButton()
{
    AboutBox box;
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(!ok->icon().isNull());
    // A dialog's default button is pressed by Return, which closesWith() and the exec test rely
    // on.
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->geometry(), QRect(64, 120, 75, 25));
    QCOMPARE(ok->font().pointSize(), 8);
}

void TestAboutBox::closesWith_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    QTest::newRow("OK clicked") << "click" << int(QDialog::Accepted);
    QTest::newRow("Return key") << "return" << int(QDialog::Accepted);
    QTest::newRow("keypad Enter key") << "enter" << int(QDialog::Accepted);
    // Closing by the frame counts as a refusal in QDialog. In the test, this row takes the last
    // branch, which handles any word other than the three keys and clicks above.
    QTest::newRow("frame's close button") << "close" << int(QDialog::Rejected);
}

void TestAboutBox::closesWith()
{
    QFETCH(QString, way);
    QFETCH(int, result);

    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // Keys go to the widget that really has the focus, as a user's would. There is none until the
    // window is active, hence the wait above.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);

    if (way == u"click")
        QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    else if (way == u"return")
        QTest::keyClick(focus, Qt::Key_Return);
    else if (way == u"enter")
        QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
    else
        QVERIFY(box.close());

    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), result);
}

void TestAboutBox::execIsModalAndShowsTheSameBoxAgain()
{
    AboutBox box;
    for (int showing = 1; showing <= 2; ++showing) {
        // Set anew in each round to values that fail the comparisons, so a probe that did not run,
        // or leftovers from the first round, cannot pass.
        QWidget *modalWhileShown = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        QString versionWhileShown;
        // exec() blocks in an event loop of its own, so the probe has to be queued before it and
        // runs inside it. Its Return key is also what ends the loop; without it exec() would not
        // come back.
        QTimer::singleShot(0, &box, [&] {
            modalWhileShown = QApplication::activeModalWidget();
            modality = box.windowModality();
            versionWhileShown = box.findChild<QLabel *>(QStringLiteral("Label2"))->text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        QCOMPARE(modalWhileShown, &box);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(versionWhileShown, QStringLiteral("verze 1.2"));
    }
}

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
