#pragma once
// The IDs of a grid file are not stored: they are regenerated from the
// position, the dimensions' start and end IDs and their steps. Dimension 0 is
// the rightmost part of an ID and the fastest digit of the linear index. Here
// the grid is set up and sized, as the file's reader needs it; the IDs' texts
// are IdText.h's.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FileLayout.h"

namespace nativefile {

struct GridPosition {
    std::array<std::uint64_t, 4> size{}; // 0: the dimension is not used
    std::array<std::uint64_t, 4> index{};
};

// The memory of a dimension's refreshes: the offset and file type current
// was formatted for last, the distance from start to end, and the IDs of its
// first positions, which every pass of the dimensions above it repeats.
// Stepping then formats only the dimensions that moved, each ID once.
struct FormattedDimension {
    bool valid = false;
    std::int64_t offset = 0;
    std::int32_t fileType = 0;
    bool measured = false;
    std::optional<std::string> pattern; // the numeric part of the distance; none when there is none
    std::int32_t knownType = 0;         // the file type the known IDs were formatted for
    std::vector<std::optional<std::string>> known; // by index
};

struct DimensionRecord {
    std::string start;
    std::string end;
    std::string current;
    std::int32_t step = 0;
    FormattedDimension formatted; // cleared whenever start, end or step change
};

struct IdGenerator {
    std::string prefix;
    std::array<DimensionRecord, 4> dimensions;
    GridPosition grid;
};

struct DimensionSetup {
    std::string start;
    std::string end;
    std::int32_t step = 0;
};

// Sets up dimensions 0 to 2 of a grid file; false when a used dimension has a
// step of 0 or less or a size that cannot be computed.
bool SetupIdGenerator(IdGenerator& generator, const std::string& prefix,
                      const std::array<DimensionSetup, 3>& dimensions);
// The manual types: sizes are the label counts, the IDs come from the labels.
void SetupManualIdGenerator(IdGenerator& generator, const std::array<std::uint16_t, 4>& labelCounts,
                            const std::array<std::int32_t, 4>& steps, std::int32_t fileType);

// Products of sizes with an unused size counted as 1, saturating.
std::uint64_t SizeProduct(const GridPosition& grid, int dimensions);
// The number of positions: sizes multiplied from dimension 0 up to the first
// unused one (saturating).
std::uint64_t PositionCount(const GridPosition& grid);
std::uint64_t PositionToGridIndex(const GridPosition& grid);
void GridIndexToPosition(GridPosition& grid, std::uint64_t n);

} // namespace nativefile
