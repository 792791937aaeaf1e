#pragma once
// Reading "lumor.ini" straight into a snapshot, one line at a time, so that a file of any size
// takes no more memory than its longest line, and a line no more than kSettingsLineLimit.
#include "fileio/io_error.hpp"
#include "fileio/line_reader.hpp"
#include "settings/settings_file.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace orvenka {

struct SettingsFileRead {
    bool opened = false;                        // false: not there, not readable, or not a regular file
    std::optional<std::string> conversionError; // the message, without the display's full stop
    std::optional<IoError> readError;           // a read that failed after the open
    bool outOfMemory = false;                   // the reading stopped for want of memory
    // The file was not read to its end for a reason other than its content: saving over it would
    // lose settings the program never saw. A bad value is not such a reason.
    bool mustNotBeOverwritten() const { return readError.has_value() || outOfMemory; }
};

// Applies every recognised line of the file to `state` in file order, by the same line rules as
// parseSettings, each line cut to kSettingsLineLimit bytes. Reading stops at the first value that
// does not convert, the first failing read or the first allocation that fails; the lines before it
// have been applied. A file that cannot be opened changes nothing.
SettingsFileRead readSettingsFile(const std::filesystem::path &path, SettingsSnapshot &state,
                                  const FontListed &isListed);

} // namespace orvenka
