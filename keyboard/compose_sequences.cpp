#include "keyboard/compose_sequences.hpp"

#include "keyboard/key_labels.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace orvenka::keyboard {

namespace {

// libxkbcommon follows includes this deep and no deeper.
constexpr int kMaxIncludeDepth = 5;

struct ContextFree {
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
struct StateFree {
    void operator()(xkb_compose_state *state) const { xkb_compose_state_unref(state); }
};
struct FileClose {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

bool isReadableFile(const std::string &path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

std::string localeDirectory()
{
    const std::string dir = environment("XLOCALEDIR");
    return dir.empty() ? "/usr/share/X11/locale" : dir;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// compose.dir and locale.alias hold "left: right" or "left right" lines; the first line whose one
// side is `name` gives the other side.
std::string lookUp(const std::string &file, std::string_view name, bool rightToLeft)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        const auto gap = text.find_first_of(" \t");
        if (gap == std::string_view::npos)
            continue;
        std::string_view left = text.substr(0, gap);
        if (left.ends_with(':'))
            left.remove_suffix(1);
        const std::string_view right = trimmed(text.substr(gap));
        if ((rightToLeft ? right : left) == name)
            return std::string(rightToLeft ? left : right);
    }
    return {};
}

// Reads `<a> <b> : "text" keysym` lines; the left side's keysyms and the right side's text.
struct Production {
    KeysymSequence keysyms;
    std::string text;
    xkb_keysym_t keysym = XKB_KEY_NoSymbol;
};

std::optional<std::string> quotedString(std::string_view &rest)
{
    if (rest.empty() || rest.front() != '"')
        return std::nullopt;
    std::string text;
    std::size_t i = 1;
    while (i < rest.size() && rest[i] != '"') {
        if (rest[i] == '\\' && i + 1 < rest.size()) {
            const char next = rest[i + 1];
            if (next >= '0' && next <= '7') {
                int value = 0;
                std::size_t digits = 0;
                for (++i; digits < 3 && i < rest.size() && rest[i] >= '0' && rest[i] <= '7'; ++i, ++digits)
                    value = value * 8 + (rest[i] - '0');
                text += static_cast<char>(value);
                continue;
            }
            if (next == 'x' || next == 'X') {
                int value = 0;
                std::size_t digits = 0;
                for (i += 2; digits < 2 && i < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i]));
                     ++i, ++digits)
                    value = value * 16 + (std::isdigit(static_cast<unsigned char>(rest[i]))
                                              ? rest[i] - '0'
                                              : (std::tolower(static_cast<unsigned char>(rest[i])) - 'a' + 10));
                text += static_cast<char>(value);
                continue;
            }
            text += next;
            i += 2;
            continue;
        }
        text += rest[i++];
    }
    if (i >= rest.size())
        return std::nullopt;
    rest.remove_prefix(i + 1);
    return text;
}

std::optional<Production> parseProduction(std::string_view line)
{
    Production production;
    std::string_view rest = trimmed(line);
    while (!rest.empty() && rest.front() == '<') {
        const auto close = rest.find('>');
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string name(rest.substr(1, close - 1));
        const xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (keysym == XKB_KEY_NoSymbol)
            return std::nullopt;
        production.keysyms.push_back(keysym);
        rest = trimmed(rest.substr(close + 1));
    }
    if (production.keysyms.empty() || rest.empty() || rest.front() != ':')
        return std::nullopt;
    rest = trimmed(rest.substr(1));
    if (auto text = quotedString(rest)) {
        production.text = *text;
        rest = trimmed(rest);
    }
    const auto end = rest.find_first_of(" \t#");
    const std::string name(rest.substr(0, end));
    if (!name.empty())
        production.keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    return production;
}

// %H the home folder, %L the locale's Compose file, %S the system's locale folder, %% a percent sign.
std::string expandInclude(std::string_view path, std::string_view locale)
{
    std::string expanded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%' || i + 1 == path.size()) {
            expanded += path[i];
            continue;
        }
        switch (path[++i]) {
        case 'H': expanded += environment("HOME"); break;
        case 'L': expanded += localeComposeFilePath(locale); break;
        case 'S': expanded += localeDirectory(); break;
        default: expanded += path[i];
        }
    }
    return expanded;
}

