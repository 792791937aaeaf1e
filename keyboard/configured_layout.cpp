#include "keyboard/configured_layout.hpp"

#include "fileio/line_reader.hpp"

#include <sstream>

namespace orvenka::keyboard {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string firstOfList(std::string_view list) { return std::string(trimmed(list.substr(0, list.find(',')))); }

// The value of a shell assignment, without its quotes and a trailing comment.
std::string_view shellValue(std::string_view value)
{
    value = trimmed(value);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        const auto close = value.find(value.front(), 1);
        return value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    }
    return trimmed(value.substr(0, value.find_first_of(" \t#")));
}

// The file holds a handful of short assignments; anything past these bounds is not the file meant.
constexpr std::size_t kMaxKeyboardFileBytes = 64 * 1024;
constexpr std::size_t kMaxKeyboardFileLine = 4096;

std::optional<LayoutName> named(const std::string &layouts, const std::string &variants)
{
    LayoutName name{firstOfList(layouts), firstOfList(variants)};
    if (name.layout.empty())
        return std::nullopt;
    return name;
}

} // namespace

std::optional<LayoutName> layoutFromKeyboardFile(const std::string &path)
{
    const auto file = readUnixLinesIfPresent(path, kMaxKeyboardFileBytes, kMaxKeyboardFileLine);
    if (!file)
        return std::nullopt;
    std::string layouts;
    std::string variants;
    for (const std::string &line : file->lines) {
        std::string_view text = trimmed(line);
        if (text.starts_with("export "))
            text = trimmed(text.substr(7));
        const auto equals = text.find('=');
        if (text.empty() || text.front() == '#' || equals == std::string_view::npos)
            continue;
        const std::string_view key = text.substr(0, equals);
        if (key == "XKBLAYOUT")
            layouts = shellValue(text.substr(equals + 1));
        else if (key == "XKBVARIANT")
            variants = shellValue(text.substr(equals + 1));
    }
    return named(layouts, variants);
}

std::optional<LayoutName> layoutFromLocalectl(std::string_view statusOutput)
{
    std::istringstream in{std::string(statusOutput)};
    std::string line;
    std::string layouts;
    std::string variants;
    while (std::getline(in, line)) {
        const std::string_view text = trimmed(line);
        const auto colon = text.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(text.substr(0, colon));
        if (key == "X11 Layout")
            layouts = trimmed(text.substr(colon + 1));
        else if (key == "X11 Variant")
            variants = trimmed(text.substr(colon + 1));
    }
    return named(layouts, variants);
}

} // namespace orvenka::keyboard
