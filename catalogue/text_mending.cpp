#include "catalogue/text_mending.hpp"

#include "catalogue/text_encoding.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ranges>

namespace orvenka {
namespace {

enum class Page { Windows1250, Iso88592, Cp852, Kamenicky, Windows1252, Latin1, Utf8 };

struct Mistake {
    std::string_view name;  // UTF-8
    std::string_view twice; // the same mistake made twice, where it can be
    std::string_view parts; // the mistake mended only where the text shows it
    Page written;
    Page read;
};

// The usual ways Czech text is misread, each named by what happened to it.
// clang-format off
constexpr std::array kMistakes = {
    Mistake{"UTF-8 čtené jako Windows-1250", "UTF-8 čtené dvakrát jako Windows-1250", "UTF-8 čtené jako Windows-1250, jen v rozbitých částech", Page::Utf8, Page::Windows1250},
    Mistake{"ISO-8859-2 čtené jako Windows-1250", {}, "ISO-8859-2 čtené jako Windows-1250, jen v rozbitých částech", Page::Iso88592, Page::Windows1250},
    Mistake{"CP852 čtené jako Windows-1250", {}, "CP852 čtené jako Windows-1250, jen v rozbitých částech", Page::Cp852, Page::Windows1250},
    Mistake{"Kamenický čtené jako Windows-1250", {}, "Kamenický čtené jako Windows-1250, jen v rozbitých částech", Page::Kamenicky, Page::Windows1250},
    Mistake{"UTF-8 čtené jako Windows-1252", "UTF-8 čtené dvakrát jako Windows-1252", "UTF-8 čtené jako Windows-1252, jen v rozbitých částech", Page::Utf8, Page::Windows1252},
    Mistake{"UTF-8 čtené jako Latin-1", "UTF-8 čtené dvakrát jako Latin-1", "UTF-8 čtené jako Latin-1, jen v rozbitých částech", Page::Utf8, Page::Latin1},
    Mistake{"Windows-1250 čtené jako Windows-1252", {}, "Windows-1250 čtené jako Windows-1252, jen v rozbitých částech", Page::Windows1250, Page::Windows1252},
    Mistake{"Windows-1250 čtené jako Latin-1", {}, "Windows-1250 čtené jako Latin-1, jen v rozbitých částech", Page::Windows1250, Page::Latin1},
    Mistake{"ISO-8859-2 čtené jako Latin-1", {}, "ISO-8859-2 čtené jako Latin-1, jen v rozbitých částech", Page::Iso88592, Page::Latin1},
    // Text shown in a DOS window or by a DOS program.
    Mistake{"UTF-8 čtené jako CP852", "UTF-8 čtené dvakrát jako CP852", "UTF-8 čtené jako CP852, jen v rozbitých částech", Page::Utf8, Page::Cp852},
    Mistake{"Windows-1250 čtené jako CP852", {}, "Windows-1250 čtené jako CP852, jen v rozbitých částech", Page::Windows1250, Page::Cp852},
    Mistake{"Kamenický čtené jako CP852", {}, "Kamenický čtené jako CP852, jen v rozbitých částech", Page::Kamenicky, Page::Cp852},
};
// A repair made part by part, each part with a mistake of its own.
constexpr std::string_view kInParts = "Různé chyby v různých částech, každá část opravena zvlášť";

constexpr std::u32string_view kCzechLetters = U"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
constexpr std::u32string_view kSlovakLetters = U"äľĺôŕÄĽĹÔŔ";
// Letters no Czech word starts with (ň only a few).
constexpr std::u32string_view kNeverFirst = U"ěůýňĚŮÝŇ";
// The consonants that only follow ě, and the soft ones, which follow a vowel or start a word.
constexpr std::u32string_view kBeforeE = U"bpvfmdtnBPVFMDTN";
constexpr std::u32string_view kSoftConsonants = U"ďťňĎŤŇ";
constexpr std::u32string_view kVowels = U"aeiouyáéěíóúůýAEIOUYÁÉĚÍÓÚŮÝ";
constexpr std::u32string_view kLongVowels = U"áéěíóúůýÁÉĚÍÓÚŮÝ";
// Signs that belong in Czech text, but between words, not inside them.
constexpr std::u32string_view kTypography = U"„“”‚‘’–—…«»\u00A0€";
constexpr std::array<std::u32string_view, 59> kCommonWords = {
    U"ve", U"se", U"ze", U"na", U"do", U"je", U"to", U"že", U"pro", U"jako", U"ale", U"by",
    U"jsem", U"jsou", U"není", U"už", U"ještě", U"když", U"který", U"která", U"které", U"tak",
    U"od", U"po", U"při", U"před", U"také", U"až", U"než", U"mezi", U"jsme", U"byl", U"bylo",
    U"můžete", U"děkuji", U"prosím",
    // Slovak, Polish, Hungarian
    U"sa", U"som", U"aj", U"ako", U"ďakujem", U"nie", U"się", U"jest", U"już", U"czy",
    U"są", U"też", U"może", U"dziękuję", U"proszę", U"és", U"hogy", U"nem", U"egy", U"van", U"már",
    U"még", U"köszönöm",
};
// The letters of Polish and Hungarian that Czech lacks: letters, but not Czech ones.
constexpr std::u32string_view kNeighbourLetters = U"ąćęłńśźżőűöüĄĆĘŁŃŚŹŻŐŰÖÜ";
// Each language's letters that the others lack, for telling which language a text is in.
constexpr std::array<std::u32string_view, 4> kOwnLetters = {U"ěřůĚŘŮ", U"äľĺôŕÄĽĹÔŔ", U"ąćęłńśźżĄĆĘŁŃŚŹŻ",
                                                           U"őűŐŰ"};
// clang-format on

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kHole = -1;

bool contains(std::u32string_view set, char32_t ch) { return set.find(ch) != std::u32string_view::npos; }

bool isControl(char32_t ch)
{
    return (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || (ch >= 0x7F && ch <= 0x9F);
}
bool isLetter(char32_t ch) { return u_isalpha(static_cast<UChar32>(ch)) != 0; }
bool isUpper(char32_t ch) { return u_isupper(static_cast<UChar32>(ch)) != 0; }
bool isLower(char32_t ch) { return u_islower(static_cast<UChar32>(ch)) != 0; }
bool isAsciiCharacter(char32_t ch) { return ch >= 0x20 && ch < 0x7F; }

int characterScore(std::u32string_view text, std::size_t i)
{
    const char32_t ch = text[i];
    const char32_t previous = i > 0 ? text[i - 1] : U' ';
    const char32_t next = i + 1 < text.size() ? text[i + 1] : U' ';
    const bool insideWord = isLetter(previous) && isLetter(next);

    int score = 0;
    if (ch == kReplacement || isControl(ch))
        score -= 10;
    else if (ch >= 0x2500 && ch <= 0x25FF)
        score -= 6; // box drawing and blocks: DOS pages read in another page, not text
    else if (!isAsciiCharacter(ch) && isLetter(ch) && !isLetter(previous) && !isLetter(next))
        score -= 3; // Czech's one-letter words are all ASCII
    else if (contains(kCzechLetters, ch))
        score += 3;
    else if (contains(kSlovakLetters, ch))
        score -= 1;
    else if (contains(kNeighbourLetters, ch))
        score += (isLower(ch) ? isLower(previous) || !isLetter(previous) : !isLetter(previous)) ? 1 : -2;
    else if (isAsciiCharacter(ch) || ch == '\t' || ch == '\n' || ch == '\r')
        score += 0;
    else if (isLetter(ch))
        score -= 2;
    else if (contains(kTypography, ch))
        score -= insideWord ? 4 : 0;
    else
        score -= insideWord ? 4 : 2;

    if (isUpper(ch) && isLower(previous))
        score -= 2;
    if (contains(kNeverFirst, ch) && !isLetter(previous) && isLetter(next))
        score -= 3;
    if ((ch == U'ě' || ch == U'Ě') && isLetter(previous) && !contains(kBeforeE, previous))
        score -= 3;
    if (contains(kSoftConsonants, ch) && isLetter(previous) && !contains(kVowels, previous))
        score -= 3;
    if ((ch == U'ý' || ch == U'í') && isLetter(previous) && !isLetter(next))
        score += 1;
    if (contains(kLongVowels, ch) && contains(kVowels, previous))
        score -= 2;
    // A question's end.
    if (ch == U'?' && isLetter(previous) && !isLetter(next))
        score += 3;
    // A capital starting a word in the middle of a sentence.
    if (isUpper(ch) && previous == U' ' && isLower(next) && i >= 2 && isLower(text[i - 2]))
        score -= 1;
    return score;
}

int wordScore(std::u32string_view text)
{
    int score = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && !isLetter(text[start]))
            ++start;
        std::size_t end = start;
        while (end < text.size() && isLetter(text[end]))
            ++end;
        if (end > start && std::ranges::find(kCommonWords, text.substr(start, end - start)) != kCommonWords.end())
            score += 2;
        start = end;
    }
    return score;
}

// A character of the repair and, where the bytes did not tell it, what it may have been.
struct Slot {
    char32_t character = kReplacement;
    bool lost = false;
    std::u32string candidates;
};

// The bytes the text was read from, kHole for each U+FFFD (a "?" stays a byte: it may be one);
// nothing when a character has no byte in the reading page, so the text was not read that way.
std::optional<std::vector<int>> bytesAsRead(std::u32string_view text, const CodePage &read)
{
    std::vector<int> bytes;
    bytes.reserve(text.size());
    for (const char32_t ch : text) {
        if (ch == kReplacement) {
            bytes.push_back(kHole);
            continue;
        }
        const auto byte = read.byteOf(ch);
        if (!byte)
            return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

// The bytes a lossy reading turns into "?" or U+FFFD, or drops: those the reading page leaves
// undefined, which stand for C1 controls, and those it reads as C1 controls, which many converters
// do not map either (Windows-1252's five).
std::vector<std::uint8_t> lostBytes(const CodePage &read)
{
    std::vector<std::uint8_t> bytes;
    for (int byte = 0; byte < 256; ++byte)
        if (const char16_t ch = read.character(static_cast<std::uint8_t>(byte)); ch >= 0x80 && ch <= 0x9F)
            bytes.push_back(static_cast<std::uint8_t>(byte));
    return bytes;
}

std::vector<Slot> readSingleByte(std::u32string_view text, const std::vector<int> &bytes, const CodePage &written,
                                 const CodePage &read)
{
    std::u32string holeCandidates;
    for (const std::uint8_t byte : lostBytes(read))
        if (written.isDefined(byte) && !isControl(written.character(byte)))
            holeCandidates.push_back(written.character(byte));

    // Once a "?" stands for a lost byte inside a word, or a U+FFFD for one anywhere, any "?" may.
    bool lossShows = std::ranges::find(text, kReplacement) != text.end();
    for (std::size_t i = 1; !lossShows && i + 1 < text.size(); ++i)
        lossShows = text[i] == U'?' && isLetter(text[i - 1]) && isLetter(text[i + 1]);
    const auto writtenCharacter = [&](std::size_t i) {
        return i < bytes.size() && bytes[i] != kHole ? written.character(static_cast<std::uint8_t>(bytes[i])) : U' ';
    };

    std::vector<Slot> slots;
    slots.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int byte = bytes[i];
        // A "?" before a letter is more likely a lost letter than a question's end; elsewhere it
        // may be either, and its neighbours decide.
        const bool beforeLetter = isLetter(writtenCharacter(i + 1));
        if (byte == kHole)
            slots.push_back({kReplacement, true, holeCandidates});
        else if (byte == '?' && !holeCandidates.empty() && (beforeLetter || lossShows))
            slots.push_back({kReplacement, true, beforeLetter ? holeCandidates : U'?' + holeCandidates});
        else if (!written.isDefined(static_cast<std::uint8_t>(byte)))
            slots.push_back({kReplacement, true, {}});
        else
            slots.push_back({writtenCharacter(i), false, {}});
    }
    return slots;
}

// The code points a sequence may have been, each continuation byte one of its options; only well
// formed sequences count (no overlong forms, surrogates or numbers beyond U+10FFFF).
std::u32string utf8Candidates(std::uint8_t lead, const std::vector<std::vector<std::uint8_t>> &options)
{
    std::u32string found;
    // Three lost bytes of Latin-1's 32 C1 controls would be 32,768 guesses: too many to tell apart.
    std::size_t guesses = 1;
    for (const auto &option : options)
        guesses *= option.size();
    if (guesses > 1024)
        return found;
    std::vector<std::size_t> choice(options.size(), 0);
    while (true) {
        std::string bytes(1, static_cast<char>(lead));
        for (std::size_t k = 0; k < options.size(); ++k)
            bytes.push_back(static_cast<char>(options[k][choice[k]]));
        const DecodedText decoded = decodeUtf8(bytes);
        if (decoded.undecodable.empty() && decoded.text.size() == 1 && !contains(found, decoded.text[0]))
            found.push_back(decoded.text[0]);
        std::size_t k = 0;
        for (; k < choice.size(); ++k) {
            if (++choice[k] < options[k].size())
                break;
            choice[k] = 0;
        }
        if (k == choice.size())
            return found;
    }
}

std::vector<Slot> readUtf8(const std::vector<int> &bytes, const CodePage &read)
{
    std::vector<std::uint8_t> holeBytes;
    for (const std::uint8_t byte : lostBytes(read))
        if (byte >= 0x80 && byte <= 0xBF)
            holeBytes.push_back(byte);

    std::vector<Slot> slots;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const int lead = bytes[i];
        if (lead != kHole && lead < 0x80) {
            slots.push_back({static_cast<char32_t>(lead), false, {}});
            ++i;
            continue;
        }
        const int length = lead == kHole                    ? 0
                           : (lead >= 0xC2 && lead <= 0xDF) ? 2
                           : (lead >= 0xE0 && lead <= 0xEF) ? 3
                           : (lead >= 0xF0 && lead <= 0xF4) ? 4
                                                            : 0;
        std::vector<std::vector<std::uint8_t>> options;
        bool guessed = false;
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < bytes.size(); ++k) {
            const int next = bytes[i + static_cast<std::size_t>(k)];
            if ((next == kHole || next == '?') && !holeBytes.empty()) {
                options.push_back(holeBytes);
                guessed = true;
            } else if (next >= 0x80 && next <= 0xBF) {
                options.push_back({static_cast<std::uint8_t>(next)});
            } else {
                break;
            }
        }
        const std::size_t consumed = 1 + options.size();
        // A lossy reading may have dropped a lost byte instead of marking it.
        if (length != 0 && static_cast<int>(options.size()) == length - 2 && !holeBytes.empty()) {
            options.push_back(holeBytes);
            guessed = true;
        }
        const std::u32string candidates = static_cast<int>(options.size()) == length - 1 && length != 0
                                              ? utf8Candidates(static_cast<std::uint8_t>(lead), options)
                                              : std::u32string();
        if (candidates.empty()) {
            slots.push_back({kReplacement, true, {}});
            ++i;
        } else if (!guessed) {
            slots.push_back({candidates[0], false, {}});
            i += consumed;
        } else {
            slots.push_back({kReplacement, true, candidates});
            i += consumed;
        }
    }
    return slots;
}

