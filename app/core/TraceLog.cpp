#include "app/core/TraceLog.h"

#include "core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// O_NOFOLLOW refuses a link in the last component, O_NONBLOCK keeps a fifo
// from blocking the open, and the descriptor is kept only for a regular file.
int OpenRegular(int flags) {
    const int fd =
        ::open(kTraceFileName, flags | O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void WriteAll(int fd, std::string_view line) {
    const std::string bytes = textfile::ToCrLf(line);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

} // namespace

void AppendTraceLine(std::string_view line) {
    const int fd = OpenRegular(O_APPEND);
    if (fd < 0)
        return;
    WriteAll(fd, line);
    ::close(fd);
}

StartUpTrace::StartUpTrace() {
    fd_ = OpenRegular(0);
    // Truncated only once it is known to be a regular file of our own.
    if (fd_ >= 0 && ::ftruncate(fd_, 0) != 0)
        Close();
}

StartUpTrace::~StartUpTrace() {
    Close();
}

void StartUpTrace::Write(std::string_view line) {
    if (fd_ >= 0)
        WriteAll(fd_, line);
}

void StartUpTrace::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}
