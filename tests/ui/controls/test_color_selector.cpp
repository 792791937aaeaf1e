/*
 * Drives a ColourSelector with real mouse and key events and checks its popup palette, the colour
 * it ends up with and the signals it sends. The helpers find the palette by object name, its
 * swatches by accessible name and the last entry by its text, so renaming any of these breaks the
 * tests. Opening sends boxClicked before the palette shows; colourPicked follows only when a
 * choice changes the colour. A TColor has red in its low byte while swatch names read #RRGGBB, so
 * the same colour looks reversed between the two.
 */
#include "ui/controls/color_selector.hpp"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using orvenka::ColourSelector;
using orvenka::TColor;

namespace {

enum class OpenBy { MouseClick, EnterKey, ReturnKey, SpaceRelease };
enum class Placement { Below, Above };

// A small window holding one selector, the way the tool bands hold them.
struct Host {
    // Owns the selector through Qt's parent link, so the raw pointer below needs no delete and is
    // valid as long as the Host lives.
    QWidget window;
    ColourSelector *selector;

    explicit Host(QPoint position = {100, 100})
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(9, 9, 9, 9);
        selector = new ColourSelector(&window);
        selector->setObjectName(QStringLiteral("ColorSelector1"));
        layout->addWidget(selector);
        // placement_data computes its positions from this width of 60 and height of 40; change
        // them together.
        window.setFixedSize(60, 40);
        window.move(position);
        // Showing takes effect later, so a test that needs focus or a final position waits for the
        // window itself.
        window.show();
    }
};

// Gives null when the selector has no such child; paletteShown takes that as not shown, while
// other callers open the palette first.
QFrame *paletteOf(const ColourSelector &selector) { return selector.findChild<QFrame *>(QStringLiteral("TColorForm")); }

bool paletteShown(const ColourSelector &selector)
{
    const QFrame *palette = paletteOf(selector);
    return palette && palette->isVisible();
}

QAbstractButton *swatchNamed(const QFrame *palette, const QString &hex)
{
    for (QAbstractButton *button : palette->findChildren<QAbstractButton *>())
        if (button->accessibleName() == hex)
            return button;
    return nullptr;
}

QPushButton *otherEntry(const QFrame *palette)
{
    // The ampersand is part of the button's text, so the access key is checked along with the
    // caption.
    for (QPushButton *button : palette->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("&Other..."))
            return button;
    return nullptr;
}

// Brings a child widget into screen coordinates, so that it can be compared with the palette, a
// window of its own.
QRect globalRect(const QWidget *widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

} // namespace

class TestColorSelector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensPaletteAfterOnClick_data();
    void opensPaletteAfterOnClick();
    void pressingSpaceAloneDoesNotOpen();
    void pickFromPalette_data();
    void pickFromPalette();
    void swatchesNameRgbAndPickTColor_data();
    void swatchesNameRgbAndPickTColor();
    void paletteHoldsTheTwentyStandardColours();
    void keyboardMovesThroughPaletteAndPicks();
    void escapeClosesWithoutPick();
    void setColorFromCodeRunsNothing();
    void paintsColorAsRgb_data();
    void paintsColorAsRgb();
    void otherEntryAsksColorDialog_data();
    void otherEntryAsksColorDialog();
    void placement_data();
    void placement();
};

void TestColorSelector::opensPaletteAfterOnClick_data()
{
    QTest::addColumn<OpenBy>("openBy");
    QTest::newRow("mouse click") << OpenBy::MouseClick;
    QTest::newRow("Enter key") << OpenBy::EnterKey;
    QTest::newRow("Return key") << OpenBy::ReturnKey;
    QTest::newRow("Space pressed and released") << OpenBy::SpaceRelease;
}

void TestColorSelector::opensPaletteAfterOnClick()
{
    QFETCH(OpenBy, openBy);
    Host host;
    // Key events and focus checks depend on the window being active, hence the wait before any
    // input.
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    ColourSelector *selector = host.selector;

    QList<bool> shownAtOnClick;
    // Runs during the signal and notes whether the palette was already up at that moment, which a
    // look afterwards could not tell.
    connect(selector, &ColourSelector::boxClicked, this, [&] { shownAtOnClick.append(paletteShown(*selector)); });
    QSignalSpy changes(selector, &ColourSelector::colourPicked);

    switch (openBy) {
    case OpenBy::MouseClick: QTest::mouseClick(selector, Qt::LeftButton); break;
    case OpenBy::EnterKey: QTest::keyClick(selector, Qt::Key_Enter); break;
    case OpenBy::ReturnKey: QTest::keyClick(selector, Qt::Key_Return); break;
    case OpenBy::SpaceRelease: QTest::keyClick(selector, Qt::Key_Space); break;
    }

    QVERIFY(paletteShown(*selector));
    // One entry, and it is false: the signal came once, before the palette showed. Opening alone
    // is no pick, so the change count stays 0.
    QCOMPARE(shownAtOnClick, QList<bool>{false});
    QCOMPARE(changes.count(), 0);

    // A second opening runs boxClicked again, again before the palette shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!paletteShown(*selector));
    // Opening from code sends boxClicked just as a click does.
    selector->openPalette();
    // The extra parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(shownAtOnClick, (QList<bool>{false, false}));
    QVERIFY(paletteShown(*selector));
}

