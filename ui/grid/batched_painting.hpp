#pragma once
// What the grid paints many times over, gathered and painted in few calls: each painter call costs
// far more than the few pixels of a cell's fill, mark or glyph.
#include <QColor>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>

#include <vector>

namespace orvenka {

// Rectangles filled with a few colours, one call per colour; the same pixels as fillRect, for
// opaque colours.
class RectFills {
public:
    void add(const QRect &rect, const QColor &colour);
    // Fills what was added, colour after colour in the order each first came, and forgets it.
    void fill(QPainter &painter);

private:
    std::vector<std::pair<QColor, QList<QRect>>> byColour_;
};

// Glyphs drawn as glyph runs, one run for each font and colour; the same pixels as a run for each glyph.
class GlyphRuns {
public:
    void add(const QRawFont &font, const QColor &colour, quint32 glyph, const QPointF &position);
    // Draws what was added and forgets it.
    void draw(QPainter &painter);

private:
    struct Run {
        QRawFont font;
        QColor colour;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Run> runs_;
};

} // namespace orvenka
