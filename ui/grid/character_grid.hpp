#pragma once
// The character grid: it paints the 16 x 14 cells it is given (text and background colour),
// one-pixel lines, no scroll bars, single selection, and a selection handler that runs
// before every move of the current cell. A press moving across the cells selects each it passes;
// carried beyond them, it drags the pressed cell's character out to any program.
#include "catalogue/character_table.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QMimeData;
class QPainter;

namespace orvenka {

class CharacterGrid : public QWidget {
    Q_OBJECT
public:
    // Paints from cells, which must outlive the grid.
    explicit CharacterGrid(GridCells *cells, QWidget *parent = nullptr);

    GridCells *cells() const { return cells_; }
    QString cell(int column, int row) const { return cells_->text({column, row}); }
    // The colour the cell is painted in.
    QColor cellColor(int column, int row) const;

    // Column width and row height in pixels, without the line.
    int cellSize() const { return cellSize_; }
    void setCellSize(int pixels);

    // Whether a character the font lacks shows as the font's own missing-glyph mark rather than
    // drawn by another family (as at first). Held in the font's style strategy, so a font made from
    // the grid's own (as the appliers make it) keeps it.
    void setOwnGlyphsOnly(bool on);
    bool ownGlyphsOnly() const { return cells_->ownGlyphsOnly(); }

    CellPos currentCell() const { return current_; }
    // What a click on the cell does: the focus, then the move through the selection handler.
    void chooseCell(CellPos cell);
    // What a double click on the cell does: choose it, then report the double click.
    void activateCell(CellPos cell);
    // What the keyboard does: the move through the selection handler, the focus staying where it is.
    void selectCell(CellPos cell);
    // What a drag of the cell carries: its character in the page shown as text; nothing where the
    // page leaves the code undefined.
    QMimeData *dragData(CellPos cell) const;
    // The cell that shows `text`, one character that the table holds, if it is one.
    std::optional<CellPos> cellShowing(const QString &text) const;

    // Cells outlined as found, whatever their colours; none until set, and none again once cleared.
    void setMarkedCells(const std::vector<CellPos> &cells);
    bool isMarked(CellPos cell) const { return marked_[slot(cell)]; }
    // Where a point of the widget falls; nothing beyond the last column or row.
    std::optional<CellPos> cellAt(QPoint point) const;
    QRect cellRect(int column, int row) const;

    // The size that shows every cell whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // A cell was chosen by click, drag or key, the current one included.
    void cellChosen(int column, int row);
    // A double click, or Enter or Space: the current character is to be added to the copy field.
    void doubleClicked();
    // Ctrl+C put the current character on the clipboard.
    void characterCopied(const QString &text);
    // The current cell has moved.
    void currentCellChanged(CellPos current, CellPos previous);
    // The user asks for the cell's context menu: a right click on it (which first makes it the
    // current cell), or the Menu key or Shift+F10 for the current cell. `globalPos` is where to show it.
    void contextMenuRequested(CellPos cell, QPoint globalPos);
    // In a Unicode view, Page Up / Page Down and the wheel ask to move the view by rows (negative up).
    void scrollRequested(int rows);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void requestCurrentCellMenu();
    void copyCurrentCharacter();
    void dragPressedCell();
    void selectPastedCharacter();
    static std::size_t slot(CellPos cell) { return static_cast<std::size_t>(cell.column + kColumns * cell.row); }
    void drawMissingGlyph(QPainter &painter, const QRect &rect, const QString &text) const;
    void moveTo(CellPos target);
    // Names the page the cells now show, to the grid's description and to assistive tools.
    void showCodePage();
    // Tells assistive tools, through the grid's table interface, that the current cell has moved:
    // its selection, and its focus while the grid has the keyboard focus. Free while none listens.
    void announceCurrentCell();

    static constexpr int kBorder = 2;
    GridCells *cells_;
    CellPos current_;
    int cellSize_ = 0; // set with the letters' size
    std::array<bool, kCellCount> marked_{};
    int wheelAngle_ = 0; // eighths of a degree not yet a whole notch
    // The cell under the left button's press and where it was pressed, until it is released or dragged.
    std::optional<CellPos> pressedCell_;
    QPoint pressedAt_;
};

} // namespace orvenka