// Which of the four languages the text's own letters say it is in; Czech when none says.
std::size_t languageOf(std::u32string_view text)
{
    std::array<std::size_t, kOwnLetters.size()> counts{};
    for (const char32_t ch : text)
        for (std::size_t language = 0; language < kOwnLetters.size(); ++language)
            counts[language] += contains(kOwnLetters[language], ch) ? 1 : 0;
    return static_cast<std::size_t>(std::ranges::max_element(counts) - counts.begin());
}

// The letters of each language, for guessing a lost one in the language of the rest.
constexpr std::array<std::u32string_view, 4> kLanguageLetters = {kCzechLetters, U"áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ",
                                                                 U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", U"áéíóöőúüűÁÉÍÓÖŐÚÜŰ"};

// Each lost character that has candidates gets the one its neighbours read best with, a letter of
// the text's language before others.
Repair resolve(std::string_view mistake, std::vector<Slot> slots, std::optional<std::size_t> textLanguage)
{
    Repair repair{mistake, {}, {}, 0, false};
    for (const Slot &slot : slots)
        repair.text.push_back(slot.character);
    const std::u32string_view language = kLanguageLetters[textLanguage.value_or(languageOf(repair.text))];
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].lost)
            continue;
        std::u32string ranked = slots[i].candidates;
        const bool questionMay = contains(ranked, U'?');
        const std::size_t from = i >= 8 ? i - 8 : 0;
        const auto scoreWith = [&](char32_t candidate) {
            repair.text[i] = candidate;
            const std::u32string_view window =
                std::u32string_view(repair.text).substr(from, std::min<std::size_t>(17, repair.text.size() - from));
            // Where the "?" may have been one, the letters get no head start over it.
            int score = wordScore(window) + (!questionMay && contains(language, candidate) ? 3 : 0);
            for (std::size_t k = 0; k < window.size(); ++k)
                score += characterScore(window, k);
            return score;
        };
        std::vector<std::pair<int, char32_t>> scored;
        for (const char32_t candidate : ranked)
            scored.emplace_back(-scoreWith(candidate), candidate);
        std::ranges::stable_sort(scored, {}, &std::pair<int, char32_t>::first);
        for (std::size_t k = 0; k < scored.size(); ++k)
            ranked[k] = scored[k].second;
        repair.text[i] = ranked.empty() ? kReplacement : ranked[0];
        // A "?" read best as itself was one.
        if (repair.text[i] != U'?')
            repair.lost.push_back({i, ranked});
    }
    repair.plausibility = plausibility(repair.text);
    return repair;
}

