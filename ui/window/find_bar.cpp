/*
 * Finds characters from typed words and shows them in two places: matches in the grid's table are
 * marked there, matches elsewhere in Unicode are listed beside the bar. Each change of the text,
 * and of the grid's cells while the bar is open, runs search(), which refills found_, the marks,
 * the list and the status. step() walks found_ through the grid's selection, while choose() brings
 * a listed character into the table. The bar lies exactly over the cover widget, which open()
 * disables and dismiss() enables again.
 */
#include "ui/window/find_bar.hpp"

#include "ui/base/shown_table.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/character_identity.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace orvenka {

void FindBar::addShortcut(QWidget *window, CharacterGrid *grid, QWidget *cover, ShownTable *shown)
{
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), window);
    // The bar is made at the first Ctrl+F. The lambda is mutable so that its captured pointer
    // keeps that bar for later presses, which reuse it together with the text last typed.
    connect(find, &QShortcut::activated, window, [grid, cover, shown, bar = static_cast<FindBar *>(nullptr)]() mutable {
        if (!bar)
            bar = new FindBar(grid, cover, shown);
        bar->open();
    });
}

FindBar::FindBar(CharacterGrid *grid, QWidget *cover, ShownTable *shown)
    : QFrame(cover->parentWidget()), grid_(grid), cover_(cover), shown_(shown)
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    hide();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 1, 4, 1);
    row->setSpacing(6);
    auto *caption = new QLabel(QStringLiteral("Hledat"), this);
    caption->setObjectName(QStringLiteral("FindCaption"));
    caption->setTextFormat(Qt::PlainText);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("FindField"));
    field_->setAccessibleName(QStringLiteral(u"Hledat znak"));
    field_->setToolTip(QStringLiteral(u"Znak, jeho název (caron) nebo popis (háček), kód (249, F9, U+016F, Alt+0249)"));
    caption->setBuddy(field_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("FindStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setAccessibleName(QStringLiteral(u"Výsledek hledání"));
    // As wide as its widest text, so that the field keeps its width while the results change.
    int widest = 0;
    for (const QString &text :
         {QStringLiteral("nic nenalezeno"), QStringLiteral("nalezeno: 224"), QStringLiteral("224 z 224")})
        widest = std::max(widest, status_->fontMetrics().horizontalAdvance(text));
    status_->setMinimumWidth(widest);
    row->addWidget(caption);
    row->addWidget(field_, 1);
    row->addWidget(status_);
    setFocusProxy(field_);

    // A child of the window, not of the bar, so that it can lie over the window under the bar.
    others_ = new QListWidget(cover_->window());
    others_->setObjectName(QStringLiteral("FindOthers"));
    others_->setAccessibleName(QStringLiteral(u"Nalezené znaky mimo tabulku"));
    others_->setAccessibleDescription(QStringLiteral(u"Enter ukáže znak v tabulce"));
    others_->setSelectionMode(QAbstractItemView::SingleSelection);
    others_->setUniformItemSizes(true);
    others_->hide();
    others_->installEventFilter(this);
    // The code point is read out of the item before choose() runs: a changed view can lead through
    // search() to listOthers(), which clears the list and deletes its items.
    connect(others_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { choose(item->data(Qt::UserRole).toUInt()); });

    connect(field_, &QLineEdit::textChanged, this, [this] { search(); });
    field_->installEventFilter(this);
    cover_->installEventFilter(this);
    // Shortcuts of a hidden widget are off, so these hold only while the bar is open.
    auto shortcut = [this](QKeySequence keys, void (FindBar::*handler)()) {
        auto *made = new QShortcut(keys, this);
        connect(made, &QShortcut::activated, this, handler);
    };
    shortcut(QKeySequence(Qt::Key_F3), &FindBar::findNext);
    shortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), &FindBar::findPrevious);
    shortcut(QKeySequence(Qt::Key_Escape), &FindBar::dismiss);
    // Another page or font in the grid: the same words may find other cells.
    connect(grid_->cells(), &GridCells::cellsChanged, this, [this] {
        if (isVisible())
            search();
    });
}

// The bar has to be visible before search() runs, since listOthers() shows its list only then. The
// text from the last opening is selected, so typing replaces it, and its results are found afresh
// because dismiss() cleared them.
void FindBar::open()
{
    followCover();
    cover_->setEnabled(false); // out of the tab chain while it lies under the bar
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    search();
    // The index of all of Unicode is built once the bar shows, before the first keystroke needs it.
    QTimer::singleShot(0, this, [this] { index_.build(); });
}

void FindBar::dismiss()
{
    hide();
    others_->hide();
    others_->clear();
    cover_->setEnabled(true);
    found_.clear();
    grid_->setMarkedCells({});
    grid_->setFocus(Qt::ShortcutFocusReason);
}

