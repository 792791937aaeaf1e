#pragma once
// The settings file "lumor.ini": the writer's lines and the reader's ordered applications, both by
// the rows of the settings table.
#include "settings/settings_table.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

// Longer than any line the window can use: the sample line's edit holds 32,767 characters. Of a
// longer line only these first bytes count.
inline constexpr std::size_t kSettingsLineLimit = 65536;

// The table's sections and lines, a blank line between sections, each line followed by CR LF.
std::string formatSettings(const SettingsSnapshot &settings);

// One recognised line, to be applied in file order; the member its row's kind reads is set.
struct SettingApplication {
    const Setting *setting = nullptr;
    std::string text;
    std::int32_t number = 0; // not yet brought into the row's range
    bool flag = false;
    FontStyle styleDown;
    PanelVisibility panels{};
    friend bool operator==(const SettingApplication &, const SettingApplication &) = default;
};

struct SettingsReadResult {
    std::vector<SettingApplication> applications; // the lines before an error have taken effect
    std::optional<std::string> error;             // the message, without the display's full stop
};

// One line of the file as the reader takes it: nothing for an empty line, a section line, a line
// whose key or value is shorter than two characters, or an unknown key. Throws ConversionError for
// a number that does not convert.
std::optional<SettingApplication> parseSettingLine(std::string_view line);

// Pure: the file's bytes in, the applications of the recognised lines out, stopping at the first
// value that does not convert; each line cut to kSettingsLineLimit bytes, as the file reader cuts it.
SettingsReadResult parseSettings(std::string_view bytes);

// Whether the fonts list offers a family of this name, letter case ignored.
using FontListed = std::function<bool(std::string_view name)>;

// The same answers as `isListed`, asking it once per name: a file may name a few fonts many times
// over. At most `kept` answers are held; past that the names start afresh, so a file of ever new
// names costs no more than its lines.
FontListed askingOncePerName(FontListed isListed, std::size_t kept = 64);

// Pure: one recognised line applied to a snapshot by its row's rules.
void applySetting(SettingsSnapshot &state, const SettingApplication &setting, const FontListed &isListed);

} // namespace orvenka
