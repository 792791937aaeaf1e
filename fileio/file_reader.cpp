#include "fileio/file_reader.hpp"

#include "fileio/io_error.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvenka {

int openRegularForReading(const std::filesystem::path &path, int &error)
{
    // A FIFO would block the open until a writer came, and a device may never end, so neither is
    // waited for nor read.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = errno;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = EINVAL;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // The file may have been swapped since the stat.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::size_t readSome(int fd, char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            throw ioErrorFromErrno(errno);
    }
}

namespace {

int openOrThrow(const std::filesystem::path &path)
{
    int error = 0;
    const int fd = openRegularForReading(path, error);
    if (fd < 0)
        throw error == EINVAL ? IoError(kFileAccessDenied) : ioErrorFromErrno(error);
    return fd;
}

} // namespace

FileReader::FileReader(const std::filesystem::path &path) : file_(openOrThrow(path))
{
    struct stat info {};
    if (::fstat(file_.get(), &info) == 0)
        size_ = static_cast<std::uint64_t>(info.st_size);
}

std::size_t FileReader::read(char *buffer, std::size_t size) { return readSome(file_.get(), buffer, size); }

} // namespace orvenka
