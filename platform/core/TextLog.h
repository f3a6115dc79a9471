#pragma once
// A debug log in the Windows runtime's text mode: created anew (truncated),
// printf-style entries, every LF written as CR LF. A link in the file's
// place is not followed: the log is not written then.
#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform {

class TextLog {
  public:
    TextLog() = default;
    ~TextLog() { Close(); }
    TextLog(const TextLog&) = delete;
    TextLog& operator=(const TextLog&) = delete;

    // False (and no log) when the path is empty or the file cannot be made.
    bool Create(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    // One entry; nothing while closed.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WriteV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    void Close();

  private:
    std::FILE* file_ = nullptr;
};

} // namespace platform
