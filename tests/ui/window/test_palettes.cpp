// The window in a light, a dark and a high-contrast palette: the glyph pictures, the current cell
// and the rounded buttons' captions read on every face, the user's colours stay as picked, and the
// default light palette shows the window exactly as designed.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/pictures.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/colour_contrast.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/dialogs/character_details_window.hpp"
#include "ui/window/main_window.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QToolButton>

#include <cstdlib>
#include <tuple>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// A dark desktop palette, as dark themes set it.
QPalette darkPalette()
{
    QPalette p;
    const QColor face(53, 53, 53);
    for (auto role : {QPalette::Window, QPalette::Button})
        p.setColor(role, face);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText})
        p.setColor(role, QColor(238, 238, 238));
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, face);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::ToolTipBase, face);
    p.setColor(QPalette::ToolTipText, QColor(238, 238, 238));
    return p;
}

// A high-contrast palette: white on black, with a yellow highlight that takes black text.
QPalette highContrastPalette()
{
    QPalette p;
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase, QPalette::Dark,
                      QPalette::Mid, QPalette::Shadow, QPalette::ToolTipBase})
        p.setColor(role, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText, QPalette::Light,
                      QPalette::Midlight, QPalette::ToolTipText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, QColor(255, 255, 0));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette &palette) : previous_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(previous_); }

private:
    QPalette previous_;
};

// Pixels of the image (within `area`, all when empty) that have exactly `colour`.
int countColour(const QImage &image, const QColor &colour, QRect area = {})
{
    if (area.isEmpty())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                ++n;
        }
    }
    return n;
}

// The pixel of `area` that stands out most from `background`: the full-coverage ink of the text
// drawn there (its edges are blended with the background).
QColor strongestInk(const QImage &image, const QRect &area, const QColor &background)
{
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrastRatio(pixel, background) > contrastRatio(strongest, background))
                strongest = pixel;
        }
    }
    return strongest;
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

QImage grabbed(QWidget *widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The window as it shows a selected cell while the focus is in the copy field, so that the grid
// draws its current cell highlighted.
void selectCellAndLeaveTheGrid(MainWindow &window, CellPos cell)
{
    selectCell(window, cell.column, cell.row);
    find<QLineEdit>(&window, "Edit1")->setFocus();
    QVERIFY(!find<CharacterGrid>(&window, "StringGrid1")->hasFocus());
}

void addPaletteRows()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light (default)") << QApplication::palette();
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("high contrast, yellow highlight") << highContrastPalette();
}

// A style that puts pictures on dialog buttons, as desktop themes do.
class ButtonPicturesStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

constexpr const char *kGlyphFiles[] = {":/images/bold.svg", ":/images/italic.svg", ":/images/underline.svg"};

} // namespace

