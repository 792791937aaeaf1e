#include "catalogue/encoding_detection.hpp"

#include "catalogue/text_encoding.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

#include <unicode/uchar.h>

namespace orvenka {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct NameRow {
    std::string_view name;
    FileEncoding encoding;
};

// The names first, then the aliases, all compared without case, '-' and '_'.
// clang-format off
constexpr std::array kNames = {
    NameRow{"UTF-8", FileEncoding::Utf8},            NameRow{"UTF-16LE", FileEncoding::Utf16Le},
    NameRow{"UTF-16BE", FileEncoding::Utf16Be},      NameRow{"windows-1250", FileEncoding::Windows1250},
    NameRow{"ISO-8859-2", FileEncoding::Iso88592},   NameRow{"IBM852", FileEncoding::Ibm852},
    NameRow{"KEYBCS2", FileEncoding::Keybcs2},       NameRow{"x-mac-ce", FileEncoding::MacCe},
    NameRow{"US-ASCII", FileEncoding::UsAscii},      NameRow{"windows-1252", FileEncoding::Windows1252},
    NameRow{"utf8", FileEncoding::Utf8},             NameRow{"utf16le", FileEncoding::Utf16Le},
    NameRow{"utf16be", FileEncoding::Utf16Be},       NameRow{"cp1250", FileEncoding::Windows1250},
    NameRow{"win1250", FileEncoding::Windows1250},   NameRow{"ms-ee", FileEncoding::Windows1250},
    NameRow{"latin2", FileEncoding::Iso88592},       NameRow{"iso8859-2", FileEncoding::Iso88592},
    NameRow{"l2", FileEncoding::Iso88592},           NameRow{"iso-latin-2", FileEncoding::Iso88592},
    NameRow{"cp852", FileEncoding::Ibm852},          NameRow{"852", FileEncoding::Ibm852},
    NameRow{"ibm-852", FileEncoding::Ibm852},        NameRow{"pc-latin-2", FileEncoding::Ibm852},
    NameRow{"kamenicky", FileEncoding::Keybcs2},     NameRow{"kamenický", FileEncoding::Keybcs2},
    NameRow{"kam", FileEncoding::Keybcs2},           NameRow{"cp895", FileEncoding::Keybcs2},
    NameRow{"macce", FileEncoding::MacCe},           NameRow{"mac-centraleurroman", FileEncoding::MacCe},
    NameRow{"x-mac-centraleurroman", FileEncoding::MacCe}, NameRow{"maclatin2", FileEncoding::MacCe},
    NameRow{"mac-latin2", FileEncoding::MacCe},      NameRow{"maccentraleurope", FileEncoding::MacCe},
    NameRow{"ascii", FileEncoding::UsAscii},         NameRow{"us", FileEncoding::UsAscii},
    NameRow{"cp1252", FileEncoding::Windows1252},
};
// clang-format on

std::string folded(std::string_view name)
{
    std::string result;
    for (const char ch : name)
        if (ch != '-' && ch != '_' && ch != ' ')
            result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    return result;
}

} // namespace

std::string_view fileEncodingName(FileEncoding encoding)
{
    for (const NameRow &row : kNames)
        if (row.encoding == encoding)
            return row.name;
    return {};
}

std::optional<FileEncoding> fileEncodingFromName(std::string_view name)
{
    const std::string wanted = folded(name);
    for (const NameRow &row : kNames)
        if (folded(row.name) == wanted)
            return row.encoding;
    return std::nullopt;
}

std::string_view certaintyName(Certainty certainty)
{
    switch (certainty) {
    case Certainty::Sure: return "sure";
    case Certainty::Likely: return "likely";
    case Certainty::CannotTell: return "cannot tell";
    case Certainty::Doubtful: return "doubtful";
    case Certainty::NotText: return "not text";
    }
    return {};
}

std::string Finding::name() const
{
    if (!misreading)
        return std::string(fileEncodingName(encoding));
    std::string result(fileEncodingName(misreading->original));
    const auto &steps = misreading->readAs;
    if (!steps.empty())
        result += " read as " + std::string(fileEncodingName(steps[0]));
    if (steps.size() == 2 && steps[1] == steps[0])
        result += " twice";
    else
        for (std::size_t i = 1; i < steps.size(); ++i)
            result += ", then as " + std::string(fileEncodingName(steps[i]));
    return result;
}

std::string Finding::description() const
{
    std::string result = name();
    if (byteOrderMark && encoding == FileEncoding::Utf8)
        result += " with BOM";
    if (misreading && encoding != FileEncoding::Utf8)
        result += ", saved as " + std::string(fileEncodingName(encoding));
    return result + " (" + std::string(certaintyName(certainty)) + ")";
}

