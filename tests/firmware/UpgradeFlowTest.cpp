// The whole upgrade for every gauge the page knows, with both kinds of
// image: what the gauge receives, the status line, the progress bar, the
// boxes and the waits.
#include "UpgradeFixture.h"

#include "emulator/Transcript.h"

namespace {

// One gauge model as the page sees it: its USB vendor and product ids, the bulk endpoint its data
// goes to, whether the tests expect a handshake command and a 6000 ms pause before "init" (newer),
// and the boot image read from the application folder.
struct Model {
    const char* name;
    int vendor;
    int product;
    int endpoint;
    bool newer;
    const char* bootImage; // in the application folder
};

// Two 0x0451 models without the handshake and three 0xB61D models with it; each test below repeats
// all its checks for every row.
const Model kModels[] = {
    {"boot mode 9001", 0x0451, 0x9001, 0x06, false, "morvaboot.bin"},
    {"boot mode 9010", 0x0451, 0x9010, 0x01, false, "Zenta_USB_update_encrypted.bin"},
    {"newer 1000", 0xB61D, 0x1000, 0x01, true, "Zenta_USB_update_unencrypted.bin"},
    {"newer 2000", 0xB61D, 0x2000, 0x01, true, "Zenta_USB_update_unencrypted.bin"},
    {"newer 1001", 0xB61D, 0x1001, 0x01, true, "Zenta_USB_update_unencrypted.bin"},
};

// The statuses of a stream or transfer of size bytes in steps of step bytes.
std::vector<std::string> SentStatuses(std::size_t size, std::size_t step) {
    // Each status counts the bytes sent so far, capped at size, and the loop runs while at is
    // below size + step so a partial last step still reports. For size 150 and step 64 that gives
    // 64, 128 and 150; size 128 gives only 64 and 128; size 0 gives nothing.
    std::vector<std::string> out;
    for (std::size_t at = step; at < size + step; at += step)
        out.push_back("Sent " + std::to_string(std::min(at, size)) + " bytes");
    return out;
}

// The same cumulative counts as SentStatuses, taken as the progress positions the sink should
// record.
std::vector<std::int64_t> Positions(std::size_t size, std::size_t step) {
    std::vector<std::int64_t> out;
    for (std::size_t at = step; at < size + step; at += step)
        out.push_back(std::int64_t(std::min(at, size)));
    return out;
}

// a is taken by value, so the caller's vector is left as it was and the joined copy is returned.
template <class T> std::vector<T> Concat(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(UpgradeTest, BootImageThenTheSelectedImageInBlocksOfSixtyFourOnEveryModel) {
    for (const Model& m : kModels) {
        SCOPED_TRACE(m.name);
        // The fixture is built once per test, so the emulator, the recorded waits and the sink are
        // cleared before each model.
        emu->Reset();
        clock.ClearWaits();
        sink = RecordingSink{};
        const std::string boot = ReadFile(appFolder + "/" + m.bootImage);
        auto loader = AddGauge(m.vendor, m.product, m.endpoint);
        EnterBootMode(*loader, m.newer, long(boot.size()));
        // 202 bytes: three full blocks of 64 and a last block of 10.
        const std::string image = Pattern(64 * 3 + 10, 9);
        const std::string path = Image("firmware.bin", image);

        Upgrade().Run(path);

        // The gauge took the boot image raw, restarted into its loader and took the image.
        EXPECT_EQ(loader->BootImage(), boot);
        EXPECT_EQ(loader->Restarts(), 1);
        EXPECT_EQ(loader->Image(), image);
        EXPECT_TRUE(loader->SumsGood());
        EXPECT_TRUE(loader->Terminated());
        const std::vector<std::string> handshake =
            m.newer ? std::vector<std::string>{"update"} : std::vector<std::string>{};
        EXPECT_EQ(Commands(), Concat(handshake, {"init", "term"}));
        std::vector<std::string> expectedData;
        for (std::size_t at = 0; at < boot.size(); at += 64)
            expectedData.push_back(boot.substr(at, 64));
        for (std::size_t at = 0; at < image.size(); at += 64)
            expectedData.push_back(WithSum(image.substr(at, 64)));
        EXPECT_EQ(Writes(m.endpoint), expectedData);
        // Nothing may reach the other of the two endpoints that kModels uses.
        EXPECT_TRUE(Writes(m.endpoint == 0x01 ? 0x06 : 0x01).empty());

        auto statuses = SentStatuses(boot.size(), 64);
        statuses.push_back("Bootloader loaded");
        statuses.push_back("Downloading file " + path);
        // Each 64-byte block counts with its two sum bytes, giving 66, 132 and 198, and the last
        // 10 + 2 bytes make 210.
        statuses = Concat(statuses, {"Sent 66 bytes", "Sent 132 bytes", "Sent 198 bytes", "Sent 210 bytes"});
        statuses.push_back(kComplete);
        EXPECT_EQ(sink.statuses, statuses);
        EXPECT_EQ(sink.ranges,
                  (std::vector<std::int64_t>{std::int64_t(boot.size()), std::int64_t(image.size() + 2)}));
        // The image positions restart at 0 after the boot stream's positions.
        EXPECT_EQ(sink.positions, Concat(Positions(boot.size(), 64), {0, 66, 132, 198, 210}));
        EXPECT_TRUE(sink.boxes.empty());
        EXPECT_TRUE(deviceBoxes.Calls().empty());
        EXPECT_FALSE(sink.busy.back());

        const std::vector<std::int64_t> handshakePause =
            m.newer ? std::vector<std::int64_t>{6000} : std::vector<std::int64_t>{};
        // Newer models start with the handshake pause; every model then waits 10000 ms and 6000
        // ms.
        EXPECT_EQ(Sleeps(), Concat(handshakePause, {10000, 6000}));
        // The boot stream ends with a close; the block step with a reset and a close.
        EXPECT_EQ(gaugeemu::Lifecycle(emu->Transcript()),
                  (std::vector<std::string>{"usb_open", "usb_set_configuration", "usb_claim_interface",
                                            "usb_release_interface", "usb_close", "usb_open",
                                            "usb_set_configuration", "usb_claim_interface", "usb_reset",
                                            "usb_release_interface", "usb_close"}));
    }
}

// Here no boot image is sent: the tagged image is the whole upgrade, in the 62-byte blocks the
// gauge asks for with "OK 62".
TEST_F(UpgradeTest, ATaggedImageGoesAloneInBlocksOfSixtyTwoOnEveryModel) {
    for (const Model& m : kModels) {
        for (const char* tag : {"MSTR", "RPRC", "TIPA"}) {
            SCOPED_TRACE(std::string(m.name) + " " + tag);
            emu->Reset();
            clock.ClearWaits();
            sink = RecordingSink{};
            auto loader = AddGauge(m.vendor, m.product, m.endpoint, {"OK 62"});
            // 4 tag bytes plus 121 make 125 bytes: two blocks of 62 and one of 1.
            const std::string image = tag + Pattern(62 * 2 + 1 - 4, 5);
            const std::string path = Image("tagged.bin", image);

            Upgrade().Run(path);

            EXPECT_EQ(loader->Image(), image);
            EXPECT_TRUE(loader->SumsGood());
            // Only a "TIPA" image turns a newer model's handshake into "update_ubl".
            const bool ubl = std::string(tag) == "TIPA";
            const std::vector<std::string> handshake =
                m.newer ? std::vector<std::string>{ubl ? "update_ubl" : "update"}
                        : std::vector<std::string>{};
            EXPECT_EQ(Commands(), Concat(handshake, {"init", "term"}));
            EXPECT_EQ(Writes(m.endpoint),
                      (std::vector<std::string>{WithSum(image.substr(0, 62)), WithSum(image.substr(62, 62)),
                                                WithSum(image.substr(124))}));
            // With sum bytes the counts run 64 and 128, and the last 1 + 2 bytes make 131.
            EXPECT_EQ(sink.statuses, (std::vector<std::string>{"Sent 64 bytes", "Sent 128 bytes",
                                                               "Sent 131 bytes", kComplete}));
            EXPECT_EQ(sink.ranges, (std::vector<std::int64_t>{std::int64_t(image.size() + 2)}));
            EXPECT_EQ(sink.positions, (std::vector<std::int64_t>{64, 128, 131}));
            EXPECT_TRUE(sink.boxes.empty());
            const std::vector<std::int64_t> handshakePause =
                m.newer ? std::vector<std::int64_t>{6000} : std::vector<std::int64_t>{};
            // The pauses are the same as in the two-image flow, even without a boot image.
            EXPECT_EQ(Sleeps(), Concat(handshakePause, {10000, 6000}));
        }
    }
}

// An empty path sends the boot image alone: no commands, no pauses, and the complete status right
// after the boot stream's counts.
TEST_F(UpgradeTest, WithoutASelectedImageTheBootImageIsTheWholeUpgrade) {
    auto loader = AddGauge(0x0451, 0x9001, 0x06);
    EnterBootMode(*loader, false, long(morvaBoot.size()));
    Upgrade().Run("");
    EXPECT_EQ(loader->BootImage(), morvaBoot);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(sink.statuses, Concat(SentStatuses(morvaBoot.size(), 64), {kComplete}));
    EXPECT_TRUE(Sleeps().empty());
}

TEST_F(UpgradeTest, AnImageOfWholeBlocksEndsWithTheSumAloneAndRequestsAreAnsweredAsAsked) {
    // The gauge may ask for any size up to the block's; an image that ends
    // with a block is followed by the two sum bytes alone.
    auto loader = AddGauge(0x0451, 0x9001, 0x06, {"OK 3", "OK 64", "OK 1"});
    EnterBootMode(*loader, false, long(morvaBoot.size()));
    // 68 bytes against requests of 3, 64 and 1 bytes, so the image ends exactly on a block.
    const std::string image = std::string("\x01\x02\x03", 3) + Pattern(64, 4) + "Z";
    Upgrade().Run(Image("whole.bin", image));
    const auto writes = Writes(0x06);
    // At least four writes are needed for the last four to be sliced; the writes before them are
    // the boot stream.
    ASSERT_GE(writes.size(), 4u);
    const std::vector<std::string> blocks(writes.end() - 4, writes.end());
    // The sum of 1, 2 and 3 is 6, written high byte first as 0x00 0x06.
    EXPECT_EQ(blocks[0], std::string("\x01\x02\x03\x00\x06", 5));
    EXPECT_EQ(blocks[1], WithSum(Pattern(64, 4)));
    // 'Z' is 0x5A, so its sum bytes are 0x00 0x5A, and the second of them prints as "Z".
    EXPECT_EQ(blocks[2], std::string("Z\x00Z", 3));
    // Once the image is spent, the last block holds only the sum of no bytes.
    EXPECT_EQ(blocks[3], std::string("\x00\x00", 2));
    EXPECT_EQ(loader->Image(), image);
    EXPECT_EQ(sink.LastStatus(), kComplete);
}

TEST_F(UpgradeTest, ATermReplyWithoutASpaceLeavesTheLastSentStatus) {
    // A reply splits at its first space: a bare "OK" has no first word.
    auto loader = AddGauge(0xB61D, 0x1000, 0x01, {"OK 62"});
    loader->SetTermReply("OK");
    Upgrade().Run(Image("tagged.bin", "MSTR1234"));
    EXPECT_TRUE(loader->Terminated());
    // "MSTR1234" is 8 bytes, or 10 with its sum, and the term reply puts no status after that
    // count.
    EXPECT_EQ(sink.LastStatus(), "Sent 10 bytes");
    EXPECT_TRUE(sink.boxes.empty());
}

} // namespace
