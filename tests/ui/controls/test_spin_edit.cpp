/*
 * Checks a number field with a fixed range: what it shows, what number it stands for, and when it
 * says that its text changed. The tests tell apart the text while it is being typed, which may be
 * short of the range, and the number read from it, which is inside the range. The number is
 * recorded inside the slot of numberTextChanged, so a signal sent before the number is up to date
 * fails too. Tests that need keys, clicks or focus build a Host and wait until its window is
 * active before they give the field the focus.
 */
#include "ui/controls/spin_edit.hpp"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <climits>

using orvenka::SpinEdit;

namespace {

// The ways in which changeEvent() alters the number. A data row names one, and the switch in the
// test turns it into a real click, key press or call.
enum class Change { UpButton, DownButton, UpKey, DownKey, SetValue };

// The field with the place of its up and down buttons, which only the field's style knows.
class SpinEditUnderTest : public SpinEdit {
public:
    using SpinEdit::SpinEdit;

    // initStyleOption() is protected in Qt's spin boxes, so this has to live in a subclass. The
    // point is in the field's own coordinates, which is what QTest::mouseClick() expects.
    QPoint buttonCentre(QStyle::SubControl button) const
    {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_SpinBox, &option, button, this).center();
    }
};

// A window with the field and a second widget to take the focus away.
struct Host {
    // Parent of both fields and held by value: when the Host goes, the window deletes them, and
    // the two pointers below own nothing.
    QWidget window;
    SpinEditUnderTest *spin;
    QLineEdit *other;

    // Shows the window at once but does not wait for it. Tests have to wait for activation
    // themselves, because setFocus() gives no real focus in an inactive window.
    Host(int minValue, int maxValue, int value)
    {
        auto *layout = new QVBoxLayout(&window);
        spin = new SpinEditUnderTest(minValue, maxValue, value, &window);
        other = new QLineEdit(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        window.show();
    }
};

} // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithRangeAndValue();
    void setValueBringsIntoRange_data();
    void setValueBringsIntoRange();
    void typing_data();
    void typing();
    void leavingTheFieldBringsItsTextIntoRange_data();
    void leavingTheFieldBringsItsTextIntoRange();
    void changeEvent_data();
    void changeEvent();
};

void TestSpinEdit::startsWithRangeAndValue()
{
    SpinEdit grid(8, 16, 8);
    SpinEdit preview(8, 128, 24);
    QCOMPARE(grid.minimum(), 8);
    QCOMPARE(grid.maximum(), 16);
    QCOMPARE(grid.shownNumber(), 8);
    QCOMPARE(preview.shownNumber(), 24);
    QCOMPARE(preview.text(), QStringLiteral("24"));
    QCOMPARE(preview.singleStep(), 1);
    // With keyboard tracking, Qt's spin box reports changes during typing and not just when
    // editing ends; typing() counts on a report for each accepted key.
    QVERIFY(preview.keyboardTracking());
}

void TestSpinEdit::setValueBringsIntoRange_data()
{
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << 16 << 12 << 12;
    QTest::newRow("the minimum") << 16 << 8 << 8;
    QTest::newRow("the maximum") << 16 << 16 << 16;
    QTest::newRow("one below") << 16 << 7 << 8;
    QTest::newRow("one above") << 16 << 17 << 16;
    QTest::newRow("zero") << 16 << 0 << 8;
    QTest::newRow("negative") << 128 << -24 << 8;
    QTest::newRow("far above") << 128 << 1000 << 128;
    // The ends of int catch a range check that subtracts before it compares, which would overflow.
    QTest::newRow("smallest int") << 16 << INT_MIN << 8;
    QTest::newRow("largest int") << 128 << INT_MAX << 128;
}

void TestSpinEdit::setValueBringsIntoRange()
{
    QFETCH(int, maxValue);
    QFETCH(int, set);
    QFETCH(int, expected);
    // The start value 10 is not the expected result of any row, so a setValue() that did nothing
    // would fail in all of them.
    SpinEdit spin(8, maxValue, 10);

    spin.setValue(set);

    QCOMPARE(spin.shownNumber(), expected);
    QCOMPARE(spin.value(), expected);
    QCOMPARE(spin.text(), QString::number(expected));
}

