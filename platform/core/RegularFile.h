#pragma once
// The one way the programs open a file they read or write by name. The open
// never blocks (a FIFO without a writer, a device) and never follows a link in
// the last component, and the descriptor is kept only for a regular file, so
// a planted FIFO, link or device fails like a missing file; and the one loop
// that writes all of a buffer to a descriptor. Header-only: the converter and
// the library use it without linking the platform layer.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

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

// Why OpenRegularFile failed, by the errno it left: nothing at the name (or a
// folder of the path missing), a link at the name, a folder, FIFO or device
// there, or a file that cannot be opened (no permission, ...).
enum class OpenFailure { Missing, Link, NotRegular, Unreadable };
inline OpenFailure OpenFailureOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return OpenFailure::Missing;
    case ELOOP: // O_NOFOLLOW: the link is never followed
        return OpenFailure::Link;
    case EINVAL: // set above for what is no regular file
        return OpenFailure::NotRegular;
    default:
        return OpenFailure::Unreadable;
    }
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

// Writes every byte to the descriptor, going on after a short write or an
// interrupted call; false on the first failing write.
inline bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// The owner of such a stream: a regular file opened for binary reading by
// name, closed with the object. Not open when the name is no regular file.
class RegularFileReader {
  public:
    explicit RegularFileReader(const char* path) : file_(OpenRegularStreamForReading(path)) {}
    ~RegularFileReader() {
        if (file_)
            std::fclose(file_);
    }
    RegularFileReader(RegularFileReader&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
    RegularFileReader& operator=(RegularFileReader&&) = delete;
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The size on disk, or -1.
    std::int64_t Size() const {
        struct stat st {};
        return file_ && ::fstat(::fileno(file_), &st) == 0 ? std::int64_t(st.st_size) : -1;
    }
    // Up to want bytes: fewer at the end of the file or on a read error.
    std::size_t Read(char* into, std::size_t want) { return file_ ? std::fread(into, 1, want, file_) : 0; }
    // One line as fgets reads it: at most size - 1 bytes, up to and with its
    // LF, and a 0 byte after them. False at the end or on a read error.
    bool ReadLine(char* buffer, int size) { return file_ && std::fgets(buffer, size, file_) != nullptr; }
    // A read has reached the end of the file.
    bool AtEnd() const { return file_ && std::feof(file_); }
    bool Failed() const { return file_ && std::ferror(file_); }

  private:
    std::FILE* file_;
};

} // namespace platform
