/*
 * Answers questions about one character at a time from constant tables, two written out here and
 * the rest generated. A name is sought in four places in turn: the letter rule, the CLDR rows, the
 * signs of lone diacritics, the project's own names; the first hit ends the search, while keywords
 * are gathered from both tables that hold them. HTML references use one array sorted by name and a
 * list of indices into it sorted by character. The binary searches rely on those orders.
 */
#include "catalogue/czech_names.hpp"

#include "catalogue/czech_names_data.hpp"
#include "catalogue/text_encoding.hpp"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>

namespace orvenka {
namespace {

using orvenka::appendUtf8; // beside the UTF-16 form below

// clang-format off
constexpr std::array<CzechDiacritic, 12> kDiacritics = {{
    {0x030C, {0x02C7, 0},      {u"háček", u"háčkem"}},
    {0x0301, {0x00B4, 0},      {u"čárka", u"čárkou", u"akut", u"akutem"}},
    {0x030A, {0x02DA, 0},      {u"kroužek", u"kroužkem"}},
    {0x0308, {0x00A8, 0},      {u"přehláska", u"přehláskou", u"tréma", u"trématem"}},
    {0x0328, {0x02DB, 0},      {u"ocásek", u"ocáskem", u"ogonek", u"ogonkem"}},
    {0x0307, {0x02D9, 0},      {u"tečka", u"tečkou"}},
    {0x030B, {0x02DD, 0},      {u"dvojitá čárka", u"dvojitou čárkou", u"dvě čárky", u"dvěma čárkami"}},
    {0x0306, {0x02D8, 0},      {u"oblouček", u"obloučkem", u"breve"}},
    {0x0327, {0x00B8, 0},      {u"cedilla", u"cedillou", u"sedila", u"sedilou"}},
    {0x0302, {0x02C6, 0x005E}, {u"vokáň", u"vokáněm", u"stříška", u"stříškou", u"cirkumflex", u"cirkumflexem"}},
    {0x0303, {0x02DC, 0x007E}, {u"vlnovka", u"vlnovkou", u"tilda", u"tildou"}},
    {0x0300, {0x0060, 0},      {u"opačná čárka", u"opačnou čárkou", u"gravis", u"gravisem"}},
}};

// The characters CLDR leaves unnamed that a Czech writer still looks for: the spaces and the
// hyphens that show little or no ink, and two of ASCII that its Czech file lacks. Keywords as CLDR writes them, "|" between.
struct OwnName {
    char32_t character;
    std::string_view name;
    std::string_view keywords;
};
// The size is counted by hand: a row too many does not compile, and a row too few leaves a
// trailing character 0, which fails the sorted check below. That check lets equal neighbours pass,
// and the search would find only the first of them.
constexpr std::array<OwnName, 17> kOwnNames = {{
    {0x0020, "mezera",                "mezera|mezerník"},
    {0x0022, "rovné uvozovky",        "uvozovky|dvojitá uvozovka|palce"},
    {0x0028, "levá závorka",          "závorka|závorky|kulatá závorka|levá kulatá závorka"},
    {0x00A0, "pevná mezera",          "mezera|tvrdá mezera|nezlomitelná mezera|nedělitelná mezera"},
    {0x00AD, "měkký spojovník",       "spojovník|dělení slov"},
    {0x2002, "půlčtverčíková mezera", "mezera"},
    {0x2003, "čtverčíková mezera",    "mezera"},
    {0x2004, "třetinová mezera",      "mezera"},
    {0x2005, "čtvrtinová mezera",     "mezera"},
    {0x2006, "šestinová mezera",      "mezera"},
    {0x2007, "číslicová mezera",      "mezera|pevná mezera"},
    {0x2008, "interpunkční mezera",   "mezera"},
    {0x2009, "úzká mezera",           "mezera"},
    {0x200A, "vlasová mezera",        "mezera"},
    {0x2011, "pevný spojovník",       "spojovník|tvrdý spojovník|nezlomitelný spojovník"},
    {0x202F, "úzká pevná mezera",     "mezera|úzká tvrdá mezera|úzká nezlomitelná mezera"},
    {0x3000, "ideografická mezera",   "mezera"},
}};
// clang-format on
static_assert(std::ranges::is_sorted(kOwnNames, {}, &OwnName::character));

void appendUtf8(std::string &out, std::u16string_view text)
{
    const auto length = static_cast<int32_t>(text.size());
    // No increment here: U16_NEXT moves i itself, by two units for a surrogate pair and by one
    // otherwise.
    for (int32_t i = 0; i < length;) {
        UChar32 ch = 0;
        U16_NEXT(text.data(), i, length, ch);
        // The cast selects the one-character overload, which this function's own name would hide
        // without the using-declaration above.
        appendUtf8(out, static_cast<char32_t>(ch));
    }
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

// The canonical decomposition, as code points; the character itself where it has none.
std::u32string decomposed(char32_t ch)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *nfd = unorm2_getNFDInstance(&status);
    std::array<UChar, 32> out{};
    // A negative length means the character has no decomposition; one too long for the buffer sets
    // a failure status. Both end in the fallback below, so the result holds at least one code
    // point and czechLetterName may take front() unchecked.
    const int32_t length = U_SUCCESS(status) ? unorm2_getDecomposition(nfd, static_cast<UChar32>(ch), out.data(),
                                                                       static_cast<int32_t>(out.size()), &status)
                                             : -1;
    if (U_FAILURE(status) || length < 0)
        return std::u32string(1, ch);
    std::u32string parts;
    for (int32_t i = 0; i < length;) {
        UChar32 part = 0;
        U16_NEXT(out.data(), i, length, part);
        parts += static_cast<char32_t>(part);
    }
    return parts;
}

// A view into the static text, not a copy, so it stays valid for the whole run. The length bounds
// it; no terminator is looked for.
std::string_view textAt(std::uint32_t offset, std::uint16_t length) { return {names_data::kText + offset, length}; }

const names_data::AnnotatedCharacter *annotated(char32_t ch)
{
    const auto *first = names_data::kAnnotated;
    const auto *last = first + names_data::kAnnotatedCount;
    const auto *found = std::lower_bound(first, last, ch, [](const names_data::AnnotatedCharacter &row, char32_t c) {
        return row.character < static_cast<std::uint32_t>(c);
    });
    // lower_bound stops at the first row not below ch, which may be the end or a later character,
    // so both are ruled out before the row counts as found.
    return found != last && found->character == static_cast<std::uint32_t>(ch) ? found : nullptr;
}

const OwnName *ownName(char32_t ch)
{
    const auto found = std::ranges::lower_bound(kOwnNames, ch, {}, &OwnName::character);
    return found != kOwnNames.end() && found->character == ch ? &*found : nullptr;
}

void appendKeywords(std::vector<std::string> &out, std::string_view keywords)
{
    std::size_t start = 0;
    while (start < keywords.size()) {
        // The last keyword has no "|" after it, and min turns npos into the end of the text.
        // "a|bc" gives ends 1 and 4; start then becomes 5 and the loop stops.
        const std::size_t end = std::min(keywords.find('|', start), keywords.size());
        std::string word(keywords.substr(start, end - start));
        // The search covers all of out, including what an earlier call put there, so a keyword in
        // both tables is kept once, at its first place.
        if (!word.empty() && std::find(out.begin(), out.end(), word) == out.end())
            out.push_back(std::move(word));
        start = end + 1;
    }
}

std::string_view entityName(std::size_t index)
{
    // The index is a position in the order by name and must be below kEntityCount; it is not
    // checked here.
    const names_data::EntityName &row = names_data::kEntities[index];
    return textAt(row.nameOffset, row.nameLength);
}

} // namespace

std::span<const CzechDiacritic> czechDiacritics() { return kDiacritics; }

std::string czechLetterName(char32_t ch)
{
    const auto uch = static_cast<UChar32>(ch);
    const bool capital = u_isUUppercase(uch) || u_istitle(uch);
    // Both tests are needed: a circled Ⓐ counts as uppercase but is no letter, and a Hebrew letter
    // has no case. Titlecase letters go with the capitals.
    if (!u_isalpha(uch) || (!capital && !u_isULowercase(uch)))
        return {};
    const std::u32string parts = decomposed(ch);
    std::string name = capital ? "velké " : "malé ";
    appendUtf8(name, parts.front());
    const char *joint = " s ";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto mark = std::ranges::find(kDiacritics, parts[i], &CzechDiacritic::combining);
        // A mark outside the table adds nothing and leaves the joint as it was, so " s " still
        // comes before the first mark that is named: ế splits into e, U+0302, U+0301 and gives
        // "malé e s vokáněm a čárkou".
        if (mark == kDiacritics.end())
            continue;
        name += joint;
        // The instrumental, which "s" requires; every row of kDiacritics must therefore fill
        // names[1].
        appendUtf8(name, mark->names[1]);
        joint = " a ";
    }
    return name;
}

