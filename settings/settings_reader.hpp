#pragma once
// Reading "lumor.ini" straight into the appearance state, one line at a time, so that a file of any
// size takes no more memory than its longest line.
#include "fileio/io_error.hpp"
#include "fileio/line_reader.hpp"
#include "settings/settings_state.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace orvenka {

struct SettingsFileRead {
    bool opened = false;                        // false: not there, not readable, or not a regular file
    std::optional<std::string> conversionError; // the message, without the display's full stop
    std::optional<IoError> readError;           // a read that failed after the open
};

// Applies every recognised line of the file to `state` in file order, by the same line rules as
// parseSettings. Reading stops at the first value that does not convert or the first failing read;
// the lines before it have been applied. A file that cannot be opened changes nothing.
SettingsFileRead readSettingsFile(const std::filesystem::path &path, SettingsSnapshot &state,
                                  const FontListed &isListed);

} // namespace orvenka
