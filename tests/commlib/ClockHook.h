#pragma once
// The test build of the library exports VarnlinkTestSetClock besides the
// sixteen functions; ManualGageClock moves only by the waits made on it.
#include "GageClock.h"

#include <cstdint>
#include <functional>
#include <vector>

extern "C" void VarnlinkTestSetClock(varnlink::GageClock* clock);

class ManualGageClock : public varnlink::GageClock {
  public:
    std::int64_t NowMs() override { return now_; }
    void SleepMs(int ms) override {
        sleeps_.push_back(ms);
        now_ += ms;
        if (onSleep_)
            onSleep_(ms);
    }
    void Advance(int ms) { now_ += ms; }
    const std::vector<int>& Sleeps() const { return sleeps_; }
    // Hears every sleep after the clock moved (a gauge that restarts meanwhile).
    void OnSleep(std::function<void(int ms)> fn) { onSleep_ = std::move(fn); }

  private:
    std::int64_t now_ = 0;
    std::vector<int> sleeps_;
    std::function<void(int)> onSleep_;
};
