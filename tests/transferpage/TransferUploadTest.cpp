// Upload: the name check of each gauge generation, the write command, every
// reply of the write exchange, the boxes and the status line, and the debug
// trace file.
#include "TransferPageFixture.h"
#include "testsupport/ManualClock.h"

namespace fs = std::filesystem;

namespace {

// The data file has three CRLF-ended lines. The header line is 27 characters plus CRLF, which is
// the sentbytes = 29 the debug trace expects.
const std::string kDataFile = "Filename,Type,File Version,\r\nT2,2D,29,\r\nA,1.000,\r\n";

class UploadTest : public TransferPageTest {
  protected:
    // Distinct wait values let the clock's recorded sleeps be told apart; the 400 reappears in the
    // sleeps expected after a successful upload.
    UploadTest() {
        app.m_nWaitAfterSendingFileWriteCommand = 400;
        app.m_nWaitBetweenReadCommandRetry = 70;
    }

    // Selects the host file and presses upload.
    void Upload(const std::string& name) {
        // An ASSERT failing here returns from Upload only, not from the test; the streamed name
        // tells which case failed.
        ClickByName(transfer::IDC_LIST_HOST_FILES, name);
        ASSERT_TRUE(Enabled(transfer::IDC_BTN_FILE_TO_GUAGE)) << name;
        Press(transfer::IDC_BTN_FILE_TO_GUAGE);
    }

    // Checks the page after any upload, whether it succeeded or failed: both transfer buttons are
    // disabled, the progress bar sits at its lower bound, and the USB device has been closed.
    void ExpectDoneState() {
        EXPECT_FALSE(Enabled(transfer::IDC_BTN_FILE_FROM_GUAGE));
        EXPECT_FALSE(Enabled(transfer::IDC_BTN_FILE_TO_GUAGE));
        int lower = -1, upper = -1; // back at the start (0, or 1 while the listing's range holds)
        page->m_progressTransfer.GetRange(lower, upper);
        EXPECT_EQ(Progress(), lower);
        EXPECT_LE(lower, 1);
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    }
};

} // namespace

// On this gauge the storage combo picks the folder, so "sd" sends the file to /sd/datalog. The
// write command carries the upper-cased base name without its extension, and the gauge stores it
// as T2.CSV. A successful upload sleeps twice: the 400 after the write command, then
// kWaitAfterUploadMs.
TEST_F(UploadTest, FileGoesToTheSelectedFolderUnderItsUpperCaseBase) {
    auto& gauge = AddGauge(0x1001, 0xB61D);
    WriteHostFile("t2.csv", kDataFile);
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ChooseCombo(transfer::IDC_COMBO_STORAGE, "sd");
        // Drops the waits the listing made, so that Sleeps() holds only the upload's.
        clock.ClearWaits();
        Upload("t2.csv"); // a lower-case name passes the newer gauge's check
        EXPECT_EQ(CommandsOf("write "), std::vector<std::string>{"write /sd/datalog/T2"});
        const gaugeemu::StoredFile* stored = gauge.Files().Find("/sd/datalog", "T2.CSV");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->content, kDataFile);
        EXPECT_TRUE(stored->complete);
        EXPECT_EQ(Status(), "Transfer complete");
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(Sleeps(), (std::vector<std::int64_t>{400, transfer::kWaitAfterUploadMs}));
        ExpectDoneState();
    });
}

// With this product id and no folder chosen, the command goes to /dev/datalog.
TEST_F(UploadTest, OlderGaugeWritesToItsDatalog) {
    auto& gauge = AddGauge(0xA7D2);
    WriteHostFile("T2.CSV", kDataFile);
    Run([&] {
        Upload("T2.CSV");
        EXPECT_EQ(CommandsOf("write "), std::vector<std::string>{"write /dev/datalog/T2"});
        EXPECT_TRUE(gauge.Files().Find("/dev/datalog", "T2.CSV"));
        EXPECT_EQ(Status(), "Transfer complete");
    });
}

