#pragma once
// Whether a font has its own glyph for each code of the grid, and which installed family
// draws a character that the font lacks.
#include "catalogue/character_table.hpp"

#include <QFont>
#include <QString>

#include <bitset>

namespace orvenka {

// By walk index (0 = code 32); a set bit means the font itself has the glyph.
using GlyphCoverage = std::bitset<kCellCount>;

GlyphCoverage glyphCoverage(const QFont &font);

// The family whose glyph is drawn for `ch` in `font`: the font's own family when it has the glyph,
// else the fallback the font system picks; empty when no installed font has it.
QString familyDrawingCharacter(const QFont &font, char32_t ch);

} // namespace orvenka
