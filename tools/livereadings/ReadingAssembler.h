#pragma once
// The gauge's text put back together into whole readings: the gauge may cut
// a reading across packets, send two in one, or pause inside one. A reading
// ends at its CR or LF. Only from a gauge that has sent no line end yet does
// a quiet read end one. Empty lines give no reading; a reading longer than
// kMaxReadingBytes is no reading: it is dropped up to its end, and counted.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::livereadings {

class ReadingAssembler {
  public:
    static constexpr std::size_t kMaxReadingBytes = 4096;

    // The readings this packet completes, oldest first.
    std::vector<std::string> Add(std::string_view packet);
    // A read brought nothing: from a gauge without line ends, what is held is
    // a whole reading.
    std::optional<std::string> Quiet();
    // Drops what is held (the end mark, a new run); what was learnt of the
    // gauge's line ends stays.
    void Clear();
    // The readings dropped for their length since the last call.
    std::size_t TakeDropped();

  private:
    std::string partial_;
    bool overlong_ = false; // the reading under way passed the limit: skipped to its end
    bool lineEnds_ = false; // the gauge ends its readings with CR or LF
    std::size_t dropped_ = 0;
};

} // namespace tools::livereadings
