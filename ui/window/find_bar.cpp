#include "ui/window/find_bar.hpp"

#include "catalogue/character_search.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

#include <algorithm>

namespace orvenka {

void FindBar::addShortcut(QWidget *window, CharacterGrid *grid, QWidget *cover)
{
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), window);
    connect(find, &QShortcut::activated, window, [grid, cover, bar = static_cast<FindBar *>(nullptr)]() mutable {
        if (!bar)
            bar = new FindBar(grid, cover);
        bar->open();
    });
}

FindBar::FindBar(CharacterGrid *grid, QWidget *cover) : QFrame(cover->parentWidget()), grid_(grid), cover_(cover)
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

void FindBar::open()
{
    followCover();
    cover_->setEnabled(false); // out of the tab chain while it lies under the bar
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
    search();
}

void FindBar::dismiss()
{
    hide();
    cover_->setEnabled(true);
    found_.clear();
    grid_->setMarkedCells({});
    grid_->setFocus(Qt::ShortcutFocusReason);
}

void FindBar::search()
{
    found_ = findCharacters(field_->text().toStdU16String(), grid_->cells()->table());
    std::vector<CellPos> cells;
    for (const Code code : found_)
        cells.push_back(GridCells::cellOf(code));
    grid_->setMarkedCells(cells);
    if (field_->text().isEmpty())
        showStatus({});
    else if (found_.empty())
        showStatus(QStringLiteral("nic nenalezeno"));
    else
        showStatus(QStringLiteral("nalezeno: %1").arg(found_.size()));
}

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

void FindBar::followCover() { setGeometry(cover_->geometry()); }

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cover_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followCover();
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            step(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace orvenka