void FindBar::search()
{
    // step() searches found_ by bisection, so it relies on these codes being in ascending order.
    found_ = findCharacters(field_->text().toStdU16String(), grid_->cells()->table());
    std::vector<CellPos> cells;
    for (const Code code : found_)
        cells.push_back(GridCells::cellOf(code));
    grid_->setMarkedCells(cells);
    std::vector<char32_t> others;
    if (!field_->text().trimmed().isEmpty()) {
        const auto &shownCells = grid_->cells()->table().cells();
        // Some matches may already stand in the table and are skipped below. They can take up at
        // most kCellCount different characters, so asking for that many extra still leaves kListed
        // others where Unicode has them.
        for (const char32_t ch : index_.find(field_->text().toStdU16String(), kListed + kCellCount)) {
            const bool shown = std::any_of(shownCells.begin(), shownCells.end(), [ch](const TableCell &cell) {
                return cell.defined && cell.character == ch;
            });
            if (!shown)
                others.push_back(ch);
            if (others.size() == kListed)
                break;
        }
    }
    listOthers(others);
    if (field_->text().isEmpty())
        showStatus({});
    else if (found_.empty())
        showStatus(QStringLiteral("nic nenalezeno"));
    else
        showStatus(QStringLiteral("nalezeno: %1").arg(found_.size()));
}

// Moves from the current cell, which need not be a match, and wraps at both ends. With found_ =
// {65, 97, 249} and the current code 97, forward gives 249 and backward 65; from 100, forward
// gives 249 and backward 97. From 249, forward wraps to 65, and the status reads "1 z 3".
void FindBar::step(bool forward)
{
    if (found_.empty())
        return;
    const Code current = GridCells::codeAt(grid_->currentCell());
    auto target = forward ? std::upper_bound(found_.begin(), found_.end(), current)
                          : std::lower_bound(found_.begin(), found_.end(), current);
    if (forward)
        target = target == found_.end() ? found_.begin() : target;
    else
        target = target == found_.begin() ? found_.end() - 1 : target - 1;
    grid_->selectCell(GridCells::cellOf(*target));
    showStatus(QStringLiteral("%1 z %2").arg(target - found_.begin() + 1).arg(found_.size()));
}

void FindBar::showStatus(const QString &text)
{
    if (status_->text() == text)
        return;
    status_->setText(text);
    // The field keeps the focus while the result changes; a screen reader hears it as the field's
    // description and the status's.
    status_->setAccessibleDescription(text);
    field_->setAccessibleDescription(text);
    if (QAccessible::isActive()) {
        for (QObject *changed : {static_cast<QObject *>(status_), static_cast<QObject *>(field_)}) {
            QAccessibleEvent event(changed, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void FindBar::followCover()
{
    // Bar and cover have the same parent, so the geometry carries over without mapping.
    setGeometry(cover_->geometry());
    placeOthers();
}

void FindBar::listOthers(const std::vector<char32_t> &characters)
{
    others_->clear();
    for (const char32_t ch : characters) {
        const QString character = QString::fromUcs4(&ch, 1);
        const QString name = czechCharacterName(ch);
        auto *item =
            new QListWidgetItem(character + QStringLiteral("   ") + name + QStringLiteral("   ") + codePointText(ch),
                                others_);
        // choose() is later called with this value; the item's text is only for reading.
        item->setData(Qt::UserRole, static_cast<uint>(ch));
        item->setData(Qt::AccessibleTextRole,
                      character + QStringLiteral(", ") + name + QStringLiteral(", ") + codePointText(ch));
    }
    others_->setVisible(isVisible() && !characters.empty());
    if (others_->isVisible()) {
        placeOthers();
        others_->raise();
    }
}

void FindBar::placeOthers()
{
    if (!others_ || !others_->count())
        return;
    QWidget *window = others_->parentWidget();
    const QRect bar(mapTo(window, QPoint(0, 0)), size());
    const int rows = std::min(others_->count(), 8);
    // At most eight rows show and the rest scroll. With 12 items, rows of 20 pixels and a frame of
    // 1, the height is 8 * 20 + 2 = 162. If the bar ends at 500 in a window 600 high, 662 does not
    // fit, so the list goes above the bar.
    const int height = rows * others_->sizeHintForRow(0) + 2 * others_->frameWidth();
    // Under the field where the window has room, over it otherwise.
    const int top = bar.bottom() + 1 + height <= window->height() ? bar.bottom() + 1 : std::max(0, bar.top() - height);
    others_->setGeometry(bar.left(), top, bar.width(), height);
}

void FindBar::choose(char32_t character)
{
    // The view may change here, so the cell is taken from the answer and not from found_. Focus
    // then returns to the field, ready for the next word or Enter.
    const CellPos cell = shown_->showCharacter(character);
    grid_->selectCell(cell);
    field_->setFocus(Qt::OtherFocusReason);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Not consumed: the cover still handles its own move or resize.
    if (watched == cover_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followCover();
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // With nothing in the view, Enter takes the best match beyond it.
            if (found_.empty() && others_->isVisible())
                choose(others_->item(0)->data(Qt::UserRole).toUInt());
            else
                step(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Down && others_->isVisible()) {
            others_->setCurrentRow(0);
            others_->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (watched == others_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Handled here and consumed, so the list does not activate the item a second time for the
        // same key.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && others_->currentItem()) {
            choose(others_->currentItem()->data(Qt::UserRole).toUInt());
            return true;
        }
        // Row -1, when no item is current, counts as the top too, so Up leads back to the field.
        if (key->key() == Qt::Key_Up && others_->currentRow() <= 0) {
            field_->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvenka
