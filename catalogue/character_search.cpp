#include "catalogue/character_search.hpp"

#include "catalogue/character_details.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/czech_names.hpp"
#include "catalogue/text_encoding.hpp"
#include "catalogue/unicode_names.hpp"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvenka {
namespace {

// The diacritics' names, the letter rule's own, so that a description is found as it is shown.
using Diacritic = CzechDiacritic;

// clang-format off
constexpr std::array<std::u16string_view, 3> kCapital = {u"velké", u"velká", u"velký"};
constexpr std::array<std::u16string_view, 3> kSmall = {u"malé", u"malá", u"malý"};
// clang-format on

// The last word of a query may be the start of a word once it is this long.
constexpr std::size_t kShortestStart = 3;

using Words = std::vector<std::string>;

std::u32string codePoints(std::u16string_view text)
{
    std::u32string out;
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 ch = 0;
        U16_NEXT(text.data(), i, length, ch);
        out += static_cast<char32_t>(ch);
    }
    return out;
}

std::u32string normalized(std::u16string_view text, const UNormalizer2 *form)
{
    if (!form || text.empty())
        return codePoints(text);
    UErrorCode status = U_ZERO_ERROR;
    std::u16string out(text.size() * 4 + 8, u'\0');
    const int32_t length = unorm2_normalize(form, text.data(), static_cast<int32_t>(text.size()), out.data(),
                                            static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status))
        return codePoints(text);
    out.resize(static_cast<std::size_t>(length));
    return codePoints(out);
}

const UNormalizer2 *nfd()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *form = unorm2_getNFDInstance(&status);
    return U_SUCCESS(status) ? form : nullptr;
}

const UNormalizer2 *nfc()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *form = unorm2_getNFCInstance(&status);
    return U_SUCCESS(status) ? form : nullptr;
}

std::u16string utf16(std::u32string_view text)
{
    std::u16string out;
    for (const char32_t ch : text) {
        if (ch >= 0x10000) {
            out += static_cast<char16_t>(U16_LEAD(ch));
            out += static_cast<char16_t>(U16_TRAIL(ch));
        } else {
            out += static_cast<char16_t>(ch);
        }
    }
    return out;
}

// Lower case and without diacritics, in UTF-8: the form in which words are compared.
std::string folded(std::u16string_view text)
{
    std::string out;
    for (const char32_t ch : normalized(text, nfd())) {
        if (u_charType(static_cast<UChar32>(ch)) == U_NON_SPACING_MARK)
            continue;
        appendUtf8(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(ch))));
    }
    return out;
}

std::string folded(char32_t ch) { return folded(utf16(std::u32string(1, ch))); }

bool separatesWords(char ch) { return ch == ' ' || ch == '\t' || ch == '-' || ch == '_' || ch == ','; }

Words splitWords(std::string_view text)
{
    Words words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separatesWords(text[i])) {
            if (i > start)
                words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// Whether every word of the query is a word of its own in `terms`; the last may be a term's start.
bool allWordsMatch(const Words &query, Words terms, bool lastMayBeStart)
{
    for (std::size_t i = 0; i < query.size(); ++i) {
        const std::string &word = query[i];
        auto found = std::find(terms.begin(), terms.end(), word);
        if (found == terms.end() && lastMayBeStart && i + 1 == query.size() && word.size() >= kShortestStart)
            found = std::find_if(terms.begin(), terms.end(), [&](const std::string &t) { return t.starts_with(word); });
        if (found == terms.end())
            return false;
        terms.erase(found);
    }
    return !query.empty();
}

// The Czech names of several words ("dvojitá čárka") are one term each.
Words multiWordNames()
{
    Words names;
    for (const Diacritic &mark : czechDiacritics())
        for (const std::u16string_view name : mark.names)
            if (name.find(u' ') != std::u16string_view::npos)
                names.push_back(folded(name));
    return names;
}

// The query's words with the names of several words joined into one; the last pair also when it
// starts such a name.
Words czechQueryTerms(const Words &words, bool lastMayBeStart)
{
    const Words names = multiWordNames();
    Words terms;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i + 1 < words.size()) {
            const std::string pair = words[i] + ' ' + words[i + 1];
            const bool lastPair = lastMayBeStart && i + 2 == words.size();
            if (std::any_of(names.begin(), names.end(), [&](const std::string &name) {
                    return name == pair || (lastPair && name.starts_with(pair));
                })) {
                terms.push_back(pair);
                ++i;
                continue;
            }
        }
        terms.push_back(words[i]);
    }
    return terms;
}

