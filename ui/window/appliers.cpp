/*
 * Carries settings values into widget fonts, palettes and cell colours. Fonts are edited as copies
 * of the target's own, so attributes not named here, such as the preview's style strategy,
 * survive. The two helpers then skip changes that would alter nothing.
 */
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
    const QColor wanted = toQColor(colour);
    // A matching colour may be merely inherited; unless the role is set on the target itself, a
    // later palette change above it would show through.
    if (target->palette().color(role) == wanted && target->palette().isBrushSet(QPalette::Active, role))
        return;
    QPalette palette = target->palette();
    palette.setColor(role, wanted);
    target->setPalette(palette);
}

void setFont(QWidget *target, const QFont &font)
{
    // QFont's comparison ignores the resolve mask: an explicit non-bold equals an inherited one,
    // yet only the explicit one withstands a bold parent.
    if (target->font() != font || target->font().resolveMask() != font.resolveMask())
        target->setFont(font);
}

} // namespace

void applyFamily(QWidget *target, const QString &family)
{
    QFont font = target->font();
    font.setFamily(drawingFamily(family));
    setFont(target, font);
}

void applyLetterLook(QWidget *target, const QString &family, const LetterLook &look)
{
    QFont font = target->font();
    font.setFamily(drawingFamily(family));
    font.setBold(look.style.bold);
    font.setItalic(look.style.italic);
    font.setUnderline(look.style.underline);
    font.setPointSize(look.size);
    setFont(target, font);
    setColour(target, QPalette::WindowText, look.colour);
}

void applyGridLook(CharacterGrid *grid, const QString &family, const LetterLook &look)
{
    applyLetterLook(grid, family, look);
    // Cell size depends on the point size alone, not on family or style.
    grid->setCellSize(cellPixelsForLetterSize(look.size));
}

void applyBackground(QWidget *target, TColor colour) { setColour(target, QPalette::Window, colour); }

void applyGridBackground(GridCells *cells, std::string_view styleBytes, TColor first, TColor second)
{
    cells->colourCells(styleBytes, toQColor(first), toQColor(second));
}

void applyCopyFieldFont(QLineEdit *copyField, bool specialFont, const QString &family)
{
    // Either way only the family changes; the field keeps its size and style.
    applyFamily(copyField, specialFont ? family : designFontFamily());
}

} // namespace orvenka
