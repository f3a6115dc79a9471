#include "CsvOutput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ConsoleLines.h"
#include "core/RegularFile.h"

namespace converter {

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;

// The output is created afresh: an old file, a hard link to a file elsewhere or
// a link under the name is removed first and never written through. Anything
// else there (a FIFO, a device, a folder) is left alone and the open fails.
int CreateAfresh(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return -1;
        if (::unlink(path.c_str()) != 0)
            return -1;
    }
    return platform::OpenRegularFile(path.c_str(), O_WRONLY | O_CREAT | O_EXCL);
}
} // namespace

CsvOutput::~CsvOutput() {
    if (fd_ >= 0)
        Close();
}

bool CsvOutput::Create(const std::string& path) {
    const int fd = CreateAfresh(path);
    if (fd < 0)
        return false;
    fd_ = fd;
    failed_ = false;
    buffer_.clear();
    buffer_.reserve(kFlushSize + 1024);
    return true;
}

bool CsvOutput::Write(std::string_view text) {
    if (verbose_) {
        std::FILE* console = ConsoleStream();
        if (std::fwrite(text.data(), 1, text.size(), console) != text.size())
            return false;
    }
    if (failed_)
        return false;
    // Room for a CR before every character, then the runs between line ends
    // copied whole.
    std::string& target = sink_ != nullptr ? *sink_ : buffer_;
    const std::size_t before = target.size();
    target.resize(before + 2 * text.size());
    char* at = target.data() + before;
    const char* from = text.data();
    const char* const end = from + text.size();
    while (from < end) {
        const void* found = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
        const char* stop = found != nullptr ? static_cast<const char*>(found) : end;
        std::memcpy(at, from, static_cast<std::size_t>(stop - from));
        at += stop - from;
        if (stop == end)
            break;
        *at++ = '\r';
        *at++ = '\n';
        from = stop + 1;
    }
    target.resize(static_cast<std::size_t>(at - target.data()));
    if (sink_ == nullptr && fd_ < 0) {
        buffer_.clear();
        failed_ = true;
        return false;
    }
    return sink_ != nullptr || buffer_.size() < kFlushSize || Flush();
}

bool CsvOutput::Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return !failed_;
}

bool CsvOutput::Close() {
    if (verbose_)
        std::fflush(ConsoleStream());
    if (fd_ < 0)
        return sink_ != nullptr && !failed_;
    bool ok = Flush();
    if (::close(fd_) != 0)
        ok = false;
    fd_ = -1;
    return ok;
}

bool WriteOutputLine(std::string_view text, CsvOutput& out) {
    return out.Write(text);
}

} // namespace converter