namespace {

const CodePage *pageOf(FileEncoding encoding, const CodePages &pages)
{
    switch (encoding) {
    case FileEncoding::Windows1250: return &pages.windows1250();
    case FileEncoding::Iso88592: return &pages.iso88592();
    case FileEncoding::Ibm852: return &pages.cp852();
    case FileEncoding::Keybcs2: return &pages.kamenicky();
    case FileEncoding::MacCe: return &pages.macCentralEurope();
    case FileEncoding::Windows1252: return &pages.windows1252();
    case FileEncoding::Utf8:
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
    case FileEncoding::UsAscii: break;
    }
    return nullptr;
}

// Every character of these pages lies below U+2600, so the way back is one array.
constexpr char32_t kTableEnd = 0x2600;

class ReverseTable {
public:
    ReverseTable(const CodePage &page, FileEncoding encoding)
    {
        bytes_.fill(-1);
        // From the top down, so that where two bytes share a character the lower one stays.
        for (int byte = 255; byte >= 0; --byte)
            if (const char16_t ch = page.character(static_cast<std::uint8_t>(byte)); ch < kTableEnd)
                bytes_[ch] = static_cast<std::int16_t>(byte);
        // Text read as Western is as often read by Latin-1's rules, which keep C1 controls.
        if (encoding == FileEncoding::Windows1252)
            for (char32_t ch = 0x80; ch < 0xA0; ++ch)
                if (bytes_[ch] < 0)
                    bytes_[ch] = static_cast<std::int16_t>(ch);
    }
    int byteOf(char32_t ch) const { return ch < kTableEnd ? bytes_[ch] : -1; }

private:
    std::array<std::int16_t, kTableEnd> bytes_{};
};

// The pages text is misread as, and the pages a file's bytes may be in.
constexpr std::array kReadAs = {FileEncoding::Windows1250, FileEncoding::Windows1252, FileEncoding::Iso88592,
                                FileEncoding::Ibm852};
constexpr std::array kSingleBytePages = {FileEncoding::Windows1250, FileEncoding::Iso88592, FileEncoding::Ibm852,
                                         FileEncoding::Keybcs2, FileEncoding::MacCe};
constexpr int kMaxSteps = 2;

// A character's neighbourhood: what comes before (nothing of a word, a small or capital ASCII letter,
// or any character beyond ASCII, which is most often a letter) and whether a letter follows.
enum Before : unsigned { kBeforeOther = 0, kBeforeSmall = 1, kBeforeCapital = 2, kBeforeHigh = 3 };
// After: nothing of a word, a small ASCII letter, or another letter.
enum After : unsigned { kAfterOther = 0, kAfterSmall = 1, kAfterLetter = 2 };
constexpr int kContexts = 12;
constexpr unsigned context(unsigned before, unsigned afterClass)
{
    return before * 3 + (afterClass == kBeforeOther   ? kAfterOther
                         : afterClass == kBeforeSmall ? kAfterSmall
                                                      : kAfterLetter);
}
using Counts = std::array<std::uint64_t, kContexts>;
// The characters beyond ASCII of one reading of a file, by neighbourhood: all a score needs.
using TextCounts = std::map<char32_t, Counts>;

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int byte = 0; byte < 256; ++byte)
        classes[static_cast<std::size_t>(byte)] = byte >= 0x80                   ? kBeforeHigh
                                                  : (byte >= 'a' && byte <= 'z') ? kBeforeSmall
                                                  : (byte >= 'A' && byte <= 'Z') ? kBeforeCapital
                                                                                 : kBeforeOther;
    return classes;
}();

// Controls that plain text holds: tab, line ends, form feed, and DOS's end of file.
constexpr bool isTextControl(unsigned char byte)
{
    return byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == 0x1A;
}

// The letters of the four languages in both cases, by how often text uses them: most, some, rarely.
struct Alphabet {
    std::u32string_view common;
    std::u32string_view some;
    std::u32string_view rare;
    // Pairs of ASCII letters its words are full of, and the others' words not.
    std::array<std::string_view, 6> pairs;
};
constexpr std::array<Alphabet, 4> kAlphabets = {
    Alphabet{U"áčéěířšýžÁČÉĚÍŘŠÝŽ", U"ůúŮÚ", U"ďňóťĎŇÓŤ", {"ou", "ch", "ck", "pr", "ov", "je"}},     // Czech
    Alphabet{U"áčéíšúýžÁČÉÍŠÚÝŽ", U"äľôťďňÄĽÔŤĎŇ", U"óĺŕÓĹŔ", {"ch", "ov", "ie", "je", "aj", "sk"}}, // Slovak
    Alphabet{U"ąęółśżĄĘÓŁŚŻ", U"ćńĆŃ", U"źŹ", {"rz", "cz", "sz", "dz", "wi", "ie"}},                 // Polish
    Alphabet{U"áéóöőÁÉÓÖŐ", U"íüúűÍÜÚŰ", U"", {"gy", "sz", "ny", "zs", "ly", "eg"}},                 // Hungarian
};
// Letters no word of the four languages starts with.
constexpr std::u32string_view kNeverFirst = U"ěůýňąęńĺŕĚŮÝŇĄĘŃĹŔ";
// Signs that belong in text, between words.
constexpr std::u32string_view kTypography = U"„“”‚‘’–—…«»\u00A0€§°©®±×÷·•‰™";
// clang-format on

bool contains(std::u32string_view set, char32_t ch) { return set.find(ch) != std::u32string_view::npos; }

// What a letter says for a language: how often it writes it, or against it when it has no such letter.
int languageWeight(const Alphabet &alphabet, char32_t ch)
{
    if (contains(alphabet.common, ch))
        return 4;
    if (contains(alphabet.some, ch))
        return 3;
    if (contains(alphabet.rare, ch))
        return 1;
    return -2;
}

bool inAnyAlphabet(char32_t ch)
{
    return std::ranges::any_of(kAlphabets, [ch](const Alphabet &alphabet) { return languageWeight(alphabet, ch) > 0; });
}

