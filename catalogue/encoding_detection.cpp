#include "catalogue/encoding_detection.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>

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

struct EncodingDetector::State {
    const CodePages &pages;
    std::string head;
    bool ascii = true;
};

EncodingDetector::EncodingDetector(const CodePages &pages) : state_(std::make_unique<State>(State{pages, {}})) {}
EncodingDetector::~EncodingDetector() = default;

void EncodingDetector::feed(std::string_view bytes)
{
    if (state_->head.size() < 4)
        state_->head.append(bytes.substr(0, 4));
    for (const char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80)
            state_->ascii = false;
}

Finding EncodingDetector::finish()
{
    Finding finding;
    if (state_->head.starts_with("\xEF\xBB\xBF"))
        finding = {FileEncoding::Utf8, true, {}, Certainty::Sure, {}};
    else if (state_->ascii)
        finding.encoding = FileEncoding::UsAscii;
    else
        finding = {FileEncoding::Windows1250, false, {}, Certainty::Likely, {}};
    return finding;
}

Finding detectEncoding(std::string_view bytes, const CodePages &pages)
{
    EncodingDetector detector(pages);
    detector.feed(bytes);
    return detector.finish();
}

struct StreamConverter::State {
    Finding finding;
    ConversionOptions options;
    const CodePages &pages;
    std::vector<MissingCharacter> missing;
    std::uint64_t undecodable = 0;
};

StreamConverter::StreamConverter(const Finding &finding, const ConversionOptions &options, const CodePages &pages)
    : state_(std::make_unique<State>(State{finding, options, pages, {}, 0}))
{
    if (finding.certainty == Certainty::NotText)
        throw std::invalid_argument("not text");
}
StreamConverter::~StreamConverter() = default;

std::string StreamConverter::feed(std::string_view bytes) { return std::string(bytes); }
std::string StreamConverter::finish() { return {}; }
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
