#pragma once
// The gauge's text put back together into whole readings: the gauge may cut
// a reading across packets, send two in one, or pause inside one. A reading
// ends at its CR or LF, or, from a gauge that sends none, once the gauge has
// been quiet for kQuietEnd after the reading's last byte: one rule for every
// reading, the first included. Empty lines give no reading; a reading longer
// than kMaxReadingBytes is no reading: it is dropped up to its end, and
// counted.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::livereadings {

class ReadingAssembler {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxReadingBytes = 4096;
    static constexpr std::chrono::milliseconds kQuietEnd{2000};

    // The readings this packet, come at now, completes, oldest first.
    std::vector<std::string> Add(std::string_view packet, Clock::time_point now);
    // A read brought nothing at now: what is held is a whole reading once the
    // gauge has been quiet long enough.
    std::optional<std::string> Quiet(Clock::time_point now);
    // Drops what is held (the end mark, a new run).
    void Clear();
    // The readings dropped for their length since the last call.
    std::size_t TakeDropped();

  private:
    std::string partial_;
    bool overlong_ = false;      // the reading under way passed the limit: skipped to its end
    bool held_ = false;          // bytes came since the last reading's end
    Clock::time_point lastByte_; // when the last of them came
    std::size_t dropped_ = 0;
};

} // namespace tools::livereadings
