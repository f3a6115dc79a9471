// ID arithmetic, the ID generator and the stepping patterns of grid files.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "nativefile/GridStepping.h"
#include "nativefile/IdArithmetic.h"
#include "nativefile/IdGenerator.h"
#include "nativefile/IdText.h"

using namespace nativefile;

namespace {

// Two IDs match only when they have the same length and the same class of character at each place.
// Empty IDs and lowercase letters never match.
TEST(IdArithmetic, ShapesMatchByCharacterClass) {
    EXPECT_TRUE(IdsMatchShape("A-01", "B-99"));
    EXPECT_FALSE(IdsMatchShape("A1", "AB"));
    EXPECT_FALSE(IdsMatchShape("12-", "34-"));
    EXPECT_FALSE(IdsMatchShape("", ""));
    EXPECT_FALSE(IdsMatchShape("A1", "A12"));
    EXPECT_FALSE(IdsMatchShape("a1", "a1"));
}

// Letters count base 26 from A = 0 and digits base 10. Each place is weighted by the product of
// the radices to its right, so "ZZ" is 25 * 26 + 25 = 675. 500,000,000 is the largest value
// accepted, and lowercase is refused.
TEST(IdArithmetic, ValuesAreMixedRadix) {
    EXPECT_EQ(IdToNumber(""), 0u);
    EXPECT_EQ(IdToNumber("B0"), 10u); // B = 1 with weight 10
    EXPECT_EQ(IdToNumber("1A"), 26u); // 1 with weight 26
    EXPECT_EQ(IdToNumber("ZZ"), 675u);
    EXPECT_EQ(IdToNumber("500000000"), 500000000u);
    EXPECT_FALSE(IdToNumber("500000001"));
    EXPECT_FALSE(IdToNumber("ZZZZZZZZZZZZZZZZZZZZ"));
    EXPECT_FALSE(IdToNumber("a"));
}

// The difference keeps the shape of the operands. "B00" is 1 * 100 = 100 and "A99" is 99, so the
// difference is 1, written back as "A01". A negative result, mismatched shapes and an over-long ID
// are each refused.
TEST(IdArithmetic, SubtractionBorrowsAcrossClasses) {
    auto d = SubtractIds("J", "A");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "J");
    EXPECT_EQ(d->value, 9u);
    d = SubtractIds("B00", "A99");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "A01");
    EXPECT_EQ(d->value, 1u);
    d = SubtractIds("T1-C10", "T1-A01");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "T1-C09");
    EXPECT_FALSE(SubtractIds("A", "B"));
    EXPECT_FALSE(SubtractIds("A1", "1A"));
    EXPECT_FALSE(SubtractIds("123456789012345678901", "123456789012345678901"));
}

// A carry out of the leftmost place is reported in carry and dropped from the text. "Z" + "B" is
// 25 + 1 = 26, which wraps to "A". "A9" + "B1" is 9 + 11 = 20, written as "C0".
TEST(IdArithmetic, AdditionCarriesAndDropsTheLastCarry) {
    auto s = AddIds("Z", "B");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "A");
    EXPECT_TRUE(s->carry);
    s = AddIds("09", "01");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "10");
    EXPECT_FALSE(s->carry);
    EXPECT_EQ(s->value, 10u);
    s = AddIds("X-A9", "Y-B1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "X-C0");
}

// The prefix is empty and the second and third dimensions are default, so they are unused. A
// refused setup fails the test but still returns the generator.
IdGenerator OneDimension(const std::string& start, const std::string& end, std::int32_t step) {
    IdGenerator generator;
    EXPECT_TRUE(SetupIdGenerator(generator, "", {DimensionSetup{start, end, step}, {}, {}}));
    return generator;
}

// The generator is taken by value so the caller's index stays as it was. Each position's text
// comes from setting index[0] and refreshing dimension 0.
std::vector<std::string> CurrentIds(IdGenerator generator) {
    std::vector<std::string> ids;
    for (std::uint64_t i = 0; i < generator.grid.size[0]; ++i) {
        generator.grid.index[0] = i;
        RefreshDimensionIds(generator, 0);
        ids.push_back(generator.dimensions[0].current);
    }
    return ids;
}

// Sizes count start, start + step, and so on up to end. A to J is 0 to 9, so step 3 gives A, D, G,
// J. At "0001" step 3, index 4 is 1 + 4 * 3 = 13, written as "0013". A98 to B02 shows digits
// carrying into the letter.
TEST(IdGenerator, SizesAndCurrentIdsFollowTheStep) {
    EXPECT_EQ(OneDimension("A01", "A10", 1).grid.size[0], 10u);
    EXPECT_EQ(CurrentIds(OneDimension("A", "J", 3)), (std::vector<std::string>{"A", "D", "G", "J"}));
    EXPECT_EQ(CurrentIds(OneDimension("A", "Z", 5)),
              (std::vector<std::string>{"A", "F", "K", "P", "U", "Z"}));
    IdGenerator generator = OneDimension("0001", "0100", 3);
    generator.grid.index[0] = 4;
    RefreshDimensionIds(generator, 0);
    EXPECT_EQ(generator.dimensions[0].current, "0013");
    EXPECT_EQ(CurrentIds(OneDimension("A98", "B02", 1)),
              (std::vector<std::string>{"A98", "A99", "B00", "B01", "B02"}));
}

