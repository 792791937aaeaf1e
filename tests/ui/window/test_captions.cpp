// Every caption of the main window and the About box is drawn whole, inside its control, with the
// fonts the setup installs. Registered twice: at scale 1 and with QT_SCALE_FACTOR=2.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/dialogs/about_box.hpp"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOption>

#include <cmath>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

int advance(const QFont &font, const QString &text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The room a line edit gives its text: inside its frame, its text margins and Qt's two-pixel side margins.
int lineEditRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// "name: text needs N, room M" for a caption that does not fit, "" when it fits; the widgets
// without a caption of their own answer nothing.
QString captionProblem(QWidget *widget)
{
    QString text;
    int needed = 0, room = 0;
    if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty()) {
        text = label->text();
        needed = advance(label->font(), text);
        room = label->contentsRect().width();
    } else if (auto *box = qobject_cast<QGroupBox *>(widget); box && !box->title().isEmpty()) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        text = box->title();
        needed = advance(box->font(), text);
        room = title.intersected(box->rect()).width();
    } else if (auto *fancy = qobject_cast<FancyButton *>(widget)) {
        // Centred, with the raised copy one pixel to the right and one more while pressed.
        text = fancy->text();
        needed = advance(fancy->font(), text) + 2 * 2;
        room = fancy->captionRoom().width();
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        text = button->text();
        needed = advance(button->font(), text) + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        room = contents.width();
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        text = QString::number(spin->maximum());
        needed = advance(spin->font(), text);
        room = lineEditRoom(spin->findChild<QLineEdit *>());
    } else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->isEditable()) {
        for (int i = 0; i < combo->count(); ++i) {
            const int width = advance(combo->font(), combo->itemText(i));
            if (width > needed) {
                needed = width;
                text = combo->itemText(i);
            }
        }
        room = lineEditRoom(combo->lineEdit());
    } else {
        return {};
    }
    // The control itself lies whole inside its parent.
    if (widget->parentWidget() && !widget->parentWidget()->rect().contains(widget->geometry()))
        return QStringLiteral("%1 (%2) lies partly outside its parent %3")
            .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()),
                 widget->parentWidget()->objectName());
    if (needed <= room)
        return {};
    return QStringLiteral("%1 (%2): \"%3\" needs %4 px, its control draws it in %5 px")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), text)
        .arg(needed)
        .arg(room);
}

QStringList captionProblems(QWidget *window)
{
    QStringList problems;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        if (const QString problem = captionProblem(widget); !problem.isEmpty())
            problems << problem;
    }
    return problems;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void mainWindowCaptionsAreWhole()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList problems = captionProblems(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void aboutBoxCaptionsAreWhole()
    {
        AboutBox about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QStringList problems = captionProblems(&about);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // The design widths where the contents fit them.
    void sizeFieldsAndStyleBoxKeepTheirDesignWidths()
    {
        WorkingDirectory dir;
        MainWindow window;
        for (const char *name : {"SpinEdit1", "SpinEdit2"}) {
            auto *spin = find<QSpinBox>(&window, name);
            QCOMPARE(spin->width(), std::max(36, spin->sizeHint().width()));
        }
        // The style box is 93 px wide, or exactly as wide as its longest style name needs.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *box = find<QComboBox>(&window, "ComboBox2");
        int widest = 0;
        for (int i = 0; i < box->count(); ++i)
            widest = std::max(widest, advance(box->font(), box->itemText(i)));
        const int room = lineEditRoom(box->lineEdit());
        QVERIFY2(box->width() == 93 ? widest <= room : widest == room,
                 qPrintable(
                     QStringLiteral("width %1, longest name %2, room %3").arg(box->width()).arg(widest).arg(room)));
    }
};

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