void addNames(Words &terms, const Diacritic &mark)
{
    for (const std::u16string_view name : mark.names)
        if (!name.empty())
            terms.push_back(folded(name));
}

// How Czech describes the character: "malé", the base letter, "s" and the diacritics' names for ů;
// "háček" for ˇ. Made from the canonical decomposition, so no character needs an entry of its own.
Words czechTerms(char32_t ch)
{
    Words terms;
    const auto uch = static_cast<UChar32>(ch);
    for (const Diacritic &mark : czechDiacritics())
        if (std::find(mark.spacing.begin(), mark.spacing.end(), ch) != mark.spacing.end())
            addNames(terms, mark);
    if (u_isUUppercase(uch))
        for (const std::u16string_view word : kCapital)
            terms.push_back(folded(word));
    if (u_isULowercase(uch))
        for (const std::u16string_view word : kSmall)
            terms.push_back(folded(word));
    if (!u_isalpha(uch))
        return terms;
    terms.push_back(folded(u"písmeno"));
    const std::u32string parts = normalized(utf16(std::u32string(1, ch)), nfd());
    if (parts.empty())
        return terms;
    terms.push_back(folded(parts.front()));
    bool marked = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto diacritics = czechDiacritics();
        const auto mark = std::find_if(diacritics.begin(), diacritics.end(),
                                       [&](const Diacritic &d) { return d.combining == parts[i]; });
        if (mark != diacritics.end()) {
            addNames(terms, *mark);
            marked = true;
        }
    }
    if (marked)
        terms.push_back("s");
    return terms;
}

Words nameWords(char32_t ch)
{
    std::string name = unicodeCharacterName(ch);
    for (char &c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return splitWords(name);
}

std::string foldedUtf8(std::string_view text)
{
    std::u16string wide(text.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return {};
    wide.resize(static_cast<std::size_t>(length));
    return folded(wide);
}

// The words of the character's Czech name and keywords.
Words czechNameWords(char32_t ch)
{
    Words words = splitWords(foldedUtf8(czechName(ch)));
    for (const std::string &keyword : czechKeywords(ch))
        for (std::string &word : splitWords(foldedUtf8(keyword)))
            words.push_back(std::move(word));
    return words;
}

std::string trimmedAscii(std::u16string_view text)
{
    std::string out;
    for (const char16_t ch : text) {
        if (ch >= 0x80)
            return {};
        out += static_cast<char>(ch);
    }
    const auto first = out.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

std::optional<std::uint32_t> number(std::string_view digits, int base)
{
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

bool startsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The character of a CP852 byte, which Alt with digits but no leading zero types on Czech Windows.
std::optional<char32_t> oemCharacter(std::uint8_t byte)
{
    if (byte < 0x80)
        return byte;
    struct Close {
        void operator()(UConverter *converter) const { ucnv_close(converter); }
    };
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, Close> converter(ucnv_open("ibm-852", &status));
    if (U_FAILURE(status))
        return std::nullopt;
    std::array<UChar, 4> out{};
    const char in = static_cast<char>(byte);
    const int32_t length =
        ucnv_toUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()), &in, 1, &status);
    if (U_FAILURE(status) || length != 1)
        return std::nullopt;
    return out[0];
}

// What a query of digits and letters can stand for: codes of the table and code points.
struct Numbers {
    std::vector<int> codes;
    std::vector<char32_t> characters;
};

void readAltCode(std::string_view digits, Numbers &found)
{
    const auto value = number(digits, 10);
    if (!value || *value > 255)
        return;
    // Alt+0nnn types byte nnn of the ANSI page, Windows-1250 on Czech Windows; without the zero the OEM page's.
    if (digits.front() == '0')
        found.characters.push_back(windows1250().character(static_cast<std::uint8_t>(*value)));
    else if (const auto oem = oemCharacter(static_cast<std::uint8_t>(*value)))
        found.characters.push_back(*oem);
}

void readNumber(std::uint32_t value, Numbers &found)
{
    // The table's codes end at 255; a larger number can only be a code point.
    if (value <= 255)
        found.codes.push_back(static_cast<int>(value));
    else if (value <= 0x10FFFF)
        found.characters.push_back(value);
}

bool isHexDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(c); });
}