// What one character beyond ASCII says for the reading, in its neighbourhood.
int characterWeight(char32_t ch, unsigned where)
{
    const unsigned before = where / 3;
    const unsigned after = where % 3;
    const bool letterAfter = after != kAfterOther;
    const bool letterBefore = before != kBeforeOther;
    const bool insideWord = letterBefore && letterAfter;
    if (ch < 0xA0 || ch == 0xFFFD || (ch >= 0xE000 && ch <= 0xF8FF))
        return -12; // C1 controls, lost characters, private use: never in text that reads right
    if (inAnyAlphabet(ch)) {
        const bool capital = u_isupper(static_cast<UChar32>(ch)) != 0;
        if (capital && before == kBeforeSmall)
            return -9; // a capital after a small letter
        if (capital && before != kBeforeOther && after == kAfterSmall)
            return -4; // a capital inside a word that goes on in small letters
        if (!letterBefore && !letterAfter)
            return -5; // the one-letter words of these languages are ASCII
        if (!letterBefore && contains(kNeverFirst, ch))
            return -6;
        return 0; // the language decides
    }
    if (contains(kTypography, ch))
        return insideWord ? -6 : 0;
    if (ch >= 0x2500 && ch <= 0x25FF)
        return insideWord ? -10 : -6; // box drawing and blocks
    if (u_isalpha(static_cast<UChar32>(ch)) != 0)
        return ch < 0x250 ? -3 : -5; // letters of other languages and scripts
    return insideWord ? -7 : (letterBefore || letterAfter) ? -5 : -3;
}

std::uint64_t total(const Counts &counts)
{
    std::uint64_t sum = 0;
    for (const std::uint64_t count : counts)
        sum += count;
    return sum;
}

// How much the ASCII letters of a file read like each language, from 0 to 1: the ASCII of a text is
// the same in every reading, so it only helps to choose the language its other letters are judged by.
using LanguageLeaning = std::array<double, kAlphabets.size()>;

// The characters' weights, and the letters judged by the language the reading reads most like.
std::int64_t score(const TextCounts &text, const LanguageLeaning &leaning)
{
    std::int64_t sum = 0;
    std::array<std::int64_t, kAlphabets.size()> byLanguage{};
    for (const auto &[ch, counts] : text) {
        for (int k = 0; k < kContexts; ++k)
            sum += static_cast<std::int64_t>(counts[static_cast<std::size_t>(k)]) *
                   characterWeight(ch, static_cast<unsigned>(k));
        if (inAnyAlphabet(ch))
            for (std::size_t language = 0; language < kAlphabets.size(); ++language)
                byLanguage[language] +=
                    static_cast<std::int64_t>(total(counts)) * languageWeight(kAlphabets[language], ch);
    }
    double best = -1e300;
    for (std::size_t language = 0; language < kAlphabets.size(); ++language)
        best = std::max(best, static_cast<double>(byLanguage[language]) + 6 * leaning[language]);
    return sum + std::llround(best);
}

std::uint64_t characters(const TextCounts &text)
{
    std::uint64_t sum = 0;
    for (const auto &entry : text)
        sum += total(entry.second);
    return sum;
}

bool sameCharacters(const TextCounts &a, const TextCounts &b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || total(i->second) != total(j->second))
            return false;
    return true;
}

// How many kinds of characters beyond U+07FF a layer counts one by one, and the stand-ins for the rest.
constexpr std::size_t kWideCharacters = 1024;
constexpr char32_t kOtherLetter = 0x4E00;
constexpr char32_t kOtherSign = 0x2BD1;

// One way of reading a byte stream: as each single-byte page (by the counts of its upper bytes) and
// as UTF-8 (by the counts of its characters, while it stays valid). While it is valid UTF-8, the
// text is also handed, encoded in each page it may have been misread as, to a child layer of its
// own, which asks the same of those bytes. Runs of ASCII reach the children as their first and last
// byte only: the counts need nothing more.
class Layer {
public:
    Layer(const ReverseTable *reverse, FileEncoding readAs, int depth,
          const std::vector<std::unique_ptr<ReverseTable>> &readAsTables)
        : reverse_(reverse), readAs_(readAs), depth_(depth)
    {
        if (depth_ < kMaxSteps)
            for (std::size_t i = 0; i < kReadAs.size(); ++i) {
                children_.push_back(
                    std::make_unique<Layer>(readAsTables[i].get(), kReadAs[i], depth_ + 1, readAsTables));
                childBytes_.emplace_back();
            }
    }

    void feed(std::string_view input)
    {
        bytes_ += input.size();
        const auto *bytes = reinterpret_cast<const unsigned char *>(input.data());
        const std::size_t size = input.size();
        std::size_t i = 0;
        while (i < size) {
            if (bytes[i] < 0x80 && pendingByte_ < 0 && need_ == 0 && !hasPendingChar_ && pairBudget_ == 0) {
                // A run of ASCII with nothing waiting for it: only its controls and its ends matter.
                std::size_t end = i;
                while (end < size && bytes[end] < 0x80)
                    ++end;
                asciiRun(bytes + i, bytes + end);
                i = end;
                continue;
            }
            oneByte(bytes[i++]);
        }
        passToChildren();
    }

    void finish()
    {
        if (pendingByte_ >= 0)
            high_[static_cast<std::size_t>(pendingByte_ - 0x80)][context(pendingBefore_, kBeforeOther)]++;
        pendingByte_ = -1;
        if (utf8_ && need_ > 0)
            failUtf8();
        if (hasPendingChar_)
            countCharacter(pendingChar_, context(pendingCharBefore_, kBeforeOther));
        hasPendingChar_ = false;
        passToChildren();
        for (const auto &child : children_)
            child->finish();
    }

