// The six tool bands, the View menu, the background styles and the appearance controls,
// driven in the real window.
#include "catalogue/background_styles.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/controls/spin_edit.hpp"
#include "ui/controls/tcolor.hpp"
#include "ui/grid/character_grid.hpp"

#include <QAction>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// The two cell background colours that a newly made window is expected to show; the checks below
// compare against them.
const QColor kFirst = toQColor(12572863);
const QColor kSecond = toQColor(10461087);

// "F" or "S" for each probe cell: which of the two background colours it has.
QString probeColours(CharacterGrid *grid)
{
    // The order matters: the expected strings in the style table have one letter for each of these
    // cells, in this sequence.
    static const std::array<CellPos, 7> probes = {{{0, 0}, {1, 0}, {0, 1}, {15, 0}, {0, 13}, {1, 2}, {0, 2}}};
    QString result;
    for (CellPos pos : probes) {
        const QColor colour = grid->cellColor(pos.column, pos.row);
        // A cell with neither colour gives "?", which occurs in no expected string, so a wrong
        // colour fails instead of passing for one of the two.
        result += colour == kFirst ? QLatin1Char('F') : colour == kSecond ? QLatin1Char('S') : QLatin1Char('?');
    }
    return result;
}

// Reads the colours that the grid reports for its cells and stops at the first one that differs.
bool allCells(CharacterGrid *grid, const QColor &colour)
{
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            if (grid->cellColor(col, row) != colour)
                return false;
    return true;
}

// The cells whose colour differs from what cellBackground gives for `style`, as "col,row" texts.
QStringList cellsNotColouredFor(CharacterGrid *grid, const QString &style)
{
    // Text that Windows-1250 cannot hold is treated like an empty style name.
    const std::string bytes = toCp1250(style).value_or(std::string());
    QStringList wrong;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // The expectation comes from cellBackground, so this only shows that the grid agrees
            // with that function. Whether the function is right is checked by the letters written
            // out in backgroundStyles_data.
            const QColor expected = cellBackground(bytes, col, row) == BackgroundColour::Second ? kSecond : kFirst;
            if (grid->cellColor(col, row) != expected)
                wrong << QStringLiteral("%1,%2").arg(col).arg(row);
        }
    return wrong;
}

// Copies the entries in order, so that a later comparison notices an added, removed or moved one.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Empties the box with a key press instead of setting its text, so the box sees the same events as
// from a user. Selecting everything first makes one Delete enough.
void typeStyle(QComboBox *box, const QString &text)
{
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    typeText(box->lineEdit(), text);
}

} // namespace

