// What the settings change: the busy waits after "OK" and before "term",
// the pause before the second image, and the debug logs.
#include "UpgradeFixture.h"

#include <unistd.h>

namespace {

// A 104-byte tagged image in 62-byte blocks is two blocks, of 62 and 42. Each of their "OK"
// replies is followed by 250 µs, the term is preceded by 700 µs, and the term's own reply brings
// the last 250.
TEST_F(UpgradeTest, TheMicrosecondWaitsFollowEveryOkAndTheTaggedImagesTerm) {
    settings.waitAfterReceiveOkUs = 250;
    settings.waitBeforeTermUs = 700;
    AddGauge(0x0451, 0x9001, 0x06, {"OK 62"});
    Upgrade().Run(Image("tagged.bin", "MSTR" + Pattern(100, 1))); // two blocks
    EXPECT_EQ(BusyWaits(), (std::vector<std::int64_t>{250, 250, 700, 250}));

    // The emulator and the waits are cleared so the second run's list stands alone.
    emu->Reset();
    clock.ClearWaits();
    auto loader = AddGauge(0x0451, 0x9001, 0x06, {"OK 64"});
    EnterBootMode(*loader, false, long(morvaBoot.size()));
    // 100 bytes in 64-byte blocks is 64 and 36, so two block replies and the term reply each bring
    // 250 µs.
    Upgrade().Run(Image("firmware.bin", Pattern(100, 1)));
    // The second image has no wait before "term".
    EXPECT_EQ(BusyWaits(), (std::vector<std::int64_t>{250, 250, 250}));
}

TEST_F(UpgradeTest, ThePauseBeforeTheSecondImageIsTenSecondsUnlessSetAboveZero) {
    // Zero and negative settings fall back to 10000 ms, while a positive one is used as it stands;
    // the 6000 ms wait that follows does not change with the setting.
    for (const auto& [setting, pause] :
         std::vector<std::pair<int, int>>{{0, 10000}, {-5, 10000}, {3000, 3000}}) {
        SCOPED_TRACE(setting);
        emu->Reset();
        clock.ClearWaits();
        settings.waitAfterBootMs = setting;
        auto loader = AddGauge(0x0451, 0x9001, 0x06);
        EnterBootMode(*loader, false, long(morvaBoot.size()));
        Upgrade().Run(Image("firmware.bin", "x"));
        EXPECT_EQ(Sleeps(), (std::vector<std::int64_t>{pause, 6000}));
    }
}

// With debug on, the boot stream is logged to debug.log and the second image to debug2.log, both
// in the data folder.
TEST_F(UpgradeTest, TheDebugLogsRecordEachStepInTextMode) {
    settings.debug = true;
    auto loader = AddGauge(0xB61D, 0x1001, 0x01, {"OK 64"});
    EnterBootMode(*loader, true, long(unencryptedUpdate.size()));
    const std::string path = Image("firmware.bin", Pattern(70, 1));
    Upgrade().Run(path);
    ASSERT_EQ(sink.LastStatus(), kComplete);
    const std::string boot = appFolder + "/Zenta_USB_update_unencrypted.bin";
    std::string first = "Connected Device: VID = b61d, PID = 1001\r\n"
                        "First file for download = " +
                        boot +
                        "\r\n"
                        "Zenta mode\r\n"
                        "Sent command - update - on EP 0x02, sentCommandBytes = 6\r\n"
                        "Reading back on EP 0x82\r\n"
                        "Read back from gage on EP 0x82, buffer = ready, readbytes = 5\r\n"
                        "bIsZentaReady = true, bOkToDownloadFile = true\r\n"
                        "bIsVidPidZenta = 1, bIsZentaReady = 1, bOkToDownloadFile = 1\r\n"
                        "starting to download file...PID = 1001, VID = b61d\r\n";
    for (int i = 0; i < 3; ++i)
        first += "Sending file content to EP 0x01\r\n";
    // The boot image goes out in three writes totalling 130 bytes.
    first += "Total sent bytes = 130\r\n";
    EXPECT_EQ(ReadFile(dataFolder + "/debug.log"), first);
    // The 70-byte image is sent as 64 + 2 = 66 bytes, then 6 + 2 more for 74 in all; every line
    // ends in CR LF.
    EXPECT_EQ(ReadFile(dataFolder + "/debug2.log"),
              "Connected Device: VID = b61d, PID = 1001\r\n"
              "Second file for download = " +
                  path +
                  "\r\n"
                  "Sent command - init - sentCommandBytes = 4\r\n"
                  "Read back from gage on EP 0x82, buffer = OK 64, readbytes = 5, in 1 seconds\r\n"
                  "Sending file content to EP 0x01\r\n"
                  "Total sent bytes = 66\r\n"
                  "Read back from gage on EP 0x82, buffer = OK 64, readbytes = 5, in 1 seconds\r\n"
                  "Sending file content to EP 0x01\r\n"
                  "Total sent bytes = 74\r\n"
                  "Sent command - term - to EP 0x02, sentCommandbytes = 4\r\n");
}

TEST_F(UpgradeTest, TheDebugLogIsNotWrittenThroughALinkNorWithoutTheSetting) {
    const std::string elsewhere = (root / "elsewhere.txt").string();
    Write(elsewhere, "keep");
    // debug.log is made a symbolic link to a file outside the data folder before the run.
    ASSERT_EQ(::symlink(elsewhere.c_str(), (dataFolder + "/debug.log").c_str()), 0);
    settings.debug = true;
    AddGauge(0x0451, 0x9001, 0x06, {"OK 62"});
    Upgrade().Run(Image("tagged.bin", "MSTR"));
    EXPECT_EQ(sink.LastStatus(), kComplete);
    // The run still completes, and the link's target keeps its content.
    EXPECT_EQ(ReadFile(elsewhere), "keep");

    // The link is removed so that the check below sees only what the second run writes.
    std::filesystem::remove(dataFolder + "/debug.log");
    settings.debug = false;
    Upgrade().Run(Image("tagged.bin", "MSTR"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "/debug.log"));
}

} // namespace
