/*
 * Writes a grid data-logger file straight to disk, keeping only its header in memory:
 * ZenFileBuilder makes the header, the index entries of kGridRows × columns positions are streamed
 * after it, and, when A-scans are asked, one thickness A-scan block per position follows the whole
 * index. Position i reads 1000 + i mod 50000, which varies and stays below 0x10000. In the A-scan
 * case each entry holds kind 2 and its block's offset, so the block loop must write the blocks in
 * entry order.
 */
#include "GridZenFile.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "ZenFileBuilder.h"
#include "nativefile/FileLayout.h"

using namespace nativefile;

std::filesystem::path WriteGridZenFile(const std::filesystem::path& path, std::uint32_t columns,
                                       bool aScans) {
    ZenFileBuilder header(2, 5);
    char endId[16];
    // For 40 columns the end ID is "040500": the columns fill the first three digits and the rows
    // the next three, matching the part lengths 3 and 3 below.
    std::snprintf(endId, sizeof endId, "%03u%03u", columns, kGridRows);
    header.PartLengths(3, 3, 0).StartId("001001").EndId(endId);
    header.Step(0, 1).Step(1, 1).IncrementOrder(1, 2).NumberOfIds(kGridRows * columns).NumberOfSetups(1);
    header.SetupLong(0, 0, 1).SetupWord(0, 32, 1).Note(0, "BENCH");
    std::vector<std::uint8_t> bytes = header.Bytes();
    const std::uint64_t count = static_cast<std::uint64_t>(kGridRows) * columns;
    // The offset just past the index, where A-scan block i is placed at blocks + kSize·i.
    const std::uint64_t blocks = bytes.size() + kIndexEntrySize * count;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint32_t thickness = 1000 + static_cast<std::uint32_t>(i % 50000);
        BlockBytes entry(kIndexEntrySize);
        if (aScans) {
            entry.Long(0, ThicknessWord(2, 0))
                .Long(4, static_cast<std::uint32_t>(blocks + thickness_ascan::kSize * i));
        } else {
            // A plain reading: the thickness's low 16 bits go in at4's high half, and since it
            // stays below 0x10000 the word's high thickness bits are zero.
            entry.Long(0, ThicknessWord(1, thickness)).Long(4, thickness << 16).Long(12, 1);
        }
        out.write(reinterpret_cast<const char*>(entry.bytes.data()), kIndexEntrySize);
    }
    if (aScans) {
        std::vector<std::uint16_t> samples(kMaxAScanSamples);
        for (std::size_t k = 0; k < samples.size(); ++k)
            samples[k] = static_cast<std::uint16_t>(k * 7);
        for (std::uint64_t i = 0; i < count; ++i) {
            // The same thickness as entry i, now in the block's own kind-3 word, with the ramp
            // samples[k] = 7k as both min and max.
            std::uint32_t thickness = 1000 + static_cast<std::uint32_t>(i % 50000);
            BlockBytes block =
                ThicknessAScanBlock(ThicknessWord(3, thickness), thickness << 16, 0, 1, samples, samples);
            out.write(reinterpret_cast<const char*>(block.bytes.data()),
                      static_cast<std::streamsize>(block.bytes.size()));
        }
    }
    return path;
}
