/*
 * Keeps a block chooser in step with the Unicode view that the ShownTable holds. Scroll requests
 * from the grid and picks in the chooser both end in showUnicode(), and the table's changed signal
 * runs follow(), which selects the matching block and shows or hides the bar. The bar is a sibling
 * laid over the cover widget, so an event filter on the cover passes on its moves, resizes and
 * enabled state.
 */
#include "ui/window/unicode_browser.hpp"

#include "catalogue/table_view.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/grid/character_grid.hpp"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace orvenka {

namespace {

// Pads the hexadecimal numbers to at least four digits: 0x80 and 0xFF give "U+0080–U+00FF", while
// five-digit values keep their length.
QString rangeText(const UnicodeBlock &block)
{
    return QStringLiteral("U+%1–U+%2")
        .arg(block.first, 4, 16, QLatin1Char('0'))
        .arg(block.last, 4, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

UnicodeBrowser::UnicodeBrowser(ShownTable &shown, CharacterGrid *grid, QWidget *cover)
    : QObject(cover), shown_(&shown), grid_(grid), cover_(cover)
{
    connect(shown_, &ShownTable::changed, this, &UnicodeBrowser::follow);
    connect(grid_, &CharacterGrid::scrollRequested, this, &UnicodeBrowser::scroll);
    cover_->installEventFilter(this);
    // The table may already show a Unicode view, for which no changed signal would come.
    follow();
}

void UnicodeBrowser::scroll(int rows)
{
    const TableView &view = shown_->view();
    if (!view.isUnicode())
        return;
    // Signed 64-bit arithmetic keeps a move above the start negative instead of wrapping: from 0,
    // one row up gives -kColumns, which the clamp turns back into 0.
    const long long start = static_cast<long long>(view.start()) + static_cast<long long>(rows) * kColumns;
    shown_->showUnicode(char32_t(std::clamp<long long>(start, 0, kLastUnicodeStart)));
}

void UnicodeBrowser::makeChooser()
{
    blocks_ = unicodeBlocks();
    // Sharing the cover's parent puts both in the same coordinates, so its geometry can be copied
    // as it is, and stackUnder() needs siblings.
    bar_ = new QFrame(cover_->parentWidget());
    bar_->setObjectName(QStringLiteral("UnicodeBar"));
    bar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar_->setAutoFillBackground(true);
    // The explicit hide keeps the bar from appearing along with its parent before follow() has
    // placed it.
    bar_->hide();
    auto *row = new QHBoxLayout(bar_);
    row->setContentsMargins(8, 0, 4, 0);
    row->setSpacing(6);
    auto *caption = new QLabel(QStringLiteral(u"&Blok:"), bar_);
    caption->setObjectName(QStringLiteral("UnicodeBlockCaption"));
    chooser_ = new QComboBox(bar_);
    chooser_->setObjectName(QStringLiteral("UnicodeBlocks"));
    chooser_->setAccessibleName(QStringLiteral(u"Blok Unicode"));
    chooser_->setToolTip(
        QStringLiteral(u"Blok Unicode, který tabulka ukazuje; Page Up a Page Down v tabulce listují dál"));
    chooser_->setMaxVisibleItems(20);
    // Items are added in the order of blocks_, so an item's index is also its block's index, which
    // the activated handler and follow() rely on.
    for (const UnicodeBlock &block : blocks_)
        chooser_->addItem(QString::fromStdU16String(block.name) + QStringLiteral(" (") + rangeText(block) +
                          QLatin1Char(')'));
    caption->setBuddy(chooser_);
    row->addWidget(caption);
    row->addWidget(chooser_, 1);
    connect(chooser_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < blocks_.size())
            shown_->showUnicode(blocks_[static_cast<std::size_t>(index)].first);
    });
    // Right after the grid in the tab order, as the sample line it lies over comes later.
    QWidget::setTabOrder(grid_, chooser_);
}

void UnicodeBrowser::follow()
{
    const TableView &view = shown_->view();
    if (!view.isUnicode()) {
        if (bar_)
            bar_->hide();
        return;
    }
    if (!chooser_)
        makeChooser();
    if (!blocks_.empty()) {
        const QSignalBlocker quiet(chooser_);
        chooser_->setCurrentIndex(static_cast<int>(blockIndexAt(blocks_, view.start())));
    }
    // isHidden() tells the bar's own state even while the window is not shown, so a bar already
    // put up is not placed again on each change.
    if (bar_->isHidden()) {
        bar_->setGeometry(cover_->geometry());
        bar_->show();
        // The cover may have been enabled or disabled while the bar was hidden, when the event
        // filter skips that change.
        followCoverState();
    }
}

void UnicodeBrowser::followCoverState()
{
    // A disabled cover has something lying over it (the find bar): the bar stays under that, out of
    // the tab chain and of its shortcut, and comes back on top when the cover is enabled again.
    bar_->setEnabled(cover_->isEnabled());
    if (cover_->isEnabled())
        bar_->raise();
    else
        bar_->stackUnder(cover_);
}

bool UnicodeBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed before the bar exists, hence the null check; a hidden bar is moved
    // along too.
    if (bar_ && watched == cover_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        bar_->setGeometry(cover_->geometry());
    if (bar_ && watched == cover_ && event->type() == QEvent::EnabledChange && bar_->isVisible())
        followCoverState();
    return QObject::eventFilter(watched, event);
}

} // namespace orvenka
