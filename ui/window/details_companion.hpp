#pragma once
// The companion window "Podrobnosti o znaku": made when first opened, beside the main window where the
// screen has room, else below or above it, else over it but not over the grid and the preview where
// the screen allows; then following the current cell's character as the selection, the code page and
// the font's glyphs change.
#include "catalogue/types.hpp"

#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace orvenka {

class CharacterDetailsWindow;
class CharacterGrid;
class FontBand;
class GridCells;
class RelatedCharactersView;
class ShownTable;
class TypingGuide;
class TypingWaysView;

class DetailsCompanion : public QObject {
    Q_OBJECT
public:
    DetailsCompanion(ShownTable &shown, CharacterGrid *grid, GridCells *cells, const QWidget *preview,
                     const FontBand *font, std::shared_ptr<TypingGuide> guide, QWidget *window);

    // Opens the companion window, or brings it to the front.
    void present();

private:
    void showCurrentCell();
    void showCharacter(char32_t character, std::optional<Code> code);
    void chooseCharacter(char32_t character);
    void placeBesideWindow();

    ShownTable &shown_; // a related character the table lacks brings a view that holds it
    CharacterGrid *grid_;
    GridCells *cells_;
    const QWidget *preview_; // left free where the screen allows, as the grid
    const FontBand *font_;
    std::shared_ptr<TypingGuide> guide_;
    QWidget *window_;
    CharacterDetailsWindow *details_ = nullptr;
    RelatedCharactersView *relatedView_ = nullptr; // in details_
    TypingWaysView *typingView_ = nullptr;         // in details_
};

} // namespace orvenka
