#pragma once
// What a reply keeps: in memory, or streamed into a sink. The sink is handed
// every byte but the last, which stays until the next bytes show it is no
// half of an end mark (PopBack takes it back) or the reply ends (Finish).
#include "commlib/core/ReplySink.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace commlib::core {

class ReplyContent {
  public:
    explicit ReplyContent(ReplySink* sink) : sink_(sink) {}

    // False when the sink refuses the bytes.
    bool Append(const char* bytes, std::size_t n);
    bool Empty() const { return size_ == 0; }
    char Back() const { return sink_ ? held_ : memory_.back(); }
    // Takes the last byte back (once, at the end of a reply).
    void PopBack();
    // Every byte kept so far.
    std::size_t Size() const { return size_; }
    // The first bytes kept, up to kHeadSize (a bitmap's header).
    static constexpr std::size_t kHeadSize = 6;
    std::string_view Head() const {
        return sink_ ? std::string_view(head_) : std::string_view(memory_).substr(0, kHeadSize);
    }
    // Hands the held byte to the sink; false when it refuses it.
    bool Finish();

    ReplySink* Sink() const { return sink_; }
    // The content kept in memory (nothing with a sink).
    const std::string& Memory() const { return memory_; }
    std::string TakeMemory() { return std::move(memory_); }

  private:
    ReplySink* sink_;
    std::string memory_;
    std::string head_;
    std::size_t size_ = 0;
    bool holding_ = false;
    char held_ = 0;
};

} // namespace commlib::core
