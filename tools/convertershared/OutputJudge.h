#pragma once
// How a conversion run reads its converter's console: each chunk read from
// the pipe goes to the page's judge, which moves the progress bar, shows
// texts and at the end says whether the output tells of success, and of a
// failure why.
#include <string>
#include <string_view>

namespace tools::convertershared {

// Where a run shows what it reads.
class RunView {
  public:
    virtual ~RunView() = default;
    virtual void ShowProgress(int position) = 0; // 0 to 100
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowErrorBox(const std::string& text) = 0;
};

// What the run does after a chunk: read the next one, or leave the rest of
// the pipe to the next pass.
enum class AfterChunk { ReadOn, EndPass };

class OutputJudge {
  public:
    virtual ~OutputJudge() = default;
    virtual AfterChunk Take(std::string_view chunk, RunView& view) = 0;
    // Asked once the child has ended by itself: what its output says.
    virtual bool OutputTellsSuccess() const = 0;
    // Why the output tells of a failure, in the program's words, to be shown
    // with it; empty when it does not say (or shows its words itself).
    virtual std::string FailureReason() const { return {}; }
};

} // namespace tools::convertershared
