// The settings reader on arbitrary bytes: it must never throw, must agree with a plain model of the
// file's rules, and what it read must survive a save and a second read.
#include "fileio/line_reader.hpp"
#include "settings/settings_file.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvenka::SettingApplication;
using orvenka::SettingsReadResult;
using orvenka::SettingsSnapshot;

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "settings reader property violated: %s\n", what);
        std::abort();
    }
}

enum class Kind { Text, Flag, StyleDown, Number, Panels };

constexpr std::size_t kQuotedLength = 80;

// The model's own list of the file's keys and what each one sets; independent of the program's table
// on purpose, and checked against it below so that a key added to one and not the other fails the build.
enum class Field {
    FontName,
    Sample,
    SpecialFont,
    PreviewStyle,
    PreviewSize,
    PreviewColour,
    PreviewBackground,
    GridStyle,
    GridSize,
    GridColour,
    FirstColour,
    SecondColour,
    BackgroundStyle,
    Panels,
};

struct Known {
    std::string_view name;
    Field field;
    Kind kind;
};

constexpr std::array<Known, 14> kKeys{{
    {"FONT", Field::FontName, Kind::Text},
    {"UKAZKA", Field::Sample, Kind::Text},
    {"ZOBRAZOVAT SPEC. ZNAKY", Field::SpecialFont, Kind::Flag},
    {"STYL PISMA NAHLEDU", Field::PreviewStyle, Kind::StyleDown},
    {"VELIKOST PISMA NAHLEDU", Field::PreviewSize, Kind::Number},
    {"BARVA PISMA NAHLEDU", Field::PreviewColour, Kind::Number},
    {"BARVA POZADI NAHLEDU", Field::PreviewBackground, Kind::Number},
    {"STYL PISMA SEZNAMU", Field::GridStyle, Kind::StyleDown},
    {"VELIKOST PISMA SEZNAMU", Field::GridSize, Kind::Number},
    {"BARVA PISMA SEZNAMU", Field::GridColour, Kind::Number},
    {"PRVNI BARVA POZADI", Field::FirstColour, Kind::Number},
    {"DRUHA BARVA POZADI", Field::SecondColour, Kind::Number},
    {"STYL POZADI", Field::BackgroundStyle, Kind::Text},
    {"ZAPNUTE PANELY", Field::Panels, Kind::Panels},
}};

constexpr bool equalIgnoringCase(std::string_view capitals, std::string_view key)
{
    if (capitals.size() != key.size())
        return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i] >= 'a' && key[i] <= 'z' ? static_cast<char>(key[i] - 'a' + 'A') : key[i];
        if (c != capitals[i])
            return false;
    }
    return true;
}

constexpr bool sameKeysAsTheProgram()
{
    if (kKeys.size() != orvenka::kSettings.size())
        return false;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (!equalIgnoringCase(kKeys[i].name, orvenka::kSettings[i].key))
            return false;
    }
    return true;
}
static_assert(sameKeysAsTheProgram(), "the model and the program's settings table list different keys");

const Known *knownOf(const orvenka::Setting *setting)
{
    for (const Known &known : kKeys) {
        if (setting && equalIgnoringCase(known.name, setting->key))
            return &known;
    }
    return nullptr;
}

// The program's row for a key of the model, as the identity an application carries.
const orvenka::Setting *rowOf(const Known &known)
{
    for (const orvenka::Setting &setting : orvenka::kSettings) {
        if (equalIgnoringCase(known.name, setting.key))
            return &setting;
    }
    return nullptr;
}

std::string_view withoutBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.substr(begin, end - begin);
}

std::string upper(std::string_view text)
{
    std::string result;
    for (char c : text)
        result += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return result;
}

