/*
 * Rebuilds readings from the gauge's bytes: Add ends one at each CR or LF, and Quiet ends a held
 * one once no byte came for kQuietEnd. held_ and lastByte_ tie the two together, and overlong_
 * skips a too-long reading to its end.
 */
#include "tools/livereadings/ReadingAssembler.h"

#include <utility>

namespace tools::livereadings {

std::vector<std::string> ReadingAssembler::Add(std::string_view packet, Clock::time_point now) {
    std::vector<std::string> readings;
    for (char c : packet) {
        if (c == '\r' || c == '\n') {
            held_ = false;
            // A CR LF pair gives one reading, since the second end finds partial_ empty; an
            // overlong reading's end only clears the skip.
            if (!std::exchange(overlong_, false) && !partial_.empty())
                readings.push_back(std::exchange(partial_, {}));
            continue;
        }
        held_ = true;
        lastByte_ = now;
        if (overlong_)
            continue;
        partial_ += c;
        if (partial_.size() > kMaxReadingBytes) {
            partial_.clear();
            overlong_ = true;
            ++dropped_;
        }
    }
    return readings;
}

std::optional<std::string> ReadingAssembler::Quiet(Clock::time_point now) {
    if (!held_ || now - lastByte_ < kQuietEnd)
        return std::nullopt;
    held_ = false;
    overlong_ = false;
    if (partial_.empty())
        return std::nullopt;
    return std::exchange(partial_, {});
}

void ReadingAssembler::Clear() {
    partial_.clear();
    overlong_ = false;
    held_ = false;
}

std::size_t ReadingAssembler::TakeDropped() {
    return std::exchange(dropped_, 0);
}

} // namespace tools::livereadings
