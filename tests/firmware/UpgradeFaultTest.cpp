// Every way the upgrade fails: no gauge, a gauge that does not open or never
// enters its loader, a refused handshake, stalled writes before and after
// the boot stream's 100000 bytes, images that are missing or cut short, the
// gauge's own refusals and silence, and a gauge unplugged mid-transfer.
#include "UpgradeFixture.h"

#include "app/core/OpenFailureMessage.h"
#include "tools/firmware/FirmwareImage.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// The box shown when a command's reply is empty or cannot be read. The silent handshake, the
// silent init and the unplugged gauge all end on it.
const std::string kGaugeError = "Error reading response for INIT or No response received from Gage";

// The last box of a failed transfer. Its count includes each block's two sum bytes, so one 40-byte
// block reads as 42.
std::string Verdict(const std::string& path, long sent) {
    return "Failure in downloading file " + path + ", \nTotal sent bytes = " + std::to_string(sent);
}

// With no gauge on the bus, a run with no image, a plain image or a tagged one each shows the
// fixture's open-failure text. None of them touches the status line or the wait cursor.
TEST_F(UpgradeTest, WithoutAGaugeEveryStepShowsTheOpenFailure) {
    const std::string path = Image("firmware.bin", Pattern(100, 1));
    const std::string tagged = Image("tagged.bin", "MSTR" + Pattern(100, 1));
    Upgrade().Run("");
    Upgrade().Run(path);
    Upgrade().Run(tagged);
    EXPECT_EQ(sink.boxes, (std::vector<std::string>{kNoGauge, kNoGauge, kNoGauge}));
    EXPECT_TRUE(sink.statuses.empty());
    EXPECT_TRUE(sink.busy.empty());
    // The second image's step alone says so on the status line too.
    Upgrade().DownloadSecondImage(path);
    EXPECT_EQ(sink.statuses, (std::vector<std::string>{"Downloading file " + path, kFailed}));
    EXPECT_EQ(sink.busy, (std::vector<bool>{true, false}));
}

TEST_F(UpgradeTest, AGaugeThatDoesNotComeBackAfterItsBootImageFailsTheSecondImage) {
    // A gauge that takes the encrypted boot image and, with comesBack false, stays away
    // afterwards.
    auto loader = AddGauge(0x0451, 0x9010, 0x01);
    EnterBootMode(*loader, false, long(encryptedUpdate.size()), false);
    const std::string path = Image("firmware.bin", Pattern(100, 1));
    Upgrade().Run(path);
    EXPECT_EQ(loader->BootImage(), encryptedUpdate);
    EXPECT_EQ(sink.boxes, std::vector<std::string>{kNoGauge});
    ASSERT_GE(sink.statuses.size(), 3u);
    // The last three statuses show the boot image loaded, then the second step starting and
    // failing when no gauge answers. No command reaches endpoint 0x02.
    EXPECT_EQ(std::vector<std::string>(sink.statuses.end() - 3, sink.statuses.end()),
              (std::vector<std::string>{"Bootloader loaded", "Downloading file " + path, kFailed}));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(UpgradeTest, AGaugeThatDoesNotOpenReportsThroughTheDevice) {
    auto loader = AddGauge(0x0451, 0x9001, 0x06);
    // The emulator makes the open fail, so the device shows its own box through the scripted boxes
    // and the sink gets none. The wait cursor still goes on and off.
    gauge->Fault().openFails = true;
    Upgrade().Run(Image("firmware.bin", Pattern(100, 1)));
    EXPECT_EQ(deviceBoxes.Texts(), std::vector<std::string>{app::UsbOpenFailureMessage()});
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_TRUE(sink.statuses.empty());
    EXPECT_EQ(sink.busy, (std::vector<bool>{true, false}));
}

// Every way a file at an image's name is no image, with why the box says so.
struct BadImage {
    // what names the case in the trace, make turns the file at a path into the bad kind, and
    // reason is the sentence the box ends with.
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

std::vector<BadImage> BadImages() {
    using std::filesystem::path;
    return {
        {"missing", [](const std::string& p) { std::filesystem::remove(p); }, "The file does not exist."},
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); },
         "The file is empty."},
        {"a folder",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "The file is not a regular file."},
        {"a FIFO",
         [](const std::string& p) {
             std::filesystem::remove(p);
             ::mkfifo(p.c_str(), 0600);
         },
         "The file is not a regular file."},
        // An image is only read, so a link is read through: what it leads to decides.
        {"a link to a FIFO",
         [](const std::string& p) {
             std::filesystem::remove(p);
             ::mkfifo((p + ".fifo").c_str(), 0600);
             std::filesystem::create_symlink(p + ".fifo", p);
         },
         "The file is not a regular file."},
        {"a dangling link",
         [](const std::string& p) {
             std::filesystem::remove(p);
             // The link points at a name that is never created.
             std::filesystem::create_symlink(p + ".gone", p);
         },
         "The file does not exist."},
        {"above 64 MiB",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary | std::ios::trunc);
             // One byte past kLargestImageBytes, so the size check must refuse it. resize_file
             // sets the length directly.
             std::filesystem::resize_file(p, std::uintmax_t(tools::firmware::kLargestImageBytes) + 1);
         },
         "The file is larger than 64 MiB."},
    };
}