    // Counts pairs of ASCII letters too, in the first megabytes (the first layer only: they are the
    // same in every other, and a few megabytes of them tell all they can).
    void countPairs() { pairBudget_ = 4 << 20; }
    LanguageLeaning leaning() const
    {
        LanguageLeaning leaning{};
        double sum = 0;
        for (std::size_t language = 0; language < kAlphabets.size(); ++language) {
            for (const std::string_view pair : kAlphabets[language].pairs)
                leaning[language] += static_cast<double>(
                    pairs_[static_cast<std::size_t>(pair[0] - 'a') * 26 + static_cast<std::size_t>(pair[1] - 'a')]);
            sum += leaning[language];
        }
        for (double &value : leaning)
            value = sum > 0 ? value / sum : 0;
        return leaning;
    }

    std::uint64_t bytes() const { return bytes_; }
    std::uint64_t highBytes() const { return highBytes_; }
    std::uint64_t nuls() const { return nuls_; }
    std::uint64_t controls() const { return controls_; }
    bool isUtf8() const { return utf8_; }
    std::uint64_t sequences() const { return sequences_; }
    FileEncoding readAs() const { return readAs_; }
    const std::vector<std::unique_ptr<Layer>> &children() const { return children_; }

    TextCounts readAsPage(const CodePage &page) const
    {
        TextCounts text;
        for (std::size_t i = 0; i < high_.size(); ++i) {
            if (std::ranges::all_of(high_[i], [](std::uint64_t count) { return count == 0; }))
                continue;
            Counts &counts = text[page.character(static_cast<std::uint8_t>(i + 0x80))];
            for (int k = 0; k < kContexts; ++k)
                counts[static_cast<std::size_t>(k)] += high_[i][static_cast<std::size_t>(k)];
        }
        return text;
    }

    TextCounts readAsUtf8() const
    {
        TextCounts text = wide_;
        for (std::size_t ch = 0; ch < narrow_.size(); ++ch)
            if (std::ranges::any_of(narrow_[ch], [](std::uint64_t count) { return count != 0; }))
                text[static_cast<char32_t>(ch)] = narrow_[ch];
        return text;
    }

private:
    void oneByte(unsigned char byte)
    {
        const unsigned byteClass = kByteClasses[byte];
        if (pendingByte_ >= 0) {
            high_[static_cast<std::size_t>(pendingByte_ - 0x80)][context(pendingBefore_, byteClass)]++;
            pendingByte_ = -1;
        }
        if (byte >= 0x80) {
            pendingByte_ = byte;
            pendingBefore_ = previousClass_;
            ++highBytes_;
        } else if (byte < 0x20 && !isTextControl(byte)) {
            ++(byte == 0 ? nuls_ : controls_);
        }
        if (pairBudget_ > 0) {
            --pairBudget_;
            if (byteClass != kBeforeOther && byteClass != kBeforeHigh && previousClass_ != kBeforeOther &&
                previousClass_ != kBeforeHigh)
                pairs_[static_cast<std::size_t>((previousLetter_ | 0x20) - 'a') * 26 +
                       static_cast<std::size_t>((byte | 0x20) - 'a')]++;
        }
        previousLetter_ = byte;
        previousClass_ = byteClass;
        if (utf8_)
            utf8Byte(byte, byteClass);
    }

    void asciiRun(const unsigned char *begin, const unsigned char *end)
    {
        for (const unsigned char *at = begin; at != end; ++at)
            if (*at < 0x20 && !isTextControl(*at))
                ++(*at == 0 ? nuls_ : controls_);
        const unsigned char last = *(end - 1);
        previousLetter_ = last;
        previousClass_ = kByteClasses[last];
        if (!utf8_)
            return;
        previousCharClass_ = previousClass_;
        if (children_.empty())
            return;
        if (runFirst_ < 0) {
            runFirst_ = *begin;
            if (end - begin > 1)
                runLast_ = last;
        } else {
            runLast_ = last;
        }
    }

    void utf8Byte(unsigned char byte, unsigned byteClass)
    {
        if (need_ == 0) {
            if (byte < 0x80) {
                if (hasPendingChar_) {
                    countCharacter(pendingChar_, context(pendingCharBefore_, byteClass));
                    hasPendingChar_ = false;
                }
                previousCharClass_ = byteClass;
                if (!children_.empty()) {
                    if (runFirst_ < 0)
                        runFirst_ = byte;
                    else
                        runLast_ = byte;
                }
                return;
            }
            const Utf8LeadByte lead = utf8LeadByte(byte);
            if (lead.length == 0) {
                failUtf8();
                return;
            }
            need_ = lead.length - 1;
            low_ = lead.secondLow;
            upper_ = lead.secondHigh;
            code_ = byte & (0x7F >> lead.length);
            return;
        }
        if (byte < low_ || byte > upper_) {
            failUtf8();
            return;
        }
        low_ = 0x80;
        upper_ = 0xBF;
        code_ = (code_ << 6) | (byte & 0x3F);
        if (--need_ == 0)
            wideCharacter(code_);
    }

    void wideCharacter(char32_t ch)
    {
        ++sequences_;
        if (hasPendingChar_)
            countCharacter(pendingChar_, context(pendingCharBefore_, kBeforeHigh));
        hasPendingChar_ = true;
        pendingChar_ = ch;
        pendingCharBefore_ = previousCharClass_;
        previousCharClass_ = kBeforeHigh;
        if (children_.empty())
            return;
        flushRun();
        for (std::size_t i = 0; i < children_.size();) {
            const int byte = children_[i]->reverse_->byteOf(ch);
            if (byte < 0) {
                // The text has a character that page lacks, so it was never read in it.
                children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
                childBytes_.erase(childBytes_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            childBytes_[i].push_back(static_cast<char>(byte));
            ++i;
        }
    }

    void countCharacter(char32_t ch, unsigned where)
    {
        if (ch < 0x800) {
            if (narrow_.empty())
                narrow_.resize(0x800);
            narrow_[ch][where]++;
            return;
        }
        // Beyond the first kWideCharacters kinds, a character counts as a stand-in of its kind
        // (a letter of another script, or a sign), so that the counts stay bounded.
        if (wide_.size() >= kWideCharacters && !wide_.contains(ch))
            ch = u_isalpha(static_cast<UChar32>(ch)) != 0 ? kOtherLetter : kOtherSign;
        wide_[ch][where]++;
    }

    void failUtf8()
    {
        utf8_ = false;
        children_.clear();
        childBytes_.clear();
    }

    void flushRun()
    {
        for (const int byte : {runFirst_, runLast_})
            if (byte >= 0)
                for (std::string &bytes : childBytes_)
                    bytes.push_back(static_cast<char>(byte));
        runFirst_ = runLast_ = -1;
    }

    void passToChildren()
    {
        if (children_.empty())
            return;
        flushRun();
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->feed(childBytes_[i]);
            childBytes_[i].clear();
        }
    }

    const ReverseTable *reverse_;
    FileEncoding readAs_;
    int depth_;

    std::uint64_t bytes_ = 0;
    std::uint64_t highBytes_ = 0;
    std::uint64_t nuls_ = 0;
    std::uint64_t controls_ = 0;
    std::array<Counts, 128> high_{};
    std::size_t pairBudget_ = 0;
    std::array<std::uint64_t, 26 * 26> pairs_{};
    unsigned char previousLetter_ = 0;
    int pendingByte_ = -1;
    unsigned pendingBefore_ = kBeforeOther;
    unsigned previousClass_ = kBeforeOther;

    bool utf8_ = true;
    int need_ = 0;
    char32_t code_ = 0;
    unsigned char low_ = 0x80;
    unsigned char upper_ = 0xBF;
    std::uint64_t sequences_ = 0;
    std::vector<Counts> narrow_; // by character below U+0800, made on the first one
    TextCounts wide_;
    bool hasPendingChar_ = false;
    char32_t pendingChar_ = 0;
    unsigned pendingCharBefore_ = kBeforeOther;
    unsigned previousCharClass_ = kBeforeOther;

    std::vector<std::unique_ptr<Layer>> children_;
    std::vector<std::string> childBytes_;
    int runFirst_ = -1;
    int runLast_ = -1;
};

// Each misreading must earn its place: a reading with more steps wins only by a clear margin.
constexpr std::int64_t kStepCost = 3;
constexpr std::int64_t kSecondStepCost = 5;
// Bytes that happen to form valid UTF-8 are rare in text of a single-byte page: each sequence of a
// valid UTF-8 file counts this much against reading it in such a page.
constexpr std::int64_t kUtf8Evidence = 8;

struct Reading {
    Finding finding;
    TextCounts text;
    std::int64_t textScore = 0; // the text's own
    std::int64_t score = 0;     // with what its steps cost
    int steps = 0;
};

void addReadings(const Layer &layer, std::vector<FileEncoding> readAs, const CodePages &pages, bool singleBytes,
                 const LanguageLeaning &leaning, std::vector<Reading> &readings)
{
    const int steps = static_cast<int>(readAs.size());
    const auto add = [&](FileEncoding encoding, TextCounts text, std::int64_t evidence) {
        Reading reading;
        if (steps == 0)
            reading.finding.encoding = encoding;
        else
            reading.finding.misreading = Misreading{encoding, readAs};
        reading.finding.encoding = steps == 0 ? encoding : FileEncoding::Utf8;
        reading.textScore = score(text, leaning);
        reading.score = reading.textScore - kStepCost * steps - (steps > 1 ? kSecondStepCost : 0) - evidence;
        reading.text = std::move(text);
        reading.steps = steps;
        readings.push_back(std::move(reading));
    };
    if (layer.isUtf8() && layer.sequences() > 0)
        add(FileEncoding::Utf8, layer.readAsUtf8(), 0);
    const std::int64_t evidence = layer.isUtf8() ? kUtf8Evidence * static_cast<std::int64_t>(layer.sequences()) : 0;
    if (singleBytes && layer.highBytes() > 0)
        for (const FileEncoding encoding : kSingleBytePages)
            if (steps == 0 || encoding != readAs.front())
                add(encoding, layer.readAsPage(*pageOf(encoding, pages)), evidence);
    for (const auto &child : layer.children()) {
        std::vector<FileEncoding> childSteps{child->readAs()};
        childSteps.insert(childSteps.end(), readAs.begin(), readAs.end());
        addReadings(*child, childSteps, pages, true, leaning, readings);
    }
}

} // namespace

struct EncodingDetector::State {
    const CodePages &pages;
    std::vector<std::unique_ptr<ReverseTable>> readAsTables;
    std::unique_ptr<Layer> root;
    std::string head; // the first bytes, for a byte order mark
    bool started = false;
    std::uint64_t utf16Bytes = 0;

