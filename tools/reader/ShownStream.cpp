/*
 * Keeps an escaped copy of a byte stream within a size limit and gives the screen only the part it
 * lacks. Add escapes new bytes under the lock and keeps any raw bytes the escape left over.
 * TakeLocked gives the text from onScreen_ onward, or from 0 when the screen is stale. So a trim,
 * Clear, Redraw or Whole makes the next update replace the screen's text.
 */
#include "tools/reader/ShownStream.h"

namespace tools {

void ShownStream::Update::ApplyTo(std::string& screen) const {
    if (whole)
        screen = text;
    else
        screen += text;
}

ShownStream::ShownStream(Escape escape, std::size_t limit) : escape_(std::move(escape)), limit_(limit) {}

void ShownStream::Add(std::string_view bytes) {
    std::lock_guard lock(lock_);
    received_ += bytes.size();
    changed_ = true;
    std::size_t used;
    if (carry_.empty()) {
        used = escape_(bytes, shown_);
        // With no carry, the packet is escaped where it lies without a copy, and only its unused
        // tail is stored.
        carry_.assign(bytes.substr(used));
    } else {
        carry_ += bytes;
        used = escape_(carry_, shown_);
        carry_.erase(0, used);
    }
    if (shown_.size() <= limit_)
        return;
    // Keep the newer half, from the start of a character.
    std::size_t cut = shown_.size() - limit_ / 2;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. For example, with a limit of 131072
    // and 131080 bytes, cut starts at 65544 and keeps 65536 bytes, fewer if it must skip such
    // bytes.
    while (cut < shown_.size() && (static_cast<unsigned char>(shown_[cut]) & 0xC0) == 0x80)
        ++cut;
    shown_.erase(0, cut);
    // The screen still holds the dropped start, so the next update must replace it rather than
    // append.
    screenStale_ = true;
}

void ShownStream::Clear() {
    std::lock_guard lock(lock_);
    carry_.clear();
    shown_.clear();
    received_ = 0;
    changed_ = true;
    screenStale_ = true;
}

std::optional<ShownStream::Update> ShownStream::TakeUpdate() {
    std::lock_guard lock(lock_);
    if (!changed_)
        return std::nullopt;
    return TakeLocked(false);
}

void ShownStream::Redraw() {
    std::lock_guard lock(lock_);
    screenStale_ = true;
}

ShownStream::Update ShownStream::Whole() {
    std::lock_guard lock(lock_);
    screenStale_ = true;
    return TakeLocked(true);
}

std::uint64_t ShownStream::Received() const {
    std::lock_guard lock(lock_);
    return received_;
}

ShownStream::Update ShownStream::TakeLocked(bool all) {
    const std::size_t from = screenStale_ ? 0 : onScreen_;
    std::size_t end = shown_.size();
    // The held-back CR stays beyond onScreen_, so the next update sends it together with what
    // follows it.
    if (!all && end > from && shown_[end - 1] == '\r')
        --end;
    Update update;
    update.whole = screenStale_;
    update.text.assign(shown_, from, end - from);
    update.received = received_;
    onScreen_ = end;
    screenStale_ = false;
    changed_ = false;
    return update;
}

} // namespace tools