void TestColorSelector::pressingSpaceAloneDoesNotOpen()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    QSignalSpy clicks(host.selector, &ColourSelector::boxClicked);

    // Press and release are sent apart here, since keyClick would do both at once and hide which
    // of them opens the palette.
    QTest::keyPress(host.selector, Qt::Key_Space);
    QVERIFY(!paletteShown(*host.selector));
    QCOMPARE(clicks.count(), 0);

    QTest::keyRelease(host.selector, Qt::Key_Space);
    QVERIFY(paletteShown(*host.selector));
    QCOMPARE(clicks.count(), 1);
}

void TestColorSelector::pickFromPalette_data()
{
    QTest::addColumn<TColor>("initial");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<TColor>("expected");
    QTest::addColumn<int>("changes");
    QTest::newRow("another colour") << TColor(0) << QStringLiteral("#FF0000") << TColor(0x0000FF) << 1;
    // Picking the colour already set closes the palette but sends no change.
    QTest::newRow("the current colour") << TColor(0x0000FF) << QStringLiteral("#FF0000") << TColor(0x0000FF) << 0;
    QTest::newRow("from a colour outside the palette")
        << TColor(0xBFD8BF) << QStringLiteral("#FFFFFF") << TColor(0xFFFFFF) << 1;
}

void TestColorSelector::pickFromPalette()
{
    QFETCH(TColor, initial);
    QFETCH(QString, swatch);
    QFETCH(TColor, expected);
    QFETCH(int, changes);

    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    ColourSelector *selector = host.selector;
    selector->setColour(initial);
    QList<TColor> colorAtChange;
    // Stores the colour the selector reports while the signal runs, not after it, so a signal sent
    // before the new value is stored would be caught.
    connect(selector, &ColourSelector::colourPicked, this, [&] { colorAtChange.append(selector->colour()); });
    QSignalSpy clicks(selector, &ColourSelector::boxClicked);

    QTest::mouseClick(selector, Qt::LeftButton);
    QAbstractButton *button = swatchNamed(paletteOf(*selector), swatch);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(!paletteShown(*selector));
    QCOMPARE(selector->colour(), expected);
    QCOMPARE(colorAtChange.count(), changes);
    // With no change expected the list is empty, and front() must not be called on it.
    if (changes)
        QCOMPARE(colorAtChange.front(), expected); // the handler already sees the new colour
    QCOMPARE(clicks.count(), 1);
    // Focus has to return to the selector when the palette closes, so that keyboard use can go on
    // from there.
    QCOMPARE(QApplication::focusWidget(), selector);
}

void TestColorSelector::swatchesNameRgbAndPickTColor_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<TColor>("color");
    QTest::newRow("maroon") << QStringLiteral("#800000") << TColor(0x000080);
    QTest::newRow("navy") << QStringLiteral("#000080") << TColor(0x800000);
    QTest::newRow("olive") << QStringLiteral("#808000") << TColor(0x008080);
    // The bytes turn round: #A6CAF0 has red A6, green CA and blue F0, and with red lowest that is
    // 0xF0CAA6. Its three parts differ, so swapped channels would show.
    QTest::newRow("sky blue") << QStringLiteral("#A6CAF0") << TColor(0xF0CAA6);
    QTest::newRow("cream") << QStringLiteral("#FFFBF0") << TColor(0xF0FBFF);
    QTest::newRow("medium gray") << QStringLiteral("#A0A0A4") << TColor(0xA4A0A0);
}

