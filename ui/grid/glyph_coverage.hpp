#pragma once
// Whether a font has its own glyph for each code of the grid, which family draws each cell, and
// where a cell's ink lies.
#include "catalogue/character_table.hpp"
#include "catalogue/table_view.hpp"
#include "catalogue/types.hpp"

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <array>
#include <bitset>
#include <vector>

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

// A font whose glyphs a glyph run draws as drawText does: no made-up weight or slant, no lines,
// no spacing or capitals of the font's own.
bool isPlainFont(const QFont &font);

// Whether drawText shapes `text` alone to nothing but its code point's glyph from the font's table,
// so that the glyph, drawn as a glyph run, looks the same: one character of a script that shaping
// leaves alone, with ink of its own (no mark that attaches to a base, no invisible format character).
bool shapesToItsOwnGlyph(const QString &text);

// The glyph of each cell that a glyph run draws exactly as drawText would, found at a fraction of
// the cost of laying each text out: for a plain font, a character that shapes to its own glyph and
// a missing-glyph mark, from the font's own glyphs, and the borrowed glyphs from the families the
// font system falls back on, all found in one layout. `font` 0 is the font's own raw font,
// 1 onwards the fallbacks'; -1 where drawText must draw.
struct CellGlyph {
    int font = -1;
    quint32 index = 0;
    qreal advance = 0;
    qreal ascent = 0; // of drawText's line: the taller of the font's own and the drawing family's
};
struct CellGlyphs {
    std::array<CellGlyph, kCellCount> glyphs;
    std::vector<QRawFont> fallbacks;
};
CellGlyphs cellGlyphs(const QFont &font, const QRawFont &own, const std::array<QString, kCellCount> &texts,
                      const std::array<GlyphSource, kCellCount> &sources);

// The ink of each text drawn as the grid draws it in `font`, as one line: vertically relative to the
// line's top, horizontally to the text's start; index for index. A glyph found in `glyphs` gives its
// box straight from its font (`own` for the font's own).
using CellInks = std::array<QRectF, kCellCount>;
CellInks cellInks(const QFont &font, const std::array<QString, kCellCount> &texts,
                  const std::array<GlyphSource, kCellCount> &sources, const CellGlyphs &glyphs, const QRawFont &own);

// Where a glyph run puts a glyph so that it lies as drawText puts it at the top of `rect`, centred,
// as one line whose ascent is `ascent`.
QPointF glyphPositionAsText(const QRectF &rect, qreal ascent, qreal advance);

} // namespace orvenka
