/*
 * Keeps the grid's cells in step with the shown table and answers what painting, tooltips and
 * accessibility ask about them. The table, texts and colours are set at once by showView, fill and
 * colourCells, while glyph sources, raw font, glyphs and ink are worked out in const getters and
 * kept in mutable optionals. Those results hold for one font and one set of texts, so a change of
 * either has to pass through forgetGlyphs before it is announced.
 */
#include "ui/grid/grid_cells.hpp"

#include "catalogue/background_styles.hpp"
#include "ui/base/character_encodings.hpp"
#include "ui/grid/character_identity.hpp"

#include <algorithm>
#include <exception>

namespace orvenka {

GridCells::GridCells(const ShownTable &shown, QObject *parent)
    : QObject(parent), shown_(&shown), table_(tableCells(shown.view(), std::nullopt))
{
    connect(&shown, &ShownTable::changed, this, &GridCells::showView);
}

void GridCells::showView()
{
    // When the view is the one already held, the texts, notes and glyph results all still apply
    // and are kept.
    if (shown_->view() == view())
        return;
    table_ = tableCells(shown_->view(), style_);
    // The notes are keyed by family alone, so those of the former view would be handed out for the
    // new one if they stayed.
    notes_.clear();
    // The first text tells whether fill() has run, since it leaves a non-empty string in slot 0.
    // Cells not yet filled stay empty and only their table follows the view.
    if (!texts_[0].isEmpty())
        fill();
    Q_EMIT codePageChanged();
}

void GridCells::setReferencePage(const CodePage *reference)
{
    reference_ = reference;
    Q_EMIT cellsChanged();
}

bool GridCells::differsFromReference(CellPos cell) const
{
    return reference_ && table_.at(cell).character != reference_->character(codeAt(cell));
}

QColor GridCells::colour(CellPos cell) const
{
    if (!colours_)
        return {};
    return (*colours_)[table_.at(cell).background == BackgroundColour::Second ? 1 : 0];
}

void GridCells::fill()
{
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos cell = cellAtWalkIndex(i);
        const char32_t character = table_.at(cell).character;
        // The walk index only enumerates the cells; slot() decides the place, row by row, so
        // column 3 of row 2 goes to 3 + 16 * 2 = 35. The explicit length 1 keeps a zero character
        // from being taken for the end of the string.
        texts_[slot(cell)] = QString::fromUcs4(&character, 1);
    }
    // Dropped before the signal, so that a listener that paints at once does not get glyphs of the
    // old texts.
    forgetGlyphs();
    Q_EMIT cellsChanged();
}

void GridCells::colourCells(std::string_view styleBytes, const QColor &first, const QColor &second)
{
    // Kept as well as applied, because showView has to rebuild the table with the same backgrounds
    // for another view.
    style_ = backgroundStyleNamed(styleBytes);
    table_ = tableCells(view(), style_);
    colours_ = {first, second};
    Q_EMIT cellsChanged();
}

void GridCells::setCellFont(const QFont &font)
{
    if (font == font_)
        return;
    font_ = font;
    forgetGlyphs();
    Q_EMIT glyphsChanged();
}

const std::array<GlyphSource, kCellCount> &GridCells::glyphSources() const
{
    if (!sources_) {
        // The font itself, without the fallbacks that QFontMetrics::inFontUcs4 would also ask.
        const QRawFont &raw = rawFont();
        sources_.emplace();
        for (std::size_t i = 0; i < texts_.size(); ++i)
            (*sources_)[i] = orvenka::glyphSource(raw, texts_[i]);
        // A Unicode view's unassigned code point is no character: like a page's undefined byte, it
        // shows the font's own mark, and no family is said to lack or draw it.
        if (view().isUnicode()) {
            for (int i = 0; i < kCellCount; ++i) {
                const CellPos cell = cellAtWalkIndex(i);
                if (!view().isDefinedAt(cell))
                    (*sources_)[slot(cell)] = GlyphSource::MissingGlyphMark;
            }
        }
    }
    return *sources_;
}

GlyphSource GridCells::glyphSource(CellPos cell) const
{
    const GlyphSource source = glyphSources()[slot(cell)];
    // The stored source stays Borrowed whatever the strategy, which lets fontLacksGlyph still
    // report the gap with own glyphs only. The change to the missing-glyph mark is made here for
    // one cell and in drawnSources for all, and the two must agree.
    return source == GlyphSource::Borrowed && ownGlyphsOnly() ? GlyphSource::MissingGlyphMark : source;
}

const QRawFont &GridCells::rawFont() const
{
    if (!raw_)
        raw_ = QRawFont::fromFont(font_);
    return *raw_;
}