void TestColorSelector::swatchesNameRgbAndPickTColor()
{
    QFETCH(QString, hex);
    QFETCH(TColor, color);
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    // Differs from each colour in the rows, so the final comparison can pass only if the click
    // really set something.
    host.selector->setColour(0x123456);

    host.selector->openPalette();
    QAbstractButton *swatch = swatchNamed(paletteOf(*host.selector), hex);
    QVERIFY(swatch);
    QCOMPARE(swatch->toolTip(), hex);
    QTest::mouseClick(swatch, Qt::LeftButton);

    QCOMPARE(host.selector->colour(), color);
}

void TestColorSelector::paletteHoldsTheTwentyStandardColours()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.selector->openPalette();
    const QFrame *palette = paletteOf(*host.selector);

    int swatches = 0;
    // The swatches are told from the palette's other button by the # that starts their names.
    for (const QAbstractButton *button : palette->findChildren<QAbstractButton *>())
        if (button->accessibleName().startsWith(u'#'))
            ++swatches;
    QCOMPARE(swatches, 20);
    for (TColor color : orvenka::kStandardPalette) {
        // Takes red from the low byte first, then green, then blue: 0xF0CAA6 gives A6, CA, F0.
        // Each part is padded to two digits, so 0 becomes 00, and toUpper is needed because arg
        // writes hex letters in lower case.
        const QString hex = QStringLiteral("#%1%2%3")
                                .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                .toUpper();
        QVERIFY2(swatchNamed(palette, hex), qPrintable(hex));
    }
    QVERIFY(otherEntry(palette));
}

