#include "ui/glyph_coverage.hpp"

#include "ui/character_identity.hpp"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <vector>

namespace orvenka {

namespace {

// The font database names a family made by several foundries once per foundry, "Nimbus Sans [urw]";
// the user knows it by its plain name, as the fonts list shows it.
QString withoutFoundry(const QString &family)
{
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    return open > 0 && family.endsWith(QLatin1Char(']')) ? family.left(open) : family;
}

} // namespace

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
            return withoutFoundry(run.rawFont().familyName());
    }
    return {};
}

GlyphSource glyphSource(const QRawFont &font, const QString &text)
{
    if (text.size() == 1 && text.front().category() == QChar::Other_Control)
        return GlyphSource::MissingGlyphMark;
    const QList<uint> points = text.toUcs4();
    for (const uint point : points)
        if (!font.supportsCharacter(point))
            return GlyphSource::Borrowed;
    return GlyphSource::Own;
}

QString familyDrawingCell(const QFont &font, const QString &text, GlyphSource source)
{
    if (source == GlyphSource::Borrowed) {
        const QList<uint> points = text.toUcs4();
        return points.isEmpty() ? QString() : familyDrawingCharacter(font, points.first());
    }
    return withoutFoundry(QRawFont::fromFont(font).familyName());
}

bool isPlainFont(const QFont &font)
{
    return font.weight() == QFont::Normal && font.style() == QFont::StyleNormal && !font.underline() &&
           !font.overline() && !font.strikeOut();
}

namespace {

// The ink of each of `texts` (by their indexes into `all`) as drawText draws it alone on a line of
// `font`, relative to the line's top; exact for any fallback. One layout holds them all, a line each,
// so that shaping is paid once and no ligature or kerning reaches from one text to the next.
void measureByLayout(const QFont &font, const std::array<QString, kCellCount> &all,
                     const std::vector<std::size_t> &texts, CellInks &inks)
{
    if (texts.empty())
        return;
    QString joined;
    for (const std::size_t i : texts) {
        if (!joined.isEmpty())
            joined += QChar(QChar::LineSeparator);
        joined += all[i];
    }
    QTextLayout layout(joined, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    for (std::size_t n = 0; n < texts.size() && n < std::size_t(layout.lineCount()); ++n) {
        const QTextLine line = layout.lineAt(int(n));
        QRectF ink;
        // A run's own bounding rectangle is its line box; the ink is each glyph's outline at its place.
        for (const QGlyphRun &run : line.glyphRuns(line.textStart(), int(all[texts[n]].size()))) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g)
                ink |= raw.boundingRect(glyphs[g]).translated(positions[g] - QPointF(0, line.y()));
        }
        inks[texts[n]] = ink;
    }
}

} // namespace

CellInks cellInks(const QFont &font, const std::array<QString, kCellCount> &texts,
                  const std::array<GlyphSource, kCellCount> &sources)
{
    CellInks inks;
    // The font's own glyphs are measured from the font file; borrowed glyphs and made-up styles
    // need a layout, and the missing-glyph mark of a made-up style one without fallback.
    const bool plain = isPlainFont(font);
    const QRawFont raw = QRawFont::fromFont(font);
    const qreal lineAscent = QFontMetricsF(font).ascent();
    std::vector<std::size_t> laidOut, laidOutOwnOnly;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const QString &text = texts[i];
        if (text.isEmpty())
            continue;
        if (sources[i] == GlyphSource::Borrowed || !plain || text.size() != 1) {
            (sources[i] == GlyphSource::MissingGlyphMark ? laidOutOwnOnly : laidOut).push_back(i);
            continue;
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(text);
        if (glyphs.isEmpty())
            continue;
        // The missing-glyph mark is drawn on the raw font's own baseline.
        const qreal ascent = sources[i] == GlyphSource::MissingGlyphMark ? raw.ascent() : lineAscent;
        inks[i] = raw.boundingRect(glyphs.first()).translated(0, ascent);
    }
    measureByLayout(font, texts, laidOut, inks);
    QFont ownOnly = font;
    ownOnly.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    measureByLayout(ownOnly, texts, laidOutOwnOnly, inks);
    return inks;
}

} // namespace orvenka
