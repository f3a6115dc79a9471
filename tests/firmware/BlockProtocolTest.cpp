// The block protocol's texts: splitting replies, reading requests, blocks
// with their sums and blocks as a box shows them.
#include "tools/firmware/BlockProtocol.h"
#include "tools/firmware/FirmwareImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace tools::firmware;

TEST(BlockProtocol, RequestsAreReadWithTheirLimit) {
    struct Case {
        const char* reply;
        int largest;
        RequestKind kind;
        int bytes;
    } cases[] = {
        {"OK 64", 64, RequestKind::Block, 64},
        {"OK 64\r\n", 64, RequestKind::Block, 64},
        {"OK  7 more", 64, RequestKind::Block, 7},
        {"OK 1", 62, RequestKind::Block, 1},
        {"OK 62", 62, RequestKind::Block, 62},
        {"OK 63", 62, RequestKind::Other, 0}, // more than a tagged block holds
        {"OK 65", 64, RequestKind::Other, 0}, // more than the second image's block
        {"OK 99999999999999", 64, RequestKind::Other, 0},
        {"OK 0", 64, RequestKind::Other, 0},
        {"OK -5", 64, RequestKind::Other, 0},
        {"OK x", 64, RequestKind::Other, 0}, // not a number
        {"OK ", 64, RequestKind::Other, 0},
        {"OK", 64, RequestKind::Other, 0},   // no space: no first word
        {"ok 5", 64, RequestKind::Other, 0}, // words compare exactly
        {"ERROR checksum", 64, RequestKind::Error, 0},
        {"ERROR ", 64, RequestKind::Error, 0},
        {"ERROR", 64, RequestKind::Other, 0}, // no space: no first word
        {"", 64, RequestKind::Other, 0},
        {"ready", 64, RequestKind::Other, 0},
    };
    for (const Case& c : cases) {
        const BlockRequest r = ParseBlockRequest(c.reply, c.largest);
        EXPECT_EQ(r.kind, c.kind) << c.reply;
        EXPECT_EQ(r.bytes, c.bytes) << c.reply;
    }
    EXPECT_EQ(SplitReply("OK 12 34").value, "12 34");
}

TEST(BlockProtocol, ABlockCarriesItsSumHighByteFirst) {
    EXPECT_EQ(MakeBlock(std::string("\x01\x02\x03", 3)), std::string("\x01\x02\x03\x00\x06", 5));
    EXPECT_EQ(MakeBlock(""), std::string("\x00\x00", 2));
    EXPECT_EQ(MakeBlock(std::string(64, '\xFF')), std::string(64, '\xFF') + std::string("\x3F\xC0", 2));
    // The sum wraps at 65536: 258 bytes of 0xFF sum to 0x100FE.
    EXPECT_EQ(MakeBlock(std::string(258, '\xFF')).substr(258), std::string("\x00\xFE", 2));
}

TEST(BlockProtocol, ABoxShowsEveryByteOfTheBlockAndEscapesTheUnprintable) {
    EXPECT_EQ(BlockText(std::string("AB\x00\xFF\n~ \x7F", 8)), "AB\\x00\\xFF\\x0A~ \\x7F");
    EXPECT_EQ(BlockText(""), "");
}

TEST(FirmwareImage, IsReadWholeAndOnlyTheFirstFourBytesMakeATag) {
    // A folder of this run only: two runs at once must not share it.
    const auto dir =
        std::filesystem::temp_directory_path() / ("firmware-image-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto file = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return CString((dir / name).string());
    };
    auto tagged = [](const CString& path) {
        FirmwareImage image;
        return image.Load(path) == ImageProblem::None && IsTaggedImage(image);
    };
    EXPECT_TRUE(tagged(file("a.bin", "MSTR")));
    EXPECT_TRUE(tagged(file("b.bin", "RPRCfirmware")));
    EXPECT_TRUE(tagged(file("c.bin", std::string("TIPA\0\xFF", 6))));
    EXPECT_FALSE(tagged(file("d.bin", "MST")));
    EXPECT_FALSE(tagged(file("e.bin", "mstr")));
    EXPECT_FALSE(tagged(file("f.bin", "XMSTR")));
    FirmwareImage image;
    ASSERT_EQ(image.Load(file("g.bin", "RPRC12345")), ImageProblem::None);
    EXPECT_TRUE(image.Loaded());
    EXPECT_EQ(image.Size(), 9);
    // Read once: the file may change or go, the image stays as it was read.
    std::filesystem::remove(dir / "g.bin");
    char buffer[16];
    EXPECT_EQ(image.Read(buffer, 4), 4u);
    EXPECT_EQ(image.Tag(), "RPRC"); // the tag does not move the reading on
    EXPECT_EQ(image.Read(buffer, 16), 5u);
    EXPECT_EQ(std::string(buffer, 5), "12345");
    EXPECT_EQ(image.Read(buffer, 16), 0u);
    // An image is only read: a link to one is read through it (a dangling
    // link is a missing file); a FIFO at the name, or behind a link, is
    // refused at once, never waited on.
    ASSERT_EQ(::mkfifo((dir / "fifo.bin").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "a.bin", dir / "link.bin");
    std::filesystem::create_symlink(dir / "fifo.bin", dir / "fifolink.bin");
    std::filesystem::create_symlink(dir / "gone.bin", dir / "dangling.bin");
    EXPECT_TRUE(tagged(CString((dir / "link.bin").string())));
    // A file above the cap is refused by its size, without reading it.
    const CString huge = file("huge.bin", "");
    std::filesystem::resize_file(dir / "huge.bin", std::uintmax_t(kLargestImageBytes) + 1);
    const CString cap = file("cap.bin", "");
    std::filesystem::resize_file(dir / "cap.bin", std::uintmax_t(kLargestImageBytes));
    // A file whose size reads 0 and that yields without end: refused one byte past the cap.
    std::filesystem::create_symlink("/proc/self/pagemap", dir / "endless.bin");
    const struct {
        CString path;
        ImageProblem problem;
    } cases[] = {
        {"", ImageProblem::Missing},
        {CString((dir / "missing.bin").string()), ImageProblem::Missing},
        {CString((dir / "no folder" / "x.bin").string()), ImageProblem::Missing},
        {CString(dir.string()), ImageProblem::NotRegular},
        {CString((dir / "fifo.bin").string()), ImageProblem::NotRegular},
        {CString((dir / "fifolink.bin").string()), ImageProblem::NotRegular},
        {CString((dir / "dangling.bin").string()), ImageProblem::Missing},
        {file("empty.bin", ""), ImageProblem::Empty},
        {huge, ImageProblem::TooLarge},
        {CString((dir / "endless.bin").string()), ImageProblem::TooLarge},
        {cap, ImageProblem::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.Str());
        EXPECT_EQ(image.Load(c.path), c.problem);
        EXPECT_EQ(image.Loaded(), c.problem == ImageProblem::None);
        EXPECT_EQ(image.Size(), c.problem == ImageProblem::None ? kLargestImageBytes : 0);
        EXPECT_FALSE(IsTaggedImage(image));
    }
    std::filesystem::remove_all(dir);
}