class TestBands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void bandsInDisplayOrderAndRows()
    {
        // Here and in the other slots the directory is declared before the window and therefore
        // outlives it.
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        // Positions are compared below, and the layout has settled only once the window is on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto bar = [&](const char *name) { return find<QToolBar>(&window, name); };
        QCOMPARE(window.toolBarArea(bar("ToolBar1")), Qt::TopToolBarArea);
        // First row: Font, Seznam, Náhled; second row: Pozadí seznamu, Pozadí náhledu, Funkce.
        QCOMPARE(bar("ToolBar3")->y(), bar("ToolBar1")->y());
        QCOMPARE(bar("ToolBar1")->y(), bar("ToolBar2")->y());
        // The numbers in the object names do not follow the places on the screen: the first row
        // runs ToolBar3, ToolBar1, ToolBar2.
        QVERIFY(bar("ToolBar3")->x() < bar("ToolBar1")->x() && bar("ToolBar1")->x() < bar("ToolBar2")->x());
        QVERIFY(bar("ToolBar4")->y() > bar("ToolBar3")->y());
        QCOMPARE(bar("ToolBar4")->y(), bar("ToolBar6")->y());
        QVERIFY(bar("ToolBar4")->x() < bar("ToolBar5")->x() && bar("ToolBar5")->x() < bar("ToolBar6")->x());
        // Ordered by the number in the object name and not by place, so texts[0] is the title of
        // ToolBar1, although that band stands second in its row.
        const QStringList texts = {"Seznam", u"Náhled"_qs, "Font", u"Pozadí seznamu"_qs, u"Pozadí náhledu"_qs,
                                   "Funkce"};
        for (int n = 1; n <= 6; ++n) {
            QToolBar *toolBar = bar(qPrintable(QStringLiteral("ToolBar%1").arg(n)));
            QCOMPARE(toolBar->windowTitle(), texts[n - 1]);
            QVERIFY(toolBar->isMovable() && !toolBar->isFloatable());
            QCOMPARE(toolBar->allowedAreas(), Qt::TopToolBarArea);
            // Every control of the band fits: nothing is pushed into an overflow menu.
            for (QWidget *child : toolBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                // Qt's button for controls that do not fit. It may exist in any band, but must not
                // be visible.
                if (child->inherits("QToolBarExtension"))
                    QVERIFY2(!child->isVisible(), qPrintable(toolBar->objectName()));
            }
        }
    }

    void backgroundStyles_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("expected"); // (0,0) (1,0) (0,1) (15,0) (0,13) (1,2) (0,2)
        // clang-format off
        QTest::newRow("Cikcak") << "Cikcak" << "FSSSSSF";
        // The second colour falls in the odd columns, here (1,0), (15,0) and (1,2).
        QTest::newRow("Sloupce") << "Sloupce" << "FSFSFSF";
        // The second colour falls in the odd rows, here (0,1) and (0,13).
        QTest::newRow("Radky (rows)") << u"Řádky"_qs << "FFSFSFF";
        QTest::newRow("Pismena a cislice (letters and digits)") << u"Písmena a číslice"_qs << "FFSFFSF";
        QTest::newRow("Prvni barva (first colour)") << u"První barva"_qs << "FFFFFFF";
        QTest::newRow("Druha barva (second colour)") << u"Druhá barva"_qs << "SSSSSSS";
        // Names count only when they match exactly in case, accents and blanks; this row and the
        // three after it fall back to the first colour everywhere.
        QTest::newRow("small letters name no style") << "cikcak" << "FFFFFFF";
        QTest::newRow("no accents name no style") << "Radky" << "FFFFFFF";
        QTest::newRow("trailing blank names no style") << "Sloupce " << "FFFFFFF";
        QTest::newRow("empty") << "" << "FFFFFFF";
        // clang-format on
    }
    void backgroundStyles()
    {
        QFETCH(QString, style);
        QFETCH(QString, expected);
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        auto *box = find<QComboBox>(&window, "ComboBox2");
        typeStyle(box, style);
        QCOMPARE(box->currentText(), style);
        QCOMPARE(probeColours(grid), expected);

        // Picking from the list recolours as well.
        box->setCurrentIndex(0);
        // QComboBox sends activated only for a choice by the user, so setting the index in code
        // does not send it and the test has to.
        Q_EMIT box->activated(0);
        QCOMPARE(probeColours(grid), QStringLiteral("FSSSSSF"));
    }

    void typingAStyleRecoloursAtEveryKeystroke()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        auto *box = find<QComboBox>(&window, "ComboBox2");
        typeStyle(box, {});
        const QString name = u"Druhá barva"_qs;
        for (int i = 0; i < name.size(); ++i) {
            typeText(box->lineEdit(), name.mid(i, 1));
            // Each incomplete name matches no style and leaves the whole grid in the first colour.
            // Only the last letter, at i = 10 of 11, completes the name and turns all cells to the
            // second.
            QVERIFY2(allCells(grid, i + 1 < name.size() ? kFirst : kSecond), qPrintable(box->currentText()));
        }
    }

    // Whatever keys follow, the box holds exactly what was typed or picked, and the grid its colours.
    void styleBoxHoldsWhatTheUserTypedOrPicked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys"); // key sequences, each sent to the popup or the focus widget
        QTest::addColumn<QString>("expected");
        // The letter begins an existing entry, so a completing box would turn it into "Druhá
        // barva" on Enter. The rows with S, P and the partial names guard against the same.
        QTest::newRow("D, Enter") << "D" << QStringList{"Return"} << "D";
        QTest::newRow("S, End") << "S" << QStringList{"End"} << "S";
        QTest::newRow("S, End, Enter") << "S" << QStringList{"End", "Return"} << "S";
        // Differs from an entry only in case: the box must not replace it with the entry's
        // spelling.
        QTest::newRow("cikcak, Enter") << "cikcak" << QStringList{"Return"} << "cikcak";
        QTest::newRow("sloupce, Tab") << "sloupce" << QStringList{"Tab"} << "sloupce";
        QTest::newRow("Druha barv (one letter short), Tab")
            << u"Druhá barv"_qs << QStringList{"Tab"} << u"Druhá barv"_qs;
        QTest::newRow("Druha barva, Enter") << u"Druhá barva"_qs << QStringList{"Return"} << u"Druhá barva"_qs;
        // Not a key sequence but a marker that the test handles itself by giving the grid the
        // focus.
        QTest::newRow("P, leaving the box for the grid") << "P" << QStringList{"focus grid"} << "P";
        QTest::newRow("R with caron, Enter, Tab") << u"Ř"_qs << QStringList{"Return", "Tab"} << u"Ř"_qs;
        // The Down keys count from the first style: three of them reach the fourth entry, and the
        // single one in the next row reaches the second.
        QTest::newRow("picked from the list")
            << "" << QStringList{"Alt+Down", "Down", "Down", "Down", "Return"} << u"Písmena a číslice"_qs;
        QTest::newRow("picked after typing") << "cik" << QStringList{"Alt+Down", "Down", "Return"} << "Sloupce";
    }
    void styleBoxHoldsWhatTheUserTypedOrPicked()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        // Keyboard focus exists only in the active window, and the keys below go to whichever
        // widget has it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        auto *box = find<QComboBox>(&window, "ComboBox2");
        // An editable combo box by default adds the typed text to its list on Enter, so the
        // entries are kept for comparison.
        const QStringList itemsBefore = itemTexts(box);
        box->setFocus();
        typeStyle(box, typed);
        for (const QString &key : keys) {
            if (key == QLatin1String("focus grid")) {
                grid->setFocus();
                continue;
            }
            // Looked up again for every key, because keys change where the next one belongs:
            // Alt+Down goes to the box and opens the list, after which Down and Return must go to
            // the popup.
            QWidget *popup = QApplication::activePopupWidget();
            QWidget *target = popup ? popup->focusWidget() : QApplication::focusWidget();
            QVERIFY2(target, qPrintable(key));
            QTest::keySequence(target, QKeySequence::fromString(key));
        }
        QCOMPARE(box->currentText(), expected);
        // Holds for unfinished names too: "S" names no style, so every cell must have the first
        // colour.
        QCOMPARE(cellsNotColouredFor(grid, expected), QStringList());
        QCOMPARE(itemTexts(box), itemsBefore); // Enter adds nothing, and the six styles keep their order
        // The setting stores the text of the box in Windows-1250, even when it names no style.
        // value() finds a value because each expected text of the table fits that code page.
        QCOMPARE(window.settingsSnapshot().backgroundStyle, toCp1250(expected).value());
    }

    void styleTextsOutsideWindows1250AreRefused()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *box = find<QComboBox>(&window, "ComboBox2");
        // The Greek omega, U+03C9, is not in Windows-1250. It alone is dropped, and the letters
        // typed before and after it stay.
        typeStyle(box, u"Cik\u03C9cak"_qs);
        QCOMPARE(box->currentText(), QStringLiteral("Cikcak"));
    }

    void colourPicksRecolourOnlyWhenTheyDiffer()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        auto *first = find<ColourSelector>(&window, "ColorSelector3");
        auto *second = find<ColourSelector>(&window, "ColorSelector4");

        QSignalSpy recoloured(grid->cells(), &GridCells::cellsChanged);
        // Picking the colour already set must not report a change of the cells.
        first->pick(first->colour());
        QCOMPARE(recoloured.count(), 0);

        // In these colour numbers red is the lowest byte, so 255 is pure red.
        first->pick(255);
        QCOMPARE(recoloured.count(), 1);
        QCOMPARE(grid->cellColor(0, 0), QColor(Qt::red));
        // Cells of the second colour keep it when the first is changed.
        QCOMPARE(grid->cellColor(1, 0), kSecond);

        // The same colour twice: the grid is one colour under every style.
        second->pick(255);
        // With both backgrounds equal the pattern disappears, so every cell can be compared with
        // one colour.
        QVERIFY(allCells(grid, QColor(Qt::red)));
    }

    void styleButtonsTouchOnlyTheirOwnMember_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("member"); // 0 bold, 1 italic, 2 underline
        // clang-format off
        QTest::newRow("grid bold") << "ToolButton1" << "StringGrid1" << 0;
        QTest::newRow("grid italic") << "ToolButton2" << "StringGrid1" << 1;
        QTest::newRow("grid underline") << "ToolButton3" << "StringGrid1" << 2;
        QTest::newRow("preview bold") << "ToolButton4" << "Label1" << 0;
        QTest::newRow("preview italic") << "ToolButton5" << "Label1" << 1;
        QTest::newRow("preview underline") << "ToolButton6" << "Label1" << 2;
        // clang-format on
    }
    void styleButtonsTouchOnlyTheirOwnMember()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        QFETCH(int, member);
        WorkingDirectory dir;
        MainWindow window;
        const auto style = [](const QFont &font) {
            return std::array<bool, 3>{font.bold(), font.italic(), font.underline()};
        };
        QWidget *styled = find<QWidget>(&window, qPrintable(target));
        // The widget of the other band, whose font must not react to this band's buttons.
        QWidget *other = find<QWidget>(&window, target == QLatin1String("Label1") ? "StringGrid1" : "Label1");
        // Start with the two other members on, so the button must keep them.
        const int first = button.back().digitValue() - member; // the band's bold button
        // For ToolButton5 and member 1 the bold button of the band is 5 - 1 = 4, so buttons 4 and
        // 6 are clicked and 5 is left alone.
        for (int m = 0; m < 3; ++m) {
            if (m != member)
                QTest::mouseClick(find<QToolButton>(&window, qPrintable(QStringLiteral("ToolButton%1").arg(first + m))),
                                  Qt::LeftButton);
        }
        auto before = std::array<bool, 3>{true, true, true};
        before[static_cast<std::size_t>(member)] = false;
        // Confirms the starting point: the two other members are on and the tested one is off, so
        // the later checks can show all three.
        QCOMPARE(style(styled->font()), before);
        const auto otherBefore = style(other->font());

        auto *toolButton = find<QToolButton>(&window, qPrintable(button));
        QTest::mouseClick(toolButton, Qt::LeftButton);
        QVERIFY(toolButton->isChecked());
        QCOMPARE(style(styled->font()), (std::array<bool, 3>{true, true, true}));
        // The second click must switch off just this member and leave the other two on.
        QTest::mouseClick(toolButton, Qt::LeftButton);
        QVERIFY(!toolButton->isChecked());
        auto expected = std::array<bool, 3>{true, true, true};
        expected[static_cast<std::size_t>(member)] = false;
        QCOMPARE(style(styled->font()), expected);
        QCOMPARE(style(other->font()), otherBefore);
    }

    void sizesAndColoursApply()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        auto *preview = find<MnemonicLabel>(&window, "Label1");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Sizes are taken after the window is shown, so that later differences come from the
        // control and not from the first layout.
        const QSize windowSize = window.size();
        const QSize previewArea = preview->size();
        find<SpinEdit>(&window, "SpinEdit2")->setValue(128);
        QCOMPARE(preview->font().pointSize(), 128);
        QCOMPARE(window.size(), windowSize); // the preview size leaves the window and the preview's area alone
        QCOMPARE(preview->size(), previewArea);

        find<ColourSelector>(&window, "ColorSelector1")->pick(255);
        QCOMPARE(grid->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The highest byte is blue: 0xFF0000 gives blue here and not red, and 0x00FF00 below is
        // green.
        find<ColourSelector>(&window, "ColorSelector2")->pick(0xFF0000);
        QCOMPARE(preview->palette().color(QPalette::WindowText), QColor(Qt::blue));
        find<ColourSelector>(&window, "ColorSelector5")->pick(0x00FF00);
        QCOMPARE(preview->palette().color(QPalette::Window), QColor(Qt::green));
        QCOMPARE(grid->cellColor(0, 0), kFirst); // no colour reaction recolours the cells
    }

    void gridSizeResizesCellsAndWindow_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("secondRowShown");
        // Each row starts from 12: 8 and 9 shrink the window, 16 grows it.
        QTest::newRow("8, both rows") << 8 << true;
        QTest::newRow("9, both rows") << 9 << true;
        QTest::newRow("16, both rows") << 16 << true;
        QTest::newRow("8, second row hidden") << 8 << false;
        QTest::newRow("9, second row hidden") << 9 << false;
        QTest::newRow("16, second row hidden") << 16 << false;
    }
    void gridSizeResizesCellsAndWindow()
    {
        QFETCH(int, size);
        QFETCH(bool, secondRowShown);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Measured with everything shown, as the yardstick for the hidden second row.
        const int bothRows = window.coolBarHeight();
        if (!secondRowShown) {
            // These three menu items belong to the three bands of the second row, so triggering
            // them removes that row entirely.
            for (const char *item : {"Tumikpozadseznamupsmen1", "Panelpozadnahledu1", "Panelfunkce1"})
                find<QAction>(&window, item)->trigger();
            QVERIFY(window.coolBarHeight() < bothRows);
        }
        auto *spin = find<SpinEdit>(&window, "SpinEdit1");
        // Passing through 12 gives every row of the table the same start and makes the following
        // value a real change.
        spin->setValue(12);
        spin->setValue(size);
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QCOMPARE(grid->cellSize(), 2 * size);
        QCOMPARE(grid->font().pointSize(), size);

        // The formula gives the outer size, frame included where the platform reports one.
        const QSize formula(32 * size + 28 + 311, 28 * size + 78 + window.coolBarHeight());
        // The formula counts the outer size while size() leaves the frame out, so the difference
        // is needed to compare them. For size 8 the formula gives 32 * 8 + 28 + 311 = 595 wide and
        // 28 * 8 + 78 = 302 high plus the height of the bands.
        const QSize frame = window.frameGeometry().size() - window.size();
        // Where the bands need more than the formula's width (size 8 with both rows in the
        // substituted fonts), the window takes exactly their width and no band hides a control.
        const int bands = window.layout()->sizeHint().width() + frame.width();
        QCOMPARE(window.frameGeometry().width(), std::max(formula.width(), bands));
        for (QToolBar *band : window.findChildren<QToolBar *>()) {
            // The name that Qt itself gives to the overflow button of a tool bar.
            const QWidget *overflow = band->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY2(!overflow || !overflow->isVisible(), qPrintable(band->objectName()));
        }
        // Qt's menu bar and bands are taller than the ones the formula was made for; the window
        // may grow beyond it, but only as far as the grid needs.
        QCOMPARE(window.height(),
                 std::max(formula.height() - frame.height(),
                          window.menuBar()->height() + window.coolBarHeight() + grid->sizeHint().height()));
        // Whichever of the limits above decided the size, the grid must have got all the room it
        // asks for.
        QVERIFY(grid->width() >= grid->sizeHint().width());
        QVERIFY(grid->height() >= grid->sizeHint().height());

        // At the maximum, "up" changes nothing.
        spin->setValue(16);
        const QSize atMaximum = window.size();
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        // The number shown in the box is checked along with the window size, so a step past 16
        // that is only displayed is noticed as well.
        QCOMPARE(spin->shownNumber(), 16);
        QCOMPARE(window.size(), atMaximum);
    }

    void viewItemsShowAndHideBands()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize windowSize = window.size();
        const int bothRows = window.coolBarHeight();
        auto *font = find<QAction>(&window, "Panelfont1");
        auto *fontBar = find<QToolBar>(&window, "ToolBar3");
        auto *listBar = find<QToolBar>(&window, "ToolBar1");

        font->trigger();
        QVERIFY(!font->isChecked());
        // isHidden() tells whether this band itself was hidden, independently of the state of its
        // parents.
        QVERIFY(fontBar->isHidden());
        QVERIFY(!listBar->isHidden());
        QVERIFY(find<QToolBar>(&window, "ToolBar4")->y() > listBar->y()); // both rows are still there
        font->trigger();
        QVERIFY(font->isChecked() && !fontBar->isHidden());
        QVERIFY(fontBar->x() < listBar->x()); // back in its former place

        // Hides the whole second row first, so that the height of a single row can be measured
        // before the first row goes too.
        for (const char *item : {"Tumikpozadseznamupsmen1", "Panelpozadnahledu1", "Panelfunkce1"})
            find<QAction>(&window, item)->trigger();
        const int oneRow = window.coolBarHeight();
        QVERIFY(oneRow < bothRows);
        for (const char *item : {"Panelfont1", "Panelseznam1", "Panelnahled1"})
            find<QAction>(&window, item)->trigger();
        // With all six bands hidden no strip may remain above the grid.
        QCOMPARE(window.coolBarHeight(), 0);
        QCOMPARE(window.size(), windowSize); // the grid and the panel take the room
        // The content starts directly below the menu bar once the bands are gone.
        QCOMPARE(find<QWidget>(&window, "ClientArea")->y(), window.menuBar()->height());
    }

    void copyFieldFollowsTheFontOnlyWhileToggleIsDown()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *combo = find<FontsCombo>(&window, "STFontsCombo1");
        auto *toggle = find<QToolButton>(&window, "ToolButton13");
        auto *copyField = find<QLineEdit>(&window, "Edit1");
        // The families are listed on demand, and pick() searches the list, so this has to come
        // first.
        combo->ensureListed(); // as opening the list does
        // Picks a listed family as the user does; false when it is not listed.
        const auto pick = [&](const QString &family) {
            const int index = combo->findText(family);
            if (index < 0)
                return false;
            // The index is set and activated is sent by hand, because only a user's choice sends
            // that signal.
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
            return true;
        };

        // The button starts pressed, so the first pick must reach the copy field as well as Edit2
        // and the grid.
        QVERIFY(toggle->isChecked());
        QVERIFY(pick(QStringLiteral("DejaVu Serif")));
        QCOMPARE(copyField->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(find<QLineEdit>(&window, "Edit2")->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(find<CharacterGrid>(&window, "StringGrid1")->font().family(), QStringLiteral("DejaVu Serif"));

        QTest::mouseClick(toggle, Qt::LeftButton);
        // Releasing the button returns the field to its fixed family at once, without a new pick.
        // The expected name goes through drawingFamily because the field's font holds that result
        // and not the plain name.
        QCOMPARE(copyField->font().family(), orvenka::drawingFamily(QStringLiteral("MS Sans Serif")));
        QVERIFY(pick(QStringLiteral("DejaVu Sans Mono")));
        QCOMPARE(copyField->font().family(), orvenka::drawingFamily(QStringLiteral("MS Sans Serif")));
        // The preview takes the new family while the field, checked just above, keeps its own.
        QCOMPARE(find<MnemonicLabel>(&window, "Label1")->font().family(), QStringLiteral("DejaVu Sans Mono"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        // Pressing the button again applies the family picked in the meantime, with no further
        // pick needed.
        QCOMPARE(copyField->font().family(), QStringLiteral("DejaVu Sans Mono"));
        // Only the family follows the choice; the point size of the field stays at 8.
        QCOMPARE(copyField->font().pointSize(), 8);
    }
};

QTEST_MAIN(TestBands)
#include "test_bands.moc"