Numbers numbersIn(std::string_view query)
{
    Numbers found;
    if (query.empty())
        return found;
    if (startsWithNoCase(query, "alt")) {
        std::string_view rest = query.substr(3);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '+'))
            rest.remove_prefix(1);
        readAltCode(rest, found);
        return found;
    }
    if (startsWithNoCase(query, "u+")) {
        if (const auto value = number(query.substr(2), 16); value && *value <= 0x10FFFF)
            found.characters.push_back(*value);
        return found;
    }
    if (startsWithNoCase(query, "&#x")) {
        if (const auto value = number(query.substr(3, query.find(';') - 3), 16); value && *value <= 0x10FFFF)
            found.characters.push_back(*value);
        return found;
    }
    if (query.starts_with("&#")) {
        if (const auto value = number(query.substr(2, query.find(';') - 2), 10); value && *value <= 0x10FFFF)
            found.characters.push_back(*value);
        return found;
    }
    if (startsWithNoCase(query, "0x")) {
        if (const auto value = number(query.substr(2), 16))
            readNumber(*value, found);
        return found;
    }
    if (const auto value = number(query, 10)) {
        readNumber(*value, found);
        if (query.size() == 4 && query.front() == '0')
            readAltCode(query, found);
    }
    // Bare hexadecimal needs a digit or capitals, so that words being typed ("be", "de") stay words.
    const bool looksHex = std::any_of(query.begin(), query.end(), [](char c) { return std::isdigit(c); }) ||
                          std::none_of(query.begin(), query.end(), [](char c) { return std::islower(c); });
    if (isHexDigits(query) && looksHex)
        if (const auto value = number(query, 16))
            readNumber(*value, found);
    return found;
}

} // namespace

std::vector<Code> findCharacters(std::u16string_view query, const TableCells &table)
{
    std::array<bool, kCellCount> matched{};
    const auto &cells = table.cells();
    auto matchCharacter = [&](char32_t ch) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].character == ch)
                matched[i] = true;
    };
    auto result = [&] {
        std::vector<Code> codes;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (matched[i])
                codes.push_back(cells[i].code);
        return codes;
    };

    // One character, typed or pasted (perhaps decomposed), stands for itself alone.
    const std::u32string composed = normalized(query, nfc());
    std::u32string trimmed = composed;
    trimmed.erase(0, std::min(trimmed.size(), trimmed.find_first_not_of(U" \t")));
    trimmed.erase(std::min(trimmed.size(), trimmed.find_last_not_of(U" \t") + 1));
    if (composed.size() == 1 || trimmed.size() == 1) {
        matchCharacter(composed.size() == 1 ? composed.front() : trimmed.front());
        return result();
    }
    if (trimmed.empty())
        return {};

    const std::string ascii = trimmedAscii(query);
    const Numbers numbers = numbersIn(ascii);
    // A number up to 255 is a byte of a page; a Unicode view's cells hold code points, and the
    // number is the code point's.
    for (const int code : numbers.codes) {
        if (table.view().isUnicode())
            matchCharacter(static_cast<char32_t>(code));
        else if (code >= kFirstCode)
            matched[static_cast<std::size_t>(code - kFirstCode)] = true;
    }
    for (const char32_t ch : numbers.characters)
        matchCharacter(ch);

    const bool lastMayBeStart = query.back() != u' ' && query.back() != u'\t';
    const Words words = splitWords(folded(query));
    const Words czechQuery = czechQueryTerms(words, lastMayBeStart);
    std::string reference = ascii;
    if (reference.starts_with('&') && !reference.ends_with(';'))
        reference += ';';
    const std::optional<char32_t> named = reference.starts_with('&') ? htmlEntityCharacter(reference) : std::nullopt;
    bool described = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TableCell &cell = cells[i];
        if (matched[i] || !cell.defined)
            continue;
        matched[i] = allWordsMatch(words, nameWords(cell.character), lastMayBeStart) ||
                     allWordsMatch(czechQuery, czechTerms(cell.character), lastMayBeStart) ||
                     (named && *named == cell.character);
        described = described || matched[i];
    }
    // A diacritic's name finds the letters that carry it; the Czech names and keywords are asked only
    // when nothing is so described, so "čárka" keeps meaning the accent and not the comma too.
    for (std::size_t i = 0; i < cells.size() && !described && !words.empty(); ++i) {
        const TableCell &cell = cells[i];
        if (!matched[i] && cell.defined)
            matched[i] = allWordsMatch(words, czechNameWords(cell.character), lastMayBeStart);
    }
    return result();
}