    explicit State(const CodePages &pages) : pages(pages)
    {
        for (const FileEncoding encoding : kReadAs)
            readAsTables.push_back(std::make_unique<ReverseTable>(*pageOf(encoding, pages), encoding));
    }

    std::optional<FileEncoding> utf16() const
    {
        if (head.starts_with("\xFF\xFE"))
            return FileEncoding::Utf16Le;
        if (head.starts_with("\xFE\xFF"))
            return FileEncoding::Utf16Be;
        return std::nullopt;
    }
    bool utf8Mark() const { return head.starts_with("\xEF\xBB\xBF"); }
};

EncodingDetector::EncodingDetector(const CodePages &pages) : state_(std::make_unique<State>(pages)) {}
EncodingDetector::~EncodingDetector() = default;

void EncodingDetector::feed(std::string_view bytes)
{
    State &state = *state_;
    if (!state.started) {
        // The mark is judged on the first three bytes, however the file is cut into chunks.
        const std::size_t take = std::min<std::size_t>(3 - state.head.size(), bytes.size());
        state.head.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (state.head.size() < 3 && bytes.empty())
            return;
        state.started = true;
        state.root = std::make_unique<Layer>(nullptr, FileEncoding::Utf8, 0, state.readAsTables);
        state.root->countPairs();
        if (state.utf16()) {
            state.utf16Bytes = state.head.size() - 2 + bytes.size();
            return;
        }
        if (!state.utf8Mark())
            state.root->feed(state.head);
    }
    if (state.utf16())
        state.utf16Bytes += bytes.size();
    else
        state.root->feed(bytes);
}

Finding EncodingDetector::finish()
{
    State &state = *state_;
    if (!state.started) {
        state.started = true;
        state.root = std::make_unique<Layer>(nullptr, FileEncoding::Utf8, 0, state.readAsTables);
        state.root->countPairs();
        if (!state.utf16() && !state.utf8Mark())
            state.root->feed(state.head);
    }
    if (const auto utf16 = state.utf16()) {
        Finding finding;
        finding.encoding = *utf16;
        finding.byteOrderMark = true;
        finding.certainty = state.utf16Bytes % 2 == 0 ? Certainty::Sure : Certainty::Doubtful;
        return finding;
    }
    Layer &root = *state.root;
    root.finish();
    const bool mark = state.utf8Mark();

    Finding notText;
    notText.encoding = mark ? FileEncoding::Utf8 : FileEncoding::UsAscii;
    notText.byteOrderMark = mark;
    notText.certainty = Certainty::NotText;
    if (root.nuls() > 0 || root.controls() * 100 > root.bytes())
        return notText;
    if (root.highBytes() == 0) {
        Finding finding;
        finding.encoding = mark ? FileEncoding::Utf8 : FileEncoding::UsAscii;
        finding.byteOrderMark = mark;
        return finding;
    }

    std::vector<Reading> readings;
    addReadings(root, {}, state.pages, !mark, root.leaning(), readings);
    if (readings.empty())
        return notText; // a mark before bytes that are not UTF-8
    // Best first; among equals the one with fewer steps, then the usual order.
    std::ranges::stable_sort(readings, [](const Reading &a, const Reading &b) {
        return a.score != b.score ? a.score > b.score : a.steps < b.steps;
    });
    Reading &best = readings.front();
    best.finding.byteOrderMark = mark;
    std::optional<std::int64_t> rival;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        const Reading &other = readings[i];
        if (!sameCharacters(other.text, best.text)) {
            if (!rival)
                rival = other.score;
        } else if (other.steps == best.steps) {
            best.finding.sameText.push_back(other.finding.name());
        }
    }
    const std::uint64_t count = characters(best.text);
    const std::int64_t margin = rival ? best.score - *rival : std::numeric_limits<std::int64_t>::max();
    // A reading that is still mostly garbage is no answer, however much better than the rest.
    const bool garbage = best.textScore < -static_cast<std::int64_t>(count);
    if (garbage || margin < 3)
        best.finding.certainty = Certainty::Doubtful;
    else if (!best.finding.sameText.empty())
        best.finding.certainty = Certainty::CannotTell;
    else if (margin >= 20 || (best.steps == 0 && best.finding.encoding == FileEncoding::Utf8 && margin >= 12))
        best.finding.certainty = Certainty::Sure;
    else
        best.finding.certainty = Certainty::Likely;
    return best.finding;
}

Finding detectEncoding(std::string_view bytes, const CodePages &pages)
{
    EncodingDetector detector(pages);
    detector.feed(bytes);
    return detector.finish();
}

namespace {

// Bytes of one encoding to characters; an incomplete sequence waits for the next call.
class Decoder {
public:
    Decoder(FileEncoding encoding, const CodePages &pages) : encoding_(encoding), page_(pageOf(encoding, pages)) {}

    void decode(std::string_view bytes, std::u32string &out, std::uint64_t &undecodable)
    {
        switch (encoding_) {
        case FileEncoding::Utf8:
            for (const char ch : bytes)
                utf8Byte(static_cast<unsigned char>(ch), out, undecodable);
            return;
        case FileEncoding::Utf16Le:
        case FileEncoding::Utf16Be:
            for (const char ch : bytes)
                utf16Byte(static_cast<unsigned char>(ch), out, undecodable);
            return;
        case FileEncoding::UsAscii:
            for (const char ch : bytes) {
                const auto byte = static_cast<unsigned char>(ch);
                if (byte >= 0x80)
                    ++undecodable;
                out.push_back(byte < 0x80 ? byte : kReplacement);
            }
            return;
        default:
            for (const char ch : bytes)
                out.push_back(page_->character(static_cast<std::uint8_t>(ch)));
        }
    }