std::string czechName(char32_t ch)
{
    if (std::string letter = czechLetterName(ch); !letter.empty())
        return letter;
    // A row may carry keywords without a name; the search then goes on to the next source.
    if (const auto *row = annotated(ch); row && row->nameLength > 0)
        return std::string(textAt(row->nameOffset, row->nameLength));
    // Unused spacing slots hold 0, so without the test on ch, U+0000 would match the first row and
    // be called "háček".
    for (const CzechDiacritic &mark : kDiacritics)
        if (std::ranges::find(mark.spacing, ch) != mark.spacing.end() && ch != 0)
            return utf8(mark.names[0]);
    // Last in line: a CLDR name for the same character takes precedence, though czechKeywords
    // still adds this row's keywords.
    if (const OwnName *own = ownName(ch))
        return std::string(own->name);
    return {};
}

std::vector<std::string> czechKeywords(char32_t ch)
{
    std::vector<std::string> keywords;
    if (const auto *row = annotated(ch))
        appendKeywords(keywords, textAt(row->keywordsOffset, row->keywordsLength));
    if (const OwnName *own = ownName(ch))
        appendKeywords(keywords, own->keywords);
    return keywords;
}

std::vector<std::string_view> htmlEntityNames(char32_t ch)
{
    const auto *first = names_data::kEntitiesByCharacter;
    const auto *last = first + names_data::kEntitiesByCharacterCount;
    // The list holds only indices, so each comparison goes through kEntities to the character.
    const auto *found = std::lower_bound(first, last, ch, [](std::uint16_t index, char32_t c) {
        return names_data::kEntities[index].character < static_cast<std::uint32_t>(c);
    });
    std::vector<std::string_view> names;
    // Names of one character lie side by side, already in the order promised to the caller, so the
    // run is copied as it stands.
    for (; found != last && names_data::kEntities[*found].character == static_cast<std::uint32_t>(ch); ++found)
        names.push_back(entityName(*found));
    return names;
}

std::optional<char32_t> htmlEntityCharacter(std::string_view name)
{
    // At most one "&" and one ";" are removed, each independently of the other; "&" or "&;" alone
    // leaves nothing and names no character.
    if (name.starts_with('&'))
        name.remove_prefix(1);
    if (name.ends_with(';'))
        name.remove_suffix(1);
    if (name.empty())
        return std::nullopt;
    std::size_t low = 0;
    std::size_t high = names_data::kEntityCount;
    // Rows before low sort below the name, rows from high on do not, and low ends at the first
    // that does not. Comparison is by bytes, as the table is sorted, so "Aacute" comes before
    // "aacute".
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (entityName(middle) < name)
            low = middle + 1;
        else
            high = middle;
    }
    // The bound is tested first, since a name beyond the last row leaves low at kEntityCount,
    // where there is no row to read.
    if (low == names_data::kEntityCount || entityName(low) != name)
        return std::nullopt;
    return static_cast<char32_t>(names_data::kEntities[low].character);
}

} // namespace orvenka
