#pragma once
// The output CSV file. Lines are composed with "\n" and reach the file with
// CR LF line ends; in a verbose run they are copied to the console as they
// are. Every write is checked, so a full disk fails the export. The file is
// written whole (core/WholeFile.h): it takes the place of an earlier output
// only when committed, so a failed run keeps the earlier output.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/WholeFile.h"

namespace converter {

class CsvOutput {
  public:
    CsvOutput() = default;
    CsvOutput(const CsvOutput&) = delete;
    CsvOutput& operator=(const CsvOutput&) = delete;
    ~CsvOutput();

    // Starts the file that is to replace whatever regular file or link is at
    // the name (a link is replaced, never followed). False when it cannot be
    // made, or when a FIFO, a device or a folder is at the name (left alone).
    bool Create(const std::string& path);
    // Collects the output in memory (tests, fuzzing).
    void CollectInto(std::string* sink) { sink_ = sink; }
    void SetVerbose(bool verbose) { verbose_ = verbose; }

    bool Write(std::string_view text);
    // Puts the whole file in place (flushed to disk); false, and the earlier
    // file kept, when any write, the flush or the rename failed.
    bool Commit();
    // Drops what was written; the earlier file stays.
    void Discard();

  private:
    bool Flush();
    // Adds text with its line ends to the buffer, flushing as it fills.
    bool Buffer(std::string_view text);

    std::optional<platform::WholeFileWriter> file_;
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
