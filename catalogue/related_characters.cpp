/*
 * Finds the relatives of one character in four passes, all through the same filter. The
 * constructor runs baseLetter over a fixed range and turns the results round into marked_, from
 * base letter to marked forms; of() then only reads that map and asks ICU afresh for case and
 * decomposition. A character reached by several passes keeps the relation of the first, so the
 * order of the passes is part of the result.
 */
#include "catalogue/related_characters.hpp"

#include "catalogue/czech_typography.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace orvenka {
namespace {

// Latin-1 Supplement's letters to Latin Extended-B: the marked letters of European languages.
constexpr char32_t kFirstMarked = 0x00C0;
constexpr char32_t kLastMarked = 0x024F;

std::vector<char32_t> codePoints(const icu::UnicodeString &text)
{
    std::vector<char32_t> points;
    // Steps by whole code points, so a character beyond U+FFFF, held as two UTF-16 units, gives
    // one entry.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
        points.push_back(static_cast<char32_t>(text.char32At(i)));
    return points;
}

// The decomposition of `ch` by `normalizer`; empty when it has none or ICU fails.
std::vector<char32_t> decomposition(char32_t ch, const icu::Normalizer2 *normalizer)
{
    if (!normalizer)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = normalizer->normalize(icu::UnicodeString(static_cast<UChar32>(ch)), status);
    if (U_FAILURE(status))
        return {};
    std::vector<char32_t> points = codePoints(text);
    // ICU returns a character without a decomposition unchanged. A single but different result
    // counts: the ohm sign U+2126 gives Ω.
    if (points.size() == 1 && points.front() == ch)
        return {};
    return points;
}

const icu::Normalizer2 *nfd()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *normalizer = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

const icu::Normalizer2 *nfkd()
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *normalizer = icu::Normalizer2::getNFKDInstance(status);
    return U_SUCCESS(status) ? normalizer : nullptr;
}

bool isMark(char32_t ch) { return (U_GET_GC_MASK(static_cast<UChar32>(ch)) & U_GC_M_MASK) != 0; }

} // namespace

char32_t baseLetter(char32_t ch)
{
    const std::vector<char32_t> parts = decomposition(ch, nfd());
    // ř gives r and a caron, so r is returned; ø has no decomposition and comes back itself.
    if (parts.size() < 2 || !u_isalpha(static_cast<UChar32>(parts.front())) ||
        !std::all_of(parts.begin() + 1, parts.end(), isMark))
        return ch;
    return parts.front();
}

RelatedCharacters::RelatedCharacters()
{
    for (char32_t ch = kFirstMarked; ch <= kLastMarked; ++ch) {
        const char32_t base = baseLetter(ch);
        // Without this test ß or × would found a family of its own.
        if (base != ch)
            marked_[base].push_back(ch);
    }
}

std::vector<RelatedCharacter> RelatedCharacters::of(char32_t ch) const
{
    std::vector<RelatedCharacter> related;
    const auto add = [&](char32_t other, Relation relation) {
        const bool listed = std::any_of(related.begin(), related.end(),
                                        [other](const RelatedCharacter &r) { return r.character == other; });
        if (other != ch && !listed)
            related.push_back({other, relation});
    };
    const auto c = static_cast<UChar32>(ch);
    // For ř the upper case adds Ř, the lower case is ř itself and the title case repeats Ř, so one
    // entry results.
    for (const UChar32 other : {u_toupper(c), u_tolower(c), u_totitle(c)})
        add(static_cast<char32_t>(other), Relation::OtherCase);

    const char32_t base = baseLetter(ch);
    // A base without marked forms in the range has no family: for ḿ, m is added only below, as a
    // part.
    if (const auto family = marked_.find(base); family != marked_.end()) {
        add(base, Relation::OtherMarks);
        for (const char32_t marked : family->second)
            add(marked, Relation::OtherMarks);
    }

    std::vector<char32_t> parts = decomposition(ch, nfd());
    // Compatibility forms are a fallback: … has no canonical decomposition and gives three full
    // stops, of which add keeps one.
    if (parts.empty())
        parts = decomposition(ch, nfkd());
    for (const char32_t part : parts)
        add(part, Relation::Part);

    for (const char32_t alike : lookAlikes(ch))
        add(alike, Relation::LookAlike);
    return related;
}

} // namespace orvenka
