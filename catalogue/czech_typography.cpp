/*
 * Looks a character up in two constant tables, one of notes and one of groups of similar
 * characters, by plain scans from the front. The tables are independent, but every character in a
 * group also has a note, so a caller can take a group and ask for the note on each member; %, ‰
 * and § have notes and no group. Results are views into static data, with nothing copied or freed,
 * and an empty view means no entry.
 */
#include "catalogue/czech_typography.hpp"

#include <algorithm>
#include <array>

namespace orvenka {
namespace {

// clang-format off
constexpr std::array<TypographyNote, 29> kNotes = {{
    {U'"',      "Strojopisné uvozovky. Česká sazba píše „takto“: dole na začátku, nahoře na konci. "
                "Pro české uvozovky použijte „ a “."},
    {U'\u201E', "Česká úvodní uvozovka, dole (tvar 99). Uzavírá ji horní “: „text“. Vnitřní uvozovky jsou ‚ a ‘."},
    {U'\u201C', "Česká koncová uvozovka, nahoře (tvar 66), k úvodní „: „text“. "
                "V angličtině je to uvozovka úvodní."},
    {U'\u201D', "Anglická koncová uvozovka (tvar 99). Česká sazba ji nepoužívá; pro české uvozovky použijte „ a “."},
    {U'\u00AB', "Francouzská uvozovka (šipka). Česky se šipky píší zřídka a obráceně, »takto«; "
                "běžné české uvozovky jsou „ a “."},
    {U'\u00BB', "Francouzská uvozovka (šipka). Česky se šipky píší zřídka a obráceně, »takto«; "
                "běžné české uvozovky jsou „ a “."},
    {U'\u201A', "Česká vnitřní úvodní uvozovka, dole: „venku ‚uvnitř‘ venku“. Uzavírá ji ‘. Není to čárka."},
    {U'\u2018', "Česká vnitřní koncová uvozovka, k úvodní ‚: ‚text‘. Jako apostrof ji nepište; apostrof je ’."},
    {U'\'',     "Strojopisný apostrof. V sazbě pište apostrof ’ (rock’n’roll), pro vnitřní uvozovky ‚ a ‘."},
    {U'\u2019', "Apostrof (rock’n’roll, ’90). Česky to není uvozovka; pro vnitřní uvozovky použijte ‚ a ‘."},
    {U'\u2032', "Prim: minuty a stopy (5′). Pro apostrof použijte ’, pro uvozovky ‚ a ‘."},
    {U'-',      "Spojovník: uvnitř slov, bez mezer (česko-slovenský, Frýdek-Místek, e-mail). "
                "Mezi slovy a v rozsazích (10–20) použijte pomlčku –, pro minus −."},
    {U'\u2010', "Spojovník (Unicode hyphen), uvnitř slov. Běžně se místo něj píše -; mezi slovy použijte pomlčku –."},
    {U'\u2013', "Pomlčka: mezi slovy s mezerou z obou stran (věta – vsuvka – věta), bez mezer v rozsazích "
                "a vztazích (s. 10–20, Praha–Brno). Uvnitř slov se píše spojovník -."},
    {U'\u2014', "Dlouhá (anglická) pomlčka. Česká sazba ji běžně nepoužívá; pište pomlčku – s mezerami."},
    {U'\u2212', "Minus: 8 − 3, −5 °C. Mezi čísly s mezerami, před číslem bez mezery. "
                "Spojovník - místo něj píše jen psací stroj."},
    {U' ',      "Mezera. Po jednopísmenných předložkách a spojkách (k, s, v, z, o, u, a, i) a mezi číslem "
                "a jednotkou pište pevnou mezeru (U+00A0), aby tam nezlomil řádek."},
    {U'\u00A0', "Pevná mezera: nezlomí řádek. Patří po jednopísmenné předložky a spojky (v Praze, a proto), "
                "mezi číslo a jednotku (5 kg, 20 °C) a do dat (1. 5. 2024)."},
    {U'\u202F', "Úzká pevná mezera: odděluje trojice číslic ve velkých číslech (1 000 000) "
                "a smí stát mezi číslem a jednotkou. Nezlomí řádek."},
    {U'\u2009', "Úzká mezera. V číslech (1 000 000) použijte úzkou pevnou mezeru U+202F, která nezlomí řádek."},
    {U'\u00D7', "Znak násobení: 3 × 4, 20 × 30 cm, s mezerami. Písmeno x místo něj nepište."},
    {U'x',      "Písmeno x. Pro násobení a rozměry (3 × 4, 20 × 30 cm) použijte znak ×."},
    {U'\u2026', "Výpustka: tři tečky jako jeden znak. Za nedokončeným slovem bez mezery (Kdybys věděl…), "
                "místo vynechaného textu s mezerou."},
    {U'.',      "Tečka. Tři tečky pište jako jeden znak, výpustku …."},
    {U'\u00B0', "Stupeň. Stupně Celsia s mezerou před °: 20 °C (nejlépe pevnou). "
                "Úhel nebo samotný stupeň bez mezery: 90°, venku je 20°."},
    {U'\u00BA', "Řadový ukazatel ve španělštině a portugalštině (1º), není to stupeň. Pro stupně použijte °."},
    {U'%',      "Procento: od čísla pevnou mezerou (5 %, pět procent), bez mezery jen ve významu "
                "přídavného jména (5% roztok, pětiprocentní)."},
    {U'\u2030', "Promile: od čísla pevnou mezerou (0,5 ‰), bez mezery jen ve významu přídavného jména (0,5‰)."},
    {U'\u00A7', "Paragraf: od čísla pevnou mezerou (§ 5, §§ 5–8)."},
}};

// Characters that look alike and that Czech typography tells apart; each character in one group.
constexpr std::array<char32_t, 5> kDashes = {U'-', U'\u2010', U'\u2013', U'\u2014', U'\u2212'};
// U+201C closes a Czech quotation and opens an English one, so it stands here once, and its note
// explains both roles.
constexpr std::array<char32_t, 6> kDoubleQuotes = {U'"', U'\u201E', U'\u201C', U'\u201D', U'\u00AB', U'\u00BB'};
// The low U+201A resembles a comma, but the comma itself is not listed, so asking for its
// look-alikes gives nothing.
constexpr std::array<char32_t, 5> kSingleQuotes = {U'\'', U'\u201A', U'\u2018', U'\u2019', U'\u2032'};
// Only the spaces that have a note; others, such as U+2003, have a Czech name elsewhere but belong
// to no group here.
constexpr std::array<char32_t, 4> kSpaces = {U' ', U'\u00A0', U'\u202F', U'\u2009'};
// Matching is exact: the small x is listed, the capital X is not.
constexpr std::array<char32_t, 2> kTimes = {U'x', U'\u00D7'};
constexpr std::array<char32_t, 2> kDots = {U'.', U'\u2026'};
constexpr std::array<char32_t, 2> kDegrees = {U'\u00B0', U'\u00BA'};
// Spans over the arrays above, which differ in length, so each group carries its own size. A new
// group has to be added here as well, with the count raised, or lookAlikes will not see it.
constexpr std::array<std::span<const char32_t>, 7> kLookAlikes = {kDashes, kDoubleQuotes, kSingleQuotes, kSpaces,
                                                                  kTimes,  kDots,         kDegrees};
// clang-format on

} // namespace

std::string_view czechTypographyNote(char32_t ch)
{
    // The table is arranged by subject, not by code, so a binary search would not work here. The
    // first match wins, and a second note on the same character would never be shown by this
    // lookup, though czechTypographyNotes would still list it.
    const auto note =
        std::find_if(kNotes.begin(), kNotes.end(), [ch](const TypographyNote &n) { return n.character == ch; });
    // The text is a string literal, so the view outlives the call.
    return note == kNotes.end() ? std::string_view() : note->text;
}

std::span<const char32_t> lookAlikes(char32_t ch)
{
    // The loop variable is a copy of the span, but the characters it points to are static, so
    // returning it is valid after the loop ends.
    for (std::span<const char32_t> group : kLookAlikes) {
        // The first group holding ch is returned whole, which is complete only while no character
        // stands in two groups. For U'x' the answer is x and ×, in the table's order and not with
        // ch moved to the front; a caller that wants only the alternatives has to skip ch itself.
        if (std::find(group.begin(), group.end(), ch) != group.end())
            return group;
    }
    return {};
}

// The whole table as a view, including notes on characters outside any group; its order is the
// order of the rows above, so moving a row changes what callers list.
std::span<const TypographyNote> czechTypographyNotes() { return kNotes; }

} // namespace orvenka
