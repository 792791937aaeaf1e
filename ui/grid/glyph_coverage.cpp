#include "ui/grid/glyph_coverage.hpp"

#include "catalogue/code_page.hpp"
#include "ui/controls/font_family_model.hpp"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace orvenka {

GlyphCoverage glyphCoverage(const QFont &font, const TableView &view)
{
    // The font itself, without the fallbacks that QFontMetrics::inFontUcs4 would also ask; by the
    // rule the grid draws by.
    const QRawFont raw = QRawFont::fromFont(font);
    GlyphCoverage coverage;
    for (int i = 0; i < kCellCount; ++i) {
        const char32_t ch = view.characterOfCode(static_cast<Code>(kFirstCode + i));
        coverage[static_cast<std::size_t>(i)] = glyphSource(raw, QString::fromUcs4(&ch, 1)) == GlyphSource::Own;
    }
    return coverage;
}

QString missingCharactersNote(const QString &family, const GlyphCoverage &coverage, const TableView &view)
{
    static const QString czechLetters = QStringLiteral(u"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    int missing = 0;
    // A page's undefined bytes are C1 controls, left out below; a Unicode view's unassigned code
    // points are no characters at all.
    int shown = kCellCount;
    QStringList czechMissing;
    for (int i = 0; i < kCellCount; ++i) {
        const Code code = static_cast<Code>(kFirstCode + i);
        if (view.isUnicode() && !view.isDefinedCode(code)) {
            --shown;
            continue;
        }
        const char32_t ch = view.characterOfCode(code);
        const QString text = QString::fromUcs4(&ch, 1);
        // A control shows every font's missing-glyph mark: nothing that one font lacks and another has.
        if (coverage[static_cast<std::size_t>(i)] ||
            (text.size() == 1 && text.front().category() == QChar::Other_Control))
            continue;
        ++missing;
        if (text.size() == 1 && czechLetters.contains(text.front()))
            czechMissing << text;
    }
    if (missing == 0)
        return QStringLiteral(u"Písmo %1 má všechny znaky tabulky.").arg(family);
    // In the order Czech lists them, small letters first.
    std::sort(czechMissing.begin(), czechMissing.end(),
              [](const QString &a, const QString &b) { return czechLetters.indexOf(a) < czechLetters.indexOf(b); });
    QString note = QStringLiteral(u"Písmu %1 chybí %2 z %3 znaků tabulky.").arg(family).arg(missing).arg(shown);
    if (!czechMissing.isEmpty())
        note += QStringLiteral(u"\nPísmo %1 nemá: %2").arg(family, czechMissing.join(QLatin1Char(' ')));
    return note;
}

bool isPlainFont(const QFont &font)
{
    return font.weight() == QFont::Normal && font.style() == QFont::StyleNormal && !font.underline() &&
           !font.overline() && !font.strikeOut();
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

CellInks cellInks(const QFont &font, const std::array<QString, kCellCount> &texts,
                  const std::array<GlyphSource, kCellCount> &sources)
{
    // One character's box comes straight from the glyph that drawText picks, the fallback's
    // included, with no layout; the line's ascent is the font's own. The missing-glyph mark is the
    // font's alone, on its own line: in a plain font the font's own engine's glyph, as the grid draws
    // it, so that the font need not be loaded a second time without fallback.
    const QFontMetricsF metrics(font);
    QFont ownOnly = font;
    ownOnly.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    const QFontMetricsF ownMetrics(ownOnly);
    const bool plain = isPlainFont(font);
    std::optional<QRawFont> raw;
    CellInks inks;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const QString &text = texts[i];
        if (text.isEmpty())
            continue;
        if (sources[i] == GlyphSource::MissingGlyphMark && plain) {
            if (!raw)
                raw = QRawFont::fromFont(font);
            const QList<quint32> glyphs = raw->glyphIndexesForString(text);
            if (glyphs.size() == 1) {
                inks[i] = raw->boundingRect(glyphs.front()).translated(0, raw->ascent());
                continue;
            }
        }
        const QFontMetricsF &m = sources[i] == GlyphSource::MissingGlyphMark ? ownMetrics : metrics;
        const QRectF box = text.size() == 1 ? m.boundingRect(text.front()) : m.tightBoundingRect(text);
        inks[i] = box.translated(0, m.ascent());
    }
    return inks;
}

} // namespace orvenka
