// Whether a data-logger file is whole by its own layout: every cut of a
// survey is seen, whatever area it falls in, and a file the layout tells no
// more of is whole once its fixed areas are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "TempFolder.h"
#include "ZenFileBuilder.h"
#include "ZenFileGenerator.h"
#include "nativefile/DataLoggerExtent.h"

using nativefile::IsWholeDataLoggerFile;

namespace {

bool Whole(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    return IsWholeDataLoggerFile(std::span(bytes.data(), size));
}

} // namespace

// The prefix property: a seeded file of every file type, gauge family,
// version and kind and shape of reading is whole, and no prefix of it is,
// whatever its last area is (a block of any layout, the index, the notes).
// One test a file type (its seeds among the 39), so that they run side by side.
class DataLoggerExtentOfEveryType : public testing::TestWithParam<int> {};

TEST_P(DataLoggerExtentOfEveryType, NoPrefixOfAGeneratedFileIsWhole) {
    constexpr unsigned kFirstSeed = 4600;
    constexpr unsigned kFiles = 3 * std::size(kFileTypes);
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kFiles; ++seed) {
        if (kFileTypes[seed % std::size(kFileTypes)] != GetParam())
            continue;
        const GeneratedZenFile g = GenerateZenFile(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + g.Describe());
        const std::vector<std::uint8_t>& bytes = g.file.Bytes();
        ASSERT_TRUE(Whole(bytes, bytes.size()));
        for (std::size_t size : CutSizes(g))
            ASSERT_FALSE(Whole(bytes, size)) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(FileTypes, DataLoggerExtentOfEveryType, testing::ValuesIn(kFileTypes),
                         [](const testing::TestParamInfo<int>& type) {
                             return "Type" + std::to_string(type.param);
                         });

TEST(DataLoggerExtent, EveryCutOfASurveyIsSeenAndTheWholeFileIsWhole) {
    const std::vector<std::uint8_t> bytes = LinearSurveyWithBlocks().Bytes();
    ASSERT_TRUE(Whole(bytes, bytes.size()));
    // Header, setups, notes, index, A-scan block and B-scan samples: each cut fails.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(Whole(bytes, size)) << size;
}

TEST(DataLoggerExtent, WhatTheLayoutTellsOfEachKindOfFile) {
    struct Case {
        const char* what;
        ZenFileBuilder file;
        std::size_t whole; // the least size that is whole; SIZE_MAX: none is
    };
    ZenFileBuilder beyond = LinearSurveyWithBlocks();
    beyond.Entry(6, ThicknessWord(2, 0), 0x0100'0000); // names a block far beyond the end
    ZenFileBuilder blockWord = LinearSurveyWithBlocks();
    blockWord.Entry(1, ThicknessWord(3, 0)); // a block's word in the index: refused for its content
    ZenFileBuilder refused(7, 5, 22);        // a SETUP file of a version the reader refuses
    refused.Truncate(6000);
    Case cases[] = {
        {"NOTES file: its fixed areas", ZenFileBuilder(6), 5376},
        {"2D-MANUAL file: labels, setups and notes 8000 bytes on", ZenFileBuilder(10), 13376},
        {"a header the reader refuses: its fixed areas", std::move(refused), 5376},
        {"an index entry refused for its content: the index", std::move(blockWord), 5376 + 8 * 16},
        {"a block beyond the end: never whole", std::move(beyond), SIZE_MAX},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t>& bytes = c.file.Bytes();
        EXPECT_EQ(Whole(bytes, bytes.size()), c.whole != SIZE_MAX);
        if (c.whole != SIZE_MAX) {
            EXPECT_TRUE(Whole(bytes, c.whole));
            EXPECT_FALSE(Whole(bytes, c.whole - 1));
        }
    }
}

TEST(DataLoggerExtent, EveryFileOfTheCorpusIsWholeAndItsHalfIsNot) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CONVERTER_CORPUS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = ReadWholeFile(entry.path());
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_TRUE(Whole(bytes, bytes.size()));
        EXPECT_FALSE(Whole(bytes, bytes.size() / 2));
        ++files;
    }
    EXPECT_GT(files, 5);
}