class BadImageTest : public UpgradeTest {
  protected:
    // Each bad file at the image's path, in place of good bytes, with a gauge
    // in boot mode: the upgrade shows the box that names the file and why,
    // and never opens the gauge or sends it anything.
    void ExpectEachBadImageRefused(const std::string& path, const std::string& good,
                                   const std::string& selected, const std::string& message,
                                   const std::vector<std::string>& statuses) {
        // Each kind starts from an emptied emulator and a fresh sink, so boxes and transcripts
        // from the previous kind do not carry over.
        for (const BadImage& bad : BadImages()) {
            SCOPED_TRACE(bad.what);
            emu->Reset();
            sink = RecordingSink{};
            auto loader = AddGauge(0x0451, 0x9001, 0x06);
            EnterBootMode(*loader, false, long(morvaBoot.size()));
            // remove_all comes first, because the folder kind leaves a directory that Write could
            // not replace with a file.
            std::filesystem::remove_all(path);
            Write(path, good);
            bad.make(path);
            Upgrade().Run(selected);
            // The expected box is the caller's message, the path, a blank line and the kind's
            // reason.
            EXPECT_EQ(sink.boxes, std::vector<std::string>{message + " " + path + "\n\n" + bad.reason});
            EXPECT_EQ(sink.statuses, statuses);
            EXPECT_TRUE(sink.busy.empty());
            // No lifecycle entry means the device was never opened, and no bulk write means
            // nothing was sent.
            EXPECT_TRUE(gaugeemu::Lifecycle(emu->Transcript()).empty()); // never opened
            EXPECT_TRUE(gaugeemu::Only(emu->Transcript(), "usb_bulk_write").empty());
            std::filesystem::remove_all(path);
        }
    }
};

TEST_F(BadImageTest, ABadBootImageIsRefusedByNameBeforeTheGaugeIsOpened) {
    // The 0x0451/0x9001 gauge here takes morvaboot.bin. Its refusal comes before any status line,
    // hence the empty list.
    ExpectEachBadImageRefused(appFolder + "/morvaboot.bin", morvaBoot, Image("firmware.bin", Pattern(100, 1)),
                              "The boot image that comes with the program is missing or bad:", {});
}

TEST_F(BadImageTest, ABadSelectedImageIsRefusedByNameBeforeTheBootImageGoes) {
    const std::string path = dataFolder + "/firmware.bin";
    // A bad selected image is refused after the "failed" status is shown, but still before the
    // boot image is sent.
    ExpectEachBadImageRefused(path, Pattern(100, 1), path, "Error opening file", {kFailed});
}

