/*
 * Checks the text file helpers: line splitting and CRLF conversion, the atomic writer that
 * replaces its target only on commit and replaces a link instead of writing through it, and reads
 * that accept only a regular file named directly and no longer than a bound. Each test that
 * touches the disk works inside its own TempFolder.
 */
#include "core/TextFile.h"

#include "core/RegularFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An empty text gives no line, and a final line break adds no empty line after it, so "\n" gives
// one empty line; a CR with no LF after it stays inside its line.
TEST(TextFile, SplitLinesAcceptsCrLfAndLf) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},     {"a\r\nb\nc", {"a", "b", "c"}}, {"a\r\n\r\n", {"a", ""}}, {"lone\rcr\n", {"lone\rcr"}},
        {"\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textfile::SplitLines(c.text), c.lines) << c.text;
}

// Every LF gains a CR in front, even an LF that already follows a CR, so "b\r\n" becomes
// "b\r\r\n".
TEST(TextFile, TextModeDoublesExistingCr) {
    EXPECT_EQ(textfile::ToCrLf("a\nb\r\n"), "a\r\nb\r\r\n");
}

// Only an LF with no CR before it gains one; a lone CR, as at the end of "\n\r", stays as it is.
TEST(TextFile, NormalizeAddsCrOnlyWhereMissing) {
    EXPECT_EQ(textfile::NormalizeToCrLf("a\nb\r\n\n"), "a\r\nb\r\n\r\n");
    EXPECT_EQ(textfile::NormalizeToCrLf("\n\r"), "\r\n\r");
}

TEST(TextFile, AtomicWriterReplacesOnlyOnCommit) {
    TempFolder dir;
    const std::string target = (dir.path / "out.csv").string();
    ASSERT_TRUE(textfile::WriteFileAtomic(target, "old"));
    {
        textfile::AtomicWriter w(target);
        ASSERT_TRUE(w.Open());
        w.WriteLine("new");
        // destroyed without Commit: the old file stays and no temporary is left
    }
    EXPECT_EQ(textfile::ReadAll(target), "old");
    // One entry means the old file alone: the abandoned writer left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);

    textfile::AtomicWriter w(target);
    ASSERT_TRUE(w.Open());
    w.WriteLine("new");
    ASSERT_TRUE(w.Commit());
    // WriteLine ends each line with CRLF, so "new" reads back as the five bytes "new\r\n".
    EXPECT_EQ(textfile::ReadAll(target), "new\r\n");
}

TEST(TextFile, AtomicWriterReplacesALinkInsteadOfFollowingIt) {
    TempFolder dir;
    const auto victim = dir.path / "victim";
    ASSERT_TRUE(textfile::WriteFileAtomic(victim.string(), "keep"));
    fs::create_symlink(victim, dir.path / "link");
    // Writing to the link's name puts a regular file in the link's place, and the file it pointed
    // at keeps its bytes.
    ASSERT_TRUE(textfile::WriteFileAtomic((dir.path / "link").string(), "x"));
    EXPECT_EQ(textfile::ReadAll(victim.string()), "keep");
    EXPECT_FALSE(fs::is_symlink(dir.path / "link"));
}

TEST(TextFile, OpenFailsInMissingFolder) {
    textfile::AtomicWriter w("/nonexistent-folder-xyz/file.txt");
    EXPECT_FALSE(w.Open());
    EXPECT_FALSE(w.Commit());
}

// A FIFO without a writer, a device through a link, a link to a file: each
// fails at once as a missing file would; nothing blocks or grows.
TEST(TextFile, ReadsOnlyRegularFilesNamedDirectlyAndWithinTheirBound) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "plain", "0123456789"));
    fs::create_symlink(dir / "plain", dir / "link");
    for (const char* name : {"fifo", "zero", "link"}) {
        EXPECT_EQ(textfile::ReadAll(dir / name), std::nullopt) << name;
        EXPECT_EQ(textfile::ReadHead(dir / name, 4), std::nullopt) << name;
    }
    // The bound is the largest size accepted: the ten-byte file reads whole at 10 and gives no
    // value at 9, not a cut copy.
    EXPECT_EQ(textfile::ReadAll(dir / "plain", 10), "0123456789");
    EXPECT_EQ(textfile::ReadAll(dir / "plain", 9), std::nullopt);
    // ReadHead stops at its count, and a count past the end gives the whole file.
    EXPECT_EQ(textfile::ReadHead(dir / "plain", 4), "0123");
    EXPECT_EQ(textfile::ReadHead(dir / "plain", 40), "0123456789");
}

// What stands at a name that OpenRegularFile refuses, as the pages tell it.
TEST(TextFile, ARefusedOpenSaysWhatIsAtTheName) {
    using platform::OpenFailure;
    TempFolder dir;
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "plain", "x"));
    ASSERT_TRUE(textfile::WriteFileAtomic(dir / "locked", "x"));
    ASSERT_EQ(::chmod((dir / "locked").c_str(), 0), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "plain", dir / "link");
    fs::create_symlink(dir / "gone", dir / "dangling");
    fs::create_directory(dir / "folder");
    const struct {
        fs::path path;
        OpenFailure failure;
    } cases[] = {
        {dir / "missing", OpenFailure::Missing},
        {fs::path(dir / "no folder") / "x", OpenFailure::Missing},
        {fs::path(dir / "plain") / "x", OpenFailure::Missing},
        {dir / "link", OpenFailure::Link},
        {dir / "dangling", OpenFailure::Link},
        {dir / "fifo", OpenFailure::NotRegular},
        {dir / "folder", OpenFailure::NotRegular},
        {"/dev/null", OpenFailure::NotRegular},
        {dir / "locked", OpenFailure::Unreadable},
    };
    for (const auto& c : cases) {
        if (c.failure == OpenFailure::Unreadable && ::geteuid() == 0)
            continue; // no mode keeps root out
        // errno is read straight after the failed open, and OpenFailureOf turns it into the kind
        // of thing at the name; a name below a regular file, such as plain/x, counts as missing.
        const int fd = platform::OpenRegularFile(c.path.c_str(), O_RDONLY);
        EXPECT_EQ(fd, -1) << c.path;
        EXPECT_EQ(platform::OpenFailureOf(errno), c.failure) << c.path;
    }
}

} // namespace
