// Honest about the letters a font lacks: "Jen znaky zvoleného písma" in the menu "Zobrazit" draws the
// grid and the preview without fallback, so a missing letter shows as the font's own empty box, and
// is kept in the preferences (never in lumor.ini); the fonts combo and the companion window tell how
// many of the table's characters the font lacks and which Czech letters; a borrowed glyph's corner
// mark is a triangle that reads on any cell colour, and its tooltip says what it means.
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/table_view.hpp"
#include "tests/default_settings_file.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/colour_contrast.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/window/main_window.hpp"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// A family of the tests' font world without a single Czech letter.
const QString kLacking = QStringLiteral("Noto Sans Symbols2");
const QString kAllCzechLetters = u"á č ď é ě í ň ó ř š ť ú ů ý ž Á Č Ď É Ě Í Ň Ó Ř Š Ť Ú Ů Ý Ž"_qs;
const CellPos kRCaron = cellOfCode(0xF8); // ř in Windows-1250

// A page of the test's own in which every code stands for a space, but the code of `cell`.
CodePage::Characters onlyIn(CellPos cell, QChar character)
{
    CodePage::Characters characters;
    characters.fill(u' ');
    characters[codeOfCell(cell.column, cell.row)] = character.unicode();
    return characters;
}

QImage grabbed(QWidget *widget, const QRect &area)
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The text drawn as drawText draws it in `font`, on the grid's background, the cell's 2 px padding kept.
QImage drawnText(const CharacterGrid &grid, const QSize &size, const QFont &font, const QString &text)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(grid.palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(grid.palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    return image;
}

// The settings file with the grid, preview and sample in `family`.
QByteArray settingsWithFont(const QString &family)
{
    QByteArray file = defaultSettingsFile();
    file.replace("Font = Arial", "Font = " + family.toLatin1());
    return file;
}

QFont::StyleStrategy strategyOf(const QWidget *widget) { return widget->font().styleStrategy(); }

} // namespace