TEST_F(UpgradeTest, TheHandshakeWaitsForReadyAndReportsRefusalAndSilence) {
    // Each case gives a reply and its delay, the expected boxes and sleeps, and whether the boot
    // image went through.
    struct Case {
        const char* reply;
        int delayMs;
        std::vector<std::string> boxes;
        std::vector<std::int64_t> sleeps;
        bool upgraded;
    } cases[] = {
        {"ready", 0, {}, {6000}, true},
        {"boot loader ready.", 2500, {}, {6000, 1000, 1000}, true}, // two reads bring nothing first
        {"", 0, {kGaugeError}, {6000, 1000, 1000, 1000, 1000, 1000}, false},
        {"ERROR busy", 0, {"Failure received from Gage for command - update\n\nERROR busy"}, {6000}, false},
        {"ERROR", 0, {}, {6000}, false}, // no space: no first word, no box
        {"not now", 0, {}, {6000}, false},
    };
    // A 6000 sleep comes first, and each empty read adds 1000. A 2500 ms delay therefore costs two
    // reads, and a silent gauge gives up after five with kGaugeError. A reply starting "ERROR "
    // shows in a box, while any other refusal fails quietly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        emu->Reset();
        // The recorded waits are cleared so each case's sleeps are its own.
        clock.ClearWaits();
        sink = RecordingSink{};
        auto loader = AddGauge(0xB61D, 0x1000, 0x01);
        loader->SetHandshakeReply(c.reply, c.delayMs);
        EnterBootMode(*loader, true, long(unencryptedUpdate.size()));
        Upgrade().Run("");
        EXPECT_EQ(sink.boxes, c.boxes);
        EXPECT_EQ(Sleeps(), c.sleeps);
        EXPECT_EQ(Commands(), std::vector<std::string>{"update"});
        EXPECT_EQ(loader->BootImage(), c.upgraded ? unencryptedUpdate : "");
        EXPECT_EQ(sink.LastStatus(), c.upgraded ? kComplete : "");
    }
}

TEST_F(UpgradeTest, ATaggedImageWithoutReadyStopsBeforeInitWithoutAVerdict) {
    // Product 0x2000 with a "TIPA" tag sends update_ubl in place of update. A refusal then stops
    // the run before init, with no status line and no verdict box.
    auto loader = AddGauge(0xB61D, 0x2000, 0x01, {"OK 62"});
    loader->SetHandshakeReply("ERROR locked");
    Upgrade().Run(Image("tagged.bin", "TIPA" + Pattern(50, 2)));
    EXPECT_EQ(Commands(), std::vector<std::string>{"update_ubl"});
    EXPECT_EQ(sink.boxes, std::vector<std::string>{
                              "Failure received from Gage for command - update_ubl\n\nERROR locked"});
    EXPECT_TRUE(sink.statuses.empty());
    EXPECT_EQ(Sleeps(), std::vector<std::int64_t>{6000});
}

TEST_F(UpgradeTest, AStalledBootStreamFailsBeforeOneHundredThousandBytesAndCountsAfter) {
    // A 160000-byte boot image, so the two stall points fall on either side of 100000.
    morvaBoot = Pattern(160000, 7);
    Write(appFolder + "/morvaboot.bin", morvaBoot);
    const std::string path = Image("firmware.bin", Pattern(100, 1));
    for (long stallAt : {50000L, 150000L}) {
        SCOPED_TRACE(stallAt);
        emu->Reset();
        sink = RecordingSink{};
        auto loader = AddGauge(0x0451, 0x9001, 0x06);
        EnterBootMode(*loader, false, long(morvaBoot.size()));
        gauge->Fault().stallDataAfterBytes = stallAt;
        Upgrade().Run(path);
        // The gauge takes whole 64-byte packets, so the stall point rounds up: 50000 gives 50048,
        // and 150000 gives 150016.
        const std::size_t taken = std::size_t((stallAt + 63) / 64 * 64);
        EXPECT_EQ(loader->BootImage(), morvaBoot.substr(0, taken));
        const auto loaded = std::find(sink.statuses.begin(), sink.statuses.end(), "Bootloader loaded");
        if (stallAt < 100000) {
            EXPECT_EQ(sink.LastStatus(), kFailed);
            EXPECT_EQ(loaded, sink.statuses.end());
            EXPECT_TRUE(Commands().empty());
        } else {
            // The loader had come: the upgrade goes on with the image.
            EXPECT_NE(loaded, sink.statuses.end());
            EXPECT_EQ(loader->Image(), Pattern(100, 1));
            EXPECT_EQ(sink.LastStatus(), kComplete);
        }
        // Neither stall shows a box.
        EXPECT_TRUE(sink.boxes.empty());
    }
}

