/*
 * Builds the Czech texts that tooltips show and a screen reader speaks for one character, found
 * either through a code and its page or as a bare code point. A name is sought in Czech first,
 * then in Unicode, and the "U+" text stands in when both are empty. The page functions ask the
 * page whether the code is defined and word an undefined one differently; the code point functions
 * take that answer from the caller. Nothing is kept between calls.
 */
#include "ui/grid/character_identity.hpp"

#include "catalogue/code_page.hpp"
#include "catalogue/czech_names.hpp"
#include "catalogue/unicode_names.hpp"
#include "ui/base/text_codec.hpp"

#include <array>

namespace orvenka {

namespace {

struct SpokenWord {
    char16_t character;
    const char16_t *word;
};

// Characters that show no ink are said in words instead.
constexpr std::array<SpokenWord, 4> kSpokenWords = {{
    {u'\u0020', u"mezera"},
    {u'\u007F', u"řídicí znak"},
    {u'\u00A0', u"pevná mezera"},
    {u'\u00AD', u"měkký spojovník"},
}};

// The width is a minimum that pads with zeros and never cuts: with width 4, 0x9 gives "0009" and
// 0x1F600 gives "1F600".
QString hexDigits(unsigned value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

// Takes in DEL and the C1 range up to 0x9F; 0xA0 is the no-break space, which has its own entry
// among the spoken words.
bool isControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

QString nameOf(const CodePage &page) { return fromCp1250(page.name()); }

} // namespace

QString unicodeName(char32_t ch)
{
    const std::string name = unicodeNameOrLabel(ch);
    if (name.empty())
        return codePointText(ch);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString czechCharacterName(char32_t ch)
{
    const std::string name = czechName(ch);
    return name.empty() ? unicodeName(ch) : QString::fromStdString(name);
}

QString codePointText(char32_t ch) { return QStringLiteral("U+") + hexDigits(ch, 4); }

namespace {

QString spokenCharacter(char32_t ch)
{
    // The controls a page defines (ISO-8859-2's C1 controls) are said in words, as DEL is.
    QString shown = isControl(ch) ? QStringLiteral(u"řídicí znak") : QString::fromUcs4(&ch, 1);
    for (const SpokenWord &spoken : kSpokenWords) {
        if (spoken.character == ch)
            shown = QString::fromUtf16(spoken.word);
    }
    const QString name = czechCharacterName(ch);
    // A space said in words is already named: "mezera", not "mezera, mezera".
    return name == shown ? shown : shown + QStringLiteral(", ") + name;
}

// The text starts with its own line break, so callers append it unconditionally and an empty
// result leaves their tip unchanged.
QString fallbackLine(char32_t ch, const GlyphFallback *fallback)
{
    if (!fallback || isControl(ch))
        return {};
    // Tested before the empty family, which is empty in this case too: the other order would claim
    // that no installed font draws the character.
    if (fallback->ownGlyphsOnly)
        return QStringLiteral(u"\nPísmo %1 tento znak nemá, ukazuje místo něj svůj prázdný rámeček")
            .arg(fallback->gridFamily);
    if (fallback->fallbackFamily.isEmpty())
        return QStringLiteral(u"\nPísmo %1 tento znak nemá a žádné nainstalované písmo jej nekreslí")
            .arg(fallback->gridFamily);
    // Both names go into one arg call, so a "%2" inside the first family's name is not taken for a
    // placeholder.
    return QStringLiteral(u"\nPísmo %1 tento znak nemá, kreslí jej %2")
        .arg(fallback->gridFamily, fallback->fallbackFamily);
}

} // namespace

QString accessibleCellName(Code code, const CodePage &page)
{
    if (!page.isDefined(code))
        return QStringLiteral(u"nedefinovaný kód %1").arg(code);
    return spokenCharacter(page.character(code));
}

QString accessibleCellDescription(Code code, const CodePage &page)
{
    // Read before the check because an undefined code is described by its code point as well.
    const char32_t ch = page.character(code);
    if (!page.isDefined(code))
        return QStringLiteral(u"kód %1, %2").arg(code).arg(codePointText(ch));
    return QStringLiteral(u"kód %1, %2 %3").arg(code).arg(codePointText(ch), unicodeName(ch));
}

QString cellToolTip(Code code, const CodePage &page, const GlyphFallback *fallback, const CodePage *reference)
{
    const char32_t ch = page.character(code);
    QString tip = codePointText(ch) + QLatin1Char(' ') + unicodeName(ch) + QLatin1Char('\n');
    const QString number = QString::number(code);
    // Asks czechName directly: czechCharacterName would fall back to the Unicode name, which the
    // tip already holds, and show it twice.
    if (const std::string czech = czechName(ch); !czech.empty() && page.isDefined(code))
        tip.prepend(QString::fromStdString(czech) + QLatin1Char('\n'));
    if (!page.isDefined(code))
        return tip + QStringLiteral(u"%1 kód %2 (%3) nedefinuje").arg(nameOf(page), number, hexDigits(code, 2));
    tip += QStringLiteral(u"Kód %1: %2 (%3)").arg(fromCp1250(page.inName()), number, hexDigits(code, 2));
    // The pages are compared by character, so a reference that has the same one adds no line.
    if (reference && reference->character(code) != ch) {
        const char32_t other = reference->character(code);
        tip += QStringLiteral(u"\nJiný znak než %1 (tam %2)")
                   .arg(fromCp1250(reference->inName()),
                        reference->isDefined(code) ? codePointText(other) + QLatin1Char(' ') + unicodeName(other)
                                                   : QStringLiteral(u"nedefinovaný"));
    }
    return tip + fallbackLine(ch, fallback);
}

QString linuxTypingHint(Code code, const CodePage &page)
{
    if (!page.isDefined(code))
        return QStringLiteral(u"%1 kód %2 nedefinuje").arg(nameOf(page), QString::number(code));
    // Width 1 leaves out the padding: U+010C is typed as "10C".
    return QStringLiteral(u"V Linuxu: Ctrl+Shift+U, pak %1 a mezera nebo Enter")
        .arg(hexDigits(page.character(code), 1));
}

QString accessibleCodePointName(char32_t ch, bool defined)
{
    if (!defined)
        return QStringLiteral(u"nepřiřazený kód %1").arg(codePointText(ch));
    return spokenCharacter(ch);
}

QString accessibleCodePointDescription(char32_t ch)
{
    return QStringLiteral(u"%1, %2").arg(codePointText(ch)).arg(unsigned(ch));
}

QString codePointToolTip(char32_t ch, bool defined, const GlyphFallback *fallback)
{
    if (!defined)
        return QStringLiteral(u"%1\nUnicode tento kód nepřiřazuje žádnému znaku").arg(codePointText(ch));
    // The cast makes arg write a decimal number, so U+010C reads as 268.
    return codePointText(ch) + QLatin1Char(' ') + unicodeName(ch) + QStringLiteral(u"\nKód %1").arg(unsigned(ch)) +
           fallbackLine(ch, fallback);
}

} // namespace orvenka
