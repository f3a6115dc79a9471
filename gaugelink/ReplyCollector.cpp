#include "gaugelink/ReplyCollector.h"

#include <algorithm>
#include <cstring>

void ReplyCollector::Append(const char* bytes, std::size_t n) {
    // Growth by half keeps a long reply's buffer, and the old one while it
    // moves, within 2.5 times the reply.
    if (content_.size() + n > content_.capacity())
        content_.reserve(std::max(content_.size() + n, content_.capacity() + content_.capacity() / 2));
    content_.append(bytes, n);
}

ReplyState ReplyCollector::Add(const char* packet, int n) {
    if (state_ != ReplyState::Reading)
        return state_;
    if (n <= 0)
        return state_; // an idle gauge answers with empty packets: nothing arrived yet
    received_ += std::size_t(n);
    if (received_ > kMaxReplyBytes)
        return Fail();
    if (kind_ == ReplyKind::Binary) {
        Append(packet, std::size_t(n));
        return state_;
    }
    std::size_t len = strnlen(packet, std::size_t(n));
    if (kind_ == ReplyKind::TextFile) {
        // Only the two bytes of the end mark close a file, even split over two
        // packets; a 0xFF of the file's own stays in it.
        Append(packet, len);
        if (content_.size() >= 2 && content_.compare(content_.size() - 2, 2, "\xFF\xFF") == 0) {
            content_.resize(content_.size() - 2);
            endMark_ = true;
            state_ = ReplyState::Ended;
        }
        return state_;
    }
    if (kind_ == ReplyKind::Listing && len > 0 && static_cast<unsigned char>(packet[len - 1]) == 0xFF) {
        // The end mark, alone or after the last data: keep the data, the reply is over.
        while (len > 0 && static_cast<unsigned char>(packet[len - 1]) == 0xFF)
            --len;
        Append(packet, len);
        endMark_ = true;
        return state_ = ReplyState::Ended;
    }
    Append(packet, len);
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
