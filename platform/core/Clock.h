#pragma once
// Sleep, the microsecond busy wait and "now", behind one clock that tests can
// replace with a manual one, so waits and time-outs are checked without time
// passing.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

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

// A clock whose time moves only by the waits made on it; it records them.
class ManualClock : public Clock {
  public:
    struct Wait {
        enum Kind { Sleep, BusyWait } kind;
        std::int64_t amount; // ms for Sleep, us for BusyWait
        bool operator==(const Wait&) const = default;
    };
    TimePoint Now() override;
    void SleepMs(std::int64_t ms) override;
    void BusyWaitUs(std::int64_t us) override;
    void Advance(std::chrono::microseconds d);
    std::vector<Wait> Waits() const;
    // The amounts of the waits of one kind, in order.
    std::vector<std::int64_t> WaitsOf(Wait::Kind kind) const;
    void ClearWaits();

  private:
    mutable std::mutex mutex_;
    TimePoint now_{};
    std::vector<Wait> waits_;
};

// Installs a clock for the lifetime of the object.
class ScopedClock {
  public:
    explicit ScopedClock(Clock& clock) { SetCurrentClock(&clock); }
    ~ScopedClock() { SetCurrentClock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace platform
