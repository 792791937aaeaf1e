/*
 * Offers the character grid to QAccessible as a widget that is also a table, with a separate
 * interface object for a cell. A client enters through gridAccessibleFactory and goes down by
 * cellAt, child or childAt, and a cell leads back up by parent and table. A cell object holds just
 * a guarded grid pointer and a position, so what it reports has to be asked of the grid when the
 * question comes. The ids of cells are kept in the table interface, where the const lookups share
 * them.
 */
#pragma once
// What assistive technology sees of the character grid: a table of 14 rows and 16 columns whose
// cells carry the character's name, code and state, read from the grid's cells. Made only when
// an assistive tool asks, through the factory that setUpApplication installs.
#include "catalogue/character_table.hpp"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace orvenka {

class CharacterGrid;

// The factory for QAccessible::installFactory: the grid's interface, nothing for other objects.
QAccessibleInterface *gridAccessibleFactory(const QString &className, QObject *object);

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(CharacterGrid *grid);
    ~GridAccessible() override;

    // The table methods are not part of QAccessibleInterface, so clients reach them only through
    // this cast; without an answer for the table type the grid would pass for a plain widget.
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    // A constant, so selectedCells() has to give a list of one for the two to agree.
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    // Selection goes by single cells: queries about whole rows and columns answer none, and
    // requests to select or unselect them return false, which tells the client that nothing
    // changed.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kColumns; }
    int rowCount() const override { return kRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    CharacterGrid *grid() const;

private:
    // Cells are made on first request and live as long as this interface; the registry owns them.
    mutable std::array<QAccessible::Id, kCellCount> cellIds_{};
};

class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    GridCellAccessible(CharacterGrid *grid, CellPos cell);

    // An untranslated identifier, as actionNames() and doAction() deal in; the wording for users
    // belongs to localizedActionName().
    static QString activateAction() { return QStringLiteral("activate"); }

    // The QPointer clears itself when the grid is destroyed, so a client still holding this cell
    // finds it invalid and no dangling pointer is followed.
    bool isValid() const override { return !grid_.isNull(); }
    // No QObject stands behind a cell, so it can be found only through the table and its
    // registered id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.column; }
    int rowIndex() const override { return cell_.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    QStringList actionNames() const override;
    QString localizedActionName(const QString &actionName) const override;
    QString localizedActionDescription(const QString &actionName) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<CharacterGrid> grid_;
    CellPos cell_;
};

} // namespace orvenka
