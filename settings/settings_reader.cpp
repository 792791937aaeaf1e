/*
 * Streams the file line by line: each line is parsed and applied to the caller's snapshot at once,
 * so no list of applications is built. A callback's false ends the reading, and failures become
 * fields of the result.
 */
#include "settings/settings_reader.hpp"

#include "settings/integer_conversion.hpp"

#include <new>

namespace orvenka {

SettingsFileRead readSettingsFile(const std::filesystem::path &path, SettingsSnapshot &state,
                                  const FontListed &isListed)
{
    SettingsFileRead result;
    try {
        result.opened = readLinesIfPresent(
            path,
            [&](std::string_view line) {
                try {
                    if (const std::optional<SettingApplication> setting = parseSettingLine(line))
                        applySetting(state, *setting, isListed);
                    return true;
                } catch (const ConversionError &error) {
                    result.conversionError = error.message();
                    return false;
                }
            },
            kSettingsLineLimit);
    } catch (const IoError &error) {
        // The throw skips the assignment above, so opened would still hold false, which means a
        // file never opened.
        result.opened = true;
        result.readError = error;
    } catch (const std::bad_alloc &) {
        result.opened = true;
        result.outOfMemory = true;
    }
    return result;
}

} // namespace orvenka