// Drives the write exchange with scripted gauge replies. Step 0 answers the command; steps 1 to 3
// answer the three lines. Each case names the box the upload must raise, if any, and how many 25
// ms busy waits it makes.
TEST_F(UploadTest, EveryReplyOfTheWriteExchange) {
    // Each busy wait recorded below is this value, so the count of waits is the only thing that
    // varies between cases.
    app.m_nWaitAfterReceiveOK = 25;
    const std::string noReply = "Error reading response for Write command or No response received from Gage";
    const struct {
        const char* what;
        std::function<std::optional<std::string>(int)> replies;
        std::string box; // empty: none
        std::size_t busyWaits;
    } cases[] = {
        {"OK with a count", [](int) { return std::string("OK 64"); }, "", 4},
        {"OK alone", [](int) { return std::string("OK"); }, "", 0},
        {"anything else", [](int) { return std::string("ERR"); }, "", 0},
        {"refused at the command",
         [](int step) { return step == 0 ? std::string("Invalid file name") : std::string("OK 1"); },
         "Invalid file name", 0},
        {"refused at a line",
         [](int step) { return step == 2 ? std::string("ERROR: memory full") : std::string("OK 1"); },
         "ERROR: memory full", 2},
        {"silent at a line",
         [](int step) { return step == 1 ? std::nullopt : std::optional<std::string>("OK 1"); }, noReply, 1},
    };
    // Each case starts from a reset emulator, no recorded boxes and a new gauge, so replies and
    // stored files cannot carry over from one case to the next.
    for (const auto& c : cases) {
        emu->Reset();
        boxes.Clear();
        auto& gauge = AddGauge();
        gauge.SetWriteReplies(c.replies);
        WriteHostFile("T2.CSV", kDataFile); // three lines: a reply before each, then the end
        Run([&] {
            clock.ClearWaits();
            Upload("T2.CSV");
            if (c.box.empty()) {
                EXPECT_TRUE(BoxTexts().empty()) << c.what;
                EXPECT_EQ(Status(), "Transfer complete") << c.what;
            } else {
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box}) << c.what;
                EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR) << c.what;
                EXPECT_EQ(Status(), "File transfer failed") << c.what;
            }
            // Traced for "refused at a line": steps 0 and 1 answer "OK 1", giving two 25 ms waits,
            // and step 2 stops the upload. "OK with a count" answers all four steps and so waits
            // four times.
            EXPECT_EQ(Waits(platform::ManualClock::Wait::BusyWait),
                      std::vector<std::int64_t>(c.busyWaits, 25))
                << c.what;
            ExpectDoneState();
        });
    }
}

TEST_F(UploadTest, CommandOrLineNotSentIsReported) {
    auto& gauge = AddGauge();
    WriteHostFile("T2.CSV", kDataFile);
    Run([&] {
        gauge.Fault().writeTimeouts = 2;
        Upload("T2.CSV");
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error sending command or line to Gage"});
        EXPECT_EQ(Status(), "File transfer failed");
        ExpectDoneState();
        EXPECT_FALSE(gauge.Files().Find("/dev/datalog", "T2.CSV"));
    });
}

// Each product id has its own name rule, and a name that breaks it is refused before any write
// command is sent. 0xA7D2 takes at most 16 characters and no lower case, so "t2.csv", which the
// newer gauge accepts, fails here. The 17-letter base name fails too. 0x9010 takes 32 characters,
// so a 33-character base name fails.
TEST_F(UploadTest, NamesTheGaugeCannotHoldAreRefusedBeforeAnythingIsSent) {
    const struct {
        int product;
        const char* name;
        const char* box;
    } cases[] = {
        {0xA7D2, "ABCDEFGHIJKLMNOPQ.CSV",
         "Invalid file name. Valid file name can be 16 characters or less containing 0-9,A-Z(upper "
         "case),+,-"},
        {0xA7D2, "t2.csv",
         "Invalid file name. Valid file name can be 16 characters or less containing 0-9,A-Z(upper "
         "case),+,-"},
        {0x9010, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456.CSV",
         "Invalid file name. Valid file name can be 32 characters or less containing 0-9,A-Z(upper case),-, "
         "space, (, )"},
    };
    for (const auto& c : cases) {
        emu->Reset();
        boxes.Clear();
        // The host folder is emptied and recreated, so only this case's file is listed.
        fs::remove_all(host);
        fs::create_directory(host);
        AddGauge(c.product);
        WriteHostFile(c.name, kDataFile);
        Run([&] {
            Press(transfer::IDC_BTN_GUAGE_DIR); // the generation is known from the last open
            Upload(c.name);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box}) << c.name;
            // An empty command list proves the name check came before anything was sent to the
            // gauge.
            EXPECT_TRUE(CommandsOf("write ").empty()) << c.name;
            EXPECT_EQ(Status(), "File transfer failed") << c.name;
            ExpectDoneState();
        });
    }
}

