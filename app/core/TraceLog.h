#pragma once
// The start-up trace "quorix-trace.log" in the current directory: plain
// lines, no time stamps. The start-up creates it empty and keeps it open;
// every later line opens it for appending, writes and closes it. A line whose
// file cannot be opened is dropped without notice. The file is opened only
// as a regular file and never through a symbolic link.
#include <string_view>

namespace app {

constexpr const char* kTraceFileName = "quorix-trace.log";

// Opens the file for appending, writes the line (its "\n" as CR LF), closes it.
void AppendTraceLine(std::string_view line);

// The trace that the start-up keeps open from its first line to its last.
class StartUpTrace {
  public:
    // Creates the file afresh (an old one is truncated).
    StartUpTrace();
    ~StartUpTrace();
    StartUpTrace(const StartUpTrace&) = delete;
    StartUpTrace& operator=(const StartUpTrace&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Writes when the file is open.
    void Write(std::string_view line);
    void Close();

  private:
    int fd_ = -1;
};

} // namespace app