// The Compose key's lines of `path` and the files it includes, in order, as (keysyms, text).
template <typename Line>
void readComposeKeyLines(const std::string &path, std::string_view locale, int depth, std::vector<Line> &lines)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = trimmed(line);
        if (text.starts_with("include")) {
            text = trimmed(text.substr(7));
            if (const auto included = quotedString(text); included && depth < kMaxIncludeDepth)
                readComposeKeyLines(expandInclude(*included, locale), locale, depth + 1, lines);
            continue;
        }
        auto production = parseProduction(text);
        if (!production || production->keysyms.front() != XKB_KEY_Multi_key)
            continue;
        if (production->text.empty()) {
            const char32_t character = xkb_keysym_to_utf32(production->keysym);
            if (character == 0)
                continue;
            production->text = utf8(character);
        }
        lines.push_back({std::move(production->keysyms), std::move(production->text)});
    }
}

bool confirms(xkb_compose_state *state, const KeysymSequence &sequence, const std::string &wanted)
{
    xkb_compose_state_reset(state);
    for (const xkb_keysym_t keysym : sequence)
        xkb_compose_state_feed(state, keysym);
    if (xkb_compose_state_get_status(state) != XKB_COMPOSE_COMPOSED)
        return false;
    std::array<char, 64> text{};
    xkb_compose_state_get_utf8(state, text.data(), text.size());
    return wanted == text.data();
}

} // namespace

std::string localeComposeFilePath(std::string_view locale)
{
    const std::string dir = localeDirectory();
    std::string resolved = lookUp(dir + "/locale.alias", locale, false);
    if (resolved.empty())
        resolved = locale;
    const std::string file = lookUp(dir + "/compose.dir", resolved, true);
    if (file.empty())
        return {};
    return file.front() == '/' ? file : dir + "/" + file;
}

std::string composeFilePath(std::string_view locale)
{
    const std::string home = environment("HOME");
    const std::string xdgConfig = environment("XDG_CONFIG_HOME");
    std::vector<std::string> candidates{environment("XCOMPOSEFILE")};
    if (!xdgConfig.empty() && xdgConfig.front() == '/')
        candidates.push_back(xdgConfig + "/XCompose");
    else if (!home.empty())
        candidates.push_back(home + "/.config/XCompose");
    if (!home.empty())
        candidates.push_back(home + "/.XCompose");
    candidates.push_back(localeComposeFilePath(locale));
    for (const std::string &path : candidates)
        if (isReadableFile(path))
            return path;
    return {};
}

std::optional<ComposeTable> ComposeTable::load(const std::string &path, std::string_view locale)
{
    const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!context || !file)
        return std::nullopt;
    const std::string localeName(locale);
    ComposeTable table;
    table.table_.reset(xkb_compose_table_new_from_file(context.get(), file.get(), localeName.c_str(),
                                                       XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS));
    if (!table.table_)
        return std::nullopt;
    readComposeKeyLines(path, locale, 0, table.composeKeyLines_);
    return table;
}

std::vector<KeysymSequence> ComposeTable::sequencesFor(char32_t character) const
{
    const std::string wanted = utf8(character);
    const std::unique_ptr<xkb_compose_state, StateFree> state(
        xkb_compose_state_new(table_.get(), XKB_COMPOSE_STATE_NO_FLAGS));
    std::vector<KeysymSequence> confirmed;
    if (!state)
        return confirmed;
    for (const Line &line : composeKeyLines_)
        if (line.text == wanted && std::find(confirmed.begin(), confirmed.end(), line.keysyms) == confirmed.end() &&
            confirms(state.get(), line.keysyms, wanted))
            confirmed.push_back(line.keysyms);
    return confirmed;
}

std::vector<KeysymSequence> composeSequences(const std::string &path, std::string_view locale, char32_t character)
{
    const auto table = ComposeTable::load(path, locale);
    return table ? table->sequencesFor(character) : std::vector<KeysymSequence>{};
}

std::string composeSequenceText(const KeysymSequence &sequence)
{
    std::string text;
    for (const xkb_keysym_t keysym : sequence)
        text += (text.empty() ? "" : ", ") + keysymLabel(keysym);
    return text;
}

} // namespace orvenka::keyboard
