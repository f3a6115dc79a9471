#pragma once
// Walking the positions of a grid in the file's stepping pattern and
// increment order (the dimension of the first place moves fastest).

#include <array>
#include <cstdint>
#include <vector>

#include "IdText.h"

namespace nativefile {

enum StepPattern : std::int32_t { kStandard = 0, kReverse = 1, kZigzag = 2, kReverseZigzag = 3 };

// Moves one dimension by +1 or -1, wrapping at its ends; true when it wrapped.
bool StepDimensionCounter(GridPosition& grid, int dimension, int step);

// The order the position is walked in: the dimensions named by the places,
// fastest first. Places naming an unused or an already named dimension, or
// holding a value above 4, are empty; the fourth place counts in 4D-MANUAL
// files only. When the places left do not name every used dimension, or the
// pattern has no name, the walk is STANDARD over dimensions 0 to 3.
struct StepOrder {
    std::vector<int> dimensions;
    std::int32_t pattern = kStandard;
};
StepOrder ResolveStepOrder(const GridPosition& grid, const std::array<std::uint8_t, 4>& places,
                           std::int32_t pattern, std::int32_t fileType);

void StepGridSequential(GridPosition& grid, const std::vector<int>& order, int step);
void StepGridZigzag(GridPosition& grid, const std::vector<int>& order);
void StepGridReverseZigzag(GridPosition& grid, const std::vector<int>& order);

// Moves the generator's position one step on, refreshes the current IDs and
// returns the new linear index. A walk resolves its order once: the sizes,
// places and pattern stay as they are while it steps.
std::uint64_t StepGridPosition(IdGenerator& generator, const StepOrder& order, std::int32_t fileType);
std::uint64_t StepGridPosition(IdGenerator& generator, const std::array<std::uint8_t, 4>& places,
                               std::int32_t pattern, std::int32_t fileType);

} // namespace nativefile
