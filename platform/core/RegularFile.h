#pragma once
// The one way the programs open a file they read or write by name. The open
// never blocks (a FIFO without a writer, a device) and never follows a link in
// the last component, and the descriptor is kept only for a regular file, so
// a planted FIFO, link or device fails like a missing file. Header-only: the
// converter and the library use it without linking the platform layer.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// flags: O_RDONLY, O_WRONLY or O_RDWR and any of O_CREAT, O_EXCL, O_TRUNC,
// O_APPEND. The descriptor (blocking again), or -1 with errno set.
inline int OpenRegularFile(const char* path, int flags, mode_t mode = 0666) {
    const int fd = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A regular file opened as above for binary reading, as a stream; null otherwise.
inline std::FILE* OpenRegularStreamForReading(const char* path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace platform
