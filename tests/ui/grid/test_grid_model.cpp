/*
 * Checks the grid's cells as a Qt item model, reached both by CellPos and by QModelIndex, which
 * must agree. Texts are empty until fillTexts() and colours invalid until colourCells(), so each
 * test looks at the state before and after the call. Changes are watched through signal spies
 * attached before the call under test. Every test builds its own model, so nothing carries over
 * between them.
 */
#include "catalogue/background_styles.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/grid/grid_model.hpp"

#include <QSignalSpy>
#include <QtTest>

using namespace orvenka;

class TestGridModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsTheWholeTable()
    {
        GridModel model;
        QCOMPARE(model.rowCount() * model.columnCount(), GridModel::cellCount());
        QCOMPARE(GridModel::cellCount(), 224);
        // An item model answers the same call for any parent; zero rows under a cell tells views
        // that it has no children.
        QCOMPARE(model.rowCount(model.index(0, 0)), 0); // a table, no children
    }

    void cellsAndCodesMatch_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");

        QTest::newRow("space opens the table") << 32 << 0 << 0 << QStringLiteral(" ");
        QTest::newRow("capital A") << 65 << 1 << 2 << QStringLiteral("A");
        QTest::newRow("C with caron") << 0xC8 << 8 << 10 << QStringLiteral(u"Č");
        QTest::newRow("dot above closes the table") << 255 << 15 << 13 << QStringLiteral(u"˙");
    }

    void cellsAndCodesMatch()
    {
        QFETCH(int, code);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);

        GridModel model;
        const CellPos cell{col, row};
        QCOMPARE(model.text(cell), QString()); // empty until filled
        model.fillTexts();
        QCOMPARE(GridModel::codeAt(cell), Code(code));
        QCOMPARE(GridModel::cellOf(Code(code)), cell);
        QCOMPARE(model.text(cell), text);
        // The index takes the row first while CellPos takes the column first: CellPos{8, 10} is
        // index(10, 8).
        const QModelIndex index = model.index(row, col);
        QCOMPARE(model.data(index, Qt::DisplayRole).toString(), text);
        QCOMPARE(model.data(index, GridModel::CodeRole).toInt(), code);
    }

    void colouringFollowsTheBackgroundRule()
    {
        GridModel model;
        QSignalSpy changed(&model, &GridModel::cellsChanged);
        QSignalSpy items(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(!model.data(model.index(0, 0), Qt::BackgroundRole).isValid()); // nothing before the first colouring

        const std::string rows(kBackgroundStyleNames[static_cast<std::size_t>(BackgroundStyle::Rows)]);
        model.colourCells(rows, Qt::red, Qt::green);
        QCOMPARE(changed.count(), 1);
        // A recolouring sends the model's own signal and the standard one that item views listen
        // to, once each for the whole table.
        QCOMPARE(items.count(), 1);
        QCOMPARE(model.colour({5, 0}), QColor(Qt::red));
        QCOMPARE(model.colour({5, 1}), QColor(Qt::green));
        // Row 1, column 5 is the same cell as {5, 1} above.
        QCOMPARE(model.data(model.index(1, 5), Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));

        model.colourCells("no such style", Qt::red, Qt::green);
        QCOMPARE(changed.count(), 2);
        // An unknown style still recolours: this cell falls back from the second colour to the
        // first.
        QCOMPARE(model.colour({5, 1}), QColor(Qt::red));
    }

    void currentCellIsReported()
    {
        GridModel model;
        QCOMPARE(model.currentCell(), CellPos{});
        QSignalSpy moved(&model, &GridModel::currentCellChanged);
        model.setCurrentCell({3, 4});
        QCOMPARE(model.currentCell(), (CellPos{3, 4}));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).value<CellPos>(), (CellPos{3, 4}));
        // The second argument is the cell that was current before, here the starting one.
        QCOMPARE(moved.at(0).at(1).value<CellPos>(), CellPos{});
    }
};

QTEST_MAIN(TestGridModel)
#include "test_grid_model.moc"
