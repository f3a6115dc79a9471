#include "gaugelink/ReplyCollector.h"

#include <cstring>

ReplyState ReplyCollector::Add(const char* packet, int n) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (n <= 0)
        return state_; // an idle gauge answers with empty packets: nothing arrived yet
    received_ += std::size_t(n);
    if (received_ > kMaxReplyBytes)
        return Fail();
    if (kind_ == ReplyKind::Binary) {
        content_.append(packet, std::size_t(n));
        return state_;
    }
    std::size_t len = strnlen(packet, std::size_t(n));
    if (kind_ == ReplyKind::TextFile) {
        // Only the two bytes of the end mark close a file, even split over two
        // packets; a 0xFF of the file's own stays in it. The mark is never
        // stored: a file that fills its buffer exactly would grow it for them.
        const auto mark = [&](std::size_t i) { return static_cast<unsigned char>(packet[i]) == 0xFF; };
        if (len >= 2 && mark(len - 1) && mark(len - 2)) {
            content_.append(packet, len - 2);
            endMark_ = true;
        } else if (len == 1 && mark(0) && !content_.empty() &&
                   static_cast<unsigned char>(content_.back()) == 0xFF) {
            content_.pop_back();
            endMark_ = true;
        } else {
            content_.append(packet, len);
        }
        if (endMark_)
            state_ = ReplyState::Ended;
        return state_;
    }
    if (kind_ == ReplyKind::Listing && len > 0 && static_cast<unsigned char>(packet[len - 1]) == 0xFF) {
        // The end mark, alone or after the last data: keep the data, the reply is over.
        while (len > 0 && static_cast<unsigned char>(packet[len - 1]) == 0xFF)
            --len;
        content_.append(packet, len);
        endMark_ = true;
        return state_ = ReplyState::Ended;
    }
    content_.append(packet, len);
    return state_;
}

ReplyState ReplyCollector::EndOfReply(bool timedOut) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (!timedOut)
        return Fail();
    return state_ = ReplyState::Ended;
}

bool ReplyCollector::Complete() const {
    if (state_ != ReplyState::Ended || received_ == 0)
        return false;
    // Without its end mark a text file was cut off; saving it would lose its last characters.
    return kind_ != ReplyKind::TextFile || endMark_;
}
