#pragma once
// Keeps the main window showing the whole grid: the designed size and place while the window
// opens, whatever frame the window manager gives it, and the grid size rule's outer size once the
// grid's letters change size.
#include <QSize>

#include <optional>

class QEvent;
class QMainWindow;
class QWidget;

namespace orvenka {

class WindowSizer {
public:
    WindowSizer(QMainWindow *window, QWidget *grid, QWidget *panel);

    // The height the tool bands take now, all visible rows together.
    int coolBarHeight() const;
    // Sizes the window for grid letters of `size` points.
    void fitGridSize(int size);
    // The size and place the window opens with.
    void applyOpeningGeometry();
    // To be called with each event the window has handled.
    void windowEvent(const QEvent *event);

private:
    QSize sizeShowingWholeGrid() const;
    void setOuterSize(QSize outer);

    QMainWindow *window_;
    QWidget *grid_;
    QWidget *panel_;
    // While the window opens (until it is framed, or active without a frame) its size and place are
    // applied again; the size is the grid size rule's outer size once the grid size has changed.
    bool opening_ = true;
    std::optional<QSize> pendingOuterSize_;
};

} // namespace orvenka
