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

// "U+010C"
QString codePointText(char32_t ch);

// What a screen reader says for a cell: the character and its name, "Č, LATIN CAPITAL LETTER C
// WITH CARON"; characters that show nothing are named in words ("mezera, SPACE").
QString accessibleCellName(Code code, const CodePage &page);
// The code in decimal and the code point: "kód 200, U+010C".
QString accessibleCellDescription(Code code, const CodePage &page);

// Where a glyph comes from when the grid's font lacks it: the grid's family and the family
// that draws it instead (empty when none does, or when the grid shows its font's own glyphs only,
// and so the font's missing-glyph mark).
struct GlyphFallback {
    QString gridFamily;
    QString fallbackFamily;
    bool ownGlyphsOnly = false;
};

// The tooltip of a cell: code point and name, the code in the page, what a given `reference` page has
// at the code where that differs, and, when given, which family draws the glyph the grid's font lacks.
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
