/*
 * Writes a printf-style log to a plain file that Create truncates, converting each entry's LFs to
 * CR LF; while no file is open, every Write does nothing.
 */
#include "core/TextLog.h"

#include "core/RegularFile.h"
#include "core/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool TextLog::Create(const std::string& path) {
    Close();
    if (path.empty())
        return false;
    // Never a link, a FIFO or a device: a log only lands in a plain file.
    const int fd = platform::OpenRegularFile(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    file_ = ::fdopen(fd, "wb");
    // When fdopen fails, no FILE owns the descriptor yet, so it is closed here.
    if (!file_)
        ::close(fd);
    return file_ != nullptr;
}

void TextLog::Write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteV(format, args);
    va_end(args);
}

void TextLog::WriteV(const char* format, va_list args) {
    if (!file_)
        return;
    va_list copy;
    va_copy(copy, args);
    // A copy is used to measure, since a va_list can be walked only once; a formatting error (n <
    // 0) leaves the entry empty.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    const std::string bytes = textfile::ToCrLf(text);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

void TextLog::Close() {
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

} // namespace platform
