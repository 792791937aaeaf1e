#include "ui/window/appliers.hpp"

#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/tcolor.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/window/window_sizing.hpp"

#include <QLineEdit>

namespace orvenka {

namespace {

void setColour(QWidget *target, QPalette::ColorRole role, TColor colour)
{
    QPalette palette = target->palette();
    palette.setColor(role, toQColor(colour));
    target->setPalette(palette);
}

} // namespace

void applyFamily(QWidget *target, const QString &family)
{
    QFont font = target->font();
    font.setFamily(drawingFamily(family));
    target->setFont(font);
}

void applyLetterLook(QWidget *target, const LetterLook &look)
{
    QFont font = target->font();
    font.setBold(look.style.bold);
    font.setItalic(look.style.italic);
    font.setUnderline(look.style.underline);
    font.setPointSize(look.size);
    target->setFont(font);
    setColour(target, QPalette::WindowText, look.colour);
}

void applyGridLook(CharacterGrid *grid, const LetterLook &look)
{
    applyLetterLook(grid, look);
    grid->setCellSize(cellPixelsForLetterSize(look.size));
}

void applyBackground(QWidget *target, TColor colour) { setColour(target, QPalette::Window, colour); }

void applyGridBackground(GridCells *cells, std::string_view styleBytes, TColor first, TColor second)
{
    cells->colourCells(styleBytes, toQColor(first), toQColor(second));
}

void applyCopyFieldFont(QLineEdit *copyField, bool specialFont, const QString &family)
{
    applyFamily(copyField, specialFont ? family : designFontFamily());
}

} // namespace orvenka
