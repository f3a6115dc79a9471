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
// The output leaves in writes of up to this size.
constexpr std::size_t kBufferSize = 256 * 1024;

// Copies text to at with a CR before every LF; returns the end of the copy.
// at has room for twice the text.
char* CopyWithLineEnds(std::string_view text, char* at) {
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
    return at;
}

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
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    used_ = 0;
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
    if (sink_ != nullptr) {
        const std::size_t before = sink_->size();
        sink_->resize(before + 2 * text.size());
        char* end = CopyWithLineEnds(text, sink_->data() + before);
        sink_->resize(static_cast<std::size_t>(end - sink_->data()));
        return true;
    }
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    return Buffer(text);
}

bool CsvOutput::Buffer(std::string_view text) {
    // Pieces of at most half the buffer, so a piece with a CR before every
    // character still fits.
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, kBufferSize / 2);
        if (2 * piece.size() > kBufferSize - used_ && !Flush())
            return false;
        used_ = static_cast<std::size_t>(CopyWithLineEnds(piece, buffer_.get() + used_) - buffer_.get());
        text.remove_prefix(piece.size());
    }
    return true;
}

bool CsvOutput::Flush() {
    if (!platform::WriteAll(fd_, buffer_.get(), used_))
        failed_ = true;
    used_ = 0;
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