class TestPalettes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        setUpApplication();
    }

    // Bold, italic and underline are ink, as a caption is: the palette's button text, in every
    // pixel they cover, on the tool buttons of both style bands.
    void styleGlyphsTakeTheButtonText_data() { addPaletteRows(); }
    void styleGlyphsTakeTheButtonText()
    {
        QFETCH(QPalette, palette);
        ApplicationPalette applied(palette);
        const QColor ink = palette.color(QPalette::ButtonText);
        for (int index = 1; index <= 3; ++index) {
            const QImage image = toolbarImage(index).pixmap(QSize(32, 32)).toImage();
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel.alpha() != 255)
                        continue;
                    ++opaque;
                    QCOMPARE(pixel.rgb(), ink.rgb());
                }
            }
            QVERIFY2(opaque > 60, qPrintable(QString::number(opaque)));
        }

        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char *name :
             {"ToolButton1", "ToolButton2", "ToolButton3", "ToolButton4", "ToolButton5", "ToolButton6"}) {
            auto *button = find<QToolButton>(&window, name);
            const QImage shown = grabbed(button);
            QVERIFY2(countColour(shown, ink) >= 10, name);
            const QColor face = palette.color(QPalette::Button);
            if (face != QColor(Qt::black) && contrastRatio(Qt::black, face) < kGraphicsContrast)
                QCOMPARE(countColour(shown, Qt::black), 0); // no trace of the designed black on a dark face
        }
    }

    // The red Φ keeps its colour where it stands out from the face, and takes the button text
    // where it would fade into a dark one.
    void colouredGlyphKeepsItsColourWhereItStandsOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("light (default)") << QApplication::palette() << QColor(0xd4, 0, 0);
        QTest::newRow("dark") << darkPalette() << QColor(238, 238, 238);
        QTest::newRow("high contrast") << highContrastPalette() << QColor(0xd4, 0, 0);
    }
    void colouredGlyphKeepsItsColourWhereItStandsOut()
    {
        QFETCH(QPalette, palette);
        QFETCH(QColor, ink);
        ApplicationPalette applied(palette);
        const QImage image = toolbarImage(6).pixmap(QSize(16, 16)).toImage();
        QVERIFY(countColour(image, ink) >= 20);
        QVERIFY(contrastRatio(ink, palette.color(QPalette::Button)) >= kGraphicsContrast);
    }

    // The current cell of a grid without the focus stands in the palette's highlight, its character
    // in the palette's highlighted text; every other cell keeps the colours the user picked.
    void currentCellTakesTheHighlightedText_data() { addPaletteRows(); }
    void currentCellTakesTheHighlightedText()
    {
        QFETCH(QPalette, palette);
        ApplicationPalette applied(palette);
        WorkingDirectory dir;
        QVERIFY(dir.write(QStringLiteral("lumor.ini"), "[Seznam]\r\nBarva pisma seznamu = 128\r\n")); // dark red
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        selectCellAndLeaveTheGrid(window, {1, 2}); // "A"
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        const QImage shown = grabbed(grid);

        const QRect current = grid->cellRect(1, 2);
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor text = palette.color(QPalette::Active, QPalette::HighlightedText);
        QCOMPARE(shown.pixelColor(current.topLeft()).rgb(), highlight.rgb());
        const QColor ink = strongestInk(shown, current, highlight);
        QVERIFY2(near(ink, text), qPrintable(ink.name()));

        // "B" beside it: the grid's letters and backgrounds as the settings give them.
        const QRect other = grid->cellRect(2, 2);
        const QColor background = grid->cellColor(2, 2);
        QCOMPARE(shown.pixelColor(other.topLeft()), background);
        QVERIFY(near(strongestInk(shown, other, background), QColor(128, 0, 0)));
    }

    // A caption whose designed colour does not read on the button's face (4.5 : 1) takes the
    // palette's text; one that reads keeps its colour.
    void captionsReadOnTheirFace_data() { addPaletteRows(); }
    void captionsReadOnTheirFace()
    {
        QFETCH(QPalette, palette);
        ApplicationPalette applied(palette);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor face = palette.color(QPalette::Button);
        for (const auto &[name, designed] :
             {std::pair{"DsFancyButton3", QColor(0, 0, 128)}, std::pair{"DsFancyButton4", QColor(0, 0, 255)}}) {
            auto *button = find<FancyButton>(&window, name);
            const QColor caption = button->captionColor();
            QVERIFY2(contrastRatio(caption, face) >= kTextContrast, name);
            if (contrastRatio(designed, face) >= kTextContrast)
                QCOMPARE(caption, designed);
            else
                QCOMPARE(caption, palette.color(QPalette::ButtonText));
            const QImage shown = grabbed(button);
            const QColor ink = strongestInk(shown, button->captionRoom(), face);
            QVERIFY2(near(ink, caption), qPrintable(QStringLiteral("%1: %2").arg(name, ink.name())));
            if (caption != designed)
                QCOMPARE(countColour(shown, designed), 0);
        }
    }

    // The About box's coloured labels: each keeps its designed colour where it reads on the box's
    // face (4.5 : 1, the large program name 3 : 1) and takes the palette's text where it would not.
    void aboutBoxLabelsReadOnTheirFace_data() { addPaletteRows(); }
    void aboutBoxLabelsReadOnTheirFace()
    {
        QFETCH(QPalette, palette);
        ApplicationPalette applied(palette);
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QColor face = palette.color(QPalette::Window);
        const QColor red(255, 0, 0), navy(0, 0, 128);
        for (const auto &[name, designed, least] :
             {std::tuple{"Label1", red, kGraphicsContrast}, std::tuple{"Label2", navy, kTextContrast},
              std::tuple{"Label4", navy, kTextContrast}, std::tuple{"Label6", navy, kTextContrast},
              std::tuple{"Label7", navy, kTextContrast}}) {
            auto *label = find<QLabel>(&box, name);
            const QColor colour = label->palette().color(QPalette::WindowText);
            QVERIFY2(contrastRatio(colour, face) >= least, name);
            if (contrastRatio(designed, face) >= least)
                QCOMPARE(colour, designed);
            else
                QCOMPARE(colour, palette.color(QPalette::WindowText));
            const QImage shown = grabbed(label);
            QVERIFY2(near(strongestInk(shown, shown.rect(), face), colour), name);
            if (colour != designed)
                QCOMPARE(countColour(shown, designed), 0);
        }
    }

    // In the default palette the About box is the same, pixel for pixel, as with each label's
    // designed colour set outright; after a dark palette and back it is the same again.
    void defaultPaletteShowsTheAboutBoxAsDesigned()
    {
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QImage light = grabbed(&box);

        AboutBox designed;
        designed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designed));
        for (const auto &[name, colour] :
             {std::pair{"Label1", QColor(255, 0, 0)}, std::pair{"Label2", QColor(0, 0, 128)},
              std::pair{"Label4", QColor(0, 0, 128)}, std::pair{"Label6", QColor(0, 0, 128)},
              std::pair{"Label7", QColor(0, 0, 128)}}) {
            auto *label = find<QLabel>(&designed, name);
            QPalette fixed = label->palette();
            fixed.setColor(QPalette::WindowText, colour);
            label->setPalette(fixed);
        }
        QCOMPARE(grabbed(&designed), light);

        // A change of palette while the box lives (as a desktop's change of colours reaches it) is
        // followed both ways.
        box.setPalette(darkPalette());
        QCOMPARE(find<QLabel>(&box, "Label2")->palette().color(QPalette::WindowText),
                 darkPalette().color(QPalette::WindowText));
        QVERIFY(grabbed(&box) != light);
        box.setPalette(QPalette());
        QCOMPARE(grabbed(&box), light);
    }

    // In the default palette the pictures are the designed files as they are, pixel for pixel, at
    // the sizes the window draws them.
    void defaultPaletteDrawsThePicturesAsDesigned()
    {
        const QStringList files = {":/images/copy.svg",      ":/images/bold.svg",   ":/images/italic.svg",
                                   ":/images/underline.svg", ":/images/about.svg",  ":/images/add.svg",
                                   ":/images/phi.svg",       ":/images/export.svg", ":/images/exit.svg",
                                   ":/images/orvenka.svg",   ":/images/help.svg"};
        for (int index = 0; index < files.size(); ++index) {
            for (int side : {16, 32}) {
                QImage designed(side, side, QImage::Format_ARGB32_Premultiplied);
                designed.fill(Qt::transparent);
                QPainter painter(&designed);
                QSvgRenderer(files[index]).render(&painter);
                painter.end();
                const QImage shown = toolbarImage(index).pixmap(QSize(side, side)).toImage();
                QVERIFY2(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) == designed,
                         qPrintable(files[index]));
            }
        }
    }

    // The window in the default palette is the same, pixel for pixel, as with the colours the
    // design fixed (white text on the highlight, black glyphs) put into that palette; after a dark
    // palette and back it is the same again, so a change of palette at run time is followed both ways.
    void defaultPaletteShowsTheWindowAsDesigned()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        selectCellAndLeaveTheGrid(window, {1, 2});
        const QImage light = grabbed(&window);

        QPalette designed = QApplication::palette();
        for (auto group : {QPalette::Active, QPalette::Inactive})
            designed.setColor(group, QPalette::HighlightedText, Qt::white);
        designed.setColor(QPalette::ButtonText, Qt::black);
        {
            ApplicationPalette applied(designed);
            QCOMPARE(grabbed(&window), light);
        }
        {
            ApplicationPalette applied(darkPalette());
            const QImage dark = grabbed(&window);
            QVERIFY(dark != light);
            auto *bold = find<QToolButton>(&window, "ToolButton1");
            QVERIFY(countColour(grabbed(bold), darkPalette().color(QPalette::ButtonText)) >= 10);
        }
        QCOMPARE(grabbed(&window), light);
    }

    // The companion window's "Zavřít" with a picture, as a desktop theme shows it: the ✗ reads on the
    // button's face. Last, because it leaves the application that style.
    void closePictureReadsOnItsFace_data() { addPaletteRows(); }
    void closePictureReadsOnItsFace()
    {
        QFETCH(QPalette, palette);
        if (!dynamic_cast<ButtonPicturesStyle *>(QApplication::style()))
            QApplication::setStyle(new ButtonPicturesStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        ApplicationPalette applied(palette);
        const ShownTable shown;
        CharacterDetailsWindow details(shown);
        auto *close = find<QPushButton>(&details, "Zavrit");
        QVERIFY(!close->icon().isNull());
        const QColor face = palette.color(QPalette::Button);
        const QImage picture = close->icon().pixmap(close->iconSize()).toImage();
        int readable = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                readable += pixel.alpha() == 255 && contrastRatio(pixel, face) >= kGraphicsContrast;
            }
        }
        QVERIFY2(readable >= 10, qPrintable(QString::number(readable)));
    }
};

QTEST_MAIN(TestPalettes)
#include "test_palettes.moc"
