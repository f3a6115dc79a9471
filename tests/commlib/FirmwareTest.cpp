// Sending firmware: the raw boot stream and the block protocol after it.
#include "VarnlinkFixture.h"

#include "emulator/FirmwareLoader.h"

#include <fstream>

using gaugeemu::AddFirmwareLoader;
using gaugeemu::ReceiveRawStream;

namespace {

// Byte i is (i * 7 + seed) & 0xFF. With seed 1, byte 37 is 260 & 0xFF = 4. Different seeds give
// images that can be told apart once they are joined back from the writes.
std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + std::size_t(seed)) & 0xFF);
    return bytes;
}

// Adds a temporary folder for the image files, and a buffer that ReceiveRawStream fills with what
// the gauge takes on a data endpoint.
class VarnlinkFirmwareTest : public VarnlinkTest {
  protected:
    TempFolder folder;
    std::shared_ptr<std::string> raw = std::make_shared<std::string>();

    // The ofstream is a temporary, so it is flushed and closed at the end of its statement. The
    // file is therefore complete before its path is handed to the library.
    std::string Image(const std::string& name, const std::string& bytes) {
        const auto path = folder.Path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The writes after the last "init" on the data endpoint.
    std::vector<std::string> DataWrites() { return Writes(0x06); }
};

// 150 bytes split into 64 + 64 + 22, so there are three writes on endpoint 0x06 and none on
// control endpoint 0x02.
TEST_F(VarnlinkFirmwareTest, TheRawStreamSendsTheImageIn64BytePacketsOnEndpoint6) {
    AddDataGauge();
    const std::string boot = Pattern(150, 1);
    // OpenUSB first leaves a global connection open, which the upgrade must close before it opens
    // its own.
    ASSERT_EQ(OpenUSB(), GAGE_OK);
    EXPECT_EQ(SendSoftwareUpgradeToGage(Image("boot.bin", boot).c_str()), GAGE_OK);
    const auto writes = DataWrites();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0].size(), 64u);
    EXPECT_EQ(writes[2].size(), 22u);
    EXPECT_EQ(Joined(writes), boot);
    EXPECT_TRUE(Writes(0x02).empty());
    // The global connection is closed first; the stream's own ends closed.
    EXPECT_EQ(
        gaugeemu::Lifecycle(emu->Transcript()),
        (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                  "usb_release_interface", "usb_close", "usb_open", "usb_set_configuration",
                                  "usb_claim_interface", "usb_release_interface", "usb_close"}));
}

// The four paths are null, empty, a missing file and a directory. Each must give GAGE_ERR_FILE in
// either argument position. The empty transcript proves no USB call was made for any of them.
TEST_F(VarnlinkFirmwareTest, ImageFilesThatDoNotOpenAreRefusedBeforeAnyTraffic) {
    AddDataGauge();
    const std::string good = Image("good.bin", "abc");
    const std::string missing = (folder.Path() / "missing.bin").string();
    const std::string dir = folder.Path().string();
    for (const char* path : {static_cast<const char*>(nullptr), "", missing.c_str(), dir.c_str()}) {
        EXPECT_EQ(SendSoftwareUpgradeToGage(path), GAGE_ERR_FILE);
        EXPECT_EQ(SendSoftwareUpgradeToGageWithBootloader(path, good.c_str()), GAGE_ERR_FILE);
        // A missing image is found before the boot image puts the gauge in its loader.
        EXPECT_EQ(SendSoftwareUpgradeToGageWithBootloader(good.c_str(), path), GAGE_ERR_FILE);
    }
    EXPECT_TRUE(emu->Transcript().empty());
}

// With no gauge added the calls report not connected. A gauge whose open fails reports the same,
// and it receives no data.
TEST_F(VarnlinkFirmwareTest, TheRawStreamReportsAMissingOrUnopenableGauge) {
    const std::string boot = Image("boot.bin", "abc");
    EXPECT_EQ(SendSoftwareUpgradeToGage(boot.c_str()), GAGE_ERR_NOT_CONNECTED);
    EXPECT_EQ(SendSoftwareUpgradeToGageWithBootloader(boot.c_str(), boot.c_str()), GAGE_ERR_NOT_CONNECTED);
    AddDataGauge().Fault().openFails = true;
    EXPECT_EQ(SendSoftwareUpgradeToGage(boot.c_str()), GAGE_ERR_NOT_CONNECTED);
    EXPECT_TRUE(DataWrites().empty());
}

