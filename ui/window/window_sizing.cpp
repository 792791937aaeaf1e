#include "ui/window/window_sizing.hpp"

#include "catalogue/character_table.hpp"

#include <algorithm>

namespace orvenka {

namespace {

// Around the cells of the grid at each size, the designed outer size had this much more room:
// the grid's border and lines, the window frame, and (in height) the caption and the menu.
constexpr int kWidthBesideCells = 28;
constexpr int kHeightBesideCells = 78;

// The start of a span `length` long wanted at `wanted`, moved just enough to lie within [low, high).
int placeSpan(int wanted, int length, int low, int high) { return std::max(low, std::min(wanted, high - length)); }

} // namespace

QSize outerSizeForGridSize(int v, int panelWidth, int coolBarHeight)
{
    const int cell = cellPixelsForLetterSize(v);
    return {kColumns * cell + kWidthBesideCells + panelWidth, kRows * cell + kHeightBesideCells + coolBarHeight};
}

QSize innerSizeForOuter(QSize outer, QSize frame, QSize whole) { return (outer - frame).expandedTo(whole); }

QSize designInnerSize(int menuHeight, QSize whole)
{
    return QSize(kDesignClientSize.width(), menuHeight + kDesignClientSize.height()).expandedTo(whole);
}

QPoint placeOnScreen(QPoint wanted, QSize frameSize, QRect available)
{
    return {placeSpan(wanted.x(), frameSize.width(), available.left(), available.left() + available.width()),
            placeSpan(wanted.y(), frameSize.height(), available.top(), available.top() + available.height())};
}

} // namespace orvenka
