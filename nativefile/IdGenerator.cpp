/*
 * Builds a generator's grid, one dimension per ID part, and converts between a grid position and
 * its linear index. SetupIdGenerator sizes up to three dimensions from start, end and step IDs.
 * SetupManualIdGenerator sizes up to four from label counts. Both reset every index to 0. The
 * linear index is mixed-radix with dimension 0 fastest, and an unused dimension counts as size 1.
 */
#include "IdGenerator.h"

#include "IdArithmetic.h"

namespace nativefile {

namespace {

std::uint64_t UsedSize(std::uint64_t size) {
    return size == 0 ? 1 : size;
}

} // namespace

bool SetupIdGenerator(IdGenerator& generator, const std::string& prefix,
                      const std::array<DimensionSetup, 3>& dimensions) {
    generator.prefix = prefix;
    bool valid = true;
    for (int d = 0; d < 3; ++d) {
        const DimensionSetup& in = dimensions[d];
        DimensionRecord& record = generator.dimensions[d];
        record.step = in.step;
        record.formatted = FormattedDimension{};
        generator.grid.index[d] = 0;
        // An empty start marks the dimension unused and is not an error.
        if (in.start.empty()) {
            record = DimensionRecord{};
            generator.grid.size[d] = 0;
            continue;
        }
        record.start = in.start;
        record.end = in.end;
        record.current = in.start;
        auto distance = SubtractIds(in.end, in.start);
        if (in.step <= 0 || !distance) {
            generator.grid.size[d] = 0;
            valid = false;
            continue;
        }
        // The step may pass over the end: start "A01", end "A10" and step 4 give distance 9, so 9
        // / 4 + 1 = 3 positions.
        generator.grid.size[d] = distance->value / static_cast<std::uint64_t>(in.step) + 1;
    }
    generator.dimensions[3] = DimensionRecord{};
    generator.grid.size[3] = 0;
    generator.grid.index[3] = 0;
    // A used dimension above an unused one has no place in the linear index.
    for (int d = 1; d < 3; ++d) {
        if (generator.grid.size[d] != 0 && generator.grid.size[d - 1] == 0)
            valid = false;
    }
    return valid;
}

void SetupManualIdGenerator(IdGenerator& generator, const std::array<std::uint16_t, 4>& labelCounts,
                            const std::array<std::int32_t, 4>& steps, std::int32_t fileType) {
    static const char* const kStarts[4] = {"S1", "S2", "S3", "S4"};
    static const char* const kEnds[4] = {"E1", "E2", "E3", "E4"};
    for (int d = 0; d < 4; ++d) {
        // Dimensions 0 and 1 are always used, 2 from file type 11 and 3 only in type 12; a used
        // dimension without labels still gets size 0.
        bool used = d < 2 || (d == 2 && (fileType == 11 || fileType == 12)) || (d == 3 && fileType == 12);
        DimensionRecord& record = generator.dimensions[d];
        record.start = kStarts[d];
        record.end = kEnds[d];
        record.current.clear();
        record.step = used ? steps[d] : 0;
        record.formatted = FormattedDimension{};
        generator.grid.size[d] = used ? labelCounts[d] : 0;
        generator.grid.index[d] = 0;
    }
}

std::uint64_t SizeProduct(const GridPosition& grid, int dimensions) {
    std::uint64_t product = 1;
    for (int d = 0; d < dimensions; ++d)
        product = SaturatingMultiply(product, UsedSize(grid.size[d]));
    return product;
}

std::uint64_t PositionCount(const GridPosition& grid) {
    if (grid.size[0] == 0)
        return 0;
    std::uint64_t count = 1;
    // Counting stops at the first unused dimension: sizes {3,4,0,5} give 12.
    for (int d = 0; d < 4 && grid.size[d] != 0; ++d)
        count = SaturatingMultiply(count, grid.size[d]);
    return count;
}

std::uint64_t PositionToGridIndex(const GridPosition& grid) {
    std::uint64_t n = 0;
    // Sizes {3,4,0,0} and indices {2,1,0,0} give (0 x 4 + 1) x 3 + 2 = 5.
    for (int d = 3; d >= 0; --d)
        n = n * UsedSize(grid.size[d]) + grid.index[d];
    return n;
}

void GridIndexToPosition(GridPosition& grid, std::uint64_t n) {
    for (int d = 3; d >= 1; --d) {
        if (grid.size[d] == 0)
            continue;
        // SizeProduct gives the dimension's stride; index 5 with sizes 3 and 4 becomes 1 in
        // dimension 1 and leaves 2 for dimension 0.
        std::uint64_t below = SizeProduct(grid, d);
        grid.index[d] = n / below;
        n -= grid.index[d] * below;
    }
    grid.index[0] = n;
}

} // namespace nativefile
