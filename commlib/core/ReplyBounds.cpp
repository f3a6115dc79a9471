#include "commlib/core/ReplyBounds.h"

namespace commlib::core {

bool QuietSpan::Passed(int bytes) {
    const Time now = now_();
    if (bytes > 0) {
        lastData_ = now;
        return false;
    }
    return now - lastData_ >= timeout_;
}

void DrainUntilQuiet(const std::function<int()>& readPacket, Time quietTimeout, ClockFn now) {
    const ReplyBounds bounds(now);
    QuietSpan quiet(quietTimeout, now);
    std::size_t drained = 0;
    for (int n; (n = readPacket()) >= 0;) {
        drained += std::size_t(n);
        if (quiet.Passed(n) || bounds.Exceeded(drained))
            return;
    }
}

} // namespace commlib::core
