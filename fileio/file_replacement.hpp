#pragma once
// Saving a file whole: readers see either the old file or the complete new one.
#include <filesystem>
#include <string_view>

namespace orvenka {

// Replaces `path` with the bytes so that readers see either the old file or the whole new one:
// the bytes go to a temporary file in the target's folder (unnamed where the file system offers
// that), created with the final permissions, flushed, given the old file's owner and group where
// allowed, and renamed over the target; the folder is flushed afterwards.
// - A symbolic link is kept: the file it points to is replaced, in that file's folder.
// - Only a regular file or a missing one is replaced; anything else fails with code 5, as does a
//   file without its owner's write permission.
// - The old permissions are kept without the set-user-ID and set-group-ID bits.
// - When no temporary file can be made beside a writable target (its folder is not writable, or the
//   target is a mount point that cannot be renamed over), the target is written in place: the one
//   case that is not atomic.
// On any failure the previous file is untouched (except in that last case), no temporary file is
// left, and IoError is thrown.
void replaceFile(const std::filesystem::path &path, std::string_view bytes);

} // namespace orvenka
