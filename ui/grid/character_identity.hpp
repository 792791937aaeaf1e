#pragma once
// Who a code of the grid is in Unicode, by the code page the grid shows: its code point and name
// (from ICU, looked up only when asked), and the texts that tell a user or a screen reader about it.
#include "catalogue/types.hpp"

#include <QString>

namespace orvenka {

class CodePage;

// The character's Unicode name, "LATIN CAPITAL LETTER C WITH CARON"; characters without one
// (the controls) get ICU's label, "<control-0081>". Never empty.
QString unicodeName(char32_t ch);

// The Czech name, "velké C s háčkem", "paragraf"; the Unicode name where Czech has none.
QString czechCharacterName(char32_t ch);

// "U+010C"
QString codePointText(char32_t ch);

// What a screen reader says for a cell: the character and its Czech name, "Č, velké C s háčkem",
// "§, paragraf"; characters that show nothing are named in words ("mezera", "řídicí znak, <control-007F>").
QString accessibleCellName(Code code, const CodePage &page);
// The code in decimal, the code point and the Unicode name: "kód 200, U+010C LATIN CAPITAL LETTER C
// WITH CARON"; an undefined code without the name.
QString accessibleCellDescription(Code code, const CodePage &page);

// Where a glyph comes from when the grid's font lacks it: the grid's family and the family
// that draws it instead (empty when none does, or when the grid shows its font's own glyphs only,
// and so the font's missing-glyph mark).
struct GlyphFallback {
    QString gridFamily;
    QString fallbackFamily;
    bool ownGlyphsOnly = false;
};

// The tooltip of a cell: the Czech name where there is one, code point and Unicode name, the code in
// the page, what a given `reference` page has at the code where that differs, and, when given, which
// family draws the glyph the grid's font lacks.
QString cellToolTip(Code code, const CodePage &page, const GlyphFallback *fallback = nullptr,
                    const CodePage *reference = nullptr);

// How the character is typed on Linux, for the tooltip of the shortcut value.
QString linuxTypingHint(Code code, const CodePage &page);

// The same for a cell of a Unicode view, which has a code point where a page has a code: the name
// ("nepřiřazený kód U+0378" for an undefined one), the description "U+2713, 10003", the tooltip.
QString accessibleCodePointName(char32_t ch, bool defined);
QString accessibleCodePointDescription(char32_t ch);
QString codePointToolTip(char32_t ch, bool defined, const GlyphFallback *fallback = nullptr);

} // namespace orvenka
