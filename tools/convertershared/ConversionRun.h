#pragma once
// One run of a converter program: the child process with its output on a
// pipe, followed in passes that a timer on the user-interface thread makes.
// Each pass asks whether the child has ended, then reads what is waiting in
// chunks of at most 999 bytes and hands each to the judge. The run ends after
// the pass that follows the end of the child, so its last words are read.
// It succeeds only when the child exited by itself, every read and wait
// worked, and the judge reads success in the output.
#include <memory>
#include <string>
#include <vector>

#include "core/ChildProcess.h"
#include "tools/convertershared/OutputJudge.h"

namespace tools::convertershared {

inline constexpr std::size_t kChunkBytes = 999;
// A child that writes without pause cannot hold the thread in one pass.
inline constexpr int kMaxChunksPerPass = 256;

class ConversionRun {
  public:
    ConversionRun(std::unique_ptr<OutputJudge> judge, RunView& view);

    // False when the child could not be started (the run has then ended).
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    // One pass; true when the run has ended with it.
    bool Pass();
    bool Ended() const { return ended_; }
    bool Succeeded() const;
    // Why the output tells of a failure (OutputJudge::FailureReason).
    std::string FailureReason() const { return judge_->FailureReason(); }

  private:
    std::unique_ptr<OutputJudge> judge_;
    RunView& view_;
    platform::ChildProcess child_;
    platform::ChildProcess::State end_;
    bool ended_ = false;
    bool readFailed_ = false;
};

} // namespace tools::convertershared
