// The export's snapshot from the settings and the shown table: the same cells and colours the grid's
// cells give when coloured by the same settings, so the page's bytes do not depend on which is asked.
#include "catalogue/background_styles.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/window/export_snapshot.hpp"

#include <QtTest>

using namespace orvenka;

Q_DECLARE_METATYPE(orvenka::TablePage)

class TestExportSnapshot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellsAsTheGridColoursThem_data()
    {
        QTest::addColumn<TablePage>("page");
        QTest::addColumn<QByteArray>("style");
        const std::array<std::pair<const char *, TablePage>, 4> pages = {{{"Windows-1250", TablePage::Windows1250},
                                                                          {"ISO-8859-2", TablePage::Iso88592},
                                                                          {"CP852", TablePage::Cp852},
                                                                          {"Kamenicky", TablePage::Kamenicky}}};
        for (const auto &[pageName, page] : pages) {
            for (const std::string_view style : kBackgroundStyleNames)
                QTest::addRow("%s, style %s", pageName, std::string(style).c_str())
                    << page << QByteArray(style.data(), qsizetype(style.size()));
            QTest::addRow("%s, no style", pageName) << page << QByteArray();
            QTest::addRow("%s, a text naming no style", pageName) << page << QByteArray("Pruhy");
        }
    }
    void cellsAsTheGridColoursThem()
    {
        QFETCH(TablePage, page);
        QFETCH(QByteArray, style);
        ShownTable shown;
        shown.show(page);
        SettingsSnapshot settings;
        settings.backgroundStyle = style.toStdString();
        settings.firstColour = 0x0000FF;
        settings.secondColour = 0x00FF00;
        settings.fontName = "DejaVu Sans";
        settings.grid.size = 14;
        settings.grid.colour = 0x123456;

        GridCells cells(shown);
        cells.fill();
        cells.colourCells(settings.backgroundStyle, Qt::red, Qt::green);
        const auto expected = exportCells(cells.table(), settings.firstColour, settings.secondColour);

        const ExportSnapshot s = exportSnapshot(settings, shown.view());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(s.cells[i].text, expected[i].text);
            QCOMPARE(s.cells[i].colour, expected[i].colour);
        }
        QCOMPARE(s.codePage, &shown.page());
        QCOMPARE(s.backgroundStyle, settings.backgroundStyle);
        QCOMPARE(s.fontName, settings.fontName);
        QCOMPARE(s.fontSize, 14);
        QCOMPARE(s.letterColour, TColor(0x123456));
        QCOMPARE(s.firstColour, settings.firstColour);
        QCOMPARE(s.secondColour, settings.secondColour);
    }
};

QTEST_MAIN(TestExportSnapshot)
#include "test_export_snapshot.moc"
