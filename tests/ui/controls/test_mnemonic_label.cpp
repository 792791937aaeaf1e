/*
 * Checks a label whose text is set with `&` access-key marks and shown without them, and which
 * signals a double-click. Each test slot runs once for each row of the `_data` slot of the same
 * name, with a new label for each row. The shown text is compared through two getters, and the
 * text as it was set must still be readable beside it.
 */
#include "ui/controls/mnemonic_label.hpp"

#include <QSignalSpy>
#include <QTest>

using orvenka::MnemonicLabel;

class TestMnemonicLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheTextItself_data();
    void showsTheTextItself();
    void doubleClick_data();
    void doubleClick();
};

void TestMnemonicLabel::showsTheTextItself_data()
{
    QTest::addColumn<QString>("labelForm");
    QTest::addColumn<QString>("displayed");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain letter") << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("ampersand character") << QStringLiteral("&&") << QStringLiteral("&");
    // `&&` gives one `&` and `amp;` follows as it is, so the user must see the five characters
    // `&amp;`. A label that read it as HTML would show a single `&`.
    QTest::newRow("html reference of the ampersand") << QStringLiteral("&&amp;") << QStringLiteral("&amp;");
    QTest::newRow("html reference of a letter") << QStringLiteral("&&#97;") << QStringLiteral("&#97;");
    QTest::newRow("access key first") << QStringLiteral("&Soubor") << QStringLiteral("Soubor");
    QTest::newRow("access key inside") << QStringLiteral("Ex&port") << QStringLiteral("Export");
    QTest::newRow("lone ampersand at the end") << QStringLiteral("abc&") << QStringLiteral("abc");
    // Read from the left: the first two ampersands make one shown `&`, the third marks `x` and
    // disappears.
    QTest::newRow("pair then access key") << QStringLiteral("&&&x") << QStringLiteral("&x");
    QTest::newRow("two pairs") << QStringLiteral("&&&&") << QStringLiteral("&&");
    QTest::newRow("two pairs inside a text") << QStringLiteral("a&&&&b") << QStringLiteral("a&&b");
    QTest::newRow("shortcut text") << QStringLiteral("Ctrl+Alt+C") << QStringLiteral("Ctrl+Alt+C");
    QTest::newRow("Czech text") << QStringLiteral("Mezerník") << QStringLiteral("Mezerník");
    QTest::newRow("html tags are text") << QStringLiteral("<b>x</b>") << QStringLiteral("<b>x</b>");
}

void TestMnemonicLabel::showsTheTextItself()
{
    QFETCH(QString, labelForm);
    QFETCH(QString, displayed);
    MnemonicLabel label;

    label.setLabelText(labelForm);

    QCOMPARE(label.labelText(), labelForm);
    QCOMPARE(label.displayedText(), displayed);
    QCOMPARE(label.text(), displayed);
    // With QLabel's default, Qt::AutoText, a text such as `<b>x</b>` would be drawn as bold x.
    QCOMPARE(label.textFormat(), Qt::PlainText);
}

void TestMnemonicLabel::doubleClick_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("doubleClicks");
    QTest::newRow("left button") << Qt::LeftButton << 1;
    QTest::newRow("right button") << Qt::RightButton << 0;
}

void TestMnemonicLabel::doubleClick()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, doubleClicks);
    MnemonicLabel label;
    label.setLabelText(QStringLiteral("&&amp;"));
    label.resize(60, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy spy(&label, &MnemonicLabel::doubleClicked);

    QTest::mouseClick(&label, button);
    // The spy goes on counting after this, so the last comparison also fails if the single click
    // was reported late.
    QCOMPARE(spy.count(), 0);
    QTest::mouseDClick(&label, button);

    QCOMPARE(spy.count(), doubleClicks);
}

QTEST_MAIN(TestMnemonicLabel)
#include "test_mnemonic_label.moc"
