#include "UploadTrace.h"

#include "core/TextFile.h"

#include <cstdarg>
#include <fcntl.h>
#include <unistd.h>

bool UploadTrace::Create(const CString& folder) {
    Close();
    if (folder.IsEmpty())
        return false;
    const CString path = folder + "/" + kUploadTraceName;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    file_ = ::fdopen(fd, "wb");
    if (!file_)
        ::close(fd);
    return file_ != nullptr;
}

void UploadTrace::Write(const char* format, ...) {
    if (!file_)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? std::size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    const std::string bytes = textfile::ToCrLf(text);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

void UploadTrace::Close() {
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}
