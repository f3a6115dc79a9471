#pragma once
// How the data-logger converter's console is read. A chunk that begins with
// '0' counts as progress; any other chunk is shown as the status and moves
// the bar by its count, unless it holds "ERROR:" (bar to 0) or
// "STATUS: Export done" (bar to 100), which also end the pass. The run
// succeeds only when "STATUS: Export done" came after the last "ERROR:" in
// the output; the markers are found in the output as one stream, so one
// split between two chunks still counts. A failure names the last "ERROR:"
// line.
#include <string>
#include <string_view>

#include "tools/convertershared/OutputJudge.h"

namespace tools::zentasconverter {

inline constexpr std::string_view kErrorMarker = "ERROR:";
inline constexpr std::string_view kDoneMarker = "STATUS: Export done";

// Finds the two markers in a stream fed in pieces.
class ConsoleMarkers {
  public:
    enum Marker { None, Error, Done };
    // The marker that ends last within these bytes, None when none ends in them.
    Marker Feed(std::string_view bytes);
    // The marker that ended last in the whole stream.
    Marker Last() const { return last_; }

  private:
    std::string tail_; // the end of the stream that a marker may still complete
    Marker last_ = None;
};

// The last line of a stream fed in pieces that holds "ERROR:", from the
// marker to the end of its line (an unfinished last line too).
class LastErrorLine {
  public:
    void Feed(std::string_view bytes);
    std::string Text() const;

  private:
    std::string line_; // the line being read, its first bytes only
    std::string last_;
};

class ConsoleJudge : public convertershared::OutputJudge {
  public:
    convertershared::AfterChunk Take(std::string_view chunk, convertershared::RunView& view) override;
    bool OutputTellsSuccess() const override { return markers_.Last() == ConsoleMarkers::Done; }
    // The converter's last "ERROR:" line, when the output tells no success.
    std::string FailureReason() const override;

  private:
    ConsoleMarkers markers_;
    LastErrorLine errorLine_;
    int counter_ = 0; // the chunks taken as progress
};

} // namespace tools::zentasconverter
