#pragma once
// The arithmetic of the main window's size and place, as pure functions on sizes and rectangles.
// All sizes are in the window system's logical pixels; "outer" means frame, caption and menu included.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace orvenka {

// The client area below the menu bar that the window opens with at the initial grid size.
inline constexpr QSize kDesignClientSize(589, 307);
// Where the window's frame opens when it fits on the screen there.
inline constexpr QPoint kDesignPosition(259, 117);

// The cells are twice as many pixels wide and high as their letters have points.
constexpr int cellPixelsForLetterSize(int points) { return 2 * points; }

// The outer size the grid size rule gives for grid size v, beside a panel panelWidth wide and below
// tool bands coolBarHeight high.
QSize outerSizeForGridSize(int v, int panelWidth, int coolBarHeight);

// The window's own size (frame excluded) that gives the outer size `outer` around a frame of
// `frame`, grown where needed to `whole`, the size that shows the grid and every band whole.
QSize innerSizeForOuter(QSize outer, QSize frame, QSize whole);

// The window's own size that gives the design client area below a menu bar menuHeight high,
// grown where needed to `whole`.
QSize designInnerSize(int menuHeight, QSize whole);

// The top left corner for a frame of frameSize wanted at `wanted`: `wanted` itself where the frame
// lies wholly on `available` there; otherwise moved just enough to lie on it. A frame larger than
// `available` keeps its top left corner (caption and menu) on it.
QPoint placeOnScreen(QPoint wanted, QSize frameSize, QRect available);

} // namespace orvenka
