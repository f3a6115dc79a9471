#pragma once
// The output CSV file. Lines are composed with "\n" and reach the file with
// CR LF line ends; in a verbose run they are copied to the console as they
// are. Every write is checked, so a full disk fails the export.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace converter {

class CsvOutput {
  public:
    CsvOutput() = default;
    CsvOutput(const CsvOutput&) = delete;
    CsvOutput& operator=(const CsvOutput&) = delete;
    ~CsvOutput();

    // Creates or replaces the file; a symbolic link at the name is replaced,
    // never followed.
    bool Create(const std::string& path);
    // Collects the output in memory (tests, fuzzing).
    void CollectInto(std::string* sink) { sink_ = sink; }
    void SetVerbose(bool verbose) { verbose_ = verbose; }

    bool Write(std::string_view text);
    // Flushes and closes; false when either reports an error.
    bool Close();

  private:
    bool Flush();
    // Adds text with its line ends to the buffer, flushing as it fills.
    bool Buffer(std::string_view text);

    int fd_ = -1;
    std::string* sink_ = nullptr;
    bool verbose_ = false;
    bool failed_ = false;
    std::unique_ptr<char[]> buffer_; // never cleared byte by byte: only used_ bytes are written
    std::size_t used_ = 0;
};

// The one line writer of every exporter: the text goes out verbatim. Returns
// false when the text could not be written.
bool WriteOutputLine(std::string_view text, CsvOutput& out);

} // namespace converter