// The receiver stops taking packets once it holds at least 50000 bytes. That is 782 packets of 64,
// or 50048 bytes, and a write failure there gives GAGE_ERR_SEND_FAILED. With a 100000-byte limit
// it stops at 1563 packets, or 100032 bytes, and the same kind of failure counts as success.
TEST_F(VarnlinkFirmwareTest, AWriteFailureEndsTheRawStreamAsAFailureUntilTheLoaderCouldHaveStarted) {
    auto& g = AddDataGauge();
    const std::string boot = Image("boot.bin", Pattern(160000, 2));
    ReceiveRawStream(g, raw, 0x06, 50000);
    EXPECT_EQ(SendSoftwareUpgradeToGage(boot.c_str()), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(raw->size(), 50048u);

    // The gauge is plugged again and the buffer cleared, so the second run's bytes are counted
    // alone.
    emu->Plug(g);
    raw->clear();
    ReceiveRawStream(g, raw, 0x06, 100000);
    EXPECT_EQ(SendSoftwareUpgradeToGage(boot.c_str()), GAGE_OK);
    EXPECT_EQ(raw->size(), 100032u);
}

// The sink cuts the image file to 64 bytes on the first data write. The library must notice that
// the file came up short and stop before sending all 20000 bytes.
TEST_F(VarnlinkFirmwareTest, AnImageThatShrinksWhileItIsSentEndsTheStreamAsAFileError) {
    auto& g = AddDataGauge();
    const std::string boot = Image("boot.bin", Pattern(20000, 3));
    g.SetDataSink([&](gaugeemu::Gauge&, int, std::string_view) {
        std::filesystem::resize_file(boot, 64);
        return true;
    });
    EXPECT_EQ(SendSoftwareUpgradeToGage(boot.c_str()), GAGE_ERR_FILE);
    EXPECT_LT(Joined(DataWrites()).size(), 20000u);
}

// A loader that asks for blocks, behind the boot stream.
class VarnlinkBlockTest : public VarnlinkFirmwareTest {
  protected:
    // Points at the gauge added in SetUp. Tests in this class use it to plug, unplug or fault that
    // gauge.
    gaugeemu::Gauge* gauge = nullptr;
    std::string bootPath;

    // The base SetUp runs first so that the emulator exists before the gauge is added. The
    // 100-byte boot image goes out as two writes, 64 and 36.
    void SetUp() override {
        VarnlinkFirmwareTest::SetUp();
        gauge = &AddDataGauge();
        bootPath = Image("boot.bin", Pattern(100, 4));
    }
    std::shared_ptr<gaugeemu::FirmwareLoader> Loader(std::vector<std::string> requests) {
        return AddFirmwareLoader(*gauge, std::move(requests));
    }
    // Writes image.bin again on each call, so one test can run several upgrades with different
    // images.
    int Upgrade(const std::string& image) {
        return SendSoftwareUpgradeToGageWithBootloader(bootPath.c_str(), Image("image.bin", image).c_str());
    }
    // The blocks: the data writes after the boot stream's 100 bytes.
    std::vector<std::string> Blocks() {
        // Drops the two boot-stream writes of 64 and 36 bytes, which leaves only the block writes.
        auto writes = DataWrites();
        writes.erase(writes.begin(), writes.begin() + 2);
        return writes;
    }
};

// "OK 3" on a 4-byte image gives a block of bytes 1, 2 and 3 followed by their sum 6 as two bytes,
// high byte first (0x00 0x06). The last byte 4 follows with sum 0x0004. The two 5000 ms pauses
// come after the boot image and after "init". The transcript shows a reset before the block
// connection is released.
TEST_F(VarnlinkBlockTest, EachRequestIsAnsweredWithItsBytesAndTheirSum) {
    auto loader = Loader({"OK 3"});
    EXPECT_EQ(Upgrade("\x01\x02\x03\x04"), GAGE_OK);
    EXPECT_EQ(Blocks(), (std::vector<std::string>{std::string("\x01\x02\x03\x00\x06", 5),
                                                  std::string("\x04\x00\x04", 3)}));
    EXPECT_EQ(Writes(0x02), (std::vector<std::string>{"init", "term"}));
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{5000, 5000}));
    EXPECT_TRUE(loader->SumsGood());
    EXPECT_TRUE(loader->Terminated());
    EXPECT_EQ(Joined(DataWrites()).substr(0, 100), Pattern(100, 4));
    EXPECT_EQ(
        gaugeemu::Lifecycle(emu->Transcript()),
        (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                  "usb_release_interface", "usb_close", "usb_open", "usb_set_configuration",
                                  "usb_claim_interface", "usb_reset", "usb_release_interface", "usb_close"}));
}

