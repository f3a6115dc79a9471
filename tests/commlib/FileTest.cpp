// Fetching files of the current gauge folder: to disk and into memory.
#include "FileSizeLimit.h"
#include "GridZenFile.h"
#include "SampleSurvey.h"
#include "VarnlinkFixture.h"
#include "ZenFileGenerator.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using gaugeemu::EndMark;

namespace {

class VarnlinkFileTest : public VarnlinkTest {
  protected:
    TempFolder folder;
    gaugeemu::Gauge* gauge = nullptr;

    void SetUp() override {
        VarnlinkTest::SetUp();
        gauge = &AddDataGauge();
    }
    void Put(const std::string& name, const std::string& content, const std::string& dir = "/dev/datalog") {
        gauge->Files().Put(dir, name, "", content);
    }
    int Fetch(const char* name) { return GetFileFromGage(name, folder.Path().c_str()); }
    bool Saved(const std::string& name) { return std::filesystem::exists(folder.Path() / name); }
};

// A bitmap of 104 bytes, as its header says: bytes a text reader would stop
// at, and the bytes of an end mark.
const std::string kPicture =
    std::string("BM\x68\0\0\0", 6) + std::string(56, 'p') + "\xFF\xFF" + std::string(40, '\0');

TEST_F(VarnlinkFileTest, ATextFileIsReadByItsBaseNameAndSavedWithCrLfLineEnds) {
    Put("LOG1.CSV", "Filename,Type\r\nLOG1,LINEAR\nID,1\n");
    EXPECT_EQ(Fetch("LOG1.CSV"), GAGE_OK);
    EXPECT_EQ(gauge->Commands(), std::vector<std::string>{"read /dev/datalog/LOG1"});
    EXPECT_EQ(folder.Read("LOG1.CSV"), "Filename,Type\r\nLOG1,LINEAR\r\nID,1\r\n");
    EXPECT_EQ(clock.Sleeps(), std::vector<int>{500});
    EXPECT_EQ(Steps(), (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                                 "read", "write read /dev/datalog/LOG1", "read", "usb_reset",
                                                 "usb_release_interface", "usb_close"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(VarnlinkFileTest, ABinaryFileIsReadUntilTheGaugeIsSilentAndSavedByteForByte) {
    Put("SCREEN.BMP", kPicture);
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    EXPECT_EQ(Fetch("SCREEN.BMP"), GAGE_OK);
    EXPECT_EQ(folder.Read("SCREEN.BMP"), kPicture);
    // The open connection is used as it is: no drain before the command.
    EXPECT_EQ(Steps().at(3), "write read /dev/datalog/SCREEN");
}

TEST_F(VarnlinkFileTest, ADataLoggerFileIsSavedByteForByteOnlyWhenItsLayoutIsWhole) {
    const std::string survey = LinearSurveyBytes();
    Put("SURVEY.ZEN", survey);
    Put("DATA.zen", survey);
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    EXPECT_EQ(Fetch("SURVEY.ZEN"), GAGE_OK);
    EXPECT_EQ(folder.Read("SURVEY.ZEN"), survey);
    // A reply that stalls after 640 bytes looks like the end on the wire; the layout tells.
    gauge->Fault().cutReplyAfterBytes = 640;
    EXPECT_EQ(Fetch("DATA.zen"), GAGE_ERR_NO_RESPONSE);
    EXPECT_FALSE(Saved("DATA.zen"));
    char* buffer = nullptr;
    int length = 0;
    EXPECT_EQ(GetFileContentFromGage("SURVEY.ZEN", &buffer, &length), GAGE_ERR_NO_RESPONSE);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// The prefix property through the library: a seeded file of every type, cut
// where a gauge that falls silent part way would cut it (a sample of its last
// area and of every other area; every byte of a last block whose end no
// reader reads), under a name of several dots in every case of letters: every fetch
// fails, nothing is saved and the good copy saved before stays; the next
// fetch of the whole file saves it.
TEST_F(VarnlinkFileTest, EveryCutOfAGeneratedFileFailsAndKeepsTheEarlierCopy) {
    constexpr unsigned kFirstSeed = 4600;
    const char* const kExtensions[] = {".ZEN", ".zen", ".Zen"};
    emu->SetRecording(false);
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + std::size(kFileTypes); ++seed) {
        const GeneratedZenFile g = GenerateZenFile(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + g.Describe());
        const std::string whole(g.file.Bytes().begin(), g.file.Bytes().end());
        const std::string name = "S" + std::to_string(seed) + ".Survey.v2" + kExtensions[seed % 3];
        Put(name, whole);
        ASSERT_EQ(Fetch(name.c_str()), GAGE_OK);
        for (std::size_t size : CutSizes(g, 128)) {
            if (size == 0)
                continue; // nothing at all: no reply
            gauge->Fault().cutReplyAfterBytes = long(size);
            ASSERT_EQ(Fetch(name.c_str()), GAGE_ERR_NO_RESPONSE) << size;
        }
        gauge->Fault() = {};
        EXPECT_TRUE(folder.Read(name) == whole);
        ASSERT_EQ(Fetch(name.c_str()), GAGE_OK);
        EXPECT_TRUE(folder.Read(name) == whole);
        std::filesystem::remove(folder.Path() / name);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())); // no temporary file left
    }
}

// A file larger than any reply kept in memory (52,000 readings with their
// A-scans) arrives whole when it is saved: its reply streams into its file.
TEST_F(VarnlinkFileTest, AFileLargerThanTheMemoryBoundArrivesWhenSaved) {
    TempFolder scratch;
    WriteGridZenFile(scratch.Path() / "BIG.ZEN", 104, true);
    const std::string big = scratch.Read("BIG.ZEN");
    ASSERT_GT(big.size(), std::size_t(64) << 20); // the bound of a reply held in memory
    Put("BIG.ZEN", big);
    emu->SetRecording(false);
    EXPECT_EQ(Fetch("BIG.ZEN"), GAGE_OK);
    EXPECT_TRUE(folder.Read("BIG.ZEN") == big); // byte for byte
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// An empty packet is "nothing arrived yet": with 1, 3 or 5 of them after every
// packet the listing and both kinds of file arrive whole, and nothing of one
// reply is left over for the next.
TEST_F(VarnlinkFileTest, EmptyPacketsAfterEveryPacketLoseNothing) {
    std::string text;
    for (int i = 0; text.size() < 6290; ++i)
        text += "line " + std::to_string(i) + ",1.234,MM\r\n";
    Put("BIG.CSV", text);
    Put("SCREEN.BMP", kPicture + std::string(3000, 'q'));
    const auto listing = [] {
        char* buffer = nullptr;
        int length = 0;
        const int result = GetGageDirFileList(&buffer, &length);
        const std::string got = result == GAGE_OK ? std::string(buffer, std::size_t(length)) : std::string();
        VarnlinkFreeMem(buffer);
        return got;
    };
    const std::string whole = listing();
    ASSERT_NE(whole.find("BIG.CSV"), std::string::npos);
    emu->SetRecording(false);
    for (int empties : {1, 3, 5}) {
        gauge->Fault().zeroLengthPacketsAfterEach = empties;
        EXPECT_EQ(listing(), whole) << empties;
        EXPECT_EQ(Fetch("BIG.CSV"), GAGE_OK) << empties;
        EXPECT_EQ(folder.Read("BIG.CSV"), text) << empties;
        EXPECT_EQ(Fetch("SCREEN.BMP"), GAGE_OK) << empties;
        EXPECT_EQ(folder.Read("SCREEN.BMP"), kPicture + std::string(3000, 'q')) << empties;
    }
}

// A link planted at the old temporary name, or at any name in the folder, is
// never opened: the file is saved beside it and renamed into place.
TEST_F(VarnlinkFileTest, APlantedLinkAtTheTemporaryNameChangesNothingOutside) {
    TempFolder outside;
    { std::ofstream(outside.Path() / "target") << "keep"; }
    std::filesystem::create_symlink(outside.Path() / "target", folder.Path() / "LOG.CSV.varnlink-part");
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "LOG.CSV");
    Put("LOG.CSV", "a\r\n");
    EXPECT_EQ(Fetch("LOG.CSV"), GAGE_OK);
    EXPECT_EQ(outside.Read("target"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "LOG.CSV"));
    EXPECT_EQ(folder.Read("LOG.CSV"), "a\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

// The last extension names a binary file, in any case of letters, after any
// number of dots; any other name is a text file.
TEST_F(VarnlinkFileTest, TheLastExtensionInAnyCaseNamesABinaryFile) {
    Put("SCREEN.BMP", kPicture);
    for (const char* name : {"SCREEN.BMP", "SCREEN.bmp", "SCREEN.Bmp", "SCREEN.X.BMP", "SCREEN.BMP.TXT"}) {
        char* buffer = nullptr;
        int length = 0;
        ASSERT_EQ(GetFileContentFromGage(name, &buffer, &length), GAGE_OK) << name;
        const std::string got(buffer, std::size_t(length));
        VarnlinkFreeMem(buffer);
        const bool binary = !std::string(name).ends_with(".TXT");
        // The text rule ends at the first packet that ends with the mark.
        EXPECT_EQ(got, binary ? kPicture : kPicture.substr(0, 62)) << name;
    }
}

TEST_F(VarnlinkFileTest, GetFileContentFromGageHandsOutTheTextWithoutItsEndMark) {
    gauge->SetEndMark(EndMark::Glued);
    Put("NOTES.TXT", std::string(63, 'n'));
    SelectGageDirSd();
    Put("NOTES.TXT", std::string(100, 's'), "/sd/datalog");
    char* buffer = nullptr;
    int length = 0;
    ASSERT_EQ(GetFileContentFromGage("NOTES.TXT", &buffer, &length), GAGE_OK);
    EXPECT_EQ(std::string(buffer, std::size_t(length)), std::string(100, 's'));
    EXPECT_EQ(buffer[length], '\0');
    VarnlinkFreeMem(buffer);
    SelectGageDirDev();
    ASSERT_EQ(GetFileContentFromGage("NOTES.TXT", &buffer, &length), GAGE_OK);
    EXPECT_EQ(std::string(buffer, std::size_t(length)), std::string(63, 'n'));
    VarnlinkFreeMem(buffer);
    EXPECT_EQ(gauge->Commands(),
              (std::vector<std::string>{"read /sd/datalog/NOTES", "read /dev/datalog/NOTES"}));
}

TEST_F(VarnlinkFileTest, NamesThatWouldLeaveTheFolderAreRefusedBeforeAnyTraffic) {
    for (const char* name : {static_cast<const char*>(nullptr), "", "../LOG1.CSV", "sub/LOG1.CSV", "a\\b.CSV",
                             "..", ".", "LOG1\r\nread /dev/datalog/X.CSV", "LOG\x7f.CSV"}) {
        EXPECT_EQ(Fetch(name), GAGE_ERR_FILE) << (name ? name : "null");
        char* buffer = reinterpret_cast<char*>(1);
        int length = 1;
        EXPECT_EQ(GetFileContentFromGage(name, &buffer, &length), GAGE_ERR_FILE);
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(length, 0);
    }
    EXPECT_EQ(GetFileFromGage("LOG1.CSV", nullptr), GAGE_ERR_FILE);
    EXPECT_EQ(GetFileContentFromGage("LOG1.CSV", nullptr, nullptr), GAGE_ERR_NO_RESPONSE);
    const std::string tooLong(127 - std::string("read /dev/datalog/").size() + 1, 'L');
    EXPECT_EQ(Fetch((tooLong + ".CSV").c_str()), GAGE_ERR_SEND_FAILED);
    EXPECT_TRUE(emu->Transcript().empty());
}

// A file that could not be kept is never asked of the gauge.
TEST_F(VarnlinkFileTest, AFileThatCannotBeSavedGivesFileError) {
    Put("LOG1.CSV", "a\r\n");
    EXPECT_EQ(GetFileFromGage("LOG1.CSV", (folder.Path() / "missing").c_str()), GAGE_ERR_FILE);
    EXPECT_TRUE(emu->Transcript().empty());
}

// A folder, FIFO or device at the file's name takes no file: the gauge is not asked.
TEST_F(VarnlinkFileTest, AFolderOrFifoAtTheNameIsRefusedBeforeTheGaugeIsAsked) {
    Put("LOG1.CSV", "a\r\n");
    std::filesystem::create_directory(folder.Path() / "LOG1.CSV");
    ASSERT_EQ(::mkfifo((folder.Path() / "F.CSV").c_str(), 0600), 0);
    for (const char* name : {"LOG1.CSV", "F.CSV"})
        EXPECT_EQ(Fetch(name), GAGE_ERR_FILE) << name;
    EXPECT_TRUE(gauge->Commands().empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "LOG1.CSV"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

// A full disk, as a file size limit in a child process (the signal of a write
// past it left as a caller's process gets it): the file's first write that
// fails ends the fetch with -1005 at once, before the gauge has sent the
// rest or fallen silent, and nothing is left beside the earlier file.
TEST_F(VarnlinkFileTest, AFullDiskIsAFileErrorAtOnce) {
    for (const char* name : {"BIG.CSV", "BIG.BIN"}) {
        SCOPED_TRACE(name);
        Put(name, std::string(400 * 1024, 'b'));
        { std::ofstream(folder.Path() / name) << "earlier"; }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(kLimitedChildSeconds);
            const ScopedFileSizeLimit limit(100000);
            const int result = Fetch(name);
            const auto reads = gaugeemu::Only(emu->Transcript(), "usb_bulk_read").size();
            // 400 KiB are 6,400 packets: the fetch stopped at the limit, near 1,600 of
            // them; the clock holds the drain before the command (a quiet gauge's
            // 10 s) and the pause after it, and no wait for the gauge to fall silent.
            ::_exit(result == GAGE_ERR_FILE && reads < 3000 && clock.NowMs() < 20500 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(folder.Read(name), "earlier");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        std::filesystem::remove(folder.Path() / name);
    }
}

TEST_F(VarnlinkFileTest, ASavedFileReplacesAnOlderOne) {
    Put("LOG1.CSV", "new\r\n");
    { std::ofstream(folder.Path() / "LOG1.CSV") << "old old old\r\n"; }
    EXPECT_EQ(Fetch("LOG1.CSV"), GAGE_OK);
    EXPECT_EQ(folder.Read("LOG1.CSV"), "new\r\n");
}

// A saved file takes the mode of the file it replaces as that file is when
// the download ends: one the user made private while it came stays private,
// and so does one the user first made while it came.
TEST_F(VarnlinkFileTest, ASavedFileTakesTheModeOfTheFileItReplacesAtTheEnd) {
    const mode_t umaskBefore = ::umask(022);
    const std::filesystem::path target = folder.Path() / "LOG1.CSV";
    std::function<void()> whileItComes;
    gauge->AddHandler([&](gaugeemu::Gauge&, std::string_view command) {
        if (command.starts_with("read "))
            whileItComes();
        return false; // the gauge sends the file as ever
    });
    Put("LOG1.CSV", "new\r\n");
    const struct {
        const char* what;
        bool earlier; // a 0644 file stands there before the download
    } cases[] = {{"an earlier file made private", true}, {"a private file first made", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target);
        if (c.earlier) {
            std::ofstream(target) << "old\r\n";
            ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        }
        whileItComes = [&] {
            std::ofstream(target, std::ios::app) << "the user's\r\n";
            ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        };
        EXPECT_EQ(Fetch("LOG1.CSV"), GAGE_OK);
        EXPECT_EQ(folder.Read("LOG1.CSV"), "new\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << std::oct << (st.st_mode & 0777);
    }
    ::umask(umaskBefore);
}

TEST_F(VarnlinkFileTest, NothingIsSavedWhenNothingOrOnlyPartOfTheFileCame) {
    EXPECT_EQ(Fetch("NONE.CSV"), GAGE_ERR_NO_RESPONSE);
    Put("BIG.CSV", std::string(640, 'b'));
    gauge->Fault().unplugAfterPackets = 3;
    EXPECT_EQ(Fetch("BIG.CSV"), GAGE_ERR_NO_RESPONSE);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(VarnlinkFileTest, AReplyThatStallsPartWayIsNoFile) {
    // A text file whose reply stops after ten packets never brings its end mark.
    Put("BIG.CSV", std::string(48 * 1024, 'b'));
    gauge->Fault().cutReplyAfterBytes = 640;
    EXPECT_EQ(Fetch("BIG.CSV"), GAGE_ERR_NO_RESPONSE);
    char* buffer = reinterpret_cast<char*>(1);
    int length = 1;
    EXPECT_EQ(GetFileContentFromGage("BIG.CSV", &buffer, &length), GAGE_ERR_NO_RESPONSE);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
    // A bitmap shorter than its header says was cut off too; one that is whole is saved.
    Put("SCREEN.BMP", kPicture);
    gauge->Fault().cutReplyAfterBytes = 100;
    EXPECT_EQ(Fetch("SCREEN.BMP"), GAGE_ERR_NO_RESPONSE);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    gauge->Fault().cutReplyAfterBytes = 104;
    EXPECT_EQ(Fetch("SCREEN.BMP"), GAGE_OK);
    EXPECT_EQ(folder.Read("SCREEN.BMP"), kPicture);
}

TEST_F(VarnlinkFileTest, FileFailuresWithoutAGaugeOrWithAStalledOne) {
    emu->Unplug(*gauge);
    char* buffer = reinterpret_cast<char*>(1);
    int length = 1;
    EXPECT_EQ(GetFileContentFromGage("LOG1.CSV", &buffer, &length), GAGE_ERR_NOT_CONNECTED);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(Fetch("LOG1.CSV"), GAGE_ERR_NOT_CONNECTED);
    emu->Plug(*gauge);
    Put("LOG1.CSV", "a\r\n");
    gauge->Fault().stallWrites = 1;
    EXPECT_EQ(Fetch("LOG1.CSV"), GAGE_ERR_SEND_FAILED);
    gauge->Fault().stallWrites = 1; // the reset at the end cleared the halt
    EXPECT_EQ(GetFileContentFromGage("LOG1.CSV", &buffer, &length), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
