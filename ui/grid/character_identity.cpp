#include "ui/grid/character_identity.hpp"

#include "catalogue/cp1250.hpp"

#include <unicode/uchar.h>

#include <array>

namespace orvenka {

namespace {

struct SpokenWord {
    Code code;
    const char16_t *word;
};

// Characters that show no ink are said in words instead.
constexpr std::array<SpokenWord, 4> kSpokenWords = {{
    {32, u"mezera"},
    {127, u"řídicí znak"},
    {160, u"pevná mezera"},
    {173, u"měkký spojovník"},
}};

QString hexDigits(unsigned value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

bool isControl(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

} // namespace

char32_t codePoint(Code code) { return kCp1250ToUnicode[code]; }

bool definedInCp1250(Code code)
{
    // The table maps an undefined byte to the C1 control of the same number.
    return !(code >= 0x80 && code < 0xA0 && codePoint(code) == code);
}

QString unicodeName(char32_t ch)
{
    // Longest name in Unicode 15 is 88 characters.
    std::array<char, 128> buffer{};
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = u_charName(static_cast<UChar32>(ch), U_EXTENDED_CHAR_NAME, buffer.data(),
                                      static_cast<int32_t>(buffer.size()), &error);
    if (U_FAILURE(error) || length <= 0)
        return codePointText(ch);
    return QString::fromLatin1(buffer.data(), std::min<int32_t>(length, static_cast<int32_t>(buffer.size())));
}

QString codePointText(char32_t ch) { return QStringLiteral("U+") + hexDigits(ch, 4); }

QString accessibleCellName(Code code)
{
    if (!definedInCp1250(code))
        return QStringLiteral(u"nedefinovaný kód %1").arg(code);
    const char32_t ch = codePoint(code);
    QString shown = QString::fromUcs4(&ch, 1);
    for (const SpokenWord &spoken : kSpokenWords) {
        if (spoken.code == code)
            shown = QString::fromUtf16(spoken.word);
    }
    return shown + QStringLiteral(", ") + unicodeName(ch);
}

QString accessibleCellDescription(Code code)
{
    return QStringLiteral(u"kód %1, %2").arg(code).arg(codePointText(codePoint(code)));
}

QString cellToolTip(Code code, const GlyphFallback *fallback)
{
    const char32_t ch = codePoint(code);
    QString tip = codePointText(ch) + QLatin1Char(' ') + unicodeName(ch) + QLatin1Char('\n');
    if (!definedInCp1250(code))
        return tip + QStringLiteral(u"Windows-1250 kód %1 (%2) nedefinuje").arg(code).arg(hexDigits(code, 2));
    tip += QStringLiteral(u"Kód ve Windows-1250: %1 (%2)").arg(code).arg(hexDigits(code, 2));
    if (fallback && !isControl(ch)) {
        if (fallback->fallbackFamily.isEmpty())
            tip += QStringLiteral(u"\nPísmo %1 tento znak nemá a žádné nainstalované písmo jej nekreslí")
                       .arg(fallback->gridFamily);
        else
            tip += QStringLiteral(u"\nPísmo %1 tento znak nemá, kreslí jej %2")
                       .arg(fallback->gridFamily, fallback->fallbackFamily);
    }
    return tip;
}

QString linuxTypingHint(Code code)
{
    if (!definedInCp1250(code))
        return QStringLiteral(u"Windows-1250 kód %1 nedefinuje").arg(code);
    return QStringLiteral(u"V Linuxu: Ctrl+Shift+U, pak %1 a mezera nebo Enter").arg(hexDigits(codePoint(code), 1));
}

} // namespace orvenka
