#pragma once
// The one way the programs open a file they read or write by name. The open
// never blocks (a FIFO without a writer, a device), and the descriptor is kept
// only for a regular file, so a planted FIFO or device fails like a missing
// file. A link in the last component is never followed to a file the program
// writes or reads back (its settings, its logs): a planted link fails the
// same way. An input that is only read (the converter's data-logger file, a
// file to upload, a firmware image, a report to import, a data file to
// export, view, merge or list with its Type, a notes or location-label file,
// the logo, the desktop's user-dirs.dirs) is read through a link to a regular
// file, as any reader of a file would. And the one loop that writes all of a
// buffer to a descriptor. Header-only: the converter and the library use it
// without linking the platform layer.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

// What a link at the name does: refused, or followed by an input only read.
enum class AtLink { Refuse, Follow };

// flags: O_RDONLY, O_WRONLY or O_RDWR and any of O_CREAT, O_EXCL, O_TRUNC,
// O_APPEND. The descriptor (blocking again), or -1 with errno set.
inline int OpenRegularFile(const char* path, int flags, mode_t mode = 0666, AtLink atLink = AtLink::Refuse) {
    const int fd =
        ::open(path, flags | (atLink == AtLink::Refuse ? O_NOFOLLOW : 0) | O_NONBLOCK | O_CLOEXEC, mode);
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

// An input that is only read, opened as above for reading, through a link too.
inline int OpenInputFile(const char* path) {
    return OpenRegularFile(path, O_RDONLY, 0, AtLink::Follow);
}

// An input opened for binary reading, as a stream; null otherwise.
inline std::FILE* OpenInputStream(const char* path) {
    const int fd = OpenInputFile(path);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

// Writes every byte to the descriptor, going on after a short write or an
// interrupted call; false on the first failing write. A write past the file
// size limit (ulimit -f) fails as a full disk does: the signal it raises,
// which would end the process, is held back for the calling thread and
// dropped, so the library changes nothing of its caller's signal handling.
inline bool WriteAll(int fd, const char* data, std::size_t size) {
    sigset_t sizeLimit, before;
    sigemptyset(&sizeLimit);
    sigaddset(&sizeLimit, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &sizeLimit, &before);
    std::size_t done = 0;
    bool pastLimit = false;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        pastLimit = n < 0 && errno == EFBIG;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    if (pastLimit && !sigismember(&before, SIGXFSZ)) {
        const int error = errno;
        const timespec now{};
        while (sigtimedwait(&sizeLimit, nullptr, &now) == SIGXFSZ) {
        }
        errno = error;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return done == size;
}

// The owner of such a stream: an input opened for binary reading by name,
// closed with the object. Not open when the name is no regular file. A limit
// bounds what is read, by the rule of core/BoundedRead.h: a file the size of
// which says it is longer is open but yields nothing, and a read that would
// take a byte past the limit fails; TooLarge tells either. The library reads
// an image as far as its size says and sets none.
class RegularFileReader {
  public:
    explicit RegularFileReader(const char* path, std::uint64_t limit = UINT64_MAX)
        : file_(OpenInputStream(path)), limit_(limit) {
        tooLarge_ = Size() > 0 && std::uint64_t(Size()) > limit_;
    }
    ~RegularFileReader() {
        if (file_)
            std::fclose(file_);
    }
    RegularFileReader(RegularFileReader&& other) noexcept
        : file_(std::exchange(other.file_, nullptr)), limit_(other.limit_), taken_(other.taken_),
          tooLarge_(other.tooLarge_) {}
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
    std::size_t Read(char* into, std::size_t want) {
        if (!file_ || tooLarge_)
            return 0;
        const std::size_t got = std::fread(into, 1, want, file_);
        return Took(got) ? got : 0;
    }
    // One line as fgets reads it: at most size - 1 bytes, up to and with its
    // LF, and a 0 byte after them. False at the end or on a read error.
    bool ReadLine(char* buffer, int size) {
        if (!file_ || tooLarge_)
            return false;
        const off_t before = ::ftello(file_);
        if (!std::fgets(buffer, size, file_))
            return false;
        const off_t after = ::ftello(file_);
        return Took(before >= 0 && after >= before ? std::size_t(after - before) : 0);
    }
    // A read has reached the end of the file.
    bool AtEnd() const { return file_ && std::feof(file_); }
    bool Failed() const { return file_ && std::ferror(file_); }
    bool TooLarge() const { return tooLarge_; }

  private:
    // Counts what a read took: false once that is past the limit.
    bool Took(std::size_t bytes) {
        taken_ += bytes;
        tooLarge_ = taken_ > limit_;
        return !tooLarge_;
    }

    std::FILE* file_;
    std::uint64_t limit_;
    std::uint64_t taken_ = 0;
    bool tooLarge_ = false;
};

} // namespace platform
