#pragma once
// The context menus of a grid cell (Menu key, Shift+F10, right click) and of the preview. A cell's
// menu offers "Kopírovat jako", the companion window, the kept characters' items and what otherwise
// only the tool buttons reach: the grid's style toggles, the preview's in a submenu, copying the copy
// field and its font toggle. The preview's menu holds its style toggles.
#include "catalogue/character_table.hpp"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace orvenka {

class CharacterGrid;
class CharacterPanel;
class GridCells;
class KeptMenus;
class ShownTable;
class ToolBands;

class CellMenus : public QObject {
    Q_OBJECT
public:
    // The window's commands the cell's menu offers.
    struct Commands {
        QAction *details;
        QAction *copy;
    };

    CellMenus(const ShownTable &shown, CharacterGrid *grid, CharacterPanel *panel, GridCells *cells,
              const ToolBands &bands, KeptMenus *kept, Commands commands, QWidget *window);

    // Not yet shown; the caller owns them.
    QMenu *cellMenu(CellPos cell) const;
    QMenu *previewMenu() const;

private:
    void addLookItems(QMenu *menu) const;

    const ShownTable &shown_;
    GridCells *cells_;
    const ToolBands &bands_;
    KeptMenus *kept_;
    Commands commands_;
    QWidget *window_;
};

} // namespace orvenka
