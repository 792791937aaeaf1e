#pragma once
// An open file descriptor closed when it goes out of scope; for the fileio units' own use.
#include <cerrno>

#include <unistd.h>

namespace orvenka {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    FileDescriptor &operator=(FileDescriptor &&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and returns errno of a failed close, 0 on success.
    int close()
    {
        const int fd = fd_;
        fd_ = -1;
        // After EINTR Linux has released the descriptor already, and the data was synced before.
        if (::close(fd) != 0 && errno != EINTR)
            return errno;
        return 0;
    }

private:
    int fd_;
};

} // namespace orvenka