void TestColorSelector::keyboardMovesThroughPaletteAndPicks()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    ColourSelector *selector = host.selector;
    selector->setColour(0x008080); // olive
    QSignalSpy changes(selector, &ColourSelector::colourPicked);
    // Asks for the focused widget at each call, since every arrow key moves the focus to another
    // swatch.
    const auto focusedName = [] { return QApplication::focusWidget()->accessibleName(); };

    QTest::keyClick(selector, Qt::Key_Return);
    QCOMPARE(focusedName(), QStringLiteral("#808000")); // the current colour
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(focusedName(), QStringLiteral("#000080"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(focusedName(), QStringLiteral("#C0C0C0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    // Grey lies directly below olive: the way here was right, down and left from it.
    QCOMPARE(focusedName(), QStringLiteral("#808080"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // The first Up already reaches olive; this one and the one before have no row left to go to
    // and must not wrap round.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // stays in the first row
    QCOMPARE(focusedName(), QStringLiteral("#808000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(focusedName(), QStringLiteral("#008000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QVERIFY(!paletteShown(*selector));
    QCOMPARE(selector->colour(), TColor(0x008000));
    // Moving over swatches changes nothing; only the final Return counts as a pick.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(QApplication::focusWidget(), selector);
}

void TestColorSelector::escapeClosesWithoutPick()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    ColourSelector *selector = host.selector;
    selector->setColour(0x9F9F9F);
    QSignalSpy changes(selector, &ColourSelector::colourPicked);

    QTest::mouseClick(selector, Qt::LeftButton);
    QVERIFY(paletteShown(*selector));
    // Moves the focus first, so that Escape is tested with another swatch focused than at opening.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QVERIFY(!paletteShown(*selector));
    QCOMPARE(selector->colour(), TColor(0x9F9F9F));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(QApplication::focusWidget(), selector);
}

void TestColorSelector::setColorFromCodeRunsNothing()
{
    Host host;
    QSignalSpy changes(host.selector, &ColourSelector::colourPicked);
    QSignalSpy clicks(host.selector, &ColourSelector::boxClicked);

    // 12572863 is 0xBFD8BF. Setting a new colour, the same one again and then another must all
    // stay silent, since signals report only what the user does.
    host.selector->setColour(12572863);
    host.selector->setColour(12572863);
    host.selector->setColour(0);

    QCOMPARE(host.selector->colour(), TColor(0));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!paletteShown(*host.selector));
}

void TestColorSelector::paintsColorAsRgb_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("red in the low byte") << TColor(0x0000FF) << QColor(255, 0, 0);
    QTest::newRow("blue in the high byte") << TColor(0xFF0000) << QColor(0, 0, 255);
    // 12572863 is 191 + 216 * 256 + 191 * 65536. Red and blue are equal here, so the order of
    // channels is proved by the two rows above.
    QTest::newRow("preview background default") << TColor(12572863) << QColor(191, 216, 191);
}

void TestColorSelector::paintsColorAsRgb()
{
    QFETCH(TColor, color);
    QFETCH(QColor, shown);
    ColourSelector selector;
    // A widget that was never shown or laid out has a default size, so it gets its own preferred
    // one before being drawn.
    selector.resize(selector.sizeHint());

    selector.setColour(color);

    // grab draws the widget into a pixmap without showing it, so no window is needed. The centre
    // pixel must lie in the coloured area.
    const QImage image = selector.grab().toImage();
    QCOMPARE(image.pixelColor(image.rect().center()), shown);
}

void TestColorSelector::otherEntryAsksColorDialog_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<TColor>("answer");
    QTest::addColumn<TColor>("expected");
    QTest::addColumn<int>("changes");
    // Must equal the colour the test sets before it opens the palette, or the two rows that expect
    // no change would fail.
    const TColor initial = 0x00BFD8BF;
    QTest::newRow("another colour chosen") << true << TColor(0x123456) << TColor(0x123456) << 1;
    QTest::newRow("the current colour chosen") << true << initial << initial << 0;
    // The answer is not used when the dialog is cancelled; 0 differs from the expected colour, so
    // taking it by mistake would show.
    QTest::newRow("dialog cancelled") << false << TColor(0) << initial << 0;
}

void TestColorSelector::otherEntryAsksColorDialog()
{
    QFETCH(bool, chosen);
    QFETCH(TColor, answer);
    QFETCH(TColor, expected);
    QFETCH(int, changes);
    Host host;
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    ColourSelector *selector = host.selector;
    selector->setColour(0x00BFD8BF);
    QSignalSpy changeSpy(selector, &ColourSelector::colourPicked);

    QList<TColor> asked;
    QWidget *dialogParent = nullptr;
    // Starts as true, so the check below also fails if the dialog function is never called.
    bool paletteShownDuringDialog = true;
    // Stands in for the real dialog. The return type is written out because nullopt and a TColor
    // share no type the lambda could deduce. The captured locals outlive each call, as the click
    // below runs it before returning.
    selector->setColorDialog([&](TColor current, QWidget *parent) -> std::optional<TColor> {
        asked.append(current);
        dialogParent = parent;
        paletteShownDuringDialog = paletteShown(*selector);
        if (!chosen)
            return std::nullopt;
        return answer;
    });

    selector->openPalette();
    QPushButton *other = otherEntry(paletteOf(*selector));
    QVERIFY(other);
    QTest::mouseClick(other, Qt::LeftButton);

    // The function is called exactly once and is given the current colour to start from.
    QCOMPARE(asked, QList<TColor>{0x00BFD8BF});
    QCOMPARE(dialogParent, selector);
    // The palette has to be closed before the dialog opens, not merely after it.
    QVERIFY(!paletteShownDuringDialog);
    QVERIFY(!paletteShown(*selector));
    QCOMPARE(selector->colour(), expected);
    QCOMPARE(changeSpy.count(), changes);
}

void TestColorSelector::placement_data()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QPoint>("windowPosition");
    QTest::addColumn<Placement>("placement");
    QTest::newRow("room below") << QPoint(screen.left() + 100, screen.top() + 50) << Placement::Below;
    // bottom() is the last row inside the rectangle, so 1 is added before the window's height
    // comes off. In an area with rows 0 to 1079 the window starts at 1040 and fills it to the
    // edge, leaving no room below.
    QTest::newRow("at the bottom of the screen")
        << QPoint(screen.left() + 100, screen.bottom() + 1 - 40) << Placement::Above;
    // The same sum for the right edge with the width of 60: the palette still opens below but has
    // to stay on the screen sideways.
    QTest::newRow("at the right edge, room below")
        << QPoint(screen.right() + 1 - 60, screen.top() + 50) << Placement::Below;
}

void TestColorSelector::placement()
{
    QFETCH(QPoint, windowPosition);
    QFETCH(Placement, placement);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Host host(windowPosition);
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    // A window manager may move a window. If it did, the expected side would no longer follow from
    // the row, so the test stops here.
    QCOMPARE(host.window.pos(), windowPosition);

    host.selector->openPalette();

    const QFrame *palette = paletteOf(*host.selector);
    const QRect anchor = globalRect(host.selector);
    const QRect shown = palette->geometry();
    // As bottom() is the last row of the selector, the palette starts on the next one: they touch
    // without a gap or overlap. Above, the same holds the other way round.
    if (placement == Placement::Below)
        QCOMPARE(shown.top(), anchor.bottom() + 1);
    else
        QCOMPARE(shown.bottom(), anchor.top() - 1);
    // Checks all four edges, which matters most for the row at the right edge, where the side
    // check says nothing about the horizontal position.
    QVERIFY(screen.contains(shown));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestColorSelector)
#include "test_color_selector.moc"
