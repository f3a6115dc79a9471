/*
 * Measures quiet from the last read that brought data; a read of zero or fewer bytes counts toward
 * the time-out.
 */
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

} // namespace commlib::core
