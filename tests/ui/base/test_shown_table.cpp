// The one owner of what the table shows: the page chosen, its view, the code pages made once, and one
// signal when the view changes; the grid's cells follow it.
#include "tests/made_up_code_page.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QSignalSpy>
#include <QtTest>

using namespace orvenka;

Q_DECLARE_METATYPE(orvenka::TablePage)

class TestShownTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithWindows1250()
    {
        const ShownTable shown;
        QCOMPARE(shown.current(), std::optional(TablePage::Windows1250));
        QCOMPARE(&shown.page(), &windows1250());
        QCOMPARE(&shown.view().page(), &windows1250());
    }

    void showsEachPageFromTheOneSet_data()
    {
        QTest::addColumn<TablePage>("page");
        QTest::addColumn<QString>("name");
        QTest::newRow("ISO-8859-2") << TablePage::Iso88592 << QStringLiteral("ISO-8859-2");
        QTest::newRow("CP852") << TablePage::Cp852 << QStringLiteral("CP852");
        QTest::newRow("Kamenicky") << TablePage::Kamenicky << QString::fromLatin1("Kamenick\xFD");
    }
    void showsEachPageFromTheOneSet()
    {
        QFETCH(TablePage, page);
        QFETCH(QString, name);
        ShownTable shown;
        QSignalSpy changed(&shown, &ShownTable::changed);
        shown.show(page);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown.current(), std::optional(page));
        QCOMPARE(&shown.page(), &shown.codePages().page(page));
        QCOMPARE(QString::fromLatin1(shown.page().name()), name);
        // The set is made once and kept.
        QCOMPARE(&shown.codePages(), &shown.codePages());

        shown.show(page);
        QCOMPARE(changed.count(), 1); // the same page again changes nothing
        shown.show(TablePage::Windows1250);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(&shown.page(), &windows1250());
    }

    // A page of one's own is shown too, and names none of the four.
    void showsAViewMadeElsewhere()
    {
        static const CodePage page("Pokus", "v Pokusu", testing::windows1250With({{0x20, u'\u0160'}}), {});
        ShownTable shown;
        QSignalSpy changed(&shown, &ShownTable::changed);
        shown.show(TableView(page));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown.current(), std::nullopt);
        QCOMPARE(&shown.page(), &page);
    }

    // The cells follow the owner with no call of their own, their colours kept.
    void theCellsFollow()
    {
        ShownTable shown;
        GridCells cells(shown);
        cells.fill();
        cells.colourCells("Sloupce", Qt::red, Qt::green);
        QSignalSpy pageChanged(&cells, &GridCells::codePageChanged);
        shown.show(TablePage::Kamenicky);
        QCOMPARE(pageChanged.count(), 1);
        QCOMPARE(&cells.view().page(), &kamenicky());
        QCOMPARE(cells.text(cellOfCode(0x80)), u"Č"_qs);
        QCOMPARE(cells.colour({1, 0}), QColor(Qt::green));
    }

    void showsAUnicodeView()
    {
        ShownTable shown;
        QSignalSpy changed(&shown, &ShownTable::changed);
        shown.showUnicode(0x2195);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(shown.current(), std::nullopt);
        QVERIFY(shown.view().isUnicode());
        QCOMPARE(uint(shown.view().start()), 0x2190u);
        shown.showUnicode(0x2190);
        QCOMPARE(changed.count(), 1);
        shown.show(TablePage::Windows1250);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(shown.current(), std::optional(TablePage::Windows1250));
    }

    // A character is shown where it is when the view holds it, else from the Unicode view whose
    // first row holds it.
    void showsACharacter_data()
    {
        QTest::addColumn<uint>("before");
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<uint>("start");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("r caron stays in Windows-1250") << 0u << 0x159u << false << 0u << 8 << 13;
        QTest::newRow("check mark opens its row") << 0u << 0x2713u << true << 0x2710u << 3 << 0;
        QTest::newRow("in the Unicode view already") << 0x2700u << 0x2713u << true << 0x2700u << 3 << 1;
        QTest::newRow("beyond the BMP") << 0x2700u << 0x1F600u << true << 0x1F600u << 0 << 0;
        QTest::newRow("last code point in the last view") << 0u << 0x10FFFFu << true << 0x10FF20u << 15 << 13;
    }
    void showsACharacter()
    {
        QFETCH(uint, before);
        QFETCH(uint, character);
        QFETCH(bool, unicode);
        QFETCH(uint, start);
        QFETCH(int, column);
        QFETCH(int, row);
        ShownTable shown;
        if (before)
            shown.showUnicode(before);
        const CellPos cell = shown.showCharacter(char32_t(character));
        QCOMPARE(cell.column, column);
        QCOMPARE(cell.row, row);
        QCOMPARE(shown.view().isUnicode(), unicode);
        if (unicode)
            QCOMPARE(uint(shown.view().start()), start);
        QCOMPARE(uint(shown.view().characterAt(cell)), character);
    }
};

QTEST_MAIN(TestShownTable)
#include "test_shown_table.moc"