// Each setup must be refused on its own, so every case gets a fresh generator.
TEST(IdGenerator, RefusesDimensionsThatCannotBeCounted) {
    struct Case {
        std::array<DimensionSetup, 3> dimensions;
        const char* why;
    };
    const Case cases[] = {
        {{DimensionSetup{"A", "J", 0}, {}, {}}, "step 0"},
        {{DimensionSetup{"A", "J", -2}, {}, {}}, "negative step"},
        {{DimensionSetup{"J", "A", 1}, {}, {}}, "end below start"},
        {{DimensionSetup{"A1", "11", 1}, {}, {}}, "shape mismatch"},
        {{DimensionSetup{"000000000", "900000000", 1}, {}, {}}, "above 500,000,000"},
        {{DimensionSetup{}, DimensionSetup{"A", "C", 1}, {}}, "used dimension above an unused one"},
    };
    for (const Case& c : cases) {
        IdGenerator generator;
        EXPECT_FALSE(SetupIdGenerator(generator, "", c.dimensions)) << c.why;
    }
}

// Dimension 0 varies fastest, so linear index 24 = 2 * 10 + 4 gives index[0] = 4 ("05") and
// index[1] = 2 ("C").
TEST(IdGenerator, ComposesTheFullIdWithAndWithoutPrefix) {
    IdGenerator generator;
    ASSERT_TRUE(
        SetupIdGenerator(generator, "T1-", {DimensionSetup{"01", "10", 1}, DimensionSetup{"A", "C", 1}, {}}));
    EXPECT_EQ(generator.grid.size[0], 10u);
    EXPECT_EQ(generator.grid.size[1], 3u);
    GridIndexToPosition(generator.grid, 2 * 10 + 4);
    RefreshDimensionIds(generator, 2);
    EXPECT_EQ(generator.dimensions[0].current, "05");
    EXPECT_EQ(generator.dimensions[1].current, "C");
    // Appended after what the text holds.
    auto ComposeId = [&](const IdGenerator& g, bool withPrefix, const LabelSource& labels,
                         const std::string* unitsText, int unitsDimension, std::int32_t fileType) {
        std::string id = "=";
        AppendId(id, g, withPrefix, labels, unitsText, unitsDimension, fileType);
        return id;
    };
    // The composed ID puts dimension 1 before dimension 0, with the prefix only when it is asked
    // for.
    EXPECT_EQ(ComposeId(generator, true, nullptr, nullptr, -1, 2), "=T1-C05");
    EXPECT_EQ(ComposeId(generator, false, nullptr, nullptr, -1, 2), "=C05");
    LabelSource names = [](std::uint64_t i, int) { return "P" + std::to_string(i); };
    // With file type 1, the label of dimension 0's index replaces its counted text, giving P4.
    EXPECT_EQ(ComposeId(generator, false, names, nullptr, -1, 1), "=CP4");
    std::string units = "FT";
    // With file type 5 and units dimension 1, the units text follows dimension 1's text.
    EXPECT_EQ(ComposeId(generator, false, nullptr, &units, 1, 5), "=CFT05");
}

// Codes 1 to 4 have texts. Codes outside that range give an empty text.
TEST(IdGenerator, ElevationUnitsHaveTextsForCodesOneToFour) {
    EXPECT_EQ(ElevationUnitsText(0), "");
    EXPECT_EQ(ElevationUnitsText(2), "FT");
    EXPECT_EQ(ElevationUnitsText(4), "M");
    EXPECT_EQ(ElevationUnitsText(7), "");
}

// 17 with sizes 3, 2, 4 splits as 17 % 3 = 2, then 5 % 2 = 1, then 2 % 4 = 2. The size-0 fourth
// dimension counts as one, so there are 24 positions.
TEST(GridPosition, LinearIndexRoundTripsAndZeroSizesCountAsOne) {
    GridPosition grid;
    grid.size = {3, 2, 4, 0};
    GridIndexToPosition(grid, 17);
    EXPECT_EQ(grid.index, (std::array<std::uint64_t, 4>{2, 1, 2, 0}));
    EXPECT_EQ(PositionToGridIndex(grid), 17u);
    EXPECT_EQ(PositionCount(grid), 24u);

    // A zero size below a used dimension still lets the index split, but it makes the count 0.
    GridPosition gap;
    gap.size = {0, 5, 0, 0};
    GridIndexToPosition(gap, 3);
    EXPECT_EQ(gap.index[1], 3u);
    EXPECT_EQ(gap.index[0], 0u);
    EXPECT_EQ(PositionCount(gap), 0u);

    // The product of four sizes above 500,000,000 overflows 64 bits, so PositionCount gives
    // UINT64_MAX.
    GridPosition huge;
    huge.size = {500000001, 500000001, 500000001, 500000001};
    EXPECT_EQ(PositionCount(huge), UINT64_MAX);
}