    void finish(std::u32string &out, std::uint64_t &undecodable)
    {
        if (need_ > 0 || oddByte_ >= 0 || highSurrogate_ != 0) {
            out.push_back(kReplacement);
            ++undecodable;
        }
        need_ = 0;
        oddByte_ = -1;
        highSurrogate_ = 0;
    }

private:
    void utf8Byte(unsigned char byte, std::u32string &out, std::uint64_t &undecodable)
    {
        if (need_ > 0) {
            if (byte >= low_ && byte <= upper_) {
                low_ = 0x80;
                upper_ = 0xBF;
                code_ = (code_ << 6) | (byte & 0x3F);
                if (--need_ == 0)
                    out.push_back(code_);
                return;
            }
            // A broken sequence gives one U+FFFD, and the byte that broke it starts afresh.
            out.push_back(kReplacement);
            ++undecodable;
            need_ = 0;
        }
        if (byte < 0x80) {
            out.push_back(byte);
            return;
        }
        const Utf8LeadByte lead = utf8LeadByte(byte);
        if (lead.length == 0) {
            out.push_back(kReplacement);
            ++undecodable;
            return;
        }
        need_ = lead.length - 1;
        low_ = lead.secondLow;
        upper_ = lead.secondHigh;
        code_ = byte & (0x7F >> lead.length);
    }

    void utf16Byte(unsigned char byte, std::u32string &out, std::uint64_t &undecodable)
    {
        if (oddByte_ < 0) {
            oddByte_ = byte;
            return;
        }
        const auto unit =
            static_cast<char32_t>(encoding_ == FileEncoding::Utf16Le ? (byte << 8) | oddByte_ : (oddByte_ << 8) | byte);
        oddByte_ = -1;
        if (highSurrogate_ != 0) {
            const char32_t high = highSurrogate_;
            highSurrogate_ = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                out.push_back(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            out.push_back(kReplacement);
            ++undecodable;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            out.push_back(kReplacement);
            ++undecodable;
        } else {
            out.push_back(unit);
        }
    }

    FileEncoding encoding_;
    const CodePage *page_;
    int need_ = 0;
    char32_t code_ = 0;
    unsigned char low_ = 0x80;
    unsigned char upper_ = 0xBF;
    int oddByte_ = -1;
    char32_t highSurrogate_ = 0;
};

// One misreading undone: the characters back to the bytes they were read from, read as meant.
struct UndoStep {
    std::unique_ptr<ReverseTable> readAs;
    Decoder decoder;
};

// A byte's UTF-8 form, kept outside the converter's state so that the state's optional table of them
// is default-constructible for every compiler.
struct Utf8Form {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
};

} // namespace

struct StreamConverter::State {
    FileEncoding source;
    bool skipMark;
    ConversionOptions options;
    const CodePage *targetPage;
    std::unique_ptr<ReverseTable> targetTable;
    Decoder decoder;
    std::vector<UndoStep> undo; // the last misreading first
    // Single-byte text straight to UTF-8: each byte's UTF-8 form, as long as nothing else is asked.
    std::optional<std::array<Utf8Form, 256>> direct;

    std::vector<MissingCharacter> missing;
    std::uint64_t undecodable = 0;
    std::uint64_t line = 1;
    bool started = false;
    std::size_t markSeen = 0;
    bool pendingCarriageReturn = false;
    std::u32string text;
    std::u32string scratch;
    std::string bytes;

    State(const Finding &finding, const ConversionOptions &options, const CodePages &pages)
        : source(finding.encoding), skipMark(finding.byteOrderMark || finding.encoding == FileEncoding::Utf16Le ||
                                             finding.encoding == FileEncoding::Utf16Be),
          options(options), targetPage(pageOf(options.target, pages)), decoder(finding.encoding, pages)
    {
        if (targetPage)
            targetTable = std::make_unique<ReverseTable>(*targetPage, options.target);
        if (finding.misreading) {
            const auto &steps = finding.misreading->readAs;
            for (std::size_t k = steps.size(); k-- > 0;)
                undo.push_back(UndoStep{std::make_unique<ReverseTable>(*pageOf(steps[k], pages), steps[k]),
                                        Decoder(k == 0 ? finding.misreading->original : FileEncoding::Utf8, pages)});
        }
        if (const CodePage *page = pageOf(source, pages);
            page && undo.empty() && options.target == FileEncoding::Utf8 && options.lineEnds == LineEnds::Keep) {
            direct.emplace();
            for (int byte = 0; byte < 256; ++byte) {
                std::string form;
                appendUtf8(form, page->character(static_cast<std::uint8_t>(byte)));
                auto &entry = (*direct)[static_cast<std::size_t>(byte)];
                std::ranges::copy(form, entry.bytes.begin());
                entry.length = form.size();
            }
        }
    }

    std::string_view markOf() const
    {
        switch (options.target) {
        case FileEncoding::Utf8: return options.byteOrderMark ? "\xEF\xBB\xBF" : "";
        case FileEncoding::Utf16Le: return "\xFF\xFE";
        case FileEncoding::Utf16Be: return "\xFE\xFF";
        default: return "";
        }
    }