TEST_F(UpgradeTest, AGaugeUnpluggedMidStreamFailsTheBootStep) {
    morvaBoot = Pattern(3000, 7);
    Write(appFolder + "/morvaboot.bin", morvaBoot);
    auto loader = AddGauge(0x0451, 0x9001, 0x06);
    EnterBootMode(*loader, false, 1000, false); // leaves after 1000 bytes and stays away
    Upgrade().Run(Image("firmware.bin", Pattern(100, 1)));
    // The gauge takes sixteen 64-byte packets, 1024 bytes, the first multiple of 64 past 1000. The
    // progress stops there.
    EXPECT_EQ(loader->BootImage().size(), 1024u);
    EXPECT_EQ(sink.LastStatus(), kFailed);
    EXPECT_EQ(sink.positions.back(), 1024);
}

TEST_F(UpgradeTest, ImagesCutShortOnDiskWhileTheyAreSentStillGoWholeAsTheyWereRead) {
    morvaBoot = Pattern(1000, 7);
    const std::string bootPath = appFolder + "/morvaboot.bin";
    Write(bootPath, morvaBoot);
    AddGauge(0x0451, 0x9001, 0x06);
    std::string taken;
    // After each packet the boot file on disk is cut to 100 bytes. All 1000 bytes still arrive,
    // because the file was read whole before sending.
    gauge->SetDataHandler([&](gaugeemu::Gauge&, int, std::string_view bytes) {
        taken.append(bytes);
        std::filesystem::resize_file(bootPath, 100);
    });
    Upgrade().Run("");
    EXPECT_EQ(taken, morvaBoot);
    EXPECT_EQ(sink.LastStatus(), kComplete);

    emu->Reset();
    sink = RecordingSink{};
    Write(bootPath, morvaBoot);
    auto loader = AddGauge(0x0451, 0x9001, 0x06);
    EnterBootMode(*loader, false, long(morvaBoot.size()));
    const std::string path = Image("firmware.bin", Pattern(200, 1));
    // The selected file is cut to 70 bytes at the first block, yet all 200 bytes reach the loader,
    // and the run ends with init and term.
    loader->SetBlockObserver([&](int block, std::string_view) {
        if (block == 0)
            std::filesystem::resize_file(path, 70);
    });
    Upgrade().Run(path);
    EXPECT_EQ(loader->Image(), Pattern(200, 1));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"init", "term"}));
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(sink.LastStatus(), kComplete);
}