void TestSpinEdit::typing_data()
{
    // The field holds 10 of 8 to 16, all of it selected, when the keys come.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Counts reports, not different numbers. Typing `12` over the selected 10 gives first `1`,
    // then `12`, hence 2.
    QTest::addColumn<int>("changes");
    QTest::newRow("two digits") << QStringLiteral("12") << QStringLiteral("12") << 12 << 2;
    // `1` may still grow into 10 to 16, so it stays in the field as typed, while the number
    // already reads as the minimum, 8.
    QTest::newRow("one digit, short of the minimum") << QStringLiteral("1") << QStringLiteral("1") << 8 << 1;
    // One backspace deletes the whole selected 10, which is a single change; the empty text counts
    // as 8.
    QTest::newRow("cleared") << QStringLiteral("\b") << QString() << 8 << 1;
    QTest::newRow("plus sign alone") << QStringLiteral("+") << QStringLiteral("+") << 8 << 1;
    // `+` replaces the 10 and reads as 8, then `+9` reads as 9: two reports, and the sign stays in
    // the text.
    QTest::newRow("signed number") << QStringLiteral("+9") << QStringLiteral("+9") << 9 << 2;
    QTest::newRow("letter refused") << QStringLiteral("x") << QStringLiteral("10") << 10 << 0;
    QTest::newRow("minus refused in a positive range") << QStringLiteral("-") << QStringLiteral("10") << 10 << 0;
    QTest::newRow("decimal point refused") << QStringLiteral("9.") << QStringLiteral("9") << 9 << 1;
    // The second 9 would make 99, above 16, and more digits could not bring it back into range.
    // The key is dropped without a report.
    QTest::newRow("digit past the maximum refused") << QStringLiteral("99") << QStringLiteral("9") << 9 << 1;
}

void TestSpinEdit::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(int, changes);
    QList<int> valueAtChange; // outlives the window, whose hiding may still report a change
    Host host(8, 16, 10);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.spin->setFocus();
    // The first key must replace the 10. Without the selection, `1` would join the old digits and
    // make a number above 16.
    host.spin->selectAll();
    // Connected after the field is built, shown and focused, so that just the changes caused by
    // the keys are counted.
    connect(host.spin, &SpinEdit::numberTextChanged, this, [&] { valueAtChange.append(host.spin->shownNumber()); });

    QTest::keyClicks(host.spin, keys);

    QCOMPARE(host.spin->text(), text);
    QCOMPARE(host.spin->shownNumber(), value);
    QCOMPARE(valueAtChange.count(), changes);
    // Rows with refused keys expect an empty list, and back() must not be called on one.
    if (changes)
        QCOMPARE(valueAtChange.back(), value);
}

void TestSpinEdit::leavingTheFieldBringsItsTextIntoRange_data()
{
    // The field holds 12 of 8 to 16, all of it selected, when the keys come; then the focus leaves.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The numbers in the order reported, with repeats, because a report follows the text: the same
    // number can come twice.
    QTest::addColumn<QList<int>>("valuesAtChange");
    // Emptying the field reports 8, then leaving it writes `8` into the empty text and reports 8
    // again.
    QTest::newRow("cleared") << QStringLiteral("\b") << QStringLiteral("8") << QList<int>{8, 8};
    QTest::newRow("one digit, short of the minimum") << QStringLiteral("1") << QStringLiteral("8") << QList<int>{8, 8};
    QTest::newRow("plus sign alone") << QStringLiteral("+") << QStringLiteral("8") << QList<int>{8, 8};
    // `+` reads as 8 and `+9` as 9. Leaving drops the sign, so the text changes once more while
    // the number stays 9.
    QTest::newRow("signed number") << QStringLiteral("+9") << QStringLiteral("9") << QList<int>{8, 9, 9};
    // `1` reads as 8, then `14` as 14. Leaving finds nothing to correct, so there is no third
    // report.
    QTest::newRow("number in range") << QStringLiteral("14") << QStringLiteral("14") << QList<int>{8, 14};
}

