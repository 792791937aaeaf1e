/*
 * Gathers rectangles by colour and glyphs by font and colour, each add searching the few groups in
 * turn, until one later call paints the groups and drops them.
 */
#include "ui/grid/batched_painting.hpp"

#include <QGlyphRun>

#include <algorithm>

namespace orvenka {

void RectFills::add(const QRect &rect, const QColor &colour)
{
    auto same =
        std::find_if(byColour_.begin(), byColour_.end(), [&](const auto &group) { return group.first == colour; });
    // Adding red, blue, red leaves two groups, so both reds are painted before the blue.
    if (same == byColour_.end())
        same = byColour_.insert(byColour_.end(), {colour, {}});
    same->second.append(rect);
}

void RectFills::fill(QPainter &painter)
{
    if (byColour_.empty())
        return;
    painter.save();
    // A pen would outline each rectangle and make it a pixel wider and taller.
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const auto &[colour, rects] : byColour_) {
        painter.setBrush(colour);
        painter.drawRects(rects);
    }
    painter.restore();
    byColour_.clear();
}

void GlyphRuns::add(const QRawFont &font, const QColor &colour, quint32 glyph, const QPointF &position)
{
    auto same = std::find_if(runs_.begin(), runs_.end(),
                             [&](const Run &run) { return run.font == font && run.colour == colour; });
    if (same == runs_.end())
        same = runs_.insert(runs_.end(), {font, colour, {}, {}});
    // Index and position are appended together, since the run pairs them by their place in the
    // lists.
    same->glyphs.append(glyph);
    same->positions.append(position);
}

void GlyphRuns::draw(QPainter &painter)
{
    if (runs_.empty())
        return;
    // Only the pen changes here, so it alone is put back.
    const QPen pen = painter.pen();
    for (const Run &run : runs_) {
        QGlyphRun glyphs;
        glyphs.setRawFont(run.font);
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        painter.setPen(run.colour);
        painter.drawGlyphRun(QPointF(0, 0), glyphs);
    }
    painter.setPen(pen);
    runs_.clear();
}

} // namespace orvenka