TEST_F(UpgradeTest, RepliesThatAskForNoBlockOrTooLargeABlockEndTheTransferWithTheVerdict) {
    // The fields are the loader's replies in order, whether the image carries the "RPRC" tag, the
    // boxes before the verdict, and the byte count the verdict reports.
    struct Case {
        std::vector<std::string> requests;
        bool tagged;
        std::vector<std::string> boxesBeforeVerdict;
        long sent;
    } cases[] = {
        {{"OK 65"}, false, {}, 0},
        {{"OK 63"}, true, {}, 0},
        {{"OK 64"}, true, {}, 0}, // a tagged image's block holds 62 bytes
        {{"OK 99999999999"}, false, {}, 0},
        {{"OK x"}, false, {}, 0},
        {{"OK"}, false, {}, 0},
        {{"OK 0"}, false, {}, 0},
        {{"what"}, false, {}, 0},
        {{"ERROR"}, false, {}, 0},
        {{"ERROR flash"}, false, {"Failure received from Gage for command - init\n\nERROR flash"}, 0},
        {{"OK 40", "ERROR checksum"},
         true,
         {"Failure received from Gage for command - init\n\nERROR checksum"},
         42},
        {{"OK 20", "OK 200"}, false, {}, 22},
        {{""}, false, {kGaugeError}, 0},
    };
    // Blocks above 64 bytes, or above 62 for a tagged image, are too large, while zero, bare,
    // unreadable or huge sizes are unusable. With "OK 40" then "ERROR checksum", one 40-byte block
    // and its sum went, so the verdict says 42 and the loader holds 42 − 2 = 40 bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requests.back() + (c.tagged ? " tagged" : ""));
        emu->Reset();
        sink = RecordingSink{};
        auto loader = AddGauge(0x0451, 0x9001, 0x06, c.requests);
        EnterBootMode(*loader, false, long(morvaBoot.size()));
        const std::string path = Image("image.bin", (c.tagged ? "RPRC" : "") + Pattern(200, 3));
        Upgrade().Run(path);
        auto boxes = c.boxesBeforeVerdict;
        boxes.push_back(Verdict(path, c.sent));
        EXPECT_EQ(sink.boxes, boxes);
        EXPECT_EQ(sink.LastStatus(), kFailed);
        EXPECT_EQ(Commands(), std::vector<std::string>{"init"}); // no "term" after a failure
        EXPECT_EQ(loader->Image().size(), std::size_t(c.sent > 0 ? c.sent - 2 : 0));
    }
}

TEST_F(UpgradeTest, SilenceAfterInitIsWaitedOutForThirtyReads) {
    auto loader = AddGauge(0x0451, 0x9001, 0x06, {""});
    Upgrade().Run(Image("tagged.bin", "MSTR" + Pattern(20, 3)));
    // The expected waits: 10000, then 6000, then thirty reads of 1000 ms each before the silence
    // becomes kGaugeError.
    std::vector<std::int64_t> sleeps{10000, 6000};
    sleeps.insert(sleeps.end(), 30, 1000);
    EXPECT_EQ(Sleeps(), sleeps);
    EXPECT_EQ(sink.boxes.front(), kGaugeError);
}

TEST_F(UpgradeTest, ATermRefusalFailsTheUpgradeWithoutTheVerdict) {
    auto loader = AddGauge(0x0451, 0x9001, 0x06, {"OK 62"});
    loader->SetTermReply("ERROR crc");
    Upgrade().Run(Image("tagged.bin", "MSTR" + Pattern(20, 3)));
    EXPECT_EQ(sink.boxes, std::vector<std::string>{"TERM command returned error \n\nERROR crc"});
    // The tagged image is 4 + 20 = 24 bytes in one block, so 26 bytes go with its sum. The term
    // refusal shows its own box in place of the verdict.
    EXPECT_EQ(sink.statuses, (std::vector<std::string>{"Sent 26 bytes", kFailed}));
}

TEST_F(UpgradeTest, EveryTextOfBoxesAndStatusesComesFromTheLanguage) {
    // A language whose every text is two characters longer than the English.
    settings.message = [this](const char* key, int id) {
        return CString("ZZ" + app.GetMessageText(key, id));
    };
    const std::string empty = Image("empty.bin", "");
    Upgrade().Run(empty);
    const std::string image = Image("firmware.bin", Pattern(100, 1));
    // With no gauge yet, this gives the "Downloading" and "failed" statuses and the kNoGauge box.
    Upgrade().DownloadSecondImage(image);
    auto loader = AddGauge(0x0451, 0x9001, 0x06, {"OK 62"});
    Upgrade().Run(Image("tagged.bin", "MSTR" + Pattern(20, 3)));
    EXPECT_EQ(sink.boxes, (std::vector<std::string>{
                              "ZZError opening file " + empty + "\n\nZZThe file is empty.", kNoGauge}));
    EXPECT_EQ(sink.statuses,
              (std::vector<std::string>{"ZZ" + std::string(kFailed), "ZZDownloading file " + image,
                                        "ZZ" + std::string(kFailed), "ZZSent 26 bytes",
                                        "ZZSoftware upgrade complete"}));
}

