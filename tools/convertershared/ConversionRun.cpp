/*
 * Drives one converter child: Start launches it, and each Pass reads the piped output and hands it
 * to the judge until the child has ended. ended_ marks the end, end_ holds the child's final
 * state, and readFailed_ marks a broken read; Succeeded combines all three with the judge's
 * verdict.
 */
#include "tools/convertershared/ConversionRun.h"

namespace tools::convertershared {

ConversionRun::ConversionRun(std::unique_ptr<OutputJudge> judge, RunView& view)
    : judge_(std::move(judge)), view_(view) {}

bool ConversionRun::Start(const std::string& program, const std::vector<std::string>& arguments) {
    // Start returns 0 when the child is running; anything else ends the run at once.
    if (child_.Start(program, arguments) == 0)
        return true;
    ended_ = true;
    return false;
}

bool ConversionRun::Pass() {
    if (ended_)
        return true;
    const platform::ChildProcess::State state = child_.Poll();
    // The state is taken before reading, so output written just before the child ended is still
    // read in this pass.
    const bool childEnded = state.kind != platform::ChildProcess::State::Running;
    std::string chunk;
    for (int i = 0; i < kMaxChunksPerPass; ++i) {
        if (!child_.ReadAvailable(kChunkBytes, chunk)) {
            readFailed_ = true;
            child_.Kill();
            break;
        }
        // An empty chunk means nothing more is waiting on the pipe.
        if (chunk.empty())
            break;
        // Once the child has ended this is the last pass: nothing is left unread.
        if (judge_->Take(chunk, view_) == AfterChunk::EndPass && !childEnded)
            break;
    }
    if (!childEnded && !readFailed_)
        return false;
    // The second poll records the final state. After a failed read it is the state of the killed
    // child, which Succeeded does not count as a normal exit.
    end_ = child_.Poll();
    ended_ = true;
    return true;
}

bool ConversionRun::Succeeded() const {
    return ended_ && !readFailed_ && end_.kind == platform::ChildProcess::State::Exited &&
           judge_->OutputTellsSuccess();
}

} // namespace tools::convertershared