// Covers two failures. With no gauge attached, opening fails with kOpenFailure. With a gauge
// attached, the marked file can vanish before the press; the box then names the full path, and no
// write command is sent.
TEST_F(UploadTest, NoGaugeOrNoFileIsReportedAndNothingStaysOpen) {
    WriteHostFile("T2.CSV", kDataFile);
    Run([&] {
        Upload("T2.CSV");
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kOpenFailure});
        EXPECT_EQ(Status(), "File transfer failed");
        ExpectDoneState();

        boxes.Clear();
        AddGauge();
        ClickByName(transfer::IDC_LIST_HOST_FILES, "T2.CSV");
        // Removed after the click, so the row stays marked while the file behind it no longer
        // exists.
        fs::remove(host + "/T2.CSV");
        Press(transfer::IDC_BTN_FILE_TO_GUAGE);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error opening file - " + host + "/T2.CSV"});
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_TRUE(CommandsOf("write ").empty());
        ExpectDoneState();
    });
}

// A file larger than an upload takes (a data file followed by 8 GiB, sparse)
// is refused with the reason before the gauge is asked for anything.
TEST_F(UploadTest, AFileLargerThanAnUploadTakesIsRefusedBeforeTheGaugeIsAsked) {
    AddGauge();
    WriteHostFile("BIG.CSV", kDataFile);
    // 8 << 30 bytes is 8 GiB. Resizing leaves the file sparse, so the test needs little disk, yet
    // its size is far above the 64 MiB named in the box.
    fs::resize_file(host + "/BIG.CSV", std::uintmax_t(8) << 30);
    Run([&] {
        Upload("BIG.CSV");
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"Error opening file - " + host + "/BIG.CSV (larger than 64 MiB)"});
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_TRUE(CommandsOf("write ").empty());
        ExpectDoneState();
    });
}

// With m_nDebug set, each upload writes a trace to QuorixDebug.txt in root. After two uploads the
// file holds only the second one, T2. Each sent line is echoed with its own CRLF and its byte
// count: 29 for the header, 14 for "T2,SETUP,29," plus CRLF. A final empty send of 0 bytes gets no
// reply logged.
TEST_F(UploadTest, DebugTraceHoldsTheLastUploadInTheDataFolder) {
    app.m_nDebug = 1;
    AddGauge(0xA7D2);
    WriteHostFile("T1.CSV", "Filename,Type,File Version,\r\nT1,SETUP,29,\r\nfirst\r\n");
    WriteHostFile("T2.CSV", "Filename,Type,File Version,\r\nT2,SETUP,29,\r\n");
    Run([&] {
        Upload("T1.CSV");
        Upload("T2.CSV");
    });
    const std::string path = host + "/T2.CSV";
    const std::string ok = "\r\nSuccess in sending command write /dev/datalog/T2\r\nResponse from gage OK 64"
                           "Waited for Delay of Microseconds = 0\r\n";
    EXPECT_EQ(textfile::ReadAll(root + "/QuorixDebug.txt"),
              "\r\nBefore opening file " + path + "\r\nUSB opened" + ok +
                  "\r\nSending line --> Filename,Type,File Version,\r\r\n\r\nsentbytes = 29" + ok +
                  "\r\nSending line --> T2,SETUP,29,\r\r\n\r\nsentbytes = 14" + ok +
                  "\r\nSending line --> \r\nsentbytes = 0");
    // Without Debug no trace is made.
    fs::remove(root + "/QuorixDebug.txt");
    // With m_nDebug back at 0 the same upload leaves no trace file.
    app.m_nDebug = 0;
    Run([&] { Upload("T2.CSV"); });
    EXPECT_FALSE(fs::exists(root + "/QuorixDebug.txt"));
}
