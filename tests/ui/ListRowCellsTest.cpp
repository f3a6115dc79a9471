/*
 * Checks ui::ListRowCells against a plain vector of optional strings, driving both with the same
 * seeded random steps and comparing them after each step. Inserts add an empty text, sets may land
 * past the end, and the random texts cover missing values, empty text and lengths around 255.
 */
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ui/ListRowCells.h"

namespace {

using Model = std::vector<std::optional<std::string>>;

void ExpectSame(const ui::ListRowCells& cells, const Model& model) {
    ASSERT_EQ(cells.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        SCOPED_TRACE(i);
        const std::optional<std::string_view> cell = cells.At(i);
        ASSERT_EQ(cell.has_value(), model[i].has_value());
        if (cell) {
            EXPECT_EQ(*cell, *model[i]);
        }
    }
}

// Texts of every length class: empty, short, just below, at and above the one-byte lengths.
std::optional<std::string> RandomText(std::mt19937& rng) {
    // Picks 1 to 7 give lengths 1 to 1000; picks 8 and 9 wrap modulo 8 to lengths 0 and 1; so text
    // is missing one time in ten.
    static const std::size_t lengths[] = {0, 1, 5, 253, 254, 255, 256, 1000};
    const unsigned pick = rng() % 10;
    if (pick == 0)
        return std::nullopt; // the owner supplies it
    const std::size_t length = lengths[pick % std::size(lengths)];
    std::string text(length, static_cast<char>('a' + rng() % 26));
    if (length > 0)
        text[0] = static_cast<char>(rng() % 256); // any byte, a header's among them
    return text;
}

TEST(ListRowCells, EverySequenceOfSetsAndInsertsReadsBackAsAVectorOfCellsWould) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        ui::ListRowCells cells;
        Model model;
        for (int step = 0; step < 40; ++step) {
            if (rng() % 4 == 0) {
                // Positions run from 0 to the size, so an insert may also append.
                const std::size_t at = rng() % (model.size() + 1);
                cells.InsertEmpty(at);
                model.insert(model.begin() + static_cast<long>(at), std::string());
            } else {
                const std::size_t at = rng() % (model.size() + 3); // past the end too
                const std::optional<std::string> text = RandomText(rng);
                cells.Set(at, text);
                // A set past the end fills the gap with empty texts, not missing ones, so those
                // cells must read back as empty strings.
                if (at >= model.size())
                    model.resize(at + 1, std::string());
                model[at] = text;
            }
            ExpectSame(cells, model);
            // Stops every seed at the first failure, so one broken step is not reported again by
            // the steps built on it.
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
