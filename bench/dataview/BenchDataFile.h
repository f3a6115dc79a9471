#pragma once
// The benchmarks' data files: a family gauge's converter output with a
// 180-point A-scan on every reading, streamed to disk so that writing it
// needs next to no memory, and one whose single B-scan reading holds a table
// of many positions.
#include <cstdio>
#include <string>

#include "DetailedExportText.h"

namespace dataview_bench {

// LF text written with the CR LF line ends of the gauge's files.
inline void PutCrLf(std::FILE* out, const std::string& lfText) {
    for (char c : lfText) {
        if (c == '\n')
            std::fputc('\r', out);
        std::fputc(c, out);
    }
}

inline bool WriteAScanFile(const std::string& path, int readings) {
    using namespace dataview_test;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const auto put = [&](const std::string& lfText) { PutCrLf(out, lfText); };
    put(DetailedHead("47-310", readings, 2) + NotesSection({"INLET"}) + ReadingHeader(kCorrosionHeader));
    for (int i = 0; i < readings; ++i) {
        put(CorrosionRow("A" + std::to_string(i + 1), "OFF", true));
        put(Waveform3D(180, i % 50, i + 1 == readings));
    }
    put(CorrosionSetups(2));
    return std::fclose(out) == 0;
}

inline bool WriteBScanFile(const std::string& path, int positions) {
    using namespace dataview_test;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    PutCrLf(out, DetailedHead("47-310", 1, 2) + NotesSection({"INLET"}) + ReadingHeader(kCorrosionHeader) +
                     CorrosionRow("B1", "ON", false) + BScanTableLines(positions, kCorrosionHeader, true) +
                     CorrosionSetups(2));
    return std::fclose(out) == 0;
}

} // namespace dataview_bench