namespace {

// The characters a Czech text uses most beyond its letters, in the order a list offers them.
// clang-format off
constexpr std::array<char32_t, 38> kCzechWriting = {
    0x0020, 0x00A0, 0x202F, 0x2009, U'„', U'“', U'‚', U'‘', U'–', U'—', U'…', U'×', U'°', U'§',
    U'→', U'←', U'↑', U'↓', U'’', U'€', U'•', U'±', U'≠', U'≤', U'≥', U'≈', U'∞', U'½', U'²', U'³',
    U'✓', U'©', U'®', U'™', U'÷', U'−', U'\'', U'"',
};
struct Block {
    char32_t first;
    char32_t last;
};
// Latin up to Extended-A, general punctuation, currency, letterlike, number forms, arrows and
// mathematical operators, and the drawing and symbol blocks up to the dingbats.
constexpr std::array<Block, 4> kCommonBlocks = {{
    {0x0020, 0x017F}, {0x2000, 0x20CF}, {0x2100, 0x22FF}, {0x2500, 0x27BF},
}};
// clang-format on

int commonness(char32_t ch)
{
    if (const auto found = std::find(kCzechWriting.begin(), kCzechWriting.end(), ch); found != kCzechWriting.end())
        return static_cast<int>(found - kCzechWriting.begin());
    for (const Block &block : kCommonBlocks)
        if (ch >= block.first && ch <= block.last)
            return 100;
    return ch < 0x10000 ? 200 : 300;
}

// Names ICU makes from the code point ("CJK UNIFIED IDEOGRAPH-4E00") say nothing a search could use.
bool isNumberedName(std::string_view name, char32_t ch)
{
    const auto dash = name.rfind('-');
    if (dash == std::string_view::npos)
        return false;
    const auto value = number(name.substr(dash + 1), 16);
    return value && *value == static_cast<std::uint32_t>(ch);
}

// The words Czech uses for a letter beyond its name: the other genders of its size, "písmeno", and
// every name of its marks ("akut" beside "čárkou").
std::string letterWords(char32_t ch)
{
    std::string words;
    for (const std::string &term : czechTerms(ch)) {
        words += ' ';
        words += term;
    }
    return words;
}

struct Ranked {
    int tier;
    int common;
    std::uint32_t length;
    char32_t character;
    auto operator<=>(const Ranked &) const = default;
};

} // namespace

// Every word of the characters' names once, sorted, so that a word being typed is a range of ids;
// and per character its terms as runs of word ids, so that a keystroke reads small numbers only.
struct CharacterIndex::Index {
    static constexpr std::uint16_t kTermEnd = 0xFFFF;
    static constexpr std::size_t kMostWords = 16;

    std::string words;                     // the words, each followed by '\0', in sorted order
    std::vector<std::uint32_t> wordStarts; // by id
    std::vector<std::uint16_t> tokens;     // word ids, kTermEnd after each term
    std::vector<std::uint32_t> lineStarts; // a character's first token
    std::vector<char32_t> characters;

    // A query word's ids: one word, or every word it begins.
    struct Range {
        std::uint32_t first = 0;
        std::uint32_t last = 0; // past the end
        std::optional<std::uint16_t> exact;
    };

    std::string_view word(std::size_t id) const
    {
        const std::size_t start = wordStarts[id];
        return std::string_view(words).substr(start, words.find('\0', start) - start);
    }

