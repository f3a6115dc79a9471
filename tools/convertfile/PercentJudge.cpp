/*
 * Judges a converter whose console reports progress as numbers. The first chunk must begin with
 * '0'; otherwise the whole chunk is shown in an error box, the run is marked failed and the pass
 * ends. Each accepted chunk is read as a number and moves the bar only when it lies between 0 and
 * 100.
 */
#include "tools/convertfile/PercentJudge.h"

#include "core/CrtNumber.h"

#include <string>

namespace tools::convertfile {

using conversion::AfterChunk;

AfterChunk PercentJudge::Take(std::string_view chunk, conversion::RunView& view) {
    if (counter_ == 0 && (chunk.empty() || chunk.front() != '0')) {
        view.ShowErrorBox(std::string(chunk));
        failed_ = true;
        return AfterChunk::EndPass;
    }
    const std::int32_t percent = crt::Atoi(chunk);
    if (percent >= 0 && percent <= 100)
        view.ShowProgress(int(percent));
    ++counter_;
    return AfterChunk::ReadOn;
}

} // namespace tools::convertfile