TEST_F(UpgradeTest, AFailedBlockWriteShowsTheBlockAndWhatTheWriteReturned) {
    auto loader = AddGauge(0x0451, 0x9001, 0x06, {"OK 10"});
    gauge->Fault().stallDataAfterBytes = 12; // the second block stalls
    // Four tag bytes, eight bytes including 0xFF and 0x00, then ten digits make 22 bytes. "OK 10"
    // makes blocks of ten data bytes plus a sum, 12 in all.
    const std::string image = "MSTR" + std::string("abcdef\xFF\x00", 8) + "0123456789";
    const std::string path = Image("tagged.bin", image);
    Upgrade().Run(path);
    EXPECT_EQ(sink.boxes, (std::vector<std::string>{
                              "Error in sending buffer to Gage, buff = \\xFF\\x0001234567\\x02\\x9B, "
                              "length = 12",
                              Verdict(path, 12)}));
    // The failed write returned -1, and the verdict counts only the first 12-byte block.
    EXPECT_EQ(sink.statuses, (std::vector<std::string>{"Sent 12 bytes", "Sent bytes - -1", kFailed}));
}

TEST_F(UpgradeTest, AWriteThatTakesFewerBytesThanGivenIsAFailedWrite) {
    auto loader = AddGauge(0x0451, 0x9001, 0x06);
    EnterBootMode(*loader, false, long(morvaBoot.size()));
    gauge->Fault().shortDataWrites = 1;
    Upgrade().Run(Image("firmware.bin", Pattern(100, 1)));
    // The first 64-byte boot packet is taken short, 63 bytes, which fails the step.
    EXPECT_EQ(loader->BootImage(), morvaBoot.substr(0, 63));
    EXPECT_EQ(sink.statuses, std::vector<std::string>{kFailed});

    emu->Reset();
    sink = RecordingSink{};
    AddGauge(0x0451, 0x9001, 0x06, {"OK 10"});
    gauge->Fault().shortDataWrites = 1;
    const std::string path = Image("tagged.bin", "MSTR123456");
    Upgrade().Run(path);
    EXPECT_EQ(sink.boxes, (std::vector<std::string>{
                              "Error in sending buffer to Gage, buff = MSTR123456\\x02{, length = 12",
                              Verdict(path, 0)}));
    EXPECT_EQ(sink.statuses, (std::vector<std::string>{"Sent bytes - 11", kFailed}));
}

TEST_F(UpgradeTest, AGaugeUnpluggedMidTransferEndsWithSilenceAndTheVerdict) {
    auto loader = AddGauge(0x0451, 0x9001, 0x06, {"OK 50"});
    gauge->Fault().unplugAfterPackets = 2; // two requests, then the gauge is gone
    const std::string path = Image("tagged.bin", "MSTR" + Pattern(196, 3));
    Upgrade().Run(path);
    // "OK 50" and two packets let 2 × 50 = 100 data bytes through. The verdict counts 2 × 52 =
    // 104.
    EXPECT_EQ(loader->Image(), ("MSTR" + Pattern(196, 3)).substr(0, 100));
    EXPECT_EQ(sink.boxes, (std::vector<std::string>{kGaugeError, Verdict(path, 104)}));
    EXPECT_EQ(sink.LastStatus(), kFailed);
    // The wait cursor is off again at the end.
    EXPECT_FALSE(sink.busy.back());
}

} // namespace
