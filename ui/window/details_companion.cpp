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

DetailsCompanion::DetailsCompanion(ShownTable &shown, CharacterGrid *grid, GridCells *cells, const FontBand *font,
                                   std::shared_ptr<TypingGuide> guide, QWidget *window)
    : QObject(window), shown_(shown), grid_(grid), cells_(cells), font_(font), guide_(std::move(guide)), window_(window)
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
    // available part. Beside the main window where the screen has room, else at the screen's right
    // edge, as low as it is: over the panel, never the grid, and all of it on the screen.
    details_->fitOnScreen();
    const QRect frame = window_->frameGeometry();
    const QRect room = window_->screen() ? window_->screen()->availableGeometry() : QRect();
    const QSize size = details_->frameGeometry().size();
    QPoint place(frame.right() + 1, frame.top());
    if (!room.isEmpty() && !room.contains(QRect(place, size)))
        place = QPoint(std::max(room.left(), room.right() + 1 - size.width()),
                       std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    details_->move(place);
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
