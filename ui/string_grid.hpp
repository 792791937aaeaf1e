#pragma once
// The character grid: 16 x 14 ordinary cells, each with its own text and background colour,
// one-pixel lines, no scroll bars, single selection, and a selection handler that runs
// before every move of the current cell.
#include "catalogue/character_table.hpp"

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

#include <array>

namespace orvenka {

class TStringAlignGrid : public QWidget {
    Q_OBJECT
public:
    explicit TStringAlignGrid(QWidget *parent = nullptr);

    QString cell(int ACol, int ARow) const { return texts_[index(ACol, ARow)]; }
    void setCell(int ACol, int ARow, const QString &text);
    QColor cellColor(int ACol, int ARow) const { return colors_[index(ACol, ARow)]; }
    void setCellColor(int ACol, int ARow, const QColor &color);

    // Column width and row height in pixels, without the line.
    int cellSize() const { return cellSize_; }
    void setCellSize(int pixels);

    CellPos currentCell() const { return current_; }
    // Where a point of the widget falls; nothing beyond the last column or row.
    std::optional<CellPos> cellAt(QPoint point) const;
    QRect cellRect(int ACol, int ARow) const;

    // The size that shows every cell whole.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // Before the current cell moves to (ACol, ARow); clearing *CanSelect forbids the move.
    void selectCell(int ACol, int ARow, bool *CanSelect);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void drawMissingGlyph(QPainter &painter, const QRect &rect, const QString &text) const;
    static int index(int ACol, int ARow) { return ACol + kColumns * ARow; }
    void moveTo(CellPos target);

    static constexpr int kBorder = 2;
    std::array<QString, kCellCount> texts_;
    std::array<QColor, kCellCount> colors_;
    int cellSize_ = 16;
    CellPos current_;
};

} // namespace orvenka
