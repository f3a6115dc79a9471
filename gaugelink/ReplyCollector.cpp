#include "gaugelink/ReplyCollector.h"

#include <cstring>

ReplyState ReplyCollector::Add(const char* packet, int n) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (n <= 0) {
        // An idle gauge may answer with empty packets; a run of them ends the reply.
        return ++zeroRun_ >= kMaxZeroLengthReads ? EndOfReply(true) : state_;
    }
    zeroRun_ = 0;
    received_ += std::size_t(n);
    if (received_ > kMaxReplyBytes)
        return Fail();
    if (kind_ == ReplyKind::Binary)
        bytes_.append(packet, std::size_t(n));
    std::size_t len = strnlen(packet, std::size_t(n));
    if (kind_ == ReplyKind::TextFile) {
        // Only the two bytes of the end mark close a file, even split over two
        // packets; a 0xFF of the file's own stays in it.
        text_.append(packet, len);
        if (text_.size() >= 2 && text_.compare(text_.size() - 2, 2, "\xFF\xFF") == 0) {
            text_.resize(text_.size() - 2);
            endMark_ = true;
            state_ = ReplyState::Ended;
        }
        return state_;
    }
    if (kind_ == ReplyKind::Listing && len > 0 && static_cast<unsigned char>(packet[len - 1]) == 0xFF) {
        // The end mark, alone or after the last data: keep the data, the reply is over.
        while (len > 0 && static_cast<unsigned char>(packet[len - 1]) == 0xFF)
            --len;
        text_.append(packet, len);
        endMark_ = true;
        return state_ = ReplyState::Ended;
    }
    text_.append(packet, len);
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

std::string ReplyCollector::TakeContent() {
    return kind_ == ReplyKind::Binary ? std::move(bytes_) : std::move(text_);
}
