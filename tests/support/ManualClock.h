#pragma once
// The clock of tests: time moves only by the waits made on it.
#include "core/Clock.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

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

} // namespace platform
