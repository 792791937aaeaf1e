#include "settings/settings_file.hpp"

#include "fileio/line_reader.hpp"
#include "settings/integer_conversion.hpp"

#include <array>

namespace orvenka {

namespace {

enum class ValueKind {
    Text,      // trimmed, letter case kept
    Flag,      // "ANO" or anything else
    StyleDown, // the letters B, I, U anywhere
    Number,    // StrToInt
    Panels,    // the digits 1 to 6 anywhere
};

struct KnownKey {
    std::string_view name;
    SettingKey key;
    ValueKind kind;
};

constexpr std::array<KnownKey, 14> kKnownKeys{{
    {"FONT", SettingKey::Font, ValueKind::Text},
    {"UKAZKA", SettingKey::Ukazka, ValueKind::Text},
    {"ZOBRAZOVAT SPEC. ZNAKY", SettingKey::ZobrazovatSpecZnaky, ValueKind::Flag},
    {"STYL PISMA NAHLEDU", SettingKey::StylPismaNahledu, ValueKind::StyleDown},
    {"VELIKOST PISMA NAHLEDU", SettingKey::VelikostPismaNahledu, ValueKind::Number},
    {"BARVA PISMA NAHLEDU", SettingKey::BarvaPismaNahledu, ValueKind::Number},
    {"BARVA POZADI NAHLEDU", SettingKey::BarvaPozadiNahledu, ValueKind::Number},
    {"STYL PISMA SEZNAMU", SettingKey::StylPismaSeznamu, ValueKind::StyleDown},
    {"VELIKOST PISMA SEZNAMU", SettingKey::VelikostPismaSeznamu, ValueKind::Number},
    {"BARVA PISMA SEZNAMU", SettingKey::BarvaPismaSeznamu, ValueKind::Number},
    {"PRVNI BARVA POZADI", SettingKey::PrvniBarvaPozadi, ValueKind::Number},
    {"DRUHA BARVA POZADI", SettingKey::DruhaBarvaPozadi, ValueKind::Number},
    {"STYL POZADI", SettingKey::StylPozadi, ValueKind::Text},
    {"ZAPNUTE PANELY", SettingKey::ZapnutePanely, ValueKind::Panels},
}};

const KnownKey *findKey(std::string_view name)
{
    for (const KnownKey &known : kKnownKeys) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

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

SettingApplication applicationOf(const KnownKey &known, std::string_view value)
{
    SettingApplication application;
    application.key = known.key;
    if (known.kind == ValueKind::Text) {
        application.text = value;
        return application;
    }
    const std::string capitals = toCapitals(value);
    switch (known.kind) {
    case ValueKind::Text: break;
    case ValueKind::Flag: application.flag = capitals == "ANO"; break;
    case ValueKind::StyleDown:
        application.styleDown = {contains(capitals, 'B'), contains(capitals, 'I'), contains(capitals, 'U')};
        break;
    case ValueKind::Number: application.number = StrToInt(capitals); break;
    case ValueKind::Panels: application.panels = panelsFromZapnutePanely(capitals); break;
    }
    return application;
}

} // namespace

std::string formatSettings(const SettingsSnapshot &settings)
{
    using std::to_string;
    return joinLines({
        "[Hlavni]",
        "Font = " + settings.fontName,
        "Ukazka = " + settings.sampleText,
        std::string("Zobrazovat spec. znaky = ") + (settings.specialFont ? "Ano" : "Ne"),
        "",
        "[Nahled]",
        "Styl pisma nahledu = " + styleLetters(settings.previewStyle),
        "Velikost pisma nahledu = " + to_string(settings.previewSize),
        "Barva pisma nahledu = " + to_string(settings.previewColour),
        "Barva pozadi nahledu = " + to_string(settings.previewBackground),
        "",
        "[Seznam]",
        "Styl pisma seznamu = " + styleLetters(settings.gridStyle),
        "Velikost pisma seznamu = " + to_string(settings.gridSize),
        "Barva pisma seznamu = " + to_string(settings.gridColour),
        "Prvni barva pozadi = " + to_string(settings.firstColour),
        "Druha barva pozadi = " + to_string(settings.secondColour),
        "Styl pozadi = " + settings.backgroundStyle,
        "",
        "[Panely]",
        "Zapnute panely = " + ZapnutePanely(settings.visiblePanels),
    });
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
    const KnownKey *known = findKey(toCapitals(key));
    if (!known)
        return std::nullopt;
    return applicationOf(*known, value);
}

SettingsReadResult parseSettings(std::string_view bytes)
{
    SettingsReadResult result;
    LineSplitter splitter([&result](std::string_view line) {
        try {
            if (std::optional<SettingApplication> application = parseSettingLine(line))
                result.applications.push_back(std::move(*application));
            return true;
        } catch (const ConversionError &error) {
            result.error = error.message();
            return false;
        }
    });
    splitter.feed(bytes);
    splitter.finish();
    return result;
}

} // namespace orvenka
