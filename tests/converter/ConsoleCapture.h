#pragma once
// Collects the converter's console lines for the time of a test.

#include <cstdio>
#include <string>

#include "ConsoleLines.h"

class ConsoleCapture {
  public:
    ConsoleCapture() : file_(std::tmpfile()) { converter::SetConsoleStream(file_); }
    ~ConsoleCapture() {
        converter::SetConsoleStream(nullptr);
        std::fclose(file_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Everything written so far; the capture goes on.
    std::string Text() {
        std::fflush(file_);
        std::string text;
        std::rewind(file_);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            text.append(buffer, n);
        std::fseek(file_, 0, SEEK_END);
        return text;
    }

  private:
    std::FILE* file_;
};