    Index()
    {
        // Words as first seen, in one text, found again through an open hash of their ids; built in
        // place, so that building leaves little behind in the heap.
        constexpr std::uint32_t kFree = 0xFFFFFFFF;
        std::string seen;
        std::vector<std::uint32_t> seenStarts;
        std::vector<std::uint32_t> slots(std::size_t{1} << 17, kFree);
        const std::size_t mask = slots.size() - 1;
        auto idOf = [&](std::string_view found) -> std::uint16_t {
            std::size_t slot = std::hash<std::string_view>{}(found)&mask;
            for (; slots[slot] != kFree; slot = (slot + 1) & mask)
                if (std::string_view(seen.data() + seenStarts[slots[slot]]) == found)
                    return static_cast<std::uint16_t>(slots[slot]);
            if (seenStarts.size() + 1 >= kTermEnd)
                return kTermEnd; // beyond the ids there are: not found by words
            slots[slot] = static_cast<std::uint32_t>(seenStarts.size());
            seenStarts.push_back(static_cast<std::uint32_t>(seen.size()));
            seen += found;
            seen += '\0';
            return static_cast<std::uint16_t>(slots[slot]);
        };
        tokens.reserve(std::size_t{1} << 19);
        std::string line;
        auto addTerm = [&](std::string_view term) {
            for (const std::string &found : splitWords(term))
                if (const std::uint16_t id = idOf(found); id != kTermEnd)
                    tokens.push_back(id);
            tokens.push_back(kTermEnd);
        };
        auto addCharacter = [&](char32_t ch, std::string_view englishName) {
            const std::size_t start = tokens.size();
            if (const std::string name = czechName(ch); !name.empty())
                addTerm(foldedUtf8(name));
            for (const std::string &keyword : czechKeywords(ch))
                addTerm(foldedUtf8(keyword));
            if (!englishName.empty() && !isNumberedName(englishName, ch)) {
                line.assign(englishName);
                for (char &c : line)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                addTerm(line);
            }
            for (const std::string_view entity : htmlEntityNames(ch)) {
                line.assign(entity);
                for (char &c : line)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                addTerm(line);
            }
            if (u_isUUppercase(static_cast<UChar32>(ch)) || u_isULowercase(static_cast<UChar32>(ch)))
                addTerm(letterWords(ch));
            if (tokens.size() == start)
                return;
            lineStarts.push_back(static_cast<std::uint32_t>(start));
            characters.push_back(ch);
        };
        struct Context {
            decltype(addCharacter) *add;
        } context{&addCharacter};
        UErrorCode status = U_ZERO_ERROR;
        u_enumCharNames(
            0, 0x110000,
            [](void *data, UChar32 code, UCharNameChoice, const char *name, int32_t length) -> UBool {
                (*static_cast<Context *>(data)->add)(static_cast<char32_t>(code),
                                                     std::string_view(name, static_cast<std::size_t>(length)));
                return true;
            },
            &context, U_UNICODE_CHAR_NAME, &status);

        // Ids in the words' sorted order, so that the words a start begins are one range.
        std::vector<std::uint16_t> order(seenStarts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::uint16_t>(i);
        std::sort(order.begin(), order.end(), [&](std::uint16_t a, std::uint16_t b) {
            return std::string_view(seen.data() + seenStarts[a]) < std::string_view(seen.data() + seenStarts[b]);
        });
        std::vector<std::uint16_t> renumbered(order.size());
        words.reserve(seen.size());
        wordStarts.reserve(order.size());
        for (std::size_t rank = 0; rank < order.size(); ++rank) {
            renumbered[order[rank]] = static_cast<std::uint16_t>(rank);
            wordStarts.push_back(static_cast<std::uint32_t>(words.size()));
            words += std::string_view(seen.data() + seenStarts[order[rank]]);
            words += '\0';
        }
        for (std::uint16_t &token : tokens)
            if (token != kTermEnd)
                token = renumbered[token];
        tokens.shrink_to_fit();
        lineStarts.shrink_to_fit();
        characters.shrink_to_fit();
    }

    Range rangeOf(const std::string &query, bool asStart) const
    {
        auto less = [this](std::uint32_t start, const std::string &w) {
            return std::string_view(words.data() + start) < std::string_view(w);
        };
        const auto first = std::lower_bound(wordStarts.begin(), wordStarts.end(), query, less);
        Range range;
        range.first = range.last = static_cast<std::uint32_t>(first - wordStarts.begin());
        if (first != wordStarts.end() && word(range.first) == query)
            range.exact = static_cast<std::uint16_t>(range.first);
        if (!asStart) {
            range.last = range.first + (range.exact ? 1 : 0);
            return range;
        }
        while (range.last < wordStarts.size() && word(range.last).starts_with(query))
            ++range.last;
        return range;
    }

    void findWords(const Words &query, bool lastMayBeStart, std::vector<Ranked> &found) const
    {
        if (query.size() > kMostWords)
            return;
        std::vector<Range> ranges;
        for (std::size_t i = 0; i < query.size(); ++i) {
            const bool asStart = lastMayBeStart && i + 1 == query.size() && query[i].size() >= kShortestStart;
            ranges.push_back(rangeOf(query[i], asStart));
            if (ranges.back().first == ranges.back().last)
                return;
        }
        const std::uint32_t all = (1u << query.size()) - 1;
        for (std::size_t line = 0; line < lineStarts.size(); ++line) {
            const std::size_t end = line + 1 < lineStarts.size() ? lineStarts[line + 1] : tokens.size();
            std::uint32_t matched = 0;
            bool whole = false;     // a term equal to the query
            std::size_t inTerm = 0; // the place in the current term
            bool termSoFar = true;  // the current term equals the query so far
            for (std::size_t at = lineStarts[line]; at < end; ++at) {
                const std::uint16_t token = tokens[at];
                if (token == kTermEnd) {
                    whole = whole || (termSoFar && inTerm == query.size());
                    inTerm = 0;
                    termSoFar = true;
                    continue;
                }
                for (std::size_t i = 0; i < ranges.size(); ++i)
                    if (token >= ranges[i].first && token < ranges[i].last)
                        matched |= 1u << i;
                termSoFar = termSoFar && inTerm < query.size() && ranges[inTerm].exact == token;
                ++inTerm;
            }
            if (matched == all)
                found.push_back({whole ? 1 : 2, commonness(characters[line]),
                                 static_cast<std::uint32_t>(end - lineStarts[line]), characters[line]});
        }
    }
};

CharacterIndex::CharacterIndex() = default;
CharacterIndex::~CharacterIndex() = default;

void CharacterIndex::build()
{
    if (!index_)
        index_ = std::make_unique<Index>();
}

std::size_t CharacterIndex::memoryUse() const
{
    if (!index_)
        return 0;
    return sizeof(Index) + index_->words.capacity() + index_->wordStarts.capacity() * sizeof(std::uint32_t) +
           index_->tokens.capacity() * sizeof(std::uint16_t) + index_->lineStarts.capacity() * sizeof(std::uint32_t) +
           index_->characters.capacity() * sizeof(char32_t);
}

std::vector<char32_t> CharacterIndex::find(std::u16string_view query, std::size_t limit)
{
    std::vector<Ranked> found;
    auto addExact = [&](char32_t ch) {
        if (ch <= 0x10FFFF && u_charType(static_cast<UChar32>(ch)) != U_UNASSIGNED)
            found.push_back({0, static_cast<int>(found.size()), 0, ch});
    };

    const std::u32string composed = normalized(query, nfc());
    std::u32string trimmed = composed;
    trimmed.erase(0, std::min(trimmed.size(), trimmed.find_first_not_of(U" \t")));
    trimmed.erase(std::min(trimmed.size(), trimmed.find_last_not_of(U" \t") + 1));
    if (composed.size() == 1 || trimmed.size() == 1)
        addExact(composed.size() == 1 ? composed.front() : trimmed.front());
    if (trimmed.empty() || limit == 0)
        return {};

    const std::string ascii = trimmedAscii(query);
    const Numbers numbers = numbersIn(ascii);
    for (const int code : numbers.codes)
        addExact(static_cast<char32_t>(code));
    for (const char32_t ch : numbers.characters)
        addExact(ch);
    if (const auto named = htmlEntityCharacter(ascii))
        addExact(*named);

    std::string searched = folded(query);
    if (searched.starts_with('&'))
        searched.erase(0, 1);
    if (searched.ends_with(';'))
        searched.pop_back();
    const Words words = splitWords(searched);
    if (!words.empty()) {
        build();
        index_->findWords(words, query.back() != u' ' && query.back() != u'\t', found);
    }

    std::sort(found.begin(), found.end());
    std::vector<char32_t> characters;
    for (const Ranked &entry : found) {
        if (std::find(characters.begin(), characters.end(), entry.character) != characters.end())
            continue;
        characters.push_back(entry.character);
        if (characters.size() == limit)
            break;
    }
    return characters;
}

} // namespace orvenka
