#include "CsvOutput.h"

#include <cstring>
#include <sys/stat.h>

#include "ConsoleLines.h"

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

// A FIFO, a device or a folder at the name is no earlier output: it is left
// alone and the output is not made.
bool HoldsNoOutput(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
}
} // namespace

CsvOutput::~CsvOutput() {
    Discard();
}

bool CsvOutput::Create(const std::string& path) {
    Discard();
    if (HoldsNoOutput(path))
        return false;
    file_.emplace(path);
    if (!file_->Open()) {
        file_.reset();
        return false;
    }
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
    if (!file_) {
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
    if (!file_->Append({buffer_.get(), used_}))
        failed_ = true;
    used_ = 0;
    return !failed_;
}

bool CsvOutput::Commit() {
    if (verbose_)
        std::fflush(ConsoleStream());
    if (!file_)
        return sink_ != nullptr && !failed_;
    const bool ok = Flush() && file_->Commit();
    file_.reset();
    return ok;
}

void CsvOutput::Discard() {
    file_.reset(); // the writer removes what it wrote
    used_ = 0;
}

bool WriteOutputLine(std::string_view text, CsvOutput& out) {
    return out.Write(text);
}

} // namespace converter
