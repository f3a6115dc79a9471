#pragma once
// How long and how large a gauge reply may grow, and when a gauge that sends
// only zero-length packets counts as quiet. Each side measures with its own
// replaceable clock, passed in as a function.
#include <chrono>
#include <cstddef>

namespace commlib::core {

// A monotonic clock's time since its epoch.
using Time = std::chrono::nanoseconds;
using ClockFn = Time (*)();

// What a reply held in memory may bring (a file's reply streamed into its
// file has the disk for its bound), and how long any reply may last.
inline constexpr std::size_t kMaxReplyBytes = std::size_t(64) << 20;
inline constexpr Time kMaxReplyDuration = std::chrono::minutes(10);

// Counts one reply against its bounds from the moment it is made.
class ReplyBounds {
  public:
    explicit ReplyBounds(ClockFn now) : now_(now), start_(now()) {}
    bool Exceeded(std::size_t bytes) const {
        return bytes > kMaxReplyBytes || now_() - start_ > kMaxReplyDuration;
    }

  private:
    ClockFn now_;
    Time start_;
};

// Zero-length packets are "nothing arrived yet": only a read time-out of them
// since the last data makes the gauge quiet, as a read that times out does.
class QuietSpan {
  public:
    QuietSpan(Time timeout, ClockFn now) : now_(now), timeout_(timeout), lastData_(now()) {}
    // Hears the size of each read; true once the reads since the last data
    // brought nothing for the time-out.
    bool Passed(int bytes);

  private:
    ClockFn now_;
    Time timeout_;
    Time lastData_;
};

} // namespace commlib::core