using Path = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Each walk starts from a fresh generator at (0, 0). places[d] ranks dimension d, with 1 stepping
// fastest. The index pair is recorded after each step.
Path Walk(std::array<std::uint64_t, 2> sizes, std::array<std::uint8_t, 4> places, std::int32_t pattern,
          int steps, int fileType = 2) {
    IdGenerator generator;
    generator.grid.size = {sizes[0], sizes[1], 0, 0};
    Path path;
    for (int i = 0; i < steps; ++i) {
        StepGridPosition(generator, places, pattern, fileType);
        path.emplace_back(generator.grid.index[0], generator.grid.index[1]);
    }
    return path;
}

// ZIGZAG turns the fastest dimension back at each end instead of resetting it. REVERSE steps from
// (0, 0) straight to the last position, (2, 1).
TEST(GridStepping, TwoDimensionalPatterns) {
    // (i0, i1) after each step from (0,0), sizes s0 = 3, s1 = 2.
    EXPECT_EQ(Walk({3, 2}, {1, 2, 0, 0}, kZigzag, 6), (Path{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(Walk({3, 2}, {1, 2, 0, 0}, kReverseZigzag, 6),
              (Path{{0, 1}, {1, 1}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(Walk({3, 2}, {2, 1, 0, 0}, kStandard, 6),
              (Path{{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}}));
    EXPECT_EQ(Walk({3, 2}, {2, 1, 0, 0}, kReverse, 1), (Path{{2, 1}}));
}

// Places that skip a used dimension, repeat one or exceed 4 fall back to the standard order, as
// does pattern 4.
TEST(GridStepping, BrokenOrdersAndUnnamedPatternsWalkStandard) {
    const Path standard{{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 0}};
    EXPECT_EQ(Walk({3, 2}, {1, 0, 0, 0}, kZigzag, 6), standard); // dimension 1 not named
    EXPECT_EQ(Walk({3, 2}, {1, 1, 0, 0}, kZigzag, 6), standard); // named twice
    EXPECT_EQ(Walk({3, 2}, {9, 2, 0, 0}, kZigzag, 6), standard); // above 4
    // Dimension 2 is empty here, so place 3 on dimension 1 still orders it after dimension 0.
    EXPECT_EQ(Walk({3, 2}, {1, 3, 2, 0}, kZigzag, 6),            // unused dimension is empty
              (Path{{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(Walk({3, 2}, {1, 2, 0, 0}, 4, 6), standard);
}

// Every position is visited exactly once per cycle, and the REVERSE ZIGZAG
// walk is the ZIGZAG walk backwards, over three and four dimensions.
TEST(GridStepping, ZigzagWalksAreCompleteAndReversible) {
    // StepGridPosition returns the new linear index. After count steps the walk is back at 0.
    // Sorting the indices before that return must give 0 to count - 1 once each.
    for (int dims : {3, 4}) {
        IdGenerator generator;
        generator.grid.size = {3, 2, 4, dims == 4 ? 2u : 0u};
        std::array<std::uint8_t, 4> places = {2, 4, 1, 3};
        if (dims == 3)
            places = {2, 3, 1, 0};
        int fileType = dims == 4 ? 12 : 4;
        std::uint64_t count = PositionCount(generator.grid);
        std::vector<std::uint64_t> forward{0};
        for (std::uint64_t i = 0; i < count; ++i)
            forward.push_back(StepGridPosition(generator, places, kZigzag, fileType));
        EXPECT_EQ(forward.back(), 0u);
        std::vector<std::uint64_t> seen(forward.begin(), forward.end() - 1);
        std::sort(seen.begin(), seen.end());
        for (std::uint64_t i = 0; i < count; ++i)
            ASSERT_EQ(seen[i], i);
        // The backward walk starts from the 0 that the forward walk ended on. Reversed, it must
        // equal the forward list.
        std::vector<std::uint64_t> backward{0};
        for (std::uint64_t i = 0; i < count; ++i)
            backward.push_back(StepGridPosition(generator, places, kReverseZigzag, fileType));
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, forward) << dims << " dimensions";
    }
}

TEST(GridStepping, FourthPlaceCountsInFourDimensionalManualFilesOnly) {
    IdGenerator generator;
    generator.grid.size = {2, 2, 2, 0};
    // A 3D file whose fourth place names dimension 0: ignored, the three places walk.
    EXPECT_EQ(StepGridPosition(generator, {3, 2, 1, 1}, kStandard, 4), 4u);
    IdGenerator manual;
    manual.grid.size = {2, 2, 2, 2};
    std::uint64_t last = 0;
    // Eight steps wrap dimensions 0 to 2 (2 * 2 * 2). With file type 12, dimension 3 then moves to
    // 1, which is linear index 8.
    for (int i = 0; i < 8; ++i)
        last = StepGridPosition(manual, {1, 2, 3, 4}, kStandard, 12);
    EXPECT_EQ(last, 8u); // dimension 3 moved after the other three wrapped
}

} // namespace
