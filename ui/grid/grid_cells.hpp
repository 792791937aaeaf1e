#pragma once
// What the grid shows of its 224 cells: the catalogue's table of the shown view (codes, characters,
// backgrounds), the colours the backgrounds stand for, and what depends on the grid's font (where
// each glyph comes from, where its ink lies). The grid paints from it, its accessibility interface
// and tooltips read it, and the export takes its table.
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/table_cells.hpp"
#include "catalogue/types.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/grid/glyph_coverage.hpp"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QRawFont>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace orvenka {

class GridCells : public QObject {
    Q_OBJECT
public:
    // The cells of what `shown` shows, which must outlive this; empty until filled. When `shown`
    // changes, the cells keep their colours and filled cells take its characters at once.
    explicit GridCells(const ShownTable &shown, QObject *parent = nullptr);

    static Code codeAt(CellPos cell) { return codeOfCell(cell.column, cell.row); }
    static CellPos cellOf(Code code) { return cellOfCode(code); }

    // The view the cells show: the shown table's, once the cells have followed it.
    const TableView &view() const { return table_.view(); }
    // Codes, characters and backgrounds of every cell, by the last colouring's style.
    const TableCells &table() const { return table_; }

    // The character of the cell's code; empty until filled.
    QString text(CellPos cell) const { return texts_[slot(cell)]; }
    // Invalid until the cells are first coloured.
    QColor colour(CellPos cell) const;

    // The page the cells are compared with (which must outlive this): a cell whose character differs
    // from the reference page's at its code is marked and its tooltip says so. Nothing compares none,
    // as at first.
    void setReferencePage(const CodePage *reference);
    bool differsFromReference(CellPos cell) const;

    // Every cell's text: the character its code stands for in the page.
    void fill();
    // Every cell's colour by the background rule; a style text that names no style gives the first colour.
    void colourCells(std::string_view styleBytes, const QColor &first, const QColor &second);

    // The font the cells are drawn in. Its glyph coverage is worked out on first use, because
    // start-up sets the font several times before anything is drawn.
    void setCellFont(const QFont &font);
    QFont cellFont() const { return font_; }
    // Whether a glyph the font lacks is drawn by another family (as at first), or shown as the font's
    // own missing-glyph mark: the font's style strategy says, NoFontMerging meaning the font alone.
    bool ownGlyphsOnly() const { return font_.styleStrategy() & QFont::NoFontMerging; }
    // The cell's character has ink to show and the font has no glyph of its own for it, so
    // another family draws it, or none does, or (own glyphs only) the font's missing-glyph mark shows.
    bool fontLacksGlyph(CellPos cell) const;
    // How the grid draws the cell; painting and tooltip both ask this, so they cannot disagree.
    GlyphSource glyphSource(CellPos cell) const;
    // The family whose drawing the cell shows (see familyDrawingCell).
    QString drawingFamily(CellPos cell) const;
    // Where the cell's ink lies when drawn as one line (see cellInks), worked out once per font and texts.
    QRectF inkRect(CellPos cell) const;
    // The glyph a glyph run draws for the cell exactly as drawText would (see cellGlyphs), worked
    // out once per font and texts, when first painted; and the font it is drawn in.
    const CellGlyph &cellGlyph(CellPos cell) const;
    const QRawFont &glyphFont(const CellGlyph &glyph) const;
    // The cell font's own glyphs, without fallback.
    const QRawFont &rawFont() const;

    // What the user is told about the table's characters that `family` lacks (see
    // missingCharactersNote), worked out once per family and page, when first asked.
    QString missingCharactersNote(const QString &family) const;

    // The character's identity in the page, looked up only when asked.
    QString toolTip(CellPos cell) const;
    // The tooltip the grid shows: the lines above, then the character's codes in the other Czech
    // encodings and its UTF-8 bytes, then how it is typed (neither for a code the page leaves undefined).
    QString shownToolTip(CellPos cell) const;
    // The line on how the character is typed; asked only when a tooltip is, and an empty answer adds nothing.
    void setTypingHint(std::function<QString(char32_t)> hint) { typingHint_ = std::move(hint); }
    QString accessibleName(CellPos cell) const;
    QString accessibleDescription(CellPos cell) const;

Q_SIGNALS:
    // Texts or colours changed.
    void cellsChanged();
    // The cells show another view (their texts changed too).
    void codePageChanged();
    // Another font: which glyphs the font has may have changed.
    void glyphsChanged();

private:
    static std::size_t slot(CellPos cell) { return static_cast<std::size_t>(cell.column + kColumns * cell.row); }
    // Every cell's glyph source, by slot, as the font's own glyphs and its fallbacks have it (a
    // borrowed glyph stays borrowed with own glyphs only), worked out once per font and texts.
    const std::array<GlyphSource, kCellCount> &glyphSources() const;
    const CodePage &page() const { return table_.page(); }
    void showView();
    // What depends on the font and the texts, worked out again when next asked.
    void forgetGlyphs();
    // Every cell's glyph source as drawn: a borrowed glyph shows the missing-glyph mark with own glyphs only.
    std::array<GlyphSource, kCellCount> drawnSources() const;
    const CellGlyphs &foundGlyphs() const;

    const ShownTable *shown_;
    TableCells table_;
    std::optional<BackgroundStyle> style_; // of the last colouring
    const CodePage *reference_ = nullptr;
    std::array<QString, kCellCount> texts_;
    std::optional<std::array<QColor, 2>> colours_; // first and second, once coloured
    QFont font_;
    // Of texts_ in font_, worked out when first asked for.
    mutable std::optional<std::array<GlyphSource, kCellCount>> sources_;
    mutable std::optional<CellInks> inks_;
    mutable std::optional<QRawFont> raw_;
    mutable std::optional<CellGlyphs> glyphs_;
    mutable QHash<QString, QString> notes_; // by family, of the page shown
    std::function<QString(char32_t)> typingHint_;
};

} // namespace orvenka
