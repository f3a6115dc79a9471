/*
 * Supplies the library's time source: a steady-clock implementation as the default, behind a
 * swappable pointer that CurrentGageClock reads and SetGageClock replaces.
 */
#include "GageClock.h"

#include <chrono>
#include <thread>

namespace varnlink {

namespace {

class SystemClock : public GageClock {
  public:
    std::int64_t NowMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void SleepMs(int ms) override {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

SystemClock g_systemClock;
GageClock* g_clock = &g_systemClock;

} // namespace

GageClock& CurrentGageClock() {
    return *g_clock;
}

void SetGageClock(GageClock* clock) {
    // A null pointer restores the built-in clock, so CurrentGageClock never dereferences null.
    g_clock = clock ? clock : &g_systemClock;
}

} // namespace varnlink