void TestSpinEdit::leavingTheFieldBringsItsTextIntoRange()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QList<int>, valuesAtChange);
    QList<int> valueAtChange;
    Host host(8, 16, 12);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.spin->setFocus();
    host.spin->selectAll();
    connect(host.spin, &SpinEdit::numberTextChanged, this, [&] { valueAtChange.append(host.spin->shownNumber()); });

    QTest::keyClicks(host.spin, keys);
    // Taking the focus away is what ends the editing; the correction and its report must have
    // happened when this call returns.
    host.other->setFocus();

    QCOMPARE(host.spin->text(), text);
    // Works because the text left behind is a plain number in range, without a sign and not empty.
    QCOMPARE(host.spin->shownNumber(), text.toInt());
    QCOMPARE(valueAtChange, valuesAtChange);
}

void TestSpinEdit::changeEvent_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("set"); // for Change::SetValue
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");
    QTest::newRow("up button") << 10 << Change::UpButton << 0 << 11 << 1;
    QTest::newRow("down button") << 10 << Change::DownButton << 0 << 9 << 1;
    QTest::newRow("Up key") << 10 << Change::UpKey << 0 << 11 << 1;
    QTest::newRow("Down key") << 10 << Change::DownKey << 0 << 9 << 1;
    QTest::newRow("set a different value") << 10 << Change::SetValue << 14 << 14 << 1;
    // Setting the number already shown leaves the text as it is, so nothing may be reported.
    QTest::newRow("set the value shown") << 10 << Change::SetValue << 10 << 10 << 0;
    QTest::newRow("up button at the maximum") << 16 << Change::UpButton << 0 << 16 << 0;
    QTest::newRow("Up key at the maximum") << 16 << Change::UpKey << 0 << 16 << 0;
    QTest::newRow("down button at the minimum") << 8 << Change::DownButton << 0 << 8 << 0;
    QTest::newRow("Down key at the minimum") << 8 << Change::DownKey << 0 << 8 << 0;
    // This row and the next make the same call. 40 is brought down to 16 in both, but from 16 the
    // text does not change, and from 12 it does.
    QTest::newRow("set past the maximum while at it") << 16 << Change::SetValue << 40 << 16 << 0;
    QTest::newRow("set past the maximum from below") << 12 << Change::SetValue << 40 << 16 << 1;
}

void TestSpinEdit::changeEvent()
{
    QFETCH(int, initial);
    QFETCH(Change, change);
    QFETCH(int, set);
    QFETCH(int, expected);
    QFETCH(int, changes);
    QList<int> valueAtChange;
    Host host(8, 16, initial);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.spin->setFocus();
    connect(host.spin, &SpinEdit::numberTextChanged, this, [&] { valueAtChange.append(host.spin->shownNumber()); });

    switch (change) {
    case Change::UpButton:
        // Without a position the click would land in the middle of the field, on the text and not
        // on a button.
        QTest::mouseClick(host.spin, Qt::LeftButton, {}, host.spin->buttonCentre(QStyle::SC_SpinBoxUp));
        break;
    case Change::DownButton:
        QTest::mouseClick(host.spin, Qt::LeftButton, {}, host.spin->buttonCentre(QStyle::SC_SpinBoxDown));
        break;
    case Change::UpKey: QTest::keyClick(host.spin, Qt::Key_Up); break;
    case Change::DownKey: QTest::keyClick(host.spin, Qt::Key_Down); break;
    case Change::SetValue: host.spin->setValue(set); break;
    }

    QCOMPARE(host.spin->shownNumber(), expected);
    QCOMPARE(host.spin->text(), QString::number(expected));
    QCOMPARE(valueAtChange.count(), changes);
    if (changes)
        QCOMPARE(valueAtChange.back(), expected);
}

QTEST_MAIN(TestSpinEdit)
#include "test_spin_edit.moc"
