// The grid as assistive technology sees it, through Qt's accessibility interfaces on the real window.
#include "tests/ui/cell_name_rows.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_accessible.hpp"

#include <QAccessible>
#include <QLineEdit>

#include <vector>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// Holds the name as a copied string, so an entry needs neither the event nor its interface once
// the handler has returned.
struct SeenEvent {
    QAccessible::Event type;
    QString name;
};

// Qt takes a plain function as the update handler, so what it sees goes to a file-wide list.
std::vector<SeenEvent> seenEvents;

// An event whose interface Qt can't supply is dropped, so an empty list means that no event with a
// reachable target arrived.
void recordEvent(QAccessibleEvent *event)
{
    if (QAccessibleInterface *target = event->accessibleInterface())
        seenEvents.push_back({event->type(), target->text(QAccessible::Name)});
}

// Members are built in the order they stand and destroyed in reverse: the working directory is
// there before the window and goes after it, and the grid can be looked up only once the form
// exists.
struct Window {
    WorkingDirectory dir;
    MainWindow form;
    CharacterGrid *grid = find<CharacterGrid>(&form, "StringGrid1");

    QAccessibleInterface *table() const { return QAccessible::queryAccessibleInterface(grid); }
    // The code is turned into a column and row first, and cellAt takes the row before the column.
    // Code 97 is 65 places after 32, which is row 4, column 1, so the call is cellAt(4, 1).
    QAccessibleInterface *cell(int code) const
    {
        const CellPos pos = cellOfCode(static_cast<Code>(code));
        return table()->tableInterface()->cellAt(pos.row, pos.column);
    }
};

} // namespace

class TestGridAccessible : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    // Children are numbered row by row, 16 to a row: index 17 is row 1, column 1, and index 223 is
    // row 13, column 15. Both ways of asking must give the same interface, and the cell must give
    // its index back.
    void aTableOf224Cells()
    {
        Window window;
        QAccessibleInterface *table = window.table();
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), u"Tabulka znaků"_qs);
        QCOMPARE(table->tableInterface()->rowCount(), 14);
        QCOMPARE(table->tableInterface()->columnCount(), 16);
        QCOMPARE(table->childCount(), 224);
        for (int index : {0, 17, 223}) {
            QAccessibleInterface *cell = table->child(index);
            QCOMPARE(cell, table->tableInterface()->cellAt(index / 16, index % 16));
            QCOMPARE(cell, table->child(index)); // the same object on every request
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->parent(), table);
            QCOMPARE(table->indexOfChild(cell), index);
            QCOMPARE(cell->tableCellInterface()->rowIndex(), index / 16);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), index % 16);
        }
        // One past the end, by index and by row, gives null rather than a wrapped or clamped cell.
        QCOMPARE(table->child(224), nullptr);
        QCOMPARE(table->tableInterface()->cellAt(14, 0), nullptr);
    }

    void cellsSayTheirCharacter_data() { addCellNameRows(); }
    void cellsSayTheirCharacter()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Window window;
        QCOMPARE(window.cell(code)->text(QAccessible::Name), name);
        QCOMPARE(window.cell(code)->text(QAccessible::Description), description);
    }

    void statesAndExtentsFollowTheGrid()
    {
        Window window;
        window.form.show();
        // Screen positions are compared below, so the window has to be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        QAccessibleInterface *first = window.cell(32);
        QAccessibleInterface *a = window.cell(97);
        QVERIFY(first->state().selectable && a->state().selectable);
        QVERIFY(first->state().selected); // the current cell, though nothing is chosen yet
        QVERIFY(!a->state().selected && !a->state().focused);

        const QRect box = window.grid->cellRect(1, 4);
        // The accessible rectangle is in screen coordinates while cellRect is in the grid's own,
        // so only the corner is mapped; the size stays. childAt below takes screen coordinates too
        // and must lead back to the same cell.
        QCOMPARE(a->rect(), QRect(window.grid->mapToGlobal(box.topLeft()), box.size()));
        QCOMPARE(window.table()->childAt(a->rect().center().x(), a->rect().center().y()), a);

        QTest::mouseClick(window.grid, Qt::LeftButton, {}, box.center());
        // Both interfaces were fetched before the click, so this also checks that they read the
        // grid's present state and keep no snapshot.
        QVERIFY(a->state().selected);
        QVERIFY(a->state().focused);
        QVERIFY(!first->state().selected);
        QCOMPARE(window.table()->focusChild(), a);
        QCOMPARE(window.table()->tableInterface()->selectedCells(), QList<QAccessibleInterface *>{a});
    }

    void movesCostNothingWhileNoToolListens()
    {
        // The events a listening tool gets are checked on a real bus by the end-to-end test; this
        // platform has no accessibility bridge, so no tool can listen here.
        Window window;
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        QVERIFY(!QAccessible::isActive());
        // Installed only after the window is shown, so events from opening it aren't counted. The
        // previous handler is put back before the checks, because a failing check returns from the
        // function at once.
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(recordEvent);
        seenEvents.clear();
        QTest::mouseClick(window.grid, Qt::LeftButton, {}, window.grid->cellRect(1, 4).center());
        QTest::keyClick(window.grid, Qt::Key_Right);
        QAccessible::installUpdateHandler(previous);
        QVERIFY(seenEvents.empty());
        // The click chose column 1 and the key moved one to the right. This proves that the input
        // arrived, so the empty list doesn't come from moves that never happened.
        QCOMPARE(window.grid->currentCell(), (CellPos{2, 4}));
    }

    void activateDoesWhatADoubleClickDoes()
    {
        Window window;
        auto *field = find<QLineEdit>(&window.form, "Edit1");
        // Text already in the field shows that activating appends and doesn't replace.
        field->setText(QStringLiteral("x"));
        QAccessibleInterface *cell = window.cell(200);
        QAccessibleActionInterface *actions = cell->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().first(), GridCellAccessible::activateAction());
        actions->doAction(GridCellAccessible::activateAction());
        QCOMPARE(field->text(), u"xČ"_qs);
        // Code 200 is 168 places after 32, and 168 = 10 * 16 + 8, so column 8, row 10.
        QCOMPARE(window.grid->currentCell(), (CellPos{8, 10}));
        QCOMPARE(find<MnemonicLabel>(&window.form, "Label7")->displayedText(), QStringLiteral("200"));

        actions->doAction(QAccessibleActionInterface::setFocusAction()); // selects, adds nothing
        window.cell(65)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QCOMPARE(window.grid->currentCell(), (CellPos{1, 2}));
        QCOMPARE(field->text(), u"xČ"_qs);
    }

    void cellsOutliveNoGrid()
    {
        // Held by pointer so that the window can be destroyed in the middle of the test.
        auto window = std::make_unique<Window>();
        QAccessibleInterface *cell = window->cell(65);
        // The id is taken while the grid lives. After the reset only the id is used, since the
        // cell pointer may dangle by then; a null lookup shows that Qt's registry has let the
        // interface go.
        const QAccessible::Id id = QAccessible::uniqueId(cell);
        window.reset();
        QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
    }
};

QTEST_MAIN(TestGridAccessible)
#include "test_grid_accessible.moc"
