#include "SampleLines.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "CsvOutput.h"

namespace converter {

namespace {

// The decimal digits of a sample, two at a time from a table: the arrays of
// a detailed export are most of its bytes.
char* WriteSampleDigits(char* at, std::uint16_t value) {
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = static_cast<char>('0' + i / 10);
            pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
        return pairs;
    }();
    const unsigned length = value >= 10000 ? 5 : value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
    char* end = at + length;
    char* p = end;
    unsigned rest = value;
    while (rest >= 100) {
        const unsigned pair = rest % 100;
        rest /= 100;
        p -= 2;
        p[0] = kPairs[2 * pair];
        p[1] = kPairs[2 * pair + 1];
    }
    if (rest >= 10) {
        p -= 2;
        p[0] = kPairs[2 * rest];
        p[1] = kPairs[2 * rest + 1];
    } else {
        *--p = static_cast<char>('0' + rest);
    }
    return end;
}

} // namespace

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
            at = WriteSampleDigits(at, samples[i]);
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