template <typename Int>
std::optional<Int> wholeNumber(std::string_view text, int base)
{
    Int value{};
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

// The conversion rules put through the standard library's parser instead of a digit loop.
std::optional<std::int32_t> modelNumber(std::string_view text)
{
    std::optional<std::string_view> hex;
    if (text.starts_with("0X"))
        hex = text.substr(2);
    else if (text.starts_with('$') || text.starts_with('X'))
        hex = text.substr(1);
    if (hex) {
        if (hex->size() > 8)
            return std::nullopt;
        const auto value = wholeNumber<std::uint32_t>(*hex, 16);
        if (!value)
            return std::nullopt;
        return static_cast<std::int32_t>(*value);
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    return wholeNumber<std::int32_t>(text, 10);
}

SettingsReadResult modelRead(std::string_view bytes)
{
    SettingsReadResult result;
    for (const std::string &line : orvenka::splitLines(bytes)) {
        if (line.empty() || line[0] == '[')
            continue;
        const std::size_t equals = line.find('=');
        std::string_view rawKey;
        std::string_view rawValue = line;
        if (equals != std::string::npos) {
            rawKey = rawValue.substr(0, equals);
            rawValue = rawValue.substr(equals + 1);
        }
        if (rawKey.size() < 2 || rawValue.size() < 2)
            continue;
        const std::string key = upper(withoutBlanks(rawKey));
        const std::string_view value = withoutBlanks(rawValue);
        if (key.empty() || value.empty())
            continue;
        const Known *known = nullptr;
        for (const Known &candidate : kKeys) {
            if (candidate.name == key)
                known = &candidate;
        }
        if (!known)
            continue;

        SettingApplication application;
        application.setting = rowOf(*known);
        const std::string capitals = upper(value);
        switch (known->kind) {
        case Kind::Text: application.text = value; break;
        case Kind::Flag: application.flag = capitals == "ANO"; break;
        case Kind::StyleDown:
            application.styleDown.bold = capitals.find('B') != std::string::npos;
            application.styleDown.italic = capitals.find('I') != std::string::npos;
            application.styleDown.underline = capitals.find('U') != std::string::npos;
            break;
        case Kind::Number: {
            const auto number = modelNumber(capitals);
            if (!number) {
                // The message quotes the whole text, NUL bytes included, up to 80 bytes and "…".
                const std::string quoted =
                    capitals.size() <= kQuotedLength ? capitals : capitals.substr(0, kQuotedLength) + "\x85";
                result.error = "'" + quoted + "' is not a valid integer value";
                return result;
            }
            application.number = *number;
            break;
        }
        case Kind::Panels:
            for (std::size_t i = 0; i < application.panels.size(); ++i)
                application.panels[i] = capitals.find(static_cast<char>('1' + i)) != std::string::npos;
            break;
        }
        result.applications.push_back(application);
    }
    return result;
}

void checkApplication(const SettingApplication &application, std::string_view bytes)
{
    const Known *known = knownOf(application.setting);
    require(known != nullptr, "an application has a key outside the table");
    const std::optional<Kind> kind = known->kind;
    const SettingApplication neutral;
    if (*kind == Kind::Text) {
        const std::string &text = application.text;
        require(!text.empty(), "a text key holds an empty text");
        require(text.find('\r') == std::string::npos, "a text key holds CR");
        require(text.find('\x1A') == std::string::npos, "a text key holds 0x1A");
        require(text.front() != ' ' && text.back() != ' ', "a text key holds an untrimmed text");
        require(bytes.find(text) != std::string_view::npos, "a text key holds a text the file does not have");
    } else {
        require(application.text.empty(), "a key that is no text holds a text");
    }
    if (*kind != Kind::Number)
        require(application.number == neutral.number, "a key that is no number holds a number");
    if (*kind != Kind::Flag)
        require(application.flag == neutral.flag, "a key that is no flag holds a flag");
    if (*kind != Kind::StyleDown)
        require(application.styleDown == neutral.styleDown, "a key that is no style holds a style");
    if (*kind != Kind::Panels)
        require(application.panels == neutral.panels, "a key that is no panel set holds panels");
}

void addStyle(orvenka::FontStyle &style, const orvenka::FontStyle &down)
{
    style.bold = style.bold || down.bold;
    style.italic = style.italic || down.italic;
    style.underline = style.underline || down.underline;
}

// What the window would hold after the applications, sizes not clamped: the writer stores any number.
SettingsSnapshot applied(const std::vector<SettingApplication> &applications)
{
    SettingsSnapshot s;
    for (const SettingApplication &a : applications) {
        switch (knownOf(a.setting)->field) {
        case Field::FontName: s.fontName = a.text; break;
        case Field::Sample: s.sampleText = a.text; break;
        case Field::SpecialFont: s.specialFont = a.flag; break;
        case Field::PreviewStyle: addStyle(s.preview.style, a.styleDown); break;
        case Field::PreviewSize: s.preview.size = a.number; break;
        case Field::PreviewColour: s.preview.colour = a.number; break;
        case Field::PreviewBackground: s.previewBackground = a.number; break;
        case Field::GridStyle: addStyle(s.grid.style, a.styleDown); break;
        case Field::GridSize: s.grid.size = a.number; break;
        case Field::GridColour: s.grid.colour = a.number; break;
        case Field::FirstColour: s.firstColour = a.number; break;
        case Field::SecondColour: s.secondColour = a.number; break;
        case Field::BackgroundStyle: s.backgroundStyle = a.text; break;
        case Field::Panels: s.visiblePanels = a.panels; break;
        }
    }
    return s;
}

SettingsReadResult readWithoutThrowing(std::string_view bytes)
{
    try {
        return orvenka::parseSettings(bytes);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "parseSettings threw: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "parseSettings threw something else\n");
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const SettingsReadResult result = readWithoutThrowing(bytes);

    for (const SettingApplication &application : result.applications)
        checkApplication(application, bytes);
    if (result.error) {
        require(result.error->starts_with('\''), "the error is not the conversion error");
        require(result.error->size() <= kQuotedLength + std::strlen("'\x85' is not a valid integer value"),
                "the error message quotes more than the start of a long value");
    }
    const SettingsReadResult model = modelRead(bytes);
    require(result.applications == model.applications, "the applications differ from the model of the rules");
    require(result.error == model.error, "the error differs from the model of the rules");

    const SettingsSnapshot loaded = applied(result.applications);
    const std::string saved = orvenka::formatSettings(loaded);
    require(orvenka::splitLines(saved).size() == 21, "the writer did not give 21 lines");
    const SettingsReadResult reread = readWithoutThrowing(saved);
    require(!reread.error, "the writer's file does not read back without an error");

    // An empty panel set is written as "Zapnute panely = ", which the reader's length test skips.
    SettingsSnapshot expected = loaded;
    if (expected.visiblePanels == orvenka::PanelVisibility{})
        expected.visiblePanels = SettingsSnapshot{}.visiblePanels;
    require(applied(reread.applications) == expected, "a saved file reads back as other settings");
    return 0;
}
