/*
 * Builds the block list by walking ICU's map of the block property from U+0000 to U+10FFFF, one
 * range at a time, naming each range from a Czech table or else from ICU. The walk leaves the list
 * sorted by first code point, and the lookup by character depends on that order because it
 * searches by halving.
 */
#include "catalogue/unicode_blocks.hpp"

#include <unicode/uchar.h>
#include <unicode/ucpmap.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace orvenka {

namespace {

// The name views a string literal, so it stays valid for the whole run. Rows are matched by block,
// so their order is free.
struct CzechBlockName {
    UBlockCode block;
    std::u16string_view name;
};

// clang-format off
constexpr std::array<CzechBlockName, 36> kCzechBlockNames = {{
    {UBLOCK_BASIC_LATIN, u"Latinka – základní"},
    {UBLOCK_LATIN_1_SUPPLEMENT, u"Latinka – doplněk Latin-1"},
    {UBLOCK_LATIN_EXTENDED_A, u"Latinka – rozšířená A"},
    {UBLOCK_LATIN_EXTENDED_B, u"Latinka – rozšířená B"},
    {UBLOCK_IPA_EXTENSIONS, u"Fonetická abeceda (IPA)"},
    {UBLOCK_SPACING_MODIFIER_LETTERS, u"Modifikátory"},
    {UBLOCK_COMBINING_DIACRITICAL_MARKS, u"Kombinující diakritika"},
    {UBLOCK_GREEK, u"Řečtina"},
    {UBLOCK_CYRILLIC, u"Azbuka"},
    {UBLOCK_CYRILLIC_SUPPLEMENT, u"Azbuka – doplněk"},
    {UBLOCK_HEBREW, u"Hebrejština"},
    {UBLOCK_ARABIC, u"Arabština"},
    {UBLOCK_LATIN_EXTENDED_ADDITIONAL, u"Latinka – další rozšíření"},
    {UBLOCK_GREEK_EXTENDED, u"Řečtina – rozšířená"},
    {UBLOCK_GENERAL_PUNCTUATION, u"Interpunkce"},
    {UBLOCK_SUPERSCRIPTS_AND_SUBSCRIPTS, u"Horní a dolní indexy"},
    {UBLOCK_CURRENCY_SYMBOLS, u"Měny"},
    {UBLOCK_LETTERLIKE_SYMBOLS, u"Symboly podobné písmenům"},
    {UBLOCK_NUMBER_FORMS, u"Číselné tvary"},
    {UBLOCK_ARROWS, u"Šipky"},
    {UBLOCK_MATHEMATICAL_OPERATORS, u"Matematické operátory"},
    {UBLOCK_MISCELLANEOUS_TECHNICAL, u"Technické symboly"},
    {UBLOCK_ENCLOSED_ALPHANUMERICS, u"Písmena a číslice v kroužku"},
    {UBLOCK_BOX_DRAWING, u"Rámečky"},
    {UBLOCK_BLOCK_ELEMENTS, u"Blokové prvky"},
    {UBLOCK_GEOMETRIC_SHAPES, u"Geometrické tvary"},
    {UBLOCK_MISCELLANEOUS_SYMBOLS, u"Různé symboly"},
    {UBLOCK_DINGBATS, u"Ozdobné symboly (dingbats)"},
    {UBLOCK_SUPPLEMENTAL_ARROWS_A, u"Šipky – doplněk A"},
    {UBLOCK_SUPPLEMENTAL_ARROWS_B, u"Šipky – doplněk B"},
    {UBLOCK_SUPPLEMENTAL_MATHEMATICAL_OPERATORS, u"Matematické operátory – doplněk"},
    {UBLOCK_MISCELLANEOUS_SYMBOLS_AND_ARROWS, u"Různé symboly a šipky"},
    {UBLOCK_SUPPLEMENTAL_PUNCTUATION, u"Interpunkce – doplněk"},
    {UBLOCK_PRIVATE_USE_AREA, u"Soukromé použití"},
    {UBLOCK_MATHEMATICAL_ALPHANUMERIC_SYMBOLS, u"Matematická písmena a číslice"},
    {UBLOCK_EMOTICONS, u"Emotikony"},
}};
// clang-format on

std::u16string blockName(UBlockCode block)
{
    const auto czech = std::ranges::find(kCzechBlockNames, block, &CzechBlockName::block);
    if (czech != kCzechBlockNames.end())
        return std::u16string(czech->name);
    // ICU's long names join words with underscores: Supplemental_Arrows_C becomes "Supplemental
    // Arrows C". They are ASCII, so each char widens to one UTF-16 unit. A null answer gives an
    // empty name.
    const char *english = u_getPropertyValueName(UCHAR_BLOCK, block, U_LONG_PROPERTY_NAME);
    std::u16string name;
    for (const char *c = english ? english : ""; *c; ++c)
        name += *c == '_' ? u' ' : char16_t(*c);
    return name;
}

} // namespace

std::vector<UnicodeBlock> unicodeBlocks()
{
    std::vector<UnicodeBlock> blocks;
    UErrorCode error = U_ZERO_ERROR;
    // ICU owns this map, so it must not be closed here. On failure the list comes back empty.
    const UCPMap *map = u_getIntPropertyMap(UCHAR_BLOCK, &error);
    if (U_FAILURE(error) || !map)
        return blocks;
    for (UChar32 start = 0; start <= 0x10FFFF;) {
        uint32_t value = 0;
        // Returns the last code point sharing the value found at start, so one call covers a whole
        // block: from 0 it gives 0x7F, and the next round begins at 0x80.
        const UChar32 end = ucpmap_getRange(map, start, UCPMAP_RANGE_NORMAL, 0, nullptr, nullptr, &value);
        if (end < 0)
            break;
        // The gaps between blocks arrive as ranges of their own and are dropped, so neighbours in
        // the list need not touch.
        if (value != UBLOCK_NO_BLOCK)
            blocks.push_back({char32_t(start), char32_t(end), blockName(static_cast<UBlockCode>(value))});
        start = end + 1;
    }
    return blocks;
}

std::size_t blockIndexAt(const std::vector<UnicodeBlock> &blocks, char32_t ch)
{
    // Finds the first block starting after ch, then steps back one. With blocks starting at 0 and
    // 0x80, U+0041 stops at index 1 and gives 0. An empty list gives 0 too, which is then no valid
    // index.
    const auto after = std::ranges::upper_bound(blocks, ch, {}, &UnicodeBlock::first);
    return after == blocks.begin() ? 0 : static_cast<std::size_t>(after - blocks.begin() - 1);
}

} // namespace orvenka
