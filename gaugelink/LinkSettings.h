#pragma once
// What the gauge link takes from the program's settings (AppConfig.ini
// [CONFIG]), handed in by whoever opens the gauge. The defaults are those of
// a missing setting.
#include "commlib/core/Drain.h"

namespace gaugelink {

inline constexpr int kDrainLimitMs =
    int(std::chrono::duration_cast<std::chrono::milliseconds>(commlib::core::kMaxDrainDuration).count());

struct LinkSettings {
    int readTimeoutMs = 1000;                      // ReadTimeout; below 1: 1000
    int waitAfterSendingFileReadCommandMs = 1000;  // before a download's reply is read
    int waitAfterSendingFileWriteCommandMs = 2000; // after each write of an upload's command
    int waitBetweenReadCommandRetryMs = 1000;      // between the reads of an upload's reply
    int waitAfterReceiveOkUs = 0;                  // busy wait after "OK n"; 0 or less: none
    // Not a setting of the file: how long a drain may read off what the
    // gauge still sends before it is given up (tests make it short).
    int drainLimitMs = kDrainLimitMs;
};

} // namespace gaugelink
