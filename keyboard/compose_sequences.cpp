#include "keyboard/compose_sequences.hpp"

#include "fileio/line_reader.hpp"
#include "keyboard/key_labels.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include <unistd.h>

namespace orvenka::keyboard {

namespace {

// libxkbcommon follows includes this deep and no deeper.
constexpr int kMaxIncludeDepth = 5;
// A Compose file and all it includes, together: the largest tables people keep are a few MB.
constexpr std::size_t kMaxComposeBytes = 32 * 1024 * 1024;
// A Compose line names a few keysyms and a short text.
constexpr std::size_t kMaxComposeLine = 4096;
// locale.alias and compose.dir are under 100 KB.
constexpr std::size_t kMaxLocaleListBytes = 1024 * 1024;
// A character's sequences tried against the compose state, and returned, at most.
constexpr std::size_t kMaxTriedSequences = 64;
constexpr std::size_t kMaxReturnedSequences = 8;

struct ContextFree {
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
struct StateFree {
    void operator()(xkb_compose_state *state) const { xkb_compose_state_unref(state); }
};

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

bool isReadableFile(const std::string &path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), R_OK) == 0;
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
    const auto list = readUnixLinesIfPresent(file, kMaxLocaleListBytes, kMaxComposeLine);
    if (!list)
        return {};
    for (const std::string &line : list->lines) {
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

// A Compose file with its includes written out in place, as libxkbcommon would read them, but read
// here by the plain-file rule and within one bound; an include that cannot be read is left out.
// Also collects the Compose key's lines, in order.
class ComposeFileReader {
public:
    explicit ComposeFileReader(std::string_view locale) : locale_(locale) {}

    // False when the top file cannot be read.
    bool read(const std::string &path, int depth = 0)
    {
        const auto file = readUnixLinesIfPresent(path, budget_, kMaxComposeLine);
        if (!file)
            return false;
        budget_ -= file->bytesRead;
        for (const std::string &line : file->lines) {
            std::string_view text = trimmed(line);
            if (text.starts_with("include") && text.size() > 7 &&
                (text[7] == ' ' || text[7] == '\t' || text[7] == '"')) {
                text = trimmed(text.substr(7));
                if (const auto included = quotedString(text); included && depth < kMaxIncludeDepth)
                    read(expandInclude(*included, locale_), depth + 1);
                continue;
            }
            contents_.append(line);
            contents_ += '\n';
            collect(text);
        }
        return true;
    }

    const std::string &contents() const { return contents_; }
    std::vector<ComposeKeyLine> &lines() { return lines_; }

private:
    void collect(std::string_view text)
    {
        auto production = parseProduction(text);
        if (!production || production->keysyms.front() != XKB_KEY_Multi_key)
            return;
        if (production->text.empty()) {
            const char32_t character = xkb_keysym_to_utf32(production->keysym);
            if (character == 0)
                return;
            production->text = utf8(character);
        }
        lines_.push_back({std::move(production->keysyms), std::move(production->text)});
    }

    std::string_view locale_;
    std::size_t budget_ = kMaxComposeBytes;
    std::string contents_;
    std::vector<ComposeKeyLine> lines_;
};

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

std::size_t ComposeTable::SequenceHash::operator()(const KeysymSequence &sequence) const
{
    std::size_t hash = sequence.size();
    for (const xkb_keysym_t keysym : sequence)
        hash = hash * 1000003u ^ keysym;
    return hash;
}

std::optional<ComposeTable> ComposeTable::load(const std::string &path, std::string_view locale)
{
    ComposeFileReader reader(locale);
    if (!reader.read(path))
        return std::nullopt;
    const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    if (!context)
        return std::nullopt;
    const std::string localeName(locale);
    ComposeTable table;
    // From the buffer, so that libxkbcommon opens no file of its own: the includes are in it already.
    table.table_.reset(xkb_compose_table_new_from_buffer(context.get(), reader.contents().data(),
                                                         reader.contents().size(), localeName.c_str(),
                                                         XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS));
    if (!table.table_)
        return std::nullopt;
    table.index(reader.lines());
    return table;
}

void ComposeTable::index(std::vector<ComposeKeyLine> &lines)
{
    // A later line for the same sequence overrides an earlier one, so only a sequence's last text counts.
    struct Final {
        const std::string *text;
        bool listed = false;
    };
    std::unordered_map<KeysymSequence, Final, SequenceHash> finalTexts;
    finalTexts.reserve(lines.size());
    for (const ComposeKeyLine &line : lines)
        finalTexts.insert_or_assign(line.keysyms, Final{&line.text});
    for (ComposeKeyLine &line : lines) {
        Final &final = finalTexts.at(line.keysyms);
        if (final.listed || *final.text != line.text)
            continue;
        final.listed = true;
        byText_[line.text].push_back(std::move(line.keysyms));
    }
}

std::vector<KeysymSequence> ComposeTable::sequencesFor(char32_t character) const
{
    lastTried_ = 0;
    std::vector<KeysymSequence> confirmed;
    const std::string wanted = utf8(character);
    const auto candidates = byText_.find(wanted);
    if (candidates == byText_.end())
        return confirmed;
    const std::unique_ptr<xkb_compose_state, StateFree> state(
        xkb_compose_state_new(table_.get(), XKB_COMPOSE_STATE_NO_FLAGS));
    if (!state)
        return confirmed;
    for (const KeysymSequence &sequence : candidates->second) {
        if (confirmed.size() == kMaxReturnedSequences || lastTried_ == kMaxTriedSequences)
            break;
        ++lastTried_;
        if (confirms(state.get(), sequence, wanted))
            confirmed.push_back(sequence);
    }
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
