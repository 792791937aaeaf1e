#pragma once
// A file read in pieces by the plain-file rules: only a regular file is opened, and a FIFO, a device,
// a socket or a folder is refused before anything could wait on it.
#include "fileio/file_descriptor.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace orvenka {

// A regular file opened for reading, or -1 with the reason in `error`: an errno value, or EINVAL for
// a file that is not a regular one. Never waits on a FIFO or a device.
int openRegularForReading(const std::filesystem::path &path, int &error);

// One read, retried when interrupted; 0 at the end. A failure throws IoError.
std::size_t readSome(int fd, char *buffer, std::size_t size);

class FileReader {
public:
    // Throws IoError: 2 when the file is missing, 5 when it is not a regular file or may not be read.
    explicit FileReader(const std::filesystem::path &path);

    // The size when opened, for progress; the reading goes on to the real end.
    std::uint64_t size() const { return size_; }
    // Up to `size` bytes into `buffer`; 0 at the end. A failing read throws IoError.
    std::size_t read(char *buffer, std::size_t size);

private:
    FileDescriptor file_;
    std::uint64_t size_ = 0;
};

} // namespace orvenka
