/*
 * Turns each chunk of the converter's output into progress. A first chunk that does not start with
 * '0' becomes an error box and a failed run.
 */
#include "tools/tallyformconverter/PercentJudge.h"

#include "core/CrtNumber.h"

#include <string>

namespace tools::tallyformconverter {

using convertershared::AfterChunk;

AfterChunk PercentJudge::Take(std::string_view chunk, convertershared::RunView& view) {
    if (counter_ == 0 && (chunk.empty() || chunk.front() != '0')) {
        view.ShowErrorBox(std::string(chunk));
        failed_ = true;
        return AfterChunk::EndPass;
    }
    // A number outside 0 to 100 still counts as a progress chunk but does not move the bar.
    const std::int32_t percent = crt::Atoi(chunk);
    if (percent >= 0 && percent <= 100)
        view.ShowProgress(int(percent));
    ++counter_;
    return AfterChunk::ReadOn;
}

} // namespace tools::tallyformconverter
