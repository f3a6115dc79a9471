#pragma once
// The one rule by which the programs read outside bytes (a file the user
// names, the file at the end of a link): each reader names the most it takes
// of a file, what the file's format can hold or what fits the memory it may
// use, and a file that holds more is refused as too large, by the size the
// system reports before anything is read, or by what it yields, at its
// first byte past that limit: a /proc file reports 0 and may yield without
// end, and a file may grow while it is read. A file is never read without
// end (at most one piece of 64 KiB past the limit), and what is kept of it
// never grows past the limit.
#include "core/RegularFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class ReadFailure {
    None,
    Open,     // no regular file to read at the name (OpenFailureOf(error) says why)
    Read,     // a read failed (error)
    TooLarge, // the file holds more than the reader takes
};

// A file read in pieces under that rule, for a reader that needs only part
// of each line: its memory does not grow with the file.
class BoundedReader {
  public:
    // What a file longer than the limit gives: a refusal, or its first limit bytes.
    enum class Longer { Refused, Cut };

    BoundedReader(const std::string& path, std::size_t limit, AtLink atLink, Longer longer = Longer::Refused);
    ~BoundedReader();
    BoundedReader(const BoundedReader&) = delete;
    BoundedReader& operator=(const BoundedReader&) = delete;

    // The next bytes of the file; empty at its end, past the limit and on a
    // failure (Failure says which). The bytes before a refusal were handed
    // out already: a reader judges what it took only once Failure is None at
    // the end.
    std::string_view Next();
    // The next line: LF ends it and a CR just before the LF is dropped; a
    // last line without LF counts when it is not empty. False at the end, past
    // the limit and on a failure.
    bool NextLine(std::string& line);

    ReadFailure Failure() const { return failure_; }
    int Error() const { return error_; } // the errno of Open and Read
    // The size the system reports, 0 when unknown (a /proc file) or not open.
    std::size_t ReportedSize() const { return reported_; }

  private:
    bool Fill();
    void Fail(ReadFailure failure, int error = 0);

    int fd_ = -1;
    std::size_t limit_;
    Longer longer_;
    std::size_t taken_ = 0, reported_ = 0;
    ReadFailure failure_ = ReadFailure::None;
    int error_ = 0;
    std::size_t begin_ = 0, end_ = 0; // the bytes of buffer_ not handed out yet
    char buffer_[65536];
};

struct BoundedBytes {
    std::string bytes; // empty unless Ok
    ReadFailure failure = ReadFailure::None;
    int error = 0;
    bool Ok() const { return failure == ReadFailure::None; }
};

// The whole file under that rule (with Longer::Cut its first limit bytes).
BoundedBytes ReadBounded(const std::string& path, std::size_t limit, AtLink atLink,
                         BoundedReader::Longer longer = BoundedReader::Longer::Refused);

} // namespace platform
