/*
 * Stores the texts, colours and current cell of the grid and serves them both through the Qt
 * item-model interface and through direct getters. A setter first stores the new values, then
 * drops the glyph sources and ink that depended on them, and only then emits its signals, so
 * listeners read matching data. The glyph results are computed again in the const getters when
 * next asked.
 */
#include "ui/grid/grid_model.hpp"

#include "catalogue/background_styles.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/grid/character_identity.hpp"

namespace orvenka {

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

// In a table only the invalid root index has rows; a count under a cell would make views look for
// a grid inside each cell.
int GridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kRows; }

int GridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    // Also refuses an index of another model, so the cell made below stays within the arrays.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // CellPos takes the column first, while index() in setText takes the row first; swapping them
    // would address another cell.
    const CellPos cell{index.column(), index.row()};
    switch (role) {
    case Qt::DisplayRole: return text(cell);
    // Before the first colouring the answer is an empty QVariant, which leaves a view its own
    // background.
    case Qt::BackgroundRole: return colour(cell).isValid() ? QVariant(colour(cell)) : QVariant();
    case CodeRole: return static_cast<int>(codeAt(cell));
    case LacksGlyphRole: return fontLacksGlyph(cell);
    case Qt::ToolTipRole: {
        if (!fontLacksGlyph(cell))
            return cellToolTip(codeAt(cell));
        const GlyphFallback fallback{font_.family(), drawingFamily(cell)};
        return cellToolTip(codeAt(cell), &fallback);
    }
    case Qt::AccessibleTextRole: return accessibleCellName(codeAt(cell));
    case Qt::AccessibleDescriptionRole: return accessibleCellDescription(codeAt(cell));
    default: return {};
    }
}

void GridModel::fillTexts()
{
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos cell = cellAtWalkIndex(i);
        texts_[slot(cell)] = fromCp1250(byteText(codeAt(cell)));
    }
    sources_.reset();
    inks_.reset();
    announceAllCells({Qt::DisplayRole});
}

void GridModel::setText(CellPos cell, const QString &text)
{
    texts_[slot(cell)] = text;
    sources_.reset();
    inks_.reset();
    const QModelIndex changed = index(cell.row, cell.column);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
    Q_EMIT cellsChanged();
}

void GridModel::colourCells(std::string_view styleBytes, const QColor &first, const QColor &second)
{
    const std::optional<BackgroundStyle> style = backgroundStyleNamed(styleBytes);
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos cell = cellAtWalkIndex(i);
        colours_[slot(cell)] =
            cellBackground(style, cell.column, cell.row) == BackgroundColour::Second ? second : first;
    }
    announceAllCells({Qt::BackgroundRole});
}

void GridModel::setCellFont(const QFont &font)
{
    if (font == font_)
        return;
    font_ = font;
    sources_.reset();
    inks_.reset();
    // Texts and colours stand, so only the roles that depend on the font are announced and
    // cellsChanged stays silent.
    Q_EMIT dataChanged(index(0, 0), index(kRows - 1, kColumns - 1), {LacksGlyphRole, Qt::ToolTipRole});
}

const std::array<GlyphSource, kCellCount> &GridModel::glyphSources() const
{
    if (!sources_) {
        // The font itself, without the fallbacks that QFontMetrics::inFontUcs4 would also ask.
        const QRawFont raw = QRawFont::fromFont(font_);
        sources_.emplace();
        for (std::size_t i = 0; i < texts_.size(); ++i)
            (*sources_)[i] = orvenka::glyphSource(raw, texts_[i]);
    }
    return *sources_;
}

GlyphSource GridModel::glyphSource(CellPos cell) const { return glyphSources()[slot(cell)]; }

QString GridModel::drawingFamily(CellPos cell) const { return familyDrawingCell(font_, text(cell), glyphSource(cell)); }

QRectF GridModel::inkRect(CellPos cell) const
{
    if (!inks_)
        inks_ = cellInks(font_, texts_, glyphSources());
    return (*inks_)[slot(cell)];
}

void GridModel::setCurrentCell(CellPos cell)
{
    // The new cell is stored before the signal, so a listener that asks currentCell() gets it. The
    // signal also goes out when the cell is the same, with both arguments equal.
    const CellPos previous = current_;
    current_ = cell;
    Q_EMIT currentCellChanged(current_, previous);
}

void GridModel::announceAllCells(const QList<int> &roles)
{
    Q_EMIT dataChanged(index(0, 0), index(kRows - 1, kColumns - 1), roles);
    Q_EMIT cellsChanged();
}

} // namespace orvenka
