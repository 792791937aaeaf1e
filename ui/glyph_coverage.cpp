#include "ui/glyph_coverage.hpp"

#include "ui/character_identity.hpp"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace orvenka {

GlyphCoverage glyphCoverage(const QFont &font)
{
    // The font itself, without the fallbacks that QFontMetrics::inFontUcs4 would also ask.
    const QRawFont raw = QRawFont::fromFont(font);
    GlyphCoverage coverage;
    for (int i = 0; i < kCellCount; ++i)
        coverage[static_cast<std::size_t>(i)] = raw.supportsCharacter(codePoint(static_cast<Code>(kFirstCode + i)));
    return coverage;
}

QString familyDrawingCharacter(const QFont &font, char32_t ch)
{
    // Laying the character out runs the same fallback search as painting it.
    QTextLayout layout(QString::fromUcs4(&ch, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (!glyphs.isEmpty() && glyphs.first() != 0)
            return run.rawFont().familyName();
    }
    return {};
}

} // namespace orvenka
