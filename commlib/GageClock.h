#pragma once
// The library's time: the monotonic "now" of its time limits and the pauses
// of the protocol. Tests replace it, so a 10-second read limit costs no time.
#include <cstdint>

namespace varnlink {

class GageClock {
  public:
    virtual ~GageClock() = default;
    virtual std::int64_t NowMs() = 0; // monotonic
    virtual void SleepMs(int ms) = 0;
};

GageClock& CurrentGageClock();
// Installs a clock (nullptr: the system clock again). The caller keeps it alive.
void SetGageClock(GageClock* clock);

} // namespace varnlink