// 40 full blocks of 64 bytes are followed by a 41st write holding only the sum of no bytes,
// 0x0000.
TEST_F(VarnlinkBlockTest, AnImageOfWholeBlocksEndsWithTheSumAlone) {
    const std::string image = Pattern(64 * 40, 5);
    auto loader = Loader({"OK 64"});
    EXPECT_EQ(Upgrade(image), GAGE_OK);
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 41u);
    EXPECT_EQ(blocks.back(), std::string("\x00\x00", 2));
    EXPECT_EQ(loader->Image(), image);
    EXPECT_TRUE(loader->SumsGood());
}

// The first block is 64 bytes of 0xFF, so its sum is 64 * 255 = 16320. That value is written high
// byte first after the data.
TEST_F(VarnlinkBlockTest, LargeSumsWrapAtSixteenBits) {
    const std::string image(64 * 3 + 10, '\xFF');
    auto loader = Loader({"OK 64"});
    EXPECT_EQ(Upgrade(image), GAGE_OK);
    EXPECT_EQ(Blocks().at(0).substr(64), "\x3F\xC0"); // 64 * 255 = 0x3FC0
    EXPECT_EQ(loader->Image(), image);
}

// The receiver stops at 100000 of the 150000 boot bytes, which is past the point where a failure
// counts as success. During the 5000 ms pause the hook plugs the gauge back if it is absent, so
// the block protocol can go on.
TEST_F(VarnlinkBlockTest, TheBootLoaderStartingMidStreamIsTheRoadToTheBlocks) {
    bootPath = Image("boot.bin", Pattern(150000, 6));
    ReceiveRawStream(*gauge, raw, 0x06, 100000);
    clock.OnSleep([&](int ms) {
        if (ms == 5000 && !gauge->Present())
            emu->Plug(*gauge);
    });
    auto loader = Loader({"OK 64"});
    EXPECT_EQ(
        SendSoftwareUpgradeToGageWithBootloader(bootPath.c_str(), Image("image.bin", "firmware").c_str()),
        GAGE_OK);
    EXPECT_EQ(loader->Image(), "firmware");
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> requests;
    // The number of block writes expected before the refusal ends the transfer.
    std::size_t blocksBefore;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedBlocks : public VarnlinkBlockTest, public ::testing::WithParamInterface<RefusedCase> {};

// Every refusal gives GAGE_ERR_NO_RESPONSE. No "term" is sent after "init", and the connection
// ends closed.
TEST_P(RefusedBlocks, AMissingOrRefusingRequestFailsTheTransfer) {
    const auto& c = GetParam();
    Loader(c.requests);
    EXPECT_EQ(Upgrade(Pattern(200, 7)), GAGE_ERR_NO_RESPONSE);
    EXPECT_EQ(Blocks().size(), c.blocksBefore);
    EXPECT_EQ(Writes(0x02), std::vector<std::string>{"init"});
    EXPECT_EQ(gaugeemu::Lifecycle(emu->Transcript()).back(), "usb_close");
}

// Each request list is refused at its first request, except "RefusedMidway". There, two 16-byte
// blocks of the 200-byte image are written before "ERROR" stops the transfer.
INSTANTIATE_TEST_SUITE_P(
    Varnlink, RefusedBlocks,
    ::testing::Values(RefusedCase{"Error", {"ERROR"}, 0}, RefusedCase{"ErrorWithText", {"ERROR 12"}, 0},
                      RefusedCase{"ZeroBytes", {"OK 0"}, 0}, RefusedCase{"NoValue", {"OK"}, 0},
                      RefusedCase{"NoDigits", {"OK x"}, 0}, RefusedCase{"Negative", {"OK -4"}, 0},
                      RefusedCase{"LargerThanTheBlockBuffer", {"OK 65"}, 0},
                      RefusedCase{"Overflowing", {"OK 99999999999999999999"}, 0},
                      RefusedCase{"UnknownWord", {"BUSY 4"}, 0}, RefusedCase{"SilentGauge", {""}, 0},
                      RefusedCase{"RefusedMidway", {"OK 16", "OK 16", "ERROR"}, 2}),
    [](const auto& test) { return std::string(test.param.name); });

// After the two 5000 ms pauses, the silent gauge gets five 1000 ms pauses, one after each
// unanswered try.
TEST_F(VarnlinkBlockTest, ASilentGaugeIsAskedFiveTimesWithAPauseAfterEach) {
    Loader({""});
    EXPECT_EQ(Upgrade("abc"), GAGE_ERR_NO_RESPONSE);
    EXPECT_EQ(clock.Sleeps(), (std::vector<int>{5000, 5000, 1000, 1000, 1000, 1000, 1000}));
}

// The count 4 is read from "OK  4 bytes" despite the extra blank and the text after it. The 6-byte
// image then arrives whole.
TEST_F(VarnlinkBlockTest, ARequestWithLeadingBlanksOrTrailingTextStillCounts) {
    auto loader = Loader({"OK  4 bytes"});
    EXPECT_EQ(Upgrade("abcdef"), GAGE_OK);
    EXPECT_EQ(loader->Image(), "abcdef");
}

// An "ERROR" reply to "term" fails the upgrade. An empty reply, as the second run shows, still
// succeeds.
TEST_F(VarnlinkBlockTest, TheTermReplyDecidesTheResult) {
    auto loader = Loader({"OK 64"});
    loader->SetTermReply("ERROR flash");
    EXPECT_EQ(Upgrade("abc"), GAGE_ERR_NO_RESPONSE);
    loader->SetTermReply(""); // silence after "term" is no failure
    EXPECT_EQ(Upgrade("abc"), GAGE_OK);
    EXPECT_TRUE(loader->Terminated());
}

// The stall is armed at the first pause, right after the boot image, so the next write, "init",
// fails. That "init" is still the last write recorded on endpoint 0x02.
TEST_F(VarnlinkBlockTest, AFailedInitGivesSendFailed) {
    Loader({"OK 64"});
    // The gauge halts its endpoints while the library pauses after the boot image.
    clock.OnSleep([&](int) { gauge->Fault().stallWrites = 1; });
    EXPECT_EQ(Upgrade("abc"), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(Writes(0x02).back(), "init");
}

// The second 5000 ms pause follows "init", so the stall hits the first block. That block is "abc"
// with sum 97 + 98 + 99 = 294 = 0x0126. The failure stops the transfer before "term".
TEST_F(VarnlinkBlockTest, AFailedBlockWriteGivesSendFailedWithoutTerm) {
    Loader({"OK 64"});
    int pauses = 0;
    clock.OnSleep([&](int ms) {
        if (ms == 5000 && ++pauses == 2) // after "init"
            gauge->Fault().stallWrites = 1;
    });
    EXPECT_EQ(Upgrade("abc"), GAGE_ERR_SEND_FAILED);
    EXPECT_EQ(Writes(0x02), std::vector<std::string>{"init"});
    EXPECT_EQ(Blocks().front(), "abc\x01\x26");
}

// Unplugging during the pause gives GAGE_ERR_NO_DEVICE. A gauge that is present but fails to open
// gives GAGE_ERR_OPEN.
TEST_F(VarnlinkBlockTest, AGaugeThatGoesOrDoesNotOpenForTheBlocks) {
    Loader({"OK 64"});
    clock.OnSleep([&](int ms) {
        if (ms == 5000)
            emu->Unplug(*gauge);
    });
    EXPECT_EQ(Upgrade("abc"), GAGE_ERR_NO_DEVICE);
    emu->Plug(*gauge);
    clock.OnSleep([&](int ms) {
        if (ms == 5000)
            gauge->Fault().openFails = true;
    });
    EXPECT_EQ(Upgrade("abc"), GAGE_ERR_OPEN);
}

} // namespace