class TestFontCoverage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    // With own glyphs only, the cell of a letter the font lacks shows the font's own missing-glyph
    // mark, exactly as drawText draws it without fallback; off again, the borrowed glyph is back, with
    // nothing kept from before (sources, inks).
    void ownGlyphsOnlyShowsTheFontsEmptyBox_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("plain, 8 pt") << QFont(kLacking, 8);
        QFont bold(kLacking, 14);
        bold.setBold(true);
        QTest::newRow("bold, 14 pt") << bold;
        QFont underlined(kLacking, 14);
        underlined.setUnderline(true);
        QTest::newRow("underlined, 14 pt") << underlined;
    }
    void ownGlyphsOnlyShowsTheFontsEmptyBox()
    {
        QFETCH(QFont, font);
        const CellPos at{1, 0};
        const CodePage page("Pokus", "v Pokusu", onlyIn(at, u'ř'), {});
        ShownTable shownTable(page);
        GridCells cells(shownTable);
        cells.fill();
        CharacterGrid grid(&cells);
        grid.setFont(font);
        grid.setCellSize(24);
        grid.resize(grid.sizeHint());
        const QRect cell = grid.cellRect(at.column, at.row);
        QCOMPARE(cells.glyphSource(at), GlyphSource::Borrowed);
        const QImage borrowed = grabbed(&grid, cell);

        grid.setOwnGlyphsOnly(true);
        QVERIFY(grid.ownGlyphsOnly());
        QFont own = font;
        own.setStyleStrategy(QFont::NoFontMerging);
        const QImage box = drawnText(grid, cell.size(), own, u"ř"_qs);
        QCOMPARE(grabbed(&grid, cell), box);
        QVERIFY(box != drawnText(grid, cell.size(), font, u"ř"_qs)); // the box is not the borrowed letter
        QCOMPARE(cells.glyphSource(at), GlyphSource::MissingGlyphMark);
        QVERIFY(cells.fontLacksGlyph(at));
        QVERIFY2(cells.toolTip(at).endsWith(
                     u"\nPísmo %1 tento znak nemá, ukazuje místo něj svůj prázdný rámeček"_qs.arg(kLacking)),
                 qPrintable(cells.toolTip(at)));
        QVERIFY(!cells.shownToolTip(at).contains(u"Trojúhelník"_qs)); // no triangle to explain

        grid.setOwnGlyphsOnly(false);
        QCOMPARE(cells.glyphSource(at), GlyphSource::Borrowed);
        QCOMPARE(grabbed(&grid, cell), borrowed);
    }

    // The borrowed glyph's mark: a triangle in the bottom right corner, in a colour that reads at
    // 3 : 1 on the cell's colour (red, amber, or black and white where no colour does), whatever
    // colours the user gave the grid; its tooltip explains it.
    void borrowedGlyphMarkReadsOnAnyCellColour_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("letters");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("the design's light green") << QColor(0xBF, 0xD8, 0xBF) << QColor(Qt::black) << true;
        QTest::newRow("the design's grey") << QColor(0x9F, 0x9F, 0x9F) << QColor(Qt::black) << true;
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black) << true;
        QTest::newRow("black, dim letters") << QColor(Qt::black) << QColor(0x40, 0x40, 0x40) << true;
        QTest::newRow("navy, white letters") << QColor(0x00, 0x00, 0x80) << QColor(Qt::white) << true;
        QTest::newRow("yellow") << QColor(Qt::yellow) << QColor(Qt::black) << true;
        QTest::newRow("middle grey") << QColor(0x80, 0x80, 0x80) << QColor(0x90, 0x90, 0x90) << false;
    }
    void borrowedGlyphMarkReadsOnAnyCellColour()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, letters);
        QFETCH(bool, coloured);
        const CellPos at{1, 0};
        const CodePage page("Pokus", "v Pokusu", onlyIn(at, u'Č'), {});
        ShownTable shownTable(page);
        GridCells cells(shownTable);
        cells.fill();
        cells.colourCells({}, background, background);
        CharacterGrid grid(&cells);
        QPalette palette = grid.palette();
        palette.setColor(QPalette::WindowText, letters);
        grid.setPalette(palette);
        grid.setFont(QFont(QStringLiteral("D050000L"), 8));
        grid.setCellSize(24);
        grid.resize(grid.sizeHint());
        QCOMPARE(cells.glyphSource(at), GlyphSource::Borrowed);

        const QRect cell = grid.cellRect(at.column, at.row);
        const QImage corner = grabbed(&grid, QRect(cell.bottomRight() - QPoint(7, 7), QSize(8, 8)));
        int marked = 0;
        for (int y = 0; y < corner.height(); ++y)
            for (int x = 0; x < corner.width(); ++x) {
                const QColor pixel = corner.pixelColor(x, y);
                if (pixel == background)
                    continue;
                ++marked;
                QVERIFY2(x + y >= 7, "the mark keeps to the corner's triangle");
                QVERIFY2(contrastRatio(pixel, background) >= kGraphicsContrast, qPrintable(pixel.name()));
                QCOMPARE(pixel.hsvSaturation() > 128, coloured);
            }
        QVERIFY2(marked >= 15, qPrintable(QString::number(marked)));
        QCOMPARE(corner.pixelColor(7, 7) == background, false);

        const QString tip = cells.shownToolTip(at);
        QVERIFY2(tip.contains(u"\nTrojúhelník v rohu: písmo tento znak nemá, kreslí ho jiné písmo"_qs),
                 qPrintable(tip));
    }

    // How many of the table's characters a family lacks and which Czech letters, for the page shown.
    void noteTellsWhatTheFamilyLacks()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        cells.fill();
        QCOMPARE(cells.missingCharactersNote(QStringLiteral("DejaVu Sans")),
                 u"Písmo DejaVu Sans má všechny znaky tabulky."_qs);
        const QStringList lines = cells.missingCharactersNote(kLacking).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // Counted without the controls (DEL and the five codes Windows-1250 leaves undefined): no font has those.
        const QRawFont raw = QRawFont::fromFont(QFont(kLacking));
        int lacking = 0;
        for (int code = kFirstCode; code <= 255; ++code) {
            const char32_t ch = windows1250().character(Code(code));
            lacking += windows1250().isDefined(Code(code)) && code != 0x7F && !raw.supportsCharacter(ch);
        }
        QVERIFY(lacking > 30 && lacking <= kCellCount - 6);
        QCOMPARE(lines[0], u"Písmu %1 chybí %2 z 224 znaků tabulky."_qs.arg(kLacking).arg(lacking));
        QCOMPARE(lines[1], u"Písmo %1 nemá: %2"_qs.arg(kLacking, kAllCzechLetters));
    }

    // In a Unicode view the note counts the view's own code points, the unassigned ones left out, and
    // those show the font's own mark, never a borrowed glyph's corner.
    void noteCountsTheUnicodeViewsCharacters_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<uint>("start");
        QTest::newRow("Greek, with unassigned codes") << kLacking << 0x370u;
        QTest::newRow("arrows") << kLacking << 0x2190u;
        QTest::newRow("Greek in DejaVu Sans") << QStringLiteral("DejaVu Sans") << 0x370u;
    }
    void noteCountsTheUnicodeViewsCharacters()
    {
        QFETCH(QString, family);
        QFETCH(uint, start);
        ShownTable shownTable(windows1250());
        shownTable.showUnicode(start);
        GridCells cells(shownTable);
        cells.fill();
        cells.setCellFont(QFont(family));
        const QRawFont raw = QRawFont::fromFont(QFont(family));
        int assigned = 0;
        int lacking = 0;
        for (char32_t ch = start; ch < start + kCellCount; ++ch) {
            if (!isAssignedCodePoint(ch))
                continue;
            ++assigned;
            lacking += QChar::category(ch) != QChar::Other_Control && !raw.supportsCharacter(ch);
        }
        QVERIFY(assigned < kCellCount || start != 0x370);
        const QString note = cells.missingCharactersNote(family);
        if (lacking == 0)
            QCOMPARE(note, u"Písmo %1 má všechny znaky tabulky."_qs.arg(family));
        else
            QCOMPARE(note.split(QLatin1Char('\n')).first(),
                     u"Písmu %1 chybí %2 z %3 znaků tabulky."_qs.arg(family).arg(lacking).arg(assigned));
        for (int code = kFirstCode; code <= 255; ++code) {
            const CellPos cell = cellOfCode(Code(code));
            if (cells.view().isDefinedAt(cell))
                continue;
            QCOMPARE(cells.glyphSource(cell), GlyphSource::MissingGlyphMark);
            QVERIFY(!cells.fontLacksGlyph(cell));
        }
    }

    // The combo asks for the note only when its hint is shown or it takes the focus, once per family.
    void fontsComboAddsTheNoteWhenAsked()
    {
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        int asked = 0;
        FontsCombo combo(kLacking);
        combo.setFamilyNote([&](const QString &family) {
            ++asked;
            return cells.missingCharactersNote(family);
        });
        QCOMPARE(asked, 0);
        QCOMPARE(combo.toolTip(), kLacking);
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), combo.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&combo, &hint);
        QCOMPARE(asked, 1);
        const QString note = cells.missingCharactersNote(kLacking);
        QCOMPARE(combo.toolTip(), kLacking + u"\n"_qs + note);
        QCOMPARE(combo.accessibleDescription(), note);
        QVERIFY(note.contains(u"ř"_qs));
        QApplication::sendEvent(&combo, &hint);
        QCOMPARE(asked, 1);

        combo.forgetFamilyNote(); // another page
        QCOMPARE(combo.toolTip(), kLacking);
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        combo.activateWindow();
        combo.setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(asked, 2);
        QCOMPARE(combo.accessibleDescription(), note);
    }

    // The window: the item at the end of "Zobrazit" switches the grid and the preview to their font's
    // own glyphs, the choice outlives a restart in the preferences, and lumor.ini stays byte for byte.
    void itemDrawsOwnGlyphsAndIsKept()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        const QByteArray settings = settingsWithFont(kLacking);
        QVERIFY(dir.write(QStringLiteral("lumor.ini"), settings));
        {
            MainWindow window;
            const QList<QAction *> view = find<QMenu>(&window, "Nastaven1")->actions();
            QAction *item = view.last();
            QCOMPARE(item->objectName(), QStringLiteral("Jenznakyzvolenehopisma1"));
            QCOMPARE(item->text(), u"&Jen znaky zvoleného písma"_qs);
            QVERIFY(view[view.size() - 2]->isSeparator());
            QVERIFY(item->isCheckable() && !item->isChecked());
            auto *grid = find<CharacterGrid>(&window, "StringGrid1");
            auto *preview = find<MnemonicLabel>(&window, "Label1");
            QCOMPARE(grid->cells()->glyphSource(kRCaron), GlyphSource::Borrowed);
            QVERIFY(!(strategyOf(preview) & QFont::NoFontMerging));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            selectCell(window, kRCaron.column, kRCaron.row);
            QCOMPARE(preview->displayedText(), u"ř"_qs);
            const QImage borrowed = grabbed(preview, preview->rect());
            QCOMPARE(grabbed(preview, preview->rect()), borrowed);

            item->trigger();
            // The preview draws the font's own box, as drawText does without fallback.
            const QImage box = grabbed(preview, preview->rect());
            QVERIFY(box != borrowed);
            QVERIFY(grid->ownGlyphsOnly());
            QCOMPARE(grid->cells()->glyphSource(kRCaron), GlyphSource::MissingGlyphMark);
            QVERIFY(strategyOf(preview) & QFont::NoFontMerging);
            QCOMPARE(grid->font().family(), kLacking);
            QCOMPARE(preview->font().family(), kLacking);
            QCOMPARE(openPreferences()->value(QStringLiteral("view/ownGlyphsOnly")).toBool(), true);
            window.close();
        }
        QCOMPARE(dir.read(QStringLiteral("lumor.ini")), settings);
        {
            MainWindow window; // the choice set before the settings file's font, which keeps it
            auto *item = find<QAction>(&window, "Jenznakyzvolenehopisma1");
            QVERIFY(item->isChecked());
            auto *grid = find<CharacterGrid>(&window, "StringGrid1");
            QVERIFY(grid->ownGlyphsOnly());
            QVERIFY(strategyOf(find<MnemonicLabel>(&window, "Label1")) & QFont::NoFontMerging);
            item->trigger();
            QVERIFY(!grid->ownGlyphsOnly());
            QVERIFY(!(strategyOf(find<MnemonicLabel>(&window, "Label1")) & QFont::NoFontMerging));
            QCOMPARE(grid->cells()->glyphSource(kRCaron), GlyphSource::Borrowed);
            window.close();
        }
        QCOMPARE(dir.read(QStringLiteral("lumor.ini")), settings);
        QCOMPARE(openPreferences()->value(QStringLiteral("view/ownGlyphsOnly")).toBool(), false);
    }

    // The companion window tells what the grid's font lacks, and follows another font.
    void companionWindowTellsWhatTheFontLacks()
    {
        OwnPreferences preferences;
        WorkingDirectory dir;
        QVERIFY(dir.write(QStringLiteral("lumor.ini"), settingsWithFont(kLacking)));
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        find<QAction>(&window, "Podrobnostioznaku1")->trigger();
        auto *note = find<QLabel>(&window, "ChybejiciZnaky");
        QVERIFY(note && note->isVisible());
        QVERIFY2(note->text().endsWith(u"\nPísmo %1 nemá: %2"_qs.arg(kLacking, kAllCzechLetters)),
                 qPrintable(note->text()));
        QVERIFY(!note->accessibleName().isEmpty());
        QVERIFY(note->focusPolicy() & Qt::TabFocus);

        auto *fonts = find<FontsCombo>(&window, "STFontsCombo1");
        fonts->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(fonts->accessibleDescription().contains(u"ř"_qs));

        // Another font picked in the combo: the note follows.
        fonts->ensureListed();
        const int dejaVu = fonts->findText(QStringLiteral("DejaVu Sans"));
        QVERIFY(dejaVu >= 0);
        fonts->setCurrentIndex(dejaVu);
        Q_EMIT fonts->activated(dejaVu);
        QTRY_COMPARE(note->text(), u"Písmo DejaVu Sans má všechny znaky tabulky."_qs);
    }
};

QTEST_MAIN(TestFontCoverage)
#include "test_font_coverage.moc"