    std::string_view withoutMark(std::string_view input)
    {
        const std::size_t markLength = source == FileEncoding::Utf8 ? 3 : 2;
        while (skipMark && markSeen < markLength && !input.empty()) {
            ++markSeen;
            input.remove_prefix(1);
        }
        return input;
    }

    void undoMisreadings(bool last)
    {
        for (UndoStep &step : undo) {
            bytes.clear();
            for (const char32_t ch : text) {
                const int byte = step.readAs->byteOf(ch);
                if (byte < 0)
                    ++undecodable;
                bytes.push_back(static_cast<char>(byte < 0 ? '?' : byte));
            }
            scratch.clear();
            step.decoder.decode(bytes, scratch, undecodable);
            if (last)
                step.decoder.finish(scratch, undecodable);
            text.swap(scratch);
        }
    }

    void endLines(bool last, std::u32string &out)
    {
        out.clear();
        for (const char32_t ch : text) {
            if (pendingCarriageReturn) {
                pendingCarriageReturn = false;
                out.append(options.lineEnds == LineEnds::CrLf ? U"\r\n" : U"\n");
                if (ch == '\n')
                    continue;
            }
            if (ch == '\r')
                pendingCarriageReturn = true;
            else if (ch == '\n')
                out.append(options.lineEnds == LineEnds::CrLf ? U"\r\n" : U"\n");
            else
                out.push_back(ch);
        }
        if (last && pendingCarriageReturn) {
            pendingCarriageReturn = false;
            out.append(options.lineEnds == LineEnds::CrLf ? U"\r\n" : U"\n");
        }
    }

    void noteMissing(char32_t ch)
    {
        const auto known = std::ranges::find(missing, ch, &MissingCharacter::character);
        if (known != missing.end())
            ++known->count;
        else
            missing.push_back({ch, 1, line});
    }

    void encode(std::u32string_view characters, std::string &out)
    {
        for (const char32_t ch : characters) {
            if (ch == '\n')
                ++line;
            switch (options.target) {
            case FileEncoding::Utf8: appendUtf8(out, ch); break;
            case FileEncoding::Utf16Le:
            case FileEncoding::Utf16Be: {
                const auto unit = [&](char32_t value) {
                    const auto high = static_cast<char>(value >> 8);
                    const auto low = static_cast<char>(value & 0xFF);
                    out.push_back(options.target == FileEncoding::Utf16Le ? low : high);
                    out.push_back(options.target == FileEncoding::Utf16Le ? high : low);
                };
                if (ch >= 0x10000) {
                    unit(0xD800 + ((ch - 0x10000) >> 10));
                    unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
                } else {
                    unit(ch);
                }
                break;
            }
            case FileEncoding::UsAscii:
                if (ch >= 0x80)
                    noteMissing(ch);
                out.push_back(ch < 0x80 ? static_cast<char>(ch) : '?');
                break;
            default: {
                // Undefined bytes of the target stand for C1 controls in its table, never for text.
                const int byte = ch >= 0x80 && ch < 0xA0 ? -1 : targetTable->byteOf(ch);
                if (byte < 0)
                    noteMissing(ch);
                out.push_back(static_cast<char>(byte < 0 ? '?' : byte));
            }
            }
        }
    }

    std::string convert(std::string_view input, bool last)
    {
        std::string out;
        if (!started) {
            started = true;
            out.append(markOf());
        }
        input = withoutMark(input);
        if (direct) {
            const std::size_t at = out.size();
            out.resize(at + input.size() * 3 + 4); // room for the last form's whole four bytes
            char *write = out.data() + at;
            for (const char ch : input) {
                const auto &form = (*direct)[static_cast<unsigned char>(ch)];
                std::memcpy(write, form.bytes.data(), 4);
                write += form.length;
            }
            out.resize(static_cast<std::size_t>(write - out.data()));
            return out;
        }
        text.clear();
        decoder.decode(input, text, undecodable);
        if (last)
            decoder.finish(text, undecodable);
        undoMisreadings(last);
        if (options.lineEnds == LineEnds::Keep) {
            encode(text, out);
        } else {
            std::u32string ended;
            endLines(last, ended);
            encode(ended, out);
        }
        return out;
    }
};

StreamConverter::StreamConverter(const Finding &finding, const ConversionOptions &options, const CodePages &pages)
{
    if (finding.certainty == Certainty::NotText)
        throw std::invalid_argument("the file is not text");
    if (options.target == FileEncoding::Windows1252)
        throw std::invalid_argument("windows-1252 is not a target");
    state_ = std::make_unique<State>(finding, options, pages);
}
StreamConverter::~StreamConverter() = default;

std::string StreamConverter::feed(std::string_view bytes) { return state_->convert(bytes, false); }
std::string StreamConverter::finish() { return state_->convert({}, true); }
const std::vector<MissingCharacter> &StreamConverter::missing() const { return state_->missing; }
std::uint64_t StreamConverter::undecodable() const { return state_->undecodable; }

std::string convertText(std::string_view bytes, const Finding &finding, const ConversionOptions &options,
                        const CodePages &pages, std::vector<MissingCharacter> *missing)
{
    StreamConverter converter(finding, options, pages);
    std::string result = converter.feed(bytes);
    result += converter.finish();
    if (missing)
        *missing = converter.missing();
    return result;
}

} // namespace orvenka
