/*
 * Moves a grid position one step through its used dimensions. ResolveStepOrder turns the file's
 * increment places and pattern into an order, fastest dimension first. StepGridPosition sends that
 * order to the sequential or zigzag walker for the pattern, which changes only the grid's indices.
 * It then refreshes the current IDs and returns the linear index. Every walker wraps around at the
 * end instead of stopping.
 */
#include "GridStepping.h"

namespace nativefile {

namespace {

// Moves dimension d by the direction; false (and undone) when it left its range.
bool MoveWithin(GridPosition& grid, int d, int direction) {
    // A move that would leave 0 to size-1 changes nothing and returns false, telling the caller to
    // try the next outer dimension instead.
    std::uint64_t index = grid.index[d];
    if (direction < 0) {
        if (index == 0)
            return false;
        grid.index[d] = index - 1;
        return true;
    }
    if (index + 1 >= grid.size[d])
        return false;
    grid.index[d] = index + 1;
    return true;
}

// Sum of the indices of the order's dimensions from level 'from' outwards.
std::uint64_t OuterSum(const GridPosition& grid, const std::vector<int>& order, std::size_t from) {
    std::uint64_t sum = 0;
    for (std::size_t k = from; k < order.size(); ++k)
        sum += grid.index[order[k]];
    return sum;
}

} // namespace

// Works like one odometer wheel: true tells the caller to move the next dimension too. A size-0
// dimension stays at 0 and reports a wrap on every step.
bool StepDimensionCounter(GridPosition& grid, int dimension, int step) {
    std::uint64_t size = grid.size[dimension];
    std::uint64_t& index = grid.index[dimension];
    if (step < 0) {
        if (index == 0) {
            index = size == 0 ? 0 : size - 1;
            return true;
        }
        --index;
        return false;
    }
    if (index + 1 >= size) {
        index = 0;
        return true;
    }
    ++index;
    return false;
}

StepOrder ResolveStepOrder(const GridPosition& grid, const std::array<std::uint8_t, 4>& places,
                           std::int32_t pattern, std::int32_t fileType) {
    StepOrder order;
    order.pattern = pattern;
    std::array<bool, 4> named{};
    int placeCount = fileType == 12 ? 4 : 3;
    for (int k = 0; k < placeCount; ++k) {
        int value = places[k];
        if (value < 1 || value > 4)
            continue;
        int d = value - 1;
        // Places {2,2,1} over sizes {3,4,0,0} give the order [1,0]; the repeated 2 is skipped.
        if (grid.size[d] == 0 || named[d])
            continue;
        named[d] = true;
        order.dimensions.push_back(d);
    }
    bool complete = true;
    for (int d = 0; d < 4; ++d) {
        if (grid.size[d] != 0 && !named[d])
            complete = false;
    }
    // Falls back to STANDARD over the used dimensions in ascending order, so no used dimension is
    // left out of the walk.
    if (!complete || pattern < kStandard || pattern > kReverseZigzag) {
        order.pattern = kStandard;
        order.dimensions.clear();
        for (int d = 0; d < 4; ++d) {
            if (grid.size[d] != 0)
                order.dimensions.push_back(d);
        }
    }
    return order;
}

// Moves outward only while the inner dimension wrapped; after the last position every dimension
// wraps and the walk restarts.
void StepGridSequential(GridPosition& grid, const std::vector<int>& order, int step) {
    for (int d : order) {
        if (!StepDimensionCounter(grid, d, step))
            return;
    }
}

void StepGridZigzag(GridPosition& grid, const std::vector<int>& order) {
    if (order.empty())
        return;
    std::size_t last = order.size() - 1;
    // A level moves forward when the indices outside it sum to an even number, else backward.
    // Order [0,1] over sizes 3 and 2 walks (0,0), (1,0), (2,0), (2,1), (1,1), (0,1), then resets
    // to (0,0).
    for (std::size_t k = 0; k < last; ++k) {
        int direction = OuterSum(grid, order, k + 1) % 2 == 0 ? +1 : -1;
        if (MoveWithin(grid, order[k], direction))
            return;
    }
    if (MoveWithin(grid, order[last], +1))
        return;
    for (int d : order)
        grid.index[d] = 0;
}

void StepGridReverseZigzag(GridPosition& grid, const std::vector<int>& order) {
    if (order.empty())
        return;
    std::size_t last = order.size() - 1;
    for (std::size_t k = 0; k < last; ++k) {
        // Every direction is the reverse of ZIGZAG's, so this retraces the ZIGZAG walk backwards.
        int direction = OuterSum(grid, order, k + 1) % 2 == 0 ? -1 : +1;
        if (MoveWithin(grid, order[k], direction))
            return;
    }
    if (MoveWithin(grid, order[last], -1))
        return;
    // Wrap to the last position of the ZIGZAG walk, outermost dimension first.
    for (std::size_t k = order.size(); k-- > 0;) {
        int d = order[k];
        if (k == last) {
            grid.index[d] = grid.size[d] - 1;
        } else {
            // Each inner level reads the outer indices already set before it; for sizes 3 and 2
            // the wrap lands on (0,1).
            grid.index[d] = OuterSum(grid, order, k + 1) % 2 == 1 ? 0 : grid.size[d] - 1;
        }
    }
}

std::uint64_t StepGridPosition(IdGenerator& generator, const StepOrder& order, std::int32_t fileType) {
    GridPosition& grid = generator.grid;
    switch (order.pattern) {
    case kStandard:
        StepGridSequential(grid, order.dimensions, +1);
        break;
    case kReverse:
        StepGridSequential(grid, order.dimensions, -1);
        break;
    case kZigzag:
        StepGridZigzag(grid, order.dimensions);
        break;
    case kReverseZigzag:
        StepGridReverseZigzag(grid, order.dimensions);
        break;
    default:
        break;
    }
    RefreshDimensionIds(generator, fileType);
    return PositionToGridIndex(grid);
}

// Resolves the order again on every call; a walk can resolve it once and use the overload above.
std::uint64_t StepGridPosition(IdGenerator& generator, const std::array<std::uint8_t, 4>& places,
                               std::int32_t pattern, std::int32_t fileType) {
    return StepGridPosition(generator, ResolveStepOrder(generator.grid, places, pattern, fileType), fileType);
}

} // namespace nativefile
