/*
 * Judges a converter's console output chunk by chunk. ConsoleMarkers finds the newest error or
 * done marker, even across chunk boundaries, and LastErrorLine keeps the last line holding the
 * error marker. ConsoleJudge::Take combines both with one counter to drive the run view's progress
 * and status, and to say whether the pass ends.
 */
#include "tools/zentasconverter/ConsoleJudge.h"

#include <algorithm>

namespace tools::zentasconverter {

using convertershared::AfterChunk;

ConsoleMarkers::Marker ConsoleMarkers::Feed(std::string_view bytes) {
    // The kept tail is joined with the new bytes, so a marker split between two chunks is still
    // found.
    const std::string text = tail_ + std::string(bytes);
    Marker found = None;
    std::size_t foundEnd = 0;
    for (const auto& [marker, word] : {std::pair{Error, kErrorMarker}, std::pair{Done, kDoneMarker}}) {
        const std::size_t at = text.rfind(word);
        // A marker ending in the tail was seen with the bytes before.
        if (at == std::string::npos || at + word.size() <= tail_.size())
            continue;
        // When both markers occur, the one ending later in the text wins.
        if (at + word.size() > foundEnd) {
            found = marker;
            foundEnd = at + word.size();
        }
    }
    // The tail keeps one byte fewer than the longer marker, so any marker cut off at the chunk's
    // end can be completed by the next chunk.
    const std::size_t keep = std::max(kErrorMarker.size(), kDoneMarker.size()) - 1;
    tail_ = text.substr(text.size() > keep ? text.size() - keep : 0);
    if (found != None)
        last_ = found;
    return found;
}

namespace {
// A console line is far shorter; a longer one keeps this much.
constexpr std::size_t kMaxLineBytes = 1000;

// From the marker to the line's end, without a CR before the LF; empty
// without the marker.
std::string FromMarker(const std::string& line) {
    const std::size_t at = line.find(kErrorMarker);
    if (at == std::string::npos)
        return {};
    std::string text = line.substr(at);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}
} // namespace

void LastErrorLine::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        // Bytes past kMaxLineBytes are dropped, while the rest of the line is still consumed up to
        // its newline.
        line_.append(piece.substr(0, kMaxLineBytes - std::min(line_.size(), kMaxLineBytes)));
        // Without a newline, the partial line waits in line_ for the next chunk.
        if (end == std::string_view::npos)
            return;
        if (std::string error = FromMarker(line_); !error.empty())
            last_ = std::move(error);
        line_.clear();
        bytes.remove_prefix(end + 1);
    }
}

std::string LastErrorLine::Text() const {
    // An unfinished line that holds the marker takes precedence over the last finished one.
    std::string unfinished = FromMarker(line_);
    return unfinished.empty() ? last_ : unfinished;
}

std::string ConsoleJudge::FailureReason() const {
    return OutputTellsSuccess() ? std::string() : errorLine_.Text();
}

AfterChunk ConsoleJudge::Take(std::string_view chunk, convertershared::RunView& view) {
    const ConsoleMarkers::Marker marker = markers_.Feed(chunk);
    errorLine_.Feed(chunk);
    // Chunks starting with '0' step the progress by tens; with counter_ at 2, such a chunk shows
    // 30, and none is shown once counter_ reaches 10.
    if (!chunk.empty() && chunk.front() == '0') {
        if (counter_ < 10)
            view.ShowProgress(counter_ * 10 + 10);
        ++counter_;
        return AfterChunk::ReadOn;
    }
    view.ShowStatus(std::string(chunk));
    // A marker in this chunk ends the pass after its text is shown; an error sets progress back to
    // 0.
    if (marker == ConsoleMarkers::Error) {
        view.ShowProgress(0);
        return AfterChunk::EndPass;
    }
    if (marker == ConsoleMarkers::Done) {
        view.ShowProgress(100);
        return AfterChunk::EndPass;
    }
    // Other chunks show 25, 50, 75 or 100 while counter_ is below 4. Both paths share counter_, so
    // after two '0' chunks the next status chunk shows 75.
    if (counter_ < 4)
        view.ShowProgress((counter_ + 1) * 25);
    ++counter_;
    return AfterChunk::ReadOn;
}

} // namespace tools::zentasconverter
