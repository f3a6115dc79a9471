#include "SampleLines.h"

#include <algorithm>

#include "CsvOutput.h"
#include "ValueFormat.h"

namespace converter {

bool WriteSampleLines(const std::uint16_t* samples, std::size_t count, CsvOutput& out) {
    // One buffer, reused from waveform to waveform.
    thread_local std::string lines;
    lines.clear();
    for (std::size_t i = 0; i < count; ++i) {
        AppendUnsigned(lines, samples[i]);
        lines += ',';
        if ((i + 1) % 10 == 0)
            lines += "\n,";
    }
    lines += "\n,";
    return WriteOutputLine(lines, out);
}

bool WriteSampleArrays(const AScanBlock& block, const std::string& indices, CsvOutput& out) {
    const std::size_t count = std::min<std::size_t>(block.count, kMaxAScanSamples);
    return WriteOutputLine(",MAX DATA " + indices + "\n,", out) &&
           WriteSampleLines(block.maxSamples.data(), count, out) &&
           WriteOutputLine("\n,MIN DATA " + indices + "\n,", out) &&
           WriteSampleLines(block.minSamples.data(), count, out);
}

} // namespace converter
