#include "UploadTrace.h"

#include "core/RegularFile.h"
#include "core/TextFile.h"

#include <cstdarg>
#include <fcntl.h>
#include <unistd.h>

bool UploadTrace::Create(const CString& folder) {
    Close();
    if (folder.IsEmpty())
        return false;
    const CString path = folder + "/" + kUploadTraceName;
    const int fd = platform::OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

void UploadTrace::Record(WriteExchangeEvent event, const CString& text, std::int64_t number) {
    switch (event) {
    case WriteExchangeEvent::CommandRetry:
        Write("\nFailure in sending command %s, retry send...", text.c_str());
        break;
    case WriteExchangeEvent::WriteSucceeded:
        Write("\nSuccess in sending command %s", text.c_str());
        break;
    case WriteExchangeEvent::WriteFailed:
        Write("\nError sending command or line to Gage");
        break;
    case WriteExchangeEvent::NoReply:
        Write("\nError reading response for write command");
        break;
    case WriteExchangeEvent::Reply:
        Write("\nResponse from gage %s", text.c_str());
        break;
    case WriteExchangeEvent::Refused:
        Write("\nERROR from gage...Exiting file transfer loop");
        break;
    case WriteExchangeEvent::WaitedAfterOk:
        Write("Waited for Delay of Microseconds = %d\n", int(number));
        break;
    case WriteExchangeEvent::SendingLine:
        Write("\nSending line --> %s", text.c_str());
        break;
    case WriteExchangeEvent::LineSent:
        Write("\nsentbytes = %d", int(number));
        break;
    }
}

void UploadTrace::Close() {
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}
