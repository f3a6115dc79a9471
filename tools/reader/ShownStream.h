#pragma once
// What a page shows of a stream the gauge sends (the terminal's reply, the
// live readings' text). The reader thread adds each packet as it comes; the
// window takes what is new a few times a second (CStreamEdit). Only the new
// bytes are escaped, once, on the reader thread, and the text kept is
// bounded: past the limit its oldest half goes. So the work per packet on
// either thread does not grow with the stream, and a stream of any length
// costs at most the limit in memory. Every member may be called from any
// thread; the escape runs under the stream's lock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// Of the shown text, at most this many bytes are kept.
inline constexpr std::size_t kShownStreamLimit = 128 * 1024;

class ShownStream {
  public:
    // Appends the shown text of the leading bytes to shown and returns how
    // many bytes it used. What it leaves (the start of a character that the
    // packet's end cut) is handed to it again in front of the next bytes.
    using Escape = std::function<std::size_t(std::string_view bytes, std::string& shown)>;

    // What the screen lacks.
    struct Update {
        bool whole = false; // text replaces the screen's text; else it follows it
        std::string text;
        std::uint64_t received = 0; // the bytes added since the last Clear
        // Brings a copy of the screen's text up to date.
        void ApplyTo(std::string& screen) const;
    };

    explicit ShownStream(Escape escape, std::size_t limit = kShownStreamLimit);

    void Add(std::string_view bytes);
    // Starts afresh: nothing shown, nothing received.
    void Clear();

    // What came since the last update; nothing when nothing came. A line
    // break's CR at the very end waits for the next update, so that a CR LF
    // cut by a packet's end still shows as one line break.
    std::optional<Update> TakeUpdate();
    // The screen was emptied: the next update brings the whole text again.
    void Redraw();
    // The whole text, held-back CR included; the screen has it after this.
    Update Whole();

    std::uint64_t Received() const;

  private:
    Update TakeLocked(bool all);

    mutable std::mutex lock_;
    Escape escape_;
    std::size_t limit_;
    std::string carry_;        // raw bytes the escape left for the next packet
    std::string shown_;        // the shown text kept, at most limit_ bytes
    std::size_t onScreen_ = 0; // the length of shown_'s start the screen has
    bool screenStale_ = true;  // the screen's text is not a start of shown_
    bool changed_ = false;     // something came since the last update
    std::uint64_t received_ = 0;
};

} // namespace tools
