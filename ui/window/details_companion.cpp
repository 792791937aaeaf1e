#include "ui/window/details_companion.hpp"

#include "ui/bands/font_band.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/dialogs/character_details_window.hpp"
#include "ui/dialogs/related_characters_view.hpp"
#include "ui/dialogs/typing_ways_view.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QScreen>

#include <algorithm>

namespace orvenka {

DetailsCompanion::DetailsCompanion(ShownTable &shown, CharacterGrid *grid, GridCells *cells, const QWidget *preview,
                                   const FontBand *font, std::shared_ptr<TypingGuide> guide, QWidget *window)
    : QObject(window), shown_(shown), grid_(grid), cells_(cells), preview_(preview), font_(font),
      guide_(std::move(guide)), window_(window)
{
    connect(grid_, &CharacterGrid::currentCellChanged, this, &DetailsCompanion::showCurrentCell);
    connect(cells_, &GridCells::cellsChanged, this, &DetailsCompanion::showCurrentCell);
    connect(cells_, &GridCells::glyphsChanged, this, &DetailsCompanion::showCurrentCell);
}

void DetailsCompanion::present()
{
    const bool first = !details_;
    if (first) {
        details_ = new CharacterDetailsWindow(shown_, window_);
        relatedView_ = new RelatedCharactersView(details_);
        details_->addSection(relatedView_);
        connect(relatedView_, &RelatedCharactersView::characterChosen, this, &DetailsCompanion::chooseCharacter);
        typingView_ = new TypingWaysView(guide_, details_);
        details_->addSection(typingView_);
    }
    showCurrentCell();
    details_->show();
    if (first)
        placeBesideWindow();
    details_->raise();
    details_->activateWindow();
}

void DetailsCompanion::placeBesideWindow()
{
    // Sized once its sections have their texts, which they fill when shown, within the screen's
    // available part.
    details_->fitOnScreen();
    const QRect frame = window_->frameGeometry();
    const QRect room = window_->screen() ? window_->screen()->availableGeometry() : QRect();
    const QSize size = details_->size().grownBy(details_->frameMargins());
    if (room.isEmpty()) {
        details_->placeFrame({QPoint(frame.right() + 1, frame.top()), size});
        return;
    }
    // Beside the main window, right or left, where the screen has room for all of it.
    for (const int left : {frame.right() + 1, frame.left() - size.width()}) {
        const QRect beside(QPoint(left, placedWithin(room, frame.topLeft(), size).y()), size);
        if (room.contains(beside)) {
            details_->placeFrame(beside);
            return;
        }
    }
    // Else below or above it, under the panel, shortened to the room there (its content scrolls)
    // while at least half as tall as it asks.
    const int below = room.bottom() - frame.bottom();
    const int above = frame.top() - room.top();
    const int least = std::max(size.height() / 2, details_->minimumSizeHint().height());
    if (size.width() <= room.width() && std::max(below, above) >= least) {
        const bool under = below >= least;
        const int height = std::min(size.height(), under ? below : above);
        const QPoint corner =
            placedWithin(room,
                         QPoint(frame.right() + 1 - size.width(), under ? frame.bottom() + 1 : frame.top() - height),
                         QSize(size.width(), height));
        details_->fitInto(QRect(corner, QSize(size.width(), height)));
        return;
    }
    // Else over the main window where it covers least of the grid, then of the preview: at the
    // screen's right or left edge, as high as the window, below the preview, or at the screen's top
    // or bottom.
    const QRect grid(grid_->mapToGlobal(QPoint(0, 0)), grid_->size());
    const QRect preview(preview_->mapToGlobal(QPoint(0, 0)), preview_->size());
    const auto covered = [](const QRect &over, const QRect &part) {
        const QRect both = over & part;
        return qint64(both.width()) * both.height();
    };
    QPoint best;
    std::pair<qint64, qint64> leastCovered{-1, -1};
    for (const int left : {room.right() + 1 - size.width(), room.left()}) {
        for (const int top : {frame.top(), preview.bottom() + 1, room.top(), room.bottom() + 1 - size.height()}) {
            const QPoint place = placedWithin(room, QPoint(left, top), size);
            const std::pair<qint64, qint64> cover{covered(QRect(place, size), grid),
                                                  covered(QRect(place, size), preview)};
            if (leastCovered.first < 0 || cover < leastCovered) {
                leastCovered = cover;
                best = place;
            }
        }
    }
    details_->placeFrame({best, size});
}

void DetailsCompanion::showCurrentCell()
{
    if (!details_)
        return;
    const CellPos cell = grid_->currentCell();
    const QList<uint> character = cells_->text(cell).toUcs4();
    if (character.isEmpty())
        return;
    details_->setFontNote(cells_->missingCharactersNote(font_->fontName()));
    // A Unicode view's cells have no code of a page.
    const std::optional<Code> code =
        shown_.view().isUnicode() ? std::nullopt : std::optional<Code>(GridCells::codeAt(cell));
    showCharacter(char32_t(character.front()), code);
}

void DetailsCompanion::showCharacter(char32_t character, std::optional<Code> code)
{
    details_->showCharacter(character, code);
    relatedView_->showCharacter(character);
    typingView_->showCharacter(character);
}

void DetailsCompanion::chooseCharacter(char32_t character)
{
    // Through the grid's selection, so grid, panel and window agree: in the view shown when it holds
    // the character, else in the Unicode view that does.
    grid_->selectCell(shown_.showCharacter(character));
}

} // namespace orvenka
