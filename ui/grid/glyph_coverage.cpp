#include "ui/grid/glyph_coverage.hpp"

#include "catalogue/code_page.hpp"
#include "ui/controls/font_family_model.hpp"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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
    static const QFont defaults;
    return font.weight() == QFont::Normal && font.style() == QFont::StyleNormal && !font.underline() &&
           !font.overline() && !font.strikeOut() && font.capitalization() == QFont::MixedCase &&
           font.letterSpacingType() == defaults.letterSpacingType() &&
           font.letterSpacing() == defaults.letterSpacing() && font.wordSpacing() == defaults.wordSpacing();
}

bool shapesToItsOwnGlyph(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    if (points.size() != 1)
        return false;
    switch (QChar::script(points.front())) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic: break;
    default: return false;
    }
    switch (QChar::category(points.front())) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other: return true;
    default: return false;
    }
}

CellGlyphs cellGlyphs(const QFont &font, const QRawFont &own, const std::array<QString, kCellCount> &texts,
                      const std::array<GlyphSource, kCellCount> &sources)
{
    CellGlyphs found;
    if (!isPlainFont(font))
        return found;
    QList<quint32> ownIndexes;
    std::vector<std::size_t> ownCells;
    QString borrowedLine;
    std::vector<std::size_t> borrowedCells;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        if (text.isEmpty() || (sources[i] != GlyphSource::MissingGlyphMark && !shapesToItsOwnGlyph(text)))
            continue;
        if (sources[i] == GlyphSource::Borrowed) {
            borrowedLine += text;
            borrowedCells.push_back(i);
            continue;
        }
        const QList<quint32> glyphs = own.glyphIndexesForString(text);
        if (glyphs.size() != 1)
            continue;
        ownIndexes.append(glyphs.front());
        ownCells.push_back(i);
    }
    const QList<QPointF> ownAdvances = own.advancesForGlyphIndexes(ownIndexes);
    for (std::size_t i = 0; i < ownCells.size() && i < std::size_t(ownAdvances.size()); ++i)
        found.glyphs[ownCells[i]] = {0, ownIndexes[qsizetype(i)], ownAdvances[qsizetype(i)].x(), own.ascent()};
    if (borrowedCells.empty())
        return found;

    // One layout finds every borrowed glyph in the family drawText would take it from. Its runs
    // come grouped by font; along the one line, positions give the characters' order back.
    QTextLayout layout(borrowedLine, font);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    oneLine.setTextDirection(Qt::LeftToRight); // positions in the characters' order
    layout.setTextOption(oneLine);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    struct Placed {
        qreal x;
        int font;
        quint32 index;
    };
    std::vector<Placed> placed;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        int fontNumber = 0;
        if (!(raw == own)) {
            const auto known = std::find(found.fallbacks.begin(), found.fallbacks.end(), raw);
            fontNumber = int(known - found.fallbacks.begin()) + 1;
            if (known == found.fallbacks.end())
                found.fallbacks.push_back(raw);
        }
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g)
            placed.push_back({positions[g].x(), fontNumber, indexes[g]});
    }
    // One glyph a character, or some made a ligature and drawText draws them all.
    if (placed.size() != borrowedCells.size())
        return found;
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.x < b.x; });
    for (std::size_t c = 0; c < borrowedCells.size(); ++c) {
        const Placed &glyph = placed[c];
        if (glyph.font == 0 || glyph.index == 0)
            continue; // no family has it, or the line disagrees with the coverage
        // A glyph its neighbours changed (a contextual form) is not the one drawn alone.
        const QRawFont &raw = found.fallbacks[std::size_t(glyph.font - 1)];
        if (raw.glyphIndexesForString(texts[borrowedCells[c]]) != QList<quint32>{glyph.index})
            continue;
        found.glyphs[borrowedCells[c]] = {glyph.font, glyph.index,
                                          raw.advancesForGlyphIndexes({glyph.index}).value(0).x(),
                                          std::max(own.ascent(), raw.ascent())};
    }
    return found;
}

QPointF glyphPositionAsText(const QRectF &rect, qreal ascent, qreal advance)
{
    // drawText centres in steps of 1/64 pixel
    return {rect.x() + std::floor((rect.width() - advance) / 2 * 64) / 64, rect.y() + ascent};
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
                  const std::array<GlyphSource, kCellCount> &sources, const CellGlyphs &glyphs, const QRawFont &own)
{
    // A glyph found for drawing (a plain font's own glyphs and missing-glyph marks, and the glyphs
    // others lend it) has its box in its own font, placed on the line as it is drawn, so that the
    // font need not be loaded a second time without fallback. Else one character's box comes
    // straight from the glyph that drawText picks, the fallback's included, with no layout; the
    // line's ascent is the font's own. The missing-glyph mark is the font's alone, on its own line.
    const QFontMetricsF metrics(font);
    QFont ownOnly = font;
    ownOnly.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    const QFontMetricsF ownMetrics(ownOnly);
    CellInks inks;
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const QString &text = texts[i];
        if (text.isEmpty())
            continue;
        if (const CellGlyph &glyph = glyphs.glyphs[i]; glyph.font >= 0) {
            const QRawFont &drawing = glyph.font == 0 ? own : glyphs.fallbacks[std::size_t(glyph.font - 1)];
            inks[i] = drawing.boundingRect(glyph.index).translated(0, glyph.ascent);
            continue;
        }
        const QFontMetricsF &m = sources[i] == GlyphSource::MissingGlyphMark ? ownMetrics : metrics;
        const QRectF box = text.size() == 1 ? m.boundingRect(text.front()) : m.tightBoundingRect(text);
        inks[i] = box.translated(0, m.ascent());
    }
    return inks;
}

} // namespace orvenka
