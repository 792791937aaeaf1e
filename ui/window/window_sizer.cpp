#include "ui/window/window_sizer.hpp"

#include "ui/window/window_sizing.hpp"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

namespace orvenka {

WindowSizer::WindowSizer(QMainWindow *window, QWidget *grid, QWidget *panel)
    : window_(window), grid_(grid), panel_(panel)
{
}

int WindowSizer::coolBarHeight() const
{
    window_->layout()->activate();
    const QWidget *menu = window_->menuWidget();
    const int menuHeight = menu && !menu->isHidden() ? menu->height() : 0;
    return std::max(0, window_->centralWidget()->y() - menuHeight);
}

QSize WindowSizer::sizeShowingWholeGrid() const
{
    const QSize grid = grid_->sizeHint();
    const QWidget *menu = window_->menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    const int belowBands = std::max(grid.height(), panel_->minimumSizeHint().height());
    // A band wider than its design (a substituted font needs more room) widens the window rather
    // than hiding its controls; layout()'s hint is the widest of the band rows, the menu and the grid.
    const int width = std::max(grid.width() + panel_->width(), window_->layout()->sizeHint().width());
    return {width, menuHeight + coolBarHeight() + belowBands};
}

void WindowSizer::fitGridSize(int size)
{
    // The window's minimum still holds the old grid until the posted layout requests are handled,
    // and a smaller grid could not shrink the window; bring the layouts up to date first.
    window_->centralWidget()->layout()->activate();
    window_->layout()->invalidate();
    setOuterSize(outerSizeForGridSize(size, panel_->width(), coolBarHeight()));
}

void WindowSizer::setOuterSize(QSize outer)
{
    // The outer size the window had on the desktop it was designed for; where this platform's
    // menu bar and frame take more room, grow so that every cell stays whole.
    if (opening_)
        pendingOuterSize_ = outer;
    const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
    window_->resize(innerSizeForOuter(outer, frame, sizeShowingWholeGrid()));
}

void WindowSizer::applyOpeningGeometry()
{
    // Until the grid size changes, the window keeps the client area it was designed with, whatever
    // frame the window manager gives it; after a change, the outer size of the grid size rule.
    const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
    const QSize whole = sizeShowingWholeGrid();
    const QWidget *menu = window_->menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    const QSize inner =
        pendingOuterSize_ ? innerSizeForOuter(*pendingOuterSize_, frame, whole) : designInnerSize(menuHeight, whole);
    window_->resize(inner);
    if (const QScreen *onScreen = window_->screen())
        window_->move(placeOnScreen(kDesignPosition, inner + frame, onScreen->availableGeometry()));
}

void WindowSizer::windowEvent(const QEvent *event)
{
    // Before the window is shown neither its frame nor its bands' room are known, so its size and
    // place are applied again when it is shown and once more when the window manager has framed it.
    if (!opening_ || !window_->isVisible())
        return;
    const QEvent::Type type = event->type();
    const bool framed = !(window_->frameGeometry().size() - window_->geometry().size()).isEmpty();
    const bool settled = type == QEvent::WindowActivate || (framed && (type == QEvent::Move || type == QEvent::Resize));
    if (type == QEvent::Show || settled)
        applyOpeningGeometry();
    if (settled)
        opening_ = false; // framed, or active without a frame: the frame it will keep
}

} // namespace orvenka