const CodePage &pageOf(Page page, const CodePages &pages)
{
    switch (page) {
    case Page::Windows1250: return pages.windows1250();
    case Page::Iso88592: return pages.iso88592();
    case Page::Cp852: return pages.cp852();
    case Page::Kamenicky: return pages.kamenicky();
    case Page::Windows1252: return pages.windows1252();
    case Page::Latin1:
    case Page::Utf8: break;
    }
    return pages.latin1();
}

} // namespace

int plausibility(std::u32string_view text)
{
    int score = wordScore(text);
    for (std::size_t i = 0; i < text.size(); ++i)
        score += characterScore(text, i);
    return score;
}

bool bytesAreLost(std::u32string_view text)
{
    const auto lost = static_cast<std::size_t>(std::ranges::count(text, kReplacement));
    const auto beyondAscii =
        static_cast<std::size_t>(std::ranges::count_if(text, [](char32_t ch) { return ch >= 0x80; }));
    return lost >= 2 && lost * 2 >= beyondAscii;
}

namespace {

// `language`: the language the text is in where a larger text around it tells.
std::optional<Repair> repairWith(const Mistake &mistake, std::u32string_view text, const CodePages &pages,
                                 std::optional<std::size_t> language = std::nullopt)
{
    const CodePage &read = pageOf(mistake.read, pages);
    const auto bytes = bytesAsRead(text, read);
    if (!bytes)
        return std::nullopt;
    return resolve(mistake.name,
                   mistake.written == Page::Utf8 ? readUtf8(*bytes, read)
                                                 : readSingleByte(text, *bytes, pageOf(mistake.written, pages), read),
                   language);
}

// Adds the repair unless it changes nothing, reads no better than the text, or is already there.
void offer(Repair repair, std::u32string_view text, int original, std::vector<Repair> &repairs)
{
    const bool known = std::ranges::any_of(repairs, [&](const Repair &other) { return other.text == repair.text; });
    if (repair.text != text && repair.plausibility > original && !known)
        repairs.push_back(std::move(repair));
}

// Every mistake on the whole text, those that can be made twice also twice; best first.
std::vector<Repair> mendWhole(std::u32string_view text, const CodePages &pages)
{
    const int original = plausibility(text);
    std::vector<Repair> repairs;
    for (const Mistake &mistake : kMistakes) {
        auto repair = repairWith(mistake, text, pages);
        if (!repair)
            continue;
        if (!mistake.twice.empty() && repair->lost.empty()) {
            auto again = repairWith(mistake, repair->text, pages);
            if (again && again->plausibility > repair->plausibility) {
                again->mistake = mistake.twice;
                offer(std::move(*again), text, original, repairs);
            }
        }
        offer(std::move(*repair), text, original, repairs);
    }
    std::ranges::stable_sort(repairs, std::ranges::greater{}, &Repair::plausibility);
    return repairs;
}

std::vector<std::u32string_view> split(std::u32string_view text, bool (*isBreak)(char32_t))
{
    std::vector<std::u32string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isBreak(text[i]) && (i + 1 == text.size() || !isBreak(text[i + 1]))) {
            pieces.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    if (start < text.size())
        pieces.push_back(text.substr(start));
    return pieces;
}

// A piece shows a misreading: a character no right text has there.
bool looksBroken(std::u32string_view piece)
{
    for (std::size_t i = 0; i < piece.size(); ++i)
        if (characterScore(piece, i) <= -3)
            return true;
    return false;
}

// Pieces mended one by one: those that look broken with `mend`, the rest left as they are.
template <typename Mend>
std::optional<Repair> mendPieces(const std::vector<std::u32string_view> &pieces, Mend mend)
{
    Repair whole{{}, {}, {}, 0, false};
    std::optional<std::string_view> used;
    bool mixed = false;
    std::size_t mended = 0;
    for (const std::u32string_view piece : pieces) {
        std::optional<Repair> repair = looksBroken(piece) ? mend(piece) : std::nullopt;
        if (!repair || repair->plausibility <= plausibility(piece)) {
            whole.text += piece;
            continue;
        }
        for (const LostCharacter &character : repair->lost)
            whole.lost.push_back({whole.text.size() + character.position, character.candidates});
        whole.text += repair->text;
        mixed = mixed || (used && *used != repair->mistake);
        used = repair->mistake;
        ++mended;
    }
    if (mended == 0 || mended == pieces.size())
        return std::nullopt; // nothing to mend, or all of it: the whole text's repairs say that
    const auto mistake = std::ranges::find(kMistakes, *used, &Mistake::name);
    whole.mistake = mixed || mistake == kMistakes.end() ? kInParts : mistake->parts;
    whole.plausibility = plausibility(whole.text);
    return whole;
}

// Text broken only in parts: its lines, each with the mistake that mends it best; or, for a single
// line, its words, all with one mistake (a line is not misread in two ways).
std::vector<Repair> mendInParts(std::u32string_view text, const CodePages &pages, std::size_t language)
{
    std::vector<Repair> repairs;
    const auto lines = split(text, [](char32_t ch) { return ch == '\n'; });
    if (lines.size() >= 2) {
        auto repair = mendPieces(lines, [&](std::u32string_view line) -> std::optional<Repair> {
            auto found = mendWhole(line, pages);
            return found.empty() ? std::nullopt : std::optional<Repair>(std::move(found.front()));
        });
        if (repair)
            repairs.push_back(std::move(*repair));
        return repairs;
    }
    const auto words = split(text, [](char32_t ch) { return ch == ' ' || ch == '\t'; });
    if (words.size() < 2)
        return repairs;
    for (const Mistake &mistake : kMistakes)
        if (auto repair =
                mendPieces(words, [&](std::u32string_view word) { return repairWith(mistake, word, pages, language); }))
            repairs.push_back(std::move(*repair));
    return repairs;
}

} // namespace

std::vector<Repair> mendText(std::u32string_view text, const CodePages &pages)
{
    if (bytesAreLost(text))
        return {};
    std::vector<Repair> repairs = mendWhole(text, pages);
    // Mending in parts is offered only where it reads better than any mending of the whole.
    auto inParts = mendInParts(text, pages, languageOf(repairs.empty() ? text : repairs.front().text));
    const auto best = std::ranges::max_element(inParts, {}, &Repair::plausibility);
    if (best != inParts.end() && (repairs.empty() || best->plausibility > repairs.front().plausibility))
        offer(std::move(*best), text, plausibility(text), repairs);
    for (Repair &repair : repairs)
        repair.stillBroken = !mendWhole(repair.text, pages).empty();
    std::ranges::stable_sort(repairs, std::ranges::greater{}, &Repair::plausibility);
    return repairs;
}

} // namespace orvenka
