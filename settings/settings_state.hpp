#pragma once
// The appearance state as the settings file changes it: one recognised line applied to a snapshot.
// The window writes the result into its controls; the tests and the reader use the same rule.
#include "settings/settings_file.hpp"

#include <functional>
#include <string_view>

namespace orvenka {

// The size fields' ranges; a stored size is brought into them.
inline constexpr int kPreviewSizeMin = 8;
inline constexpr int kPreviewSizeMax = 128;
inline constexpr int kGridSizeMin = 8;
inline constexpr int kGridSizeMax = 16;

// Whether the fonts list offers a family of this name, letter case ignored.
using FontListed = std::function<bool(std::string_view name)>;

// Pure: a font the list does not offer changes nothing, a size is brought into its field's range,
// the style keys only ever set a style down, the panels line decides all six tool bars.
void applySetting(SettingsSnapshot &state, const SettingApplication &setting, const FontListed &isListed);

} // namespace orvenka