std::array<GlyphSource, kCellCount> GridCells::drawnSources() const
{
    std::array<GlyphSource, kCellCount> drawn = glyphSources();
    if (ownGlyphsOnly())
        std::replace(drawn.begin(), drawn.end(), GlyphSource::Borrowed, GlyphSource::MissingGlyphMark);
    return drawn;
}

const CellGlyphs &GridCells::foundGlyphs() const
{
    if (!glyphs_)
        glyphs_ = cellGlyphs(font_, rawFont(), texts_, drawnSources());
    return *glyphs_;
}

const CellGlyph &GridCells::cellGlyph(CellPos cell) const { return foundGlyphs().glyphs[slot(cell)]; }

const QRawFont &GridCells::glyphFont(const CellGlyph &glyph) const
{
    // Number 0 is the cell font itself and a higher one counts the fallbacks from 1, so 1 means
    // fallbacks[0]. The glyph must come from the present foundGlyphs(), since its number means
    // nothing in another result.
    return glyph.font == 0 ? rawFont() : foundGlyphs().fallbacks.at(std::size_t(glyph.font - 1));
}

void GridCells::forgetGlyphs()
{
    sources_.reset();
    inks_.reset();
    raw_.reset();
    glyphs_.reset();
}

bool GridCells::fontLacksGlyph(CellPos cell) const { return glyphSources()[slot(cell)] == GlyphSource::Borrowed; }

QString GridCells::missingCharactersNote(const QString &family) const
{
    auto note = notes_.constFind(family);
    if (note == notes_.cend())
        note =
            notes_.insert(family, orvenka::missingCharactersNote(family, glyphCoverage(QFont(family), view()), view()));
    return *note;
}

QString GridCells::drawingFamily(CellPos cell) const { return familyDrawingCell(font_, text(cell), glyphSource(cell)); }

QRectF GridCells::inkRect(CellPos cell) const
{
    if (!inks_)
        inks_ = cellInks(font_, texts_, drawnSources(), foundGlyphs(), rawFont());
    return (*inks_)[slot(cell)];
}

QString GridCells::toolTip(CellPos cell) const
{
    const bool lacks = fontLacksGlyph(cell);
    // The family is looked up only when the font lacks the glyph and another may draw it. An empty
    // name beside a true flag therefore means own glyphs only, not a failed search.
    const GlyphFallback fallback{font_.family(), ownGlyphsOnly() || !lacks ? QString() : drawingFamily(cell),
                                 ownGlyphsOnly()};
    const GlyphFallback *lacking = lacks ? &fallback : nullptr;
    if (view().isUnicode())
        return codePointToolTip(view().characterAt(cell), view().isDefinedAt(cell), lacking);
    return cellToolTip(codeAt(cell), page(), lacking, reference_);
}

QString GridCells::shownToolTip(CellPos cell) const
{
    QString tip = toolTip(cell);
    // Asks glyphSource and not fontLacksGlyph: with own glyphs only the source is the
    // missing-glyph mark, and the line about the corner triangle is left out.
    if (glyphSource(cell) == GlyphSource::Borrowed)
        tip += drawingFamily(cell).isEmpty()
                   ? QStringLiteral(u"\nTrojúhelník v rohu: písmo tento znak nemá")
                   : QStringLiteral(u"\nTrojúhelník v rohu: písmo tento znak nemá, kreslí ho jiné písmo");
    const Code code = codeAt(cell);
    if (!view().isDefinedCode(code))
        return tip;
    const char32_t character = view().characterOfCode(code);
    try {
        // The right-hand side is complete before tip is touched, so an exception leaves no stray
        // line break behind.
        tip += QLatin1Char('\n') + (view().isUnicode() ? holdingEncodingsLine(character, shown_->codePages())
                                                       : otherEncodingsLine(character, page(), shown_->codePages()));
    } catch (const std::exception &) {
        // ICU without the converters: the tooltip without the line, rather than none
    }
    if (typingHint_) {
        if (const QString hint = typingHint_(character); !hint.isEmpty())
            tip += QLatin1Char('\n') + hint;
    }
    return tip;
}

QString GridCells::accessibleName(CellPos cell) const
{
    if (view().isUnicode())
        return accessibleCodePointName(view().characterAt(cell), view().isDefinedAt(cell));
    return accessibleCellName(codeAt(cell), page());
}

QString GridCells::accessibleDescription(CellPos cell) const
{
    if (view().isUnicode())
        return accessibleCodePointDescription(view().characterAt(cell));
    return accessibleCellDescription(codeAt(cell), page());
}

} // namespace orvenka
