#pragma once
// Whether a font has its own glyph for each code of the grid, which family draws each cell, and
// where a cell's ink lies.
#include "catalogue/character_table.hpp"
#include "catalogue/table_view.hpp"
#include "catalogue/types.hpp"

#include <QFont>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <array>
#include <bitset>

namespace orvenka {

// By walk index (0 = code 32); a set bit means the grid draws the font's own glyph (see glyphSource).
using GlyphCoverage = std::bitset<kCellCount>;

// For the characters the cells of the view stand for (a page's bytes or a Unicode view's code points).
GlyphCoverage glyphCoverage(const QFont &font, const TableView &view);

// What a user is told about the table's characters (those that show ink: no controls, and in a
// Unicode view no unassigned code points) for which `family` has no glyph of its own, by `coverage`
// of its font in `view`: how many of the table's characters it lacks (of the 224 for a page, of the
// assigned ones in a Unicode view), then the Czech letters among them ("Písmo X nemá: ě ř ů").
QString missingCharactersNote(const QString &family, const GlyphCoverage &coverage, const TableView &view);

// The family whose glyph is drawn for `ch` in `font`: the font's own family when it has the glyph,
// else the fallback the font system picks; empty when no installed font has it.
QString familyDrawingCharacter(const QFont &font, char32_t ch);

// How the grid draws a cell's text in a font. A control character (DEL and the codes a code page
// leaves undefined) always shows the font's own missing-glyph mark: no fallback family is searched
// for it, whatever an installed font claims to have.
enum class GlyphSource { Own, Borrowed, MissingGlyphMark };
GlyphSource glyphSource(const QRawFont &font, const QString &text);

// The family whose drawing a cell shows: the font's own for its glyphs and its missing-glyph
// mark, the fallback family for a borrowed glyph (empty when no installed font has it).
QString familyDrawingCell(const QFont &font, const QString &text, GlyphSource source);

// A font whose glyphs a glyph run draws as drawText does: no made-up weight or slant, no lines.
bool isPlainFont(const QFont &font);

// The ink of each text drawn as the grid draws it in `font`, as one line: vertically relative to the
// line's top, horizontally to the text's start; index for index.
using CellInks = std::array<QRectF, kCellCount>;
CellInks cellInks(const QFont &font, const std::array<QString, kCellCount> &texts,
                  const std::array<GlyphSource, kCellCount> &sources);

} // namespace orvenka
