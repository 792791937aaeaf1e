/*
 * Presents the character grid to assistive technology as a table whose cells are not widgets of
 * their own. The table makes a cell's interface when it is first asked for, registers it with Qt
 * and remembers its id; lookups by position, focus, selection or row and column all end in that
 * same step, so a cell keeps one interface. Cells hold only their place and read text, geometry
 * and state from the grid at each call, and their actions call back into it.
 */
#include "ui/grid/grid_accessible.hpp"

#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QWidget>

namespace orvenka {

namespace {

// Counts along the rows from 0, so row 1, column 0 has index kColumns. It must stay the inverse of
// cellOfChild, or a child would report another index than the one it was fetched by.
int childIndex(CellPos cell) { return cell.row * kColumns + cell.column; }

CellPos cellOfChild(int index) { return cellAtWalkIndex(index); }

} // namespace

// Null for other objects lets Qt go on to the next installed factory.
QAccessibleInterface *gridAccessibleFactory(const QString &, QObject *object)
{
    if (auto *grid = qobject_cast<CharacterGrid *>(object))
        return new GridAccessible(grid);
    return nullptr;
}

GridAccessible::GridAccessible(CharacterGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// Qt's registry owns the cells, so they are removed from it here by id; 0 marks a cell nobody
// asked for.
GridAccessible::~GridAccessible()
{
    for (QAccessible::Id id : cellIds_) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

CharacterGrid *GridAccessible::grid() const { return static_cast<CharacterGrid *>(widget()); }

void *GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Cast before it becomes a void pointer, as the table base may lie at another address than the
    // object itself.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface *GridAccessible::child(int index) const
{
    if (index < 0 || index >= kCellCount)
        return nullptr;
    // A reference, so that the id registered below is stored in the slot and the next call finds
    // it.
    QAccessible::Id &id = cellIds_[static_cast<std::size_t>(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new GridCellAccessible(grid(), cellOfChild(index)));
    return QAccessible::accessibleInterface(id);
}

int GridAccessible::childCount() const { return kCellCount; }

int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Cells of another grid are turned away here, since their row and column alone would give a
    // valid index.
    if (!child || child->parent() != this)
        return -1;
    if (const auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface())
        return childIndex({cell->columnIndex(), cell->rowIndex()});
    return -1;
}

QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    const auto cell = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
    return cell ? child(childIndex(*cell)) : nullptr;
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    // Keyboard focus belongs to the grid widget; its current cell stands for it only while the
    // widget has it.
    return grid()->hasFocus() ? child(childIndex(grid()->currentCell())) : nullptr;
}

QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    // Each axis is checked by itself: row 0 with column kColumns would otherwise pass as the first
    // cell of row 1.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return nullptr;
    return child(childIndex({column, row}));
}

QList<QAccessibleInterface *> GridAccessible::selectedCells() const
{
    // The current cell is the whole selection, whether or not the grid has focus.
    return {child(childIndex(grid()->currentCell()))};
}

QString GridAccessible::columnDescription(int column) const { return QStringLiteral(u"sloupec %1").arg(column + 1); }

QString GridAccessible::rowDescription(int row) const { return QStringLiteral(u"řada %1").arg(row + 1); }

GridCellAccessible::GridCellAccessible(CharacterGrid *grid, CellPos cell) : grid_(grid), cell_(cell) {}

QWindow *GridCellAccessible::window() const { return grid_ ? grid_->window()->windowHandle() : nullptr; }

void *GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QAccessibleInterface *GridCellAccessible::parent() const
{
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

QString GridCellAccessible::text(QAccessible::Text t) const
{
    // An interface can be asked when its grid is null, so the methods test for that before using
    // it.
    if (!grid_)
        return {};
    const GridCells *cells = grid_->cells();
    switch (t) {
    case QAccessible::Name: return cells->accessibleName(cell_);
    case QAccessible::Description: return cells->accessibleDescription(cell_);
    case QAccessible::Value: return cells->text(cell_);
    default: return {};
    }
}

QRect GridCellAccessible::rect() const
{
    if (!grid_)
        return {};
    const QRect box = grid_->cellRect(cell_.column, cell_.row);
    // Only the corner needs mapping to the screen; the size carries over.
    return {grid_->mapToGlobal(box.topLeft()), box.size()};
}

QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State state;
    if (!grid_) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.invisible = !grid_->isVisible();
    // Focused and active are set only for the selected cell, and only while the grid has focus, in
    // step with focusChild.
    if (isSelected()) {
        state.selected = true;
        state.focused = grid_->hasFocus();
        state.active = state.focused;
    }
    return state;
}

bool GridCellAccessible::isSelected() const { return grid_ && grid_->currentCell() == cell_; }

QStringList GridCellAccessible::actionNames() const { return {activateAction(), setFocusAction()}; }

QString GridCellAccessible::localizedActionName(const QString &actionName) const
{
    if (actionName == activateAction())
        return QStringLiteral(u"Přidat ke kopírování");
    if (actionName == setFocusAction())
        return QStringLiteral(u"Vybrat");
    return {};
}

QString GridCellAccessible::localizedActionDescription(const QString &actionName) const
{
    if (actionName == activateAction())
        return QStringLiteral(u"Vybrat znak a přidat jej mezi znaky ke kopírování, jako dvojklik");
    if (actionName == setFocusAction())
        return QStringLiteral(u"Vybrat znak");
    return {};
}

// Accepts the names that actionNames lists; other names do nothing.
void GridCellAccessible::doAction(const QString &actionName)
{
    if (!grid_)
        return;
    if (actionName == activateAction())
        grid_->activateCell(cell_);
    else if (actionName == setFocusAction())
        grid_->chooseCell(cell_);
}

} // namespace orvenka
