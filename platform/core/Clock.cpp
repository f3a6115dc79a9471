/*
 * Supplies the steady-clock implementation of Clock and a process-wide atomic pointer that picks
 * the clock CurrentClock returns; while no clock is installed, the built-in system clock answers.
 */
#include "core/Clock.h"

#include <atomic>
#include <thread>

namespace platform {

namespace {

class SystemClock final : public Clock {
  public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepMs(std::int64_t ms) override {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void BusyWaitUs(std::int64_t us) override {
        // A zero or negative wait puts end at or before now, so the loop returns at once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
        while (std::chrono::steady_clock::now() < end) {
        }
    }
};

SystemClock g_system;
std::atomic<Clock*> g_current{nullptr};

} // namespace

Clock& CurrentClock() {
    Clock* c = g_current.load();
    return c ? *c : g_system;
}

void SetCurrentClock(Clock* clock) {
    g_current.store(clock);
}

} // namespace platform
