#pragma once
// Saving a file whole: readers see either the old file or the complete new one.
#include "fileio/io_error.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace orvenka {

struct Replacement {
    // The file was replaced, but its folder could not be flushed, so a power loss could still bring
    // the old file back: a warning, not a failure.
    std::optional<IoError> folderNotFlushed;
};

// Replaces `path` with the bytes so that readers see either the old file or the whole new one:
// the bytes go to a temporary file in the target's folder (unnamed where the file system offers
// that), created with the final permissions, flushed, given the old file's owner, group, access ACL
// and user.* attributes, and renamed over the target; the folder is flushed afterwards.
// - A symbolic link is kept: the file it points to is replaced, in that file's folder. Only links
//   that belong to the saving user or to root are followed; any other fails with code 5.
// - Only a regular file or a missing one is replaced; anything else fails with code 5, as does a
//   file without its owner's write permission.
// - The old permissions are kept without the set-user-ID and set-group-ID bits.
// - A writable target is written in place where a new file could not take its place as it is: no
//   temporary file can be made beside it (its folder is not writable or is mounted read-only), it
//   is a mount point that cannot be renamed over, or the new file could not have the old one's
//   owner, group, ACL or attributes. That is the one case that is not atomic. A file of procfs,
//   sysfs and the like is never written in place (code 5).
// - Hidden temporary files of this user that an interrupted save left in the folder are removed.
// On any failure the previous file is untouched (except when written in place), no temporary file
// is left, and IoError is thrown.
Replacement replaceFile(const std::filesystem::path &path, std::string_view bytes);

// A replacement written in pieces, for content too large to hold at once: the rules of replaceFile,
// but always through a new file renamed over the target, so it is whole or nothing at any size.
// Where replaceFile would write in place, opening throws IoError 5 instead. Until commit() the
// target is untouched; a replacement neither committed nor abandoned is abandoned when it goes.
class FileReplacement {
public:
    // Checks the target (links, kind, permissions) and opens the new file beside it; throws IoError.
    explicit FileReplacement(const std::filesystem::path &path);
    FileReplacement(FileReplacement &&other) noexcept;
    FileReplacement &operator=(FileReplacement &&other) noexcept;
    ~FileReplacement();

    // Appends to the new file. On failure (a full disk: code 101) throws IoError and abandons.
    void write(std::string_view bytes);
    // Flushes the new file and renames it over the target. Throws IoError and abandons on failure.
    Replacement commit();
    // Removes the new file; the target stays as it was. Does nothing once committed or abandoned.
    void abandon() noexcept;

    // The file that is replaced, links followed; it stays known after commit or abandon.
    const std::filesystem::path &target() const;
    std::uint64_t bytesWritten() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    std::filesystem::path target_;
};

} // namespace orvenka
