/*
 * Drains leftover packets: DrainWatch counts each read's bytes and ends Quiet on a failed read or
 * once QuietSpan reports the quiet time. Otherwise it gives up past the limit, and DrainUntilQuiet
 * loops reads through it.
 */
#include "commlib/core/Drain.h"

namespace commlib::core {

std::optional<DrainEnd> DrainWatch::Hear(int bytes) {
    if (bytes < 0)
        return DrainEnd::Quiet;
    bytes_ += std::size_t(bytes);
    if (quiet_.Passed(bytes))
        return DrainEnd::Quiet;
    // Quiet is tested first, so a read that completes the quiet time ends Quiet even after the
    // limit.
    if (now_() - start_ > limit_)
        return DrainEnd::GivenUp;
    return std::nullopt;
}

DrainEnd DrainUntilQuiet(const std::function<int()>& readPacket, Time quietTimeout, Time limit, ClockFn now,
                         const std::function<void(std::size_t)>& onRead) {
    DrainWatch watch(quietTimeout, limit, now);
    for (;;) {
        const std::optional<DrainEnd> end = watch.Hear(readPacket());
        if (end)
            return *end;
        if (onRead)
            onRead(watch.Bytes());
    }
}

} // namespace commlib::core
