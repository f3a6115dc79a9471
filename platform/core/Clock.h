#pragma once
// Sleep, the microsecond busy wait and "now", behind one clock that tests can
// replace (with the manual clock of tests/support), so waits and time-outs
// are checked without time passing.
#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint Now() = 0;
    // Win32 Sleep.
    virtual void SleepMs(std::int64_t ms) = 0;
    // Busy wait on the high-resolution counter.
    virtual void BusyWaitUs(std::int64_t us) = 0;
};

// The clock in use: the system clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (nullptr restores the system clock). The caller keeps it alive.
void SetCurrentClock(Clock* clock);

// Installs a clock for the lifetime of the object.
class ScopedClock {
  public:
    explicit ScopedClock(Clock& clock) { SetCurrentClock(&clock); }
    ~ScopedClock() { SetCurrentClock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace platform
