#include "SampleLines.h"

#include <algorithm>
#include <string_view>

#include "CsvOutput.h"
#include "ValueFormat.h"

namespace converter {

using namespace nativefile;

bool WriteSampleLines(const std::uint16_t* samples, std::size_t count, CsvOutput& out) {
    // The digits go straight into one buffer, reused from waveform to
    // waveform, that holds a whole array: every sample takes at most
    // "65535," and a line break, after every tenth, "\n,".
    constexpr std::size_t kMostPerSample = 6 + 2;
    thread_local std::string lines;
    lines.resize(count * kMostPerSample + 2);
    char* at = lines.data();
    for (std::size_t i = 0; i < count;) {
        const std::size_t lineEnd = std::min(count, i + 10);
        for (; i < lineEnd; ++i) {
            at = WriteDecimalDigits(at, samples[i]);
            *at++ = ',';
        }
        if (i % 10 == 0) {
            *at++ = '\n';
            *at++ = ',';
        }
    }
    *at++ = '\n';
    *at++ = ',';
    return WriteOutputLine(std::string_view(lines.data(), static_cast<std::size_t>(at - lines.data())), out);
}

bool WriteSampleArrays(const AScanBlock& block, const std::string& indices, CsvOutput& out) {
    const std::size_t count = std::min<std::size_t>(block.count, kMaxAScanSamples);
    return WriteOutputLine(",MAX DATA " + indices + "\n,", out) &&
           WriteSampleLines(block.maxSamples.data(), count, out) &&
           WriteOutputLine("\n,MIN DATA " + indices + "\n,", out) &&
           WriteSampleLines(block.minSamples.data(), count, out);
}

} // namespace converter
