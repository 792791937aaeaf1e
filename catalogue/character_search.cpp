#include "catalogue/character_search.hpp"

#include "catalogue/character_details.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/czech_names.hpp"
#include "catalogue/unicode_names.hpp"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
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

void appendUtf8(std::string &out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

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
    for (const int code : numbers.codes)
        if (code >= kFirstCode)
            matched[static_cast<std::size_t>(code - kFirstCode)] = true;
    for (const char32_t ch : numbers.characters)
        matchCharacter(ch);

    const bool lastMayBeStart = query.back() != u' ' && query.back() != u'\t';
    const Words words = splitWords(folded(query));
    const Words czechQuery = czechQueryTerms(words, lastMayBeStart);
    std::string reference = ascii;
    if (reference.starts_with('&') && !reference.ends_with(';'))
        reference += ';';
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TableCell &cell = cells[i];
        if (matched[i] || !cell.defined)
            continue;
        matched[i] = allWordsMatch(words, nameWords(cell.character), lastMayBeStart) ||
                     allWordsMatch(czechQuery, czechTerms(cell.character), lastMayBeStart) ||
                     (reference.starts_with('&') && reference == htmlReference(cell.code, table.page()));
    }
    return result();
}

} // namespace orvenka
