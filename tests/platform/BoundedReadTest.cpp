// The bounded read of outside bytes: a file that holds more than the reader
// takes is refused as too large, by its size before anything is read or by
// what it yields, and what is kept of it never grows much past the limit; a
// reader that cuts takes the head. The line reader splits as the other
// readers do, across the pieces it reads in.
#include "core/BoundedRead.h"
#include "core/TextFile.h"

#include "TempFolder.h"
#include "testsupport/OversizedInputs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::BoundedReader;
using platform::ReadFailure;
using Longer = BoundedReader::Longer;

TEST(BoundedRead, TakesAtMostTheLimitOfAnyFile) {
    if (!testsupport::kCanLimitMemory)
        GTEST_SKIP() << "the sanitizers' address space cannot be limited";
    TempFolder dir;
    const testsupport::OversizedInputs inputs(dir.path);
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "plain", "0123456789"));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    constexpr std::size_t kLimit = std::size_t(32) << 20;
    const struct {
        std::string path;
        std::size_t limit;
        Longer longer;
        ReadFailure failure;
        std::size_t bytes;
    } cases[] = {
        {dir / "plain", 10, Longer::Refused, ReadFailure::None, 10},
        {dir / "plain", 9, Longer::Refused, ReadFailure::TooLarge, 0},
        {dir / "plain", 4, Longer::Cut, ReadFailure::None, 4},
        {dir / "fifo", 10, Longer::Refused, ReadFailure::Open, 0},
        {dir / "missing", 10, Longer::Refused, ReadFailure::Open, 0},
        // Its size says 0: refused one byte past the limit, having held no more than half again the limit.
        {inputs.endless, kLimit, Longer::Refused, ReadFailure::TooLarge, 0},
        {inputs.endless, kLimit, Longer::Cut, ReadFailure::None, kLimit},
        {inputs.sparse, kLimit, Longer::Refused, ReadFailure::TooLarge, 0}, // by its size, unread
        {inputs.sparse, kLimit, Longer::Cut, ReadFailure::None, kLimit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::RunUnderMemoryLimit(
                      kLimit * 2,
                      [&] {
                          const platform::BoundedBytes read =
                              platform::ReadBounded(c.path, c.limit, platform::AtLink::Follow, c.longer);
                          return read.failure == c.failure && read.bytes.size() == c.bytes;
                      }),
                  "")
            << c.path << " limit " << c.limit;
    EXPECT_EQ(
        platform::OpenFailureOf(platform::ReadBounded(dir / "fifo", 10, platform::AtLink::Follow).error),
        platform::OpenFailure::NotRegular);
}

TEST(BoundedRead, LinesEndAtLfAcrossThePiecesReadIn) {
    TempFolder dir;
    const std::string longLine(70000, 'x'); // longer than one piece
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "lines", "a\r\nb\n" + longLine + "\r\n\r\nlone\rcr\nlast\r"));
    BoundedReader file(dir / "lines", 1 << 20, platform::AtLink::Refuse);
    std::vector<std::string> lines;
    for (std::string line; file.NextLine(line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", longLine, "", "lone\rcr", "last\r"}));
    EXPECT_EQ(file.Failure(), ReadFailure::None);

    // A line that goes on past the limit ends the reading as too large: by
    // the file's size, or by what a file whose size reads 0 yields.
    BoundedReader small(dir / "lines", 1000, platform::AtLink::Refuse);
    std::string line;
    EXPECT_FALSE(small.NextLine(line));
    EXPECT_EQ(small.Failure(), ReadFailure::TooLarge);
    const testsupport::OversizedInputs inputs(dir.path);
    BoundedReader endless(inputs.endless, 1 << 20, platform::AtLink::Follow);
    EXPECT_FALSE(endless.NextLine(line));
    EXPECT_EQ(endless.Failure(), ReadFailure::TooLarge);
}

} // namespace
