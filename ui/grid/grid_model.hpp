#pragma once
// The grid's 224 cells as data: each cell's text (the character of its code) and background colour,
// and the current cell. The grid paints from it; the export and assistive tools read it.
#include "catalogue/character_table.hpp"
#include "catalogue/types.hpp"
#include "ui/grid/glyph_coverage.hpp"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace orvenka {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Item roles: Qt::DisplayRole the text, Qt::BackgroundRole the colour, CodeRole the code,
    // LacksGlyphRole whether the cells' font lacks the glyph (see fontLacksGlyph); Qt::ToolTipRole,
    // Qt::AccessibleTextRole and Qt::AccessibleDescriptionRole the character's identity, looked up
    // only when asked.
    enum Role { CodeRole = Qt::UserRole, LacksGlyphRole };

    explicit GridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static constexpr int cellCount() { return kCellCount; }
    static Code codeAt(CellPos cell) { return codeOfCell(cell.column, cell.row); }
    static CellPos cellOf(Code code) { return cellOfCode(code); }

    QString text(CellPos cell) const { return texts_[slot(cell)]; }
    // Invalid until the cells are first coloured.
    QColor colour(CellPos cell) const { return colours_[slot(cell)]; }

    // Every cell's text from the catalogue: the character of its code.
    void fillTexts();
    // One cell's text, whatever it is.
    void setText(CellPos cell, const QString &text);
    // Every cell's colour by the background rule; a style text that names no style gives the first colour.
    void colourCells(std::string_view styleBytes, const QColor &first, const QColor &second);

    // The font the cells are drawn in. Its glyph coverage is worked out on first use, because
    // start-up sets the font several times before anything is drawn.
    void setCellFont(const QFont &font);
    QFont cellFont() const { return font_; }
    // The cell's character has ink to show and the font has no glyph of its own for it, so
    // another family draws it, or none does.
    bool fontLacksGlyph(CellPos cell) const { return glyphSource(cell) == GlyphSource::Borrowed; }
    // How the grid draws the cell; painting and tooltip both ask this, so they cannot disagree.
    GlyphSource glyphSource(CellPos cell) const;
    // The family whose drawing the cell shows (see familyDrawingCell).
    QString drawingFamily(CellPos cell) const;
    // Where the cell's ink lies when drawn as one line (see cellInks), worked out once per font and texts.
    QRectF inkRect(CellPos cell) const;

    CellPos currentCell() const { return current_; }
    // Moves the current cell without asking anyone; the grid asks its selection handler first.
    void setCurrentCell(CellPos cell);

Q_SIGNALS:
    // Texts or colours changed; dataChanged says the same for item views.
    void cellsChanged();
    void currentCellChanged(CellPos current, CellPos previous);

private:
    static std::size_t slot(CellPos cell) { return static_cast<std::size_t>(cell.column + kColumns * cell.row); }
    void announceAllCells(const QList<int> &roles);
    // Every cell's glyph source, by slot, worked out once per font and texts.
    const std::array<GlyphSource, kCellCount> &glyphSources() const;

    std::array<QString, kCellCount> texts_;
    std::array<QColor, kCellCount> colours_;
    QFont font_;
    // Of texts_ in font_, worked out when first asked for.
    mutable std::optional<std::array<GlyphSource, kCellCount>> sources_;
    mutable std::optional<CellInks> inks_;
    CellPos current_;
};

} // namespace orvenka
