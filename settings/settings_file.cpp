#include "settings/settings_file.hpp"

#include "fileio/line_reader.hpp"
#include "settings/integer_conversion.hpp"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace orvenka {

namespace {

// Only the blank counts; tabs and other white space belong to the text.
std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// a to z only: the bytes of letters with diacritics stay as they are.
std::string toCapitals(std::string_view text)
{
    std::string result(text);
    for (char &c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

std::string styleLetters(const FontStyle &style)
{
    std::string letters;
    if (style.bold)
        letters += 'b';
    if (style.italic)
        letters += 'i';
    if (style.underline)
        letters += 'u';
    return letters;
}

// Letter case is ignored for the key, as for the value's letters.
const Setting *findSetting(std::string_view capitalKey)
{
    for (const Setting &setting : kSettings) {
        if (toCapitals(setting.key) == capitalKey)
            return &setting;
    }
    return nullptr;
}

SettingApplication applicationOf(const Setting &setting, std::string_view value)
{
    SettingApplication application;
    application.setting = &setting;
    const std::string capitals = toCapitals(value);
    std::visit(
        [&](const auto &kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, TextValue>)
                application.text = value;
            else if constexpr (std::is_same_v<Kind, FlagValue>)
                application.flag = capitals == "ANO";
            else if constexpr (std::is_same_v<Kind, StyleValue>)
                application.styleDown = {contains(capitals, 'B'), contains(capitals, 'I'), contains(capitals, 'U')};
            else if constexpr (std::is_same_v<Kind, NumberValue>)
                application.number = parseStoredInteger(capitals);
            else
                application.panels = parseVisiblePanels(capitals);
        },
        setting.value);
    return application;
}

// `settings` is a copy, as the rows' members give references to change.
std::string formattedValue(const Setting &setting, SettingsSnapshot &settings)
{
    return std::visit(
        [&](const auto &kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
            const auto &value = kind.member(settings);
            if constexpr (std::is_same_v<Kind, TextValue>)
                return value;
            else if constexpr (std::is_same_v<Kind, FlagValue>)
                return value ? "Ano" : "Ne";
            else if constexpr (std::is_same_v<Kind, StyleValue>)
                return styleLetters(value);
            else if constexpr (std::is_same_v<Kind, NumberValue>)
                return std::to_string(value);
            else
                return formatVisiblePanels(value);
        },
        setting.value);
}

void setDown(FontStyle &style, const FontStyle &down)
{
    style.bold = style.bold || down.bold;
    style.italic = style.italic || down.italic;
    style.underline = style.underline || down.underline;
}

} // namespace

SettingsSnapshot::SettingsSnapshot()
{
    for (const Setting &setting : kSettings) {
        std::visit(
            [this](const auto &kind) {
                using Kind = std::decay_t<decltype(kind)>;
                if constexpr (std::is_same_v<Kind, StyleValue>)
                    kind.member(*this) = FontStyle{};
                else if constexpr (std::is_same_v<Kind, TextValue>)
                    kind.member(*this) = std::string(kind.initial);
                else
                    kind.member(*this) = kind.initial;
            },
            setting.value);
    }
}

std::string formatSettings(const SettingsSnapshot &settings)
{
    SettingsSnapshot values = settings;
    std::vector<std::string> lines;
    std::string_view section;
    for (const Setting &setting : kSettings) {
        if (setting.section != section) {
            if (!lines.empty())
                lines.emplace_back();
            section = setting.section;
            lines.push_back("[" + std::string(section) + "]");
        }
        lines.push_back(std::string(setting.key) + " = " + formattedValue(setting, values));
    }
    return joinLines(lines);
}

std::optional<SettingApplication> parseSettingLine(std::string_view line)
{
    if (line.empty() || line.front() == '[')
        return std::nullopt;
    const auto equals = line.find('=');
    const std::string_view rawKey = equals == std::string_view::npos ? std::string_view{} : line.substr(0, equals);
    const std::string_view rawValue = equals == std::string_view::npos ? line : line.substr(equals + 1);
    // The length test counts the blanks: "key = v" passes only thanks to the blank after "=".
    if (rawKey.size() < 2 || rawValue.size() < 2)
        return std::nullopt;
    const std::string_view key = trimBlanks(rawKey);
    const std::string_view value = trimBlanks(rawValue);
    if (key.empty() || value.empty())
        return std::nullopt;
    const Setting *setting = findSetting(toCapitals(key));
    if (!setting)
        return std::nullopt;
    return applicationOf(*setting, value);
}

SettingsReadResult parseSettings(std::string_view bytes)
{
    SettingsReadResult result;
    LineSplitter splitter(
        [&result](std::string_view line) {
            try {
                if (std::optional<SettingApplication> application = parseSettingLine(line))
                    result.applications.push_back(std::move(*application));
                return true;
            } catch (const ConversionError &error) {
                result.error = error.message();
                return false;
            }
        },
        kSettingsLineLimit);
    splitter.feed(bytes);
    splitter.finish();
    return result;
}

void applySetting(SettingsSnapshot &state, const SettingApplication &application, const FontListed &isListed)
{
    std::visit(
        [&](const auto &kind) {
            using Kind = std::decay_t<decltype(kind)>;
            auto &member = kind.member(state);
            if constexpr (std::is_same_v<Kind, TextValue>) {
                if (!kind.onlyListedFont || (isListed && isListed(application.text)))
                    member = application.text;
            } else if constexpr (std::is_same_v<Kind, FlagValue>) {
                member = application.flag;
            } else if constexpr (std::is_same_v<Kind, StyleValue>) {
                setDown(member, application.styleDown);
            } else if constexpr (std::is_same_v<Kind, NumberValue>) {
                member = std::clamp(application.number, kind.min, kind.max);
            } else {
                member = application.panels;
            }
        },
        application.setting->value);
}

FontListed askingOncePerName(FontListed isListed, std::size_t kept)
{
    auto answers = std::make_shared<std::unordered_map<std::string, bool>>();
    return [isListed = std::move(isListed), answers, kept](std::string_view name) {
        const std::string key(name);
        if (const auto found = answers->find(key); found != answers->end())
            return found->second;
        if (answers->size() >= kept)
            answers->clear();
        const bool listed = isListed && isListed(name);
        answers->emplace(key, listed);
        return listed;
    };
}

} // namespace orvenka
