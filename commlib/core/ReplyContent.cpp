/*
 * Keeps reply bytes in memory, or streams them to a sink one byte behind, keeping a copy of the
 * first kHeadSize bytes for header checks.
 */
#include "commlib/core/ReplyContent.h"

#include <algorithm>

namespace commlib::core {

bool ReplyContent::Append(const char* bytes, std::size_t n) {
    if (n == 0)
        return true;
    size_ += n;
    if (!sink_) {
        memory_.append(bytes, n);
        return true;
    }
    if (head_.size() < kHeadSize)
        head_.append(bytes, std::min(n, kHeadSize - head_.size()));
    // The byte held back last time goes out only now that more bytes follow it: with n of 3 the
    // sink gets the old byte and two new ones, and the third is held.
    if (holding_ && !sink_->Append(std::string_view(&held_, 1)))
        return false;
    held_ = bytes[n - 1];
    holding_ = true;
    return sink_->Append(std::string_view(bytes, n - 1));
}

void ReplyContent::PopBack() {
    if (size_ == 0)
        return;
    --size_;
    if (!sink_) {
        memory_.pop_back();
        return;
    }
    // With a sink, the popped byte is the held one, never sent; the head is cut when the content
    // is now shorter than it.
    holding_ = false;
    if (head_.size() > size_)
        head_.resize(size_);
}

bool ReplyContent::Finish() {
    if (!sink_ || !holding_)
        return true;
    holding_ = false;
    return sink_->Append(std::string_view(&held_, 1));
}

} // namespace commlib::core
