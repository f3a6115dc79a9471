#pragma once
// Reading off what the gauge still sends before a command (the rest of a
// reply stopped or cut off on its way), so that the command's reply starts
// with its own answer: for the library, the program's gauge link and the
// terminal's reader alike. The drain ends when the gauge is quiet, and a
// gauge that never stops sending is given up at the drain's limit: the
// command is then not sent, as its reply could not be told from the rest.
#include "commlib/core/ReplyBounds.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

namespace commlib::core {

enum class DrainEnd {
    Quiet,   // a read failed, or only empty packets came for the quiet time
    GivenUp, // the gauge still sent when the drain's limit had passed
};

// How long a drain may last: as long as the largest reply held in memory
// takes at full-speed USB.
inline constexpr Time kMaxDrainDuration = std::chrono::minutes(1);

// One drain, read by read, for a loop that is not its own (a reader thread).
class DrainWatch {
  public:
    DrainWatch(Time quietTimeout, Time limit, ClockFn now)
        : now_(now), start_(now()), limit_(limit), quiet_(quietTimeout, now) {}
    // Hears each read's result (below 0: the read failed); the drain's end
    // once it is reached.
    std::optional<DrainEnd> Hear(int bytes);
    // What the reads brought so far.
    std::size_t Bytes() const { return bytes_; }

  private:
    ClockFn now_;
    Time start_;
    Time limit_;
    QuietSpan quiet_;
    std::size_t bytes_ = 0;
};

// Reads and discards packets until the drain ends. onRead hears the bytes
// drained so far after every read (so that a caller on a window's thread
// keeps the window painted).
DrainEnd DrainUntilQuiet(const std::function<int()>& readPacket, Time quietTimeout, Time limit, ClockFn now,
                         const std::function<void(std::size_t bytesSoFar)>& onRead = nullptr);

} // namespace commlib::core
