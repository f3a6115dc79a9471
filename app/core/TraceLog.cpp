/*
 * Writes the start-up trace through descriptors from OpenRegularFile. StartUpTrace holds one
 * descriptor from construction until Close and empties the file after opening it. AppendTraceLine
 * opens, writes and closes the file for each line. Both write each "\n" as CR LF.
 */
#include "app/core/TraceLog.h"

#include "core/RegularFile.h"
#include "core/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace app {

namespace {

int OpenRegular(int flags) {
    return platform::OpenRegularFile(kTraceFileName, flags | O_WRONLY | O_CREAT, 0644);
}

void WriteLine(int fd, std::string_view line) {
    const std::string bytes = textfile::ToCrLf(line);
    platform::WriteAll(fd, bytes.data(), bytes.size());
}

} // namespace

void AppendTraceLine(std::string_view line) {
    const int fd = OpenRegular(O_APPEND);
    if (fd < 0)
        return;
    WriteLine(fd, line);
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
        WriteLine(fd_, line);
}

void StartUpTrace::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    // Reset even when already closed, so a second Close or the destructor closes nothing twice.
    fd_ = -1;
}

} // namespace app
