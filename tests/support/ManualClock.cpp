/*
 * A clock for tests whose stored time moves only through SleepMs, BusyWaitUs and Advance. Each
 * sleep and busy wait is also logged with its amount, so a test can check both the time that
 * passed and the waits made. One mutex guards both the time and the log.
 */
#include "testsupport/ManualClock.h"

namespace platform {

Clock::TimePoint ManualClock::Now() {
    std::lock_guard lock(mutex_);
    return now_;
}

void ManualClock::SleepMs(std::int64_t ms) {
    std::lock_guard lock(mutex_);
    waits_.push_back({Wait::Sleep, ms});
    // Amounts of zero or less are logged but leave the time unchanged: SleepMs(-5) records a Sleep
    // of -5 and Now stays where it was.
    if (ms > 0)
        now_ += std::chrono::milliseconds(ms);
}

void ManualClock::BusyWaitUs(std::int64_t us) {
    std::lock_guard lock(mutex_);
    waits_.push_back({Wait::BusyWait, us});
    if (us > 0)
        now_ += std::chrono::microseconds(us);
}

// Moves time without adding a wait to the log.
void ManualClock::Advance(std::chrono::microseconds d) {
    std::lock_guard lock(mutex_);
    now_ += d;
}

// Returns a copy of the log, so callers read it outside the lock.
std::vector<ManualClock::Wait> ManualClock::Waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
}

std::vector<std::int64_t> ManualClock::WaitsOf(Wait::Kind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<std::int64_t> amounts;
    for (const Wait& w : waits_)
        if (w.kind == kind)
            amounts.push_back(w.amount);
    return amounts;
}

void ManualClock::ClearWaits() {
    std::lock_guard lock(mutex_);
    waits_.clear();
}

} // namespace platform
