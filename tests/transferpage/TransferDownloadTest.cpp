// Download and screen capture: which files, the command of each, how the
// reply is saved, the overwrite question, the status line, the progress bar
// and the boxes, for success and for each fault of the gauge.
#include "FileSizeLimit.h"
#include "GridZenFile.h"
#include "OtherUsersFiles.h"
#include "SampleSurvey.h"
#include "TransferPageFixture.h"
#include "ZenFileGenerator.h"
#include "core/Ascii.h"

#include <functional>
#include <sys/stat.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

const std::string kBinary =
    std::string("B\0M\xFF\xFF\n\r\0", 8) + std::string(150, '\xFF') + std::string(3, '\0');

class DownloadTest : public TransferPageTest {
  protected:
    DownloadTest() {
        app.m_nWaitAfterSendingFileReadCommand = 750;
        app.m_nWaitMultipleFileTransfer = 300;
    }

    // Lists the gauge and selects the rows with these names.
    void ListAndSelect(const std::vector<std::string>& names) {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        for (std::size_t i = 0; i < names.size(); ++i)
            ClickByName(transfer::IDC_LIST_GAUGE_FILES, names[i], i > 0);
        ASSERT_EQ(page->m_listGaugeFiles.GetSelectedCount(), int(names.size()));
        ASSERT_TRUE(Enabled(transfer::IDC_BTN_FILE_FROM_GUAGE));
    }

    void ExpectDoneState() {
        EXPECT_FALSE(Enabled(transfer::IDC_BTN_FILE_FROM_GUAGE));
        EXPECT_FALSE(Enabled(transfer::IDC_BTN_FILE_TO_GUAGE));
        int lower = -1, upper = -1;
        page->m_progressTransfer.GetRange(lower, upper);
        EXPECT_EQ(upper, transfer::kDownloadProgressEnd);
        EXPECT_EQ(Progress(), 0);
        EXPECT_FALSE(gaugelink::CUsbDevice::IsOpen());
    }
};

} // namespace

TEST_F(DownloadTest, TextFileIsSavedUpperCasedWithoutItsEndMark) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "abc.csv", "2D", "Filename,Type,File Version,\nABC,2D,29,\n");
    Run([&] {
        ListAndSelect({"abc.csv"});
        clock.ClearWaits();
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(CommandsOf("read "), std::vector<std::string>{"read /dev/datalog/ABC"});
        EXPECT_EQ(HostFile("ABC.CSV"), "Filename,Type,File Version,\r\nABC,2D,29,\r\n");
        EXPECT_EQ(Status(), "File transfer complete. File ABC.CSV saved");
        // The host folder is listed again at once.
        EXPECT_EQ(Row(transfer::IDC_LIST_HOST_FILES, RowOf(transfer::IDC_LIST_HOST_FILES, "ABC.CSV"))[1],
                  "2D");
        EXPECT_EQ(Sleeps(), (std::vector<std::int64_t>{750, 300}));
        EXPECT_TRUE(BoxTexts().empty());
        ExpectDoneState();
        // The button stays off until the next click in the gauge list.
        ClickByName(transfer::IDC_LIST_GAUGE_FILES, "abc.csv");
        EXPECT_TRUE(Enabled(transfer::IDC_BTN_FILE_FROM_GUAGE));
    });
}

TEST_F(DownloadTest, SeveralFilesOfEveryKindComeOneConnectionEach) {
    auto& gauge = AddGauge(0xA7D2);
    const std::string text = std::string(200, 't') + "\r\nlast\r\n"; // several packets
    gauge.Files().Put("/dev/datalog", "GRID1.CSV", "2D", text);
    gauge.Files().Put("/dev/datalog", "PIC.BMP", "", kBinary);
    gauge.Files().Put("/dev/datalog", "FW.BIN", "", kBinary.substr(1));
    const std::string survey = LinearSurveyBytes();
    gauge.Files().Put("/dev/datalog", "LOG.ZEN", "", survey);
    gauge.Files().Put("/dev/datalog", "N1.TXT", "", "note\n");
    Run([&] {
        ListAndSelect({"GRID1.CSV", "PIC.BMP", "FW.BIN", "LOG.ZEN", "N1.TXT"});
        clock.ClearWaits();
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        // In list order, each with its own open, command, reset, close and wait.
        EXPECT_EQ(CommandsOf("read "),
                  (std::vector<std::string>{"read /dev/datalog/FW", "read /dev/datalog/GRID1",
                                            "read /dev/datalog/LOG.ZEN", "read /dev/datalog/N1",
                                            "read /dev/datalog/PIC"}));
        EXPECT_EQ(Connections(), 1 + 5);
        EXPECT_EQ(Sleeps(), (std::vector<std::int64_t>{750, 300, 750, 300, 750, 300, 750, 300, 750, 300}));
        EXPECT_EQ(HostFile("GRID1.CSV"), textfile::NormalizeToCrLf(text));
        EXPECT_EQ(HostFile("PIC.BMP"), kBinary);
        EXPECT_EQ(HostFile("FW.BIN"), kBinary.substr(1));
        EXPECT_EQ(HostFile("LOG.ZEN"), survey);
        EXPECT_EQ(HostFile("N1.TXT"), "note\r\n");
        EXPECT_EQ(Status(), "File transfer complete. File PIC.BMP saved");
        ExpectDoneState();
    });
}

TEST_F(DownloadTest, ReadCommandFollowsTheStorageAndFolder) {
    auto& gauge = AddGauge(0x2000, 0xB61D);
    gauge.Files().Put("/sd/notes", "N1.TXT", "", "n");
    gauge.Files().Put("/dev/export", "LOG", "", "l");
    Run([&] {
        Press(transfer::IDC_BTN_GUAGE_DIR);
        ChooseCombo(transfer::IDC_COMBO_STORAGE, "sd");
        ChooseCombo(transfer::IDC_COMBO_GAUGE_FOLDER, "notes");
        ListAndSelect({"N1.TXT"});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        ChooseCombo(transfer::IDC_COMBO_STORAGE, "Gage");
        ChooseCombo(transfer::IDC_COMBO_GAUGE_FOLDER, "export");
        ListAndSelect({"LOG"});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(CommandsOf("read "),
                  (std::vector<std::string>{"read /sd/notes/N1", "read /dev/export/LOG"}));
        EXPECT_EQ(HostFile("N1.TXT"), "n");
        EXPECT_EQ(HostFile("LOG"), "l");
    });
}

TEST_F(DownloadTest, OverwriteIsAskedOnlyForAFileWithData) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", "new\n");
    gauge.Files().Put("/dev/datalog", "EMPTY.CSV", "2D", "filled\n");
    gauge.Files().Put("/dev/datalog", "low.csv", "2D", "upper\n");
    gauge.Files().Put("/dev/datalog", "LINK.CSV", "2D", "linked\n");
    WriteHostFile("ABC.CSV", "old");
    WriteHostFile("EMPTY.CSV", "");
    WriteHostFile("low.csv", "lower case is another file");
    Run([&] {
        ListAndSelect({"ABC.CSV"});
        boxes.Answer(IDNO);
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "File already exists. Do you want to overwrite?");
        EXPECT_EQ(boxes.Calls()[0].type, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(HostFile("ABC.CSV"), "old");
        EXPECT_EQ(Status(), "Transfer complete");
        ExpectDoneState();

        ListAndSelect({"ABC.CSV", "EMPTY.CSV", "low.csv"});
        boxes.Answer(IDYES);
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(boxes.Calls().size(), 2u); // only ABC.CSV asked again
        EXPECT_EQ(HostFile("ABC.CSV"), "new\r\n");
        EXPECT_EQ(HostFile("EMPTY.CSV"), "filled\r\n");
        EXPECT_EQ(HostFile("LOW.CSV"), "upper\r\n");
        EXPECT_EQ(HostFile("low.csv"), "lower case is another file");

        // A link at the name is asked about too, even one that points nowhere.
        fs::create_symlink(root + "/nowhere", host + "/LINK.CSV");
        ListAndSelect({"LINK.CSV"});
        boxes.Clear();
        boxes.Answer(IDNO);
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File already exists. Do you want to overwrite?"});
        EXPECT_TRUE(fs::is_symlink(host + "/LINK.CSV"));
    });
}

// Answered Yes, the file that came takes the mode the file it replaces has
// as the download ends: one the user made private while it came stays
// private, and so does one the user first made while it came.
TEST_F(DownloadTest, TheSavedFileTakesTheModeOfTheFileItReplacesAtTheEnd) {
    const mode_t umaskBefore = ::umask(022);
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", "new\n");
    const std::string target = host + "/ABC.CSV";
    std::function<void()> whileItComes;
    gauge.AddHandler([&](gaugeemu::Gauge&, std::string_view command) {
        if (command.starts_with("read "))
            whileItComes();
        return false; // the gauge sends the file as ever
    });
    const struct {
        const char* what;
        bool earlier; // a 0644 file stands there before the download
    } cases[] = {{"an earlier file made private", true}, {"a private file first made", false}};
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            fs::remove(target);
            if (c.earlier) {
                WriteHostFile("ABC.CSV", "old");
                ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
            }
            whileItComes = [&] {
                ASSERT_TRUE(textfile::WriteFileAtomic(target, "the user's"));
                ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
            };
            ListAndSelect({"ABC.CSV"});
            boxes.Clear();
            boxes.Answer(IDYES);
            Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File already exists. Do you want to overwrite?"});
            EXPECT_EQ(Status(), "File transfer complete. File ABC.CSV saved");
            EXPECT_EQ(HostFile("ABC.CSV"), "new\r\n");
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << std::oct << (st.st_mode & 0777);
        }
    });
    ::umask(umaskBefore);
}

// A file that came but was not saved says so in the status too, after a
// saved one: the earlier copy made write-protected while it came is refused
// (the box says nothing was written) and kept, and the status says the
// transfer failed, not that it is complete.
TEST_F(DownloadTest, AFileRefusedAfterItCameSaysFailedInTheStatus) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "A.CSV", "2D", "a\n");
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", "new\n");
    WriteHostFile("ABC.CSV", "kept");
    gauge.AddHandler([&](gaugeemu::Gauge&, std::string_view command) {
        if (command == "read /dev/datalog/ABC")
            ::chmod((host + "/ABC.CSV").c_str(), 0444);
        return false; // the gauge sends the file as ever
    });
    Run([&] {
        ListAndSelect({"A.CSV", "ABC.CSV"});
        boxes.Answer(IDYES);
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(CommandsOf("read "),
                  (std::vector<std::string>{"read /dev/datalog/A", "read /dev/datalog/ABC"}));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Nothing was written, as the file there is protected "
                                                       "against writing: " +
                                                       host + "/ABC.CSV"});
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_EQ(HostFile("A.CSV"), "a\r\n");
        EXPECT_EQ(HostFile("ABC.CSV"), "kept");
        ExpectDoneState();
    });
}

TEST_F(DownloadTest, IncompleteRepliesSaveNothingAndSayFailed) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", std::string(300, 'x'));
    gauge.Files().Put("/dev/datalog", "PIC.BMP", "", kBinary);
    gauge.Files().Put("/dev/datalog", "DATA.ZEN", "", LinearSurveyBytes());
    WriteHostFile("ABC.CSV", "old");
    const struct {
        const char* what;
        std::function<void()> fault;
    } faults[] = {
        {"cut short", [&] { gauge.Fault().cutReplyAfterBytes = 100; }},
        {"no end mark", [&] { gauge.SetEndMark(gaugeemu::EndMark::None); }},
        {"unplugged", [&] { gauge.Fault().unplugAfterPackets = 2; }},
    };
    Run([&] {
        for (const auto& f : faults) {
            ListAndSelect({"ABC.CSV"});
            f.fault();
            Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
            EXPECT_EQ(Status(), "File transfer failed") << f.what;
            EXPECT_EQ(HostFile("ABC.CSV"), "old") << f.what;
            EXPECT_TRUE(BoxTexts().empty()) << f.what; // not even the overwrite question
            ExpectDoneState();
            gauge.Fault() = {};
            gauge.SetEndMark(gaugeemu::EndMark::OwnPacket);
            if (!gauge.Present())
                emu->Plug(gauge);
        }
        // A data-logger file that stalls after 640 bytes: its layout says it is cut.
        ListAndSelect({"DATA.ZEN"});
        gauge.Fault().cutReplyAfterBytes = 640;
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_FALSE(HostFile("DATA.ZEN"));
        ExpectDoneState();
        gauge.Fault() = {};
        // A gauge that sends no byte of a binary file: failed as well.
        ListAndSelect({"PIC.BMP"});
        gauge.Files().Remove("/dev/datalog", "PIC.BMP");
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_FALSE(HostFile("PIC.BMP"));
        EXPECT_EQ(fs::directory_iterator(host)->path().filename(), "ABC.CSV"); // no temporary left
    });
}

// The prefix property through the page: a seeded file of every type, cut
// where a gauge that falls silent part way would cut it (a sample of its last
// area and of every other area; every byte of a last block whose end no
// reader reads), as files of names of several dots in every case of letters, all
// downloaded at once: each fails, nothing is saved and no question asked, the
// good copy saved before under each name stays; the whole file then arrives.
TEST_F(DownloadTest, EveryCutOfAGeneratedFileFailsAndKeepsTheEarlierCopy) {
    constexpr unsigned kFirstSeed = 4600;
    const char* const kExtensions[] = {".ZEN", ".zen", ".Zen"};
    auto& gauge = AddGauge();
    emu->SetRecording(false);
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + std::size(kFileTypes); ++seed) {
        const GeneratedZenFile g = GenerateZenFile(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + g.Describe());
        const std::string whole(g.file.Bytes().begin(), g.file.Bytes().end());
        std::vector<std::string> names;
        for (std::size_t size : CutSizes(g, 128)) {
            if (size == 0)
                continue; // nothing at all: no reply
            names.push_back("S" + std::to_string(seed) + ".Cut." + std::to_string(size) +
                            kExtensions[names.size() % 3]);
            gauge.Files().Put("/dev/datalog", names.back(), "", whole.substr(0, size));
            WriteHostFile(ascii::Upper(names.back()), whole);
        }
        names.push_back("S" + std::to_string(seed) + ".Whole" + kExtensions[seed % 3]);
        gauge.Files().Put("/dev/datalog", names.back(), "", whole);
        Run([&] {
            Press(transfer::IDC_BTN_GUAGE_DIR);
            ASSERT_EQ(page->m_listGaugeFiles.GetItemCount(), int(names.size()));
            ClickRow(transfer::IDC_LIST_GAUGE_FILES, 0);
            QTest::keyClick(List(transfer::IDC_LIST_GAUGE_FILES), Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(page->m_listGaugeFiles.GetSelectedCount(), int(names.size()));
            Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
            EXPECT_TRUE(BoxTexts().empty()); // not even the overwrite question
        });
        for (const std::string& name : names)
            ASSERT_TRUE(HostFile(ascii::Upper(name)) == whole) << name;
        EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(host), {})),
                  names.size()); // no temporary file
        for (const std::string& name : names)
            gauge.Files().Remove("/dev/datalog", name);
        fs::remove_all(host);
        fs::create_directory(host);
    }
}

// A file larger than any reply kept in memory (52,000 readings with their
// A-scans) is saved whole: its reply streams into its file.
TEST_F(DownloadTest, AFileLargerThanTheMemoryBoundIsSaved) {
    auto& gauge = AddGauge();
    const std::string big = *textfile::ReadAll(WriteGridZenFile(root + "/BIG.ZEN", 104, true).string());
    ASSERT_GT(big.size(), std::size_t(64) << 20); // the bound of a reply held in memory
    gauge.Files().Put("/dev/datalog", "Big.Survey.zen", "", big);
    emu->SetRecording(false);
    Run([&] {
        ListAndSelect({"Big.Survey.zen"});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(Status(), "File transfer complete. File BIG.SURVEY.ZEN saved");
        EXPECT_TRUE(HostFile("BIG.SURVEY.ZEN") == big); // byte for byte
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"BIG.SURVEY.ZEN"});
    });
}

TEST_F(DownloadTest, CommandNotTakenShowsNothing) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", "x");
    Run([&] {
        ListAndSelect({"ABC.CSV"});
        gauge.Fault().writeTimeouts = 2; // the command and its retry
        clock.ClearWaits();
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(Status(), "");
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_FALSE(HostFile("ABC.CSV"));
        EXPECT_EQ(Sleeps(), (std::vector<std::int64_t>{gaugelink::kRetryReopenWaitMs, 300}));
        ExpectDoneState();
    });
}

TEST_F(DownloadTest, NoGaugeGivesOneBoxPerFileAndKeepsTheStatus) {
    auto& gauge = AddGauge();
    for (const char* name : {"A.CSV", "B.CSV", "C.CSV"})
        gauge.Files().Put("/dev/datalog", name, "2D", "x");
    Run([&] {
        ListAndSelect({"A.CSV", "B.CSV", "C.CSV"});
        emu->Unplug(gauge);
        clock.ClearWaits();
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>(3, kOpenFailure)));
        for (const auto& call : boxes.Calls())
            EXPECT_EQ(call.Icon(), MB_ICONERROR);
        EXPECT_EQ(Status(), "");
        EXPECT_TRUE(Sleeps().empty()); // no wait between files that never started
        ExpectDoneState();
    });
}

TEST_F(DownloadTest, ANameThatIsNoFilesIsRefusedAndAFileThatCannotBeWrittenIsReported) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", "x");
    gauge.Files().Put("/dev/datalog", "DEF.CSV", "2D", "y");
    fs::create_directories(host + "/ABC.CSV/inside"); // a folder in the file's place
    ASSERT_EQ(::mkfifo((host + "/DEF.CSV").c_str(), 0600), 0);
    gauge.Files().Put("/dev/datalog", "GHI.CSV", "2D", "z");
    ASSERT_TRUE(textfile::WriteFileAtomic(host + "/GHI.CSV", "kept"));
    fs::permissions(host + "/GHI.CSV", fs::perms::owner_read);
    Run([&] {
        // Refused for what is there before the gauge is asked for it, never
        // asked about, left as it is.
        for (const auto& [name, kind] : {std::pair{"ABC.CSV", "folder"}, std::pair{"DEF.CSV", "FIFO"}}) {
            boxes.Clear();
            ListAndSelect({name});
            Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
            EXPECT_TRUE(CommandsOf("read ").empty()) << name;
            EXPECT_EQ(BoxTexts(),
                      std::vector<std::string>{"Nothing was written, as the name is taken by something "
                                               "other than a file: " +
                                               host + "/" + name + " (" + kind + ")"});
            EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
            EXPECT_EQ(Status(), "File transfer failed");
        }
        EXPECT_TRUE(fs::is_directory(host + "/ABC.CSV/inside"));
        EXPECT_TRUE(fs::is_fifo(host + "/DEF.CSV"));
        // So is a file the user may not write, never asked about.
        boxes.Clear();
        ListAndSelect({"GHI.CSV"});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_TRUE(CommandsOf("read ").empty());
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Nothing was written, as the file there is protected "
                                                       "against writing: " +
                                                       host + "/GHI.CSV"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_EQ(textfile::ReadAll(host + "/GHI.CSV"), "kept");
        // The host folder gone meanwhile: the file cannot be written, the
        // file error, and the status says why.
        fs::remove_all(host);
        boxes.Clear();
        ListAndSelect({"ABC.CSV"});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error opening file - " + host + "/ABC.CSV"});
        EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
        EXPECT_EQ(Status(), "File transfer failed. File ABC.CSV not saved: No such file or directory");
    });
}

// A host folder that does not let the user put the file there (one the user
// may not write; a shared one, sticky as /tmp, where another user's file
// stands at the name) is found before the gauge is asked and before any
// question, with the reason; the file there stays as it was.
TEST_F(DownloadTest, AHostFolderThatRefusesTheNameIsFoundBeforeTheGaugeIsAsked) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "ABC.CSV", "2D", "new");
    WriteHostFile("ABC.CSV", "kept");
    const struct {
        const char* what;
        mode_t folderMode;
        bool anotherUsers;
        std::string box;
    } cases[] = {
        {"a host folder the user may not write", 0555, false,
         "Nothing was written, as the folder does not let you write a file into it: " + host},
        {"another user's file in a shared host folder", 01777, true,
         "Nothing was written, as the file there belongs to another user and the shared folder lets only its "
         "owner replace it: " +
             host + "/ABC.CSV"},
    };
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            if (c.anotherUsers && !CanGiveFilesToAnotherUser())
                continue; // only root can give a file to another user
            if (c.anotherUsers) {
                ASSERT_EQ(::chmod((host + "/ABC.CSV").c_str(), 0666), 0);
                ASSERT_EQ(::chown((host + "/ABC.CSV").c_str(), kAnotherUser, kAnotherUser), 0);
                ASSERT_EQ(::chown(host.c_str(), kAnotherUser, kAnotherUser), 0);
            }
            ASSERT_EQ(::chmod(host.c_str(), c.folderMode), 0);
            ListAndSelect({"ABC.CSV"});
            boxes.Clear();
            {
                const WithoutRootsOverrides asAUser;
                Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
            }
            EXPECT_TRUE(CommandsOf("read ").empty());
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
            EXPECT_EQ(boxes.Calls()[0].Icon(), MB_ICONERROR);
            EXPECT_EQ(Status(), "File transfer failed");
            EXPECT_EQ(HostFile("ABC.CSV"), "kept");
            ASSERT_EQ(::chmod(host.c_str(), 0755), 0);
            ASSERT_EQ(::chown(host.c_str(), ::geteuid(), ::getegid()), 0);
            ExpectDoneState();
        }
    });
}

// The names the library refuses too: one that would leave the host folder,
// and one whose read command is longer than the gauge takes.
TEST_F(DownloadTest, NamesThatAreNoPlainFileNamesAreNeverFetched) {
    auto& gauge = AddGauge();
    const std::string longName = std::string(200, 'L') + ".CSV";
    gauge.Files().Put("/dev/datalog", "../EVIL.CSV", "2D", "x");
    gauge.Files().Put("/dev/datalog", "a\\b.csv", "2D", "x");
    gauge.Files().Put("/dev/datalog", "..", "", "x");
    gauge.Files().Put("/dev/datalog", longName, "2D", "x");
    gauge.Files().Put("/dev/datalog", "GOOD.CSV", "2D", "good");
    Run([&] {
        ListAndSelect({"../EVIL.CSV", "a\\b.csv", "..", "GOOD.CSV"});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(CommandsOf("read "), std::vector<std::string>{"read /dev/datalog/GOOD"});
        EXPECT_EQ(Status(), "File transfer complete. File GOOD.CSV saved");
        EXPECT_FALSE(fs::exists(root + "/EVIL.CSV"));
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"GOOD.CSV"});
        ListAndSelect({"../EVIL.CSV"});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(Status(), "File transfer failed");
        ListAndSelect({longName});
        Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_EQ(CommandsOf("read "), std::vector<std::string>{"read /dev/datalog/GOOD"});
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"GOOD.CSV"});
    });
}

// A full disk, as a file size limit on this process for the download (the
// signal of a write past it left as the program gets it): the page says which
// file was not saved and why, not the words of a gauge that stopped; the
// earlier file stays and nothing is left beside it.
TEST_F(DownloadTest, AFullDiskNamesTheFileAndTheReason) {
    auto& gauge = AddGauge();
    gauge.Files().Put("/dev/datalog", "BIG.CSV", "2D", std::string(400 * 1024, 'b'));
    gauge.Files().Put("/dev/datalog", "SMALL.CSV", "2D", "small");
    WriteHostFile("BIG.CSV", "old");
    Run([&] {
        // Part way through (the reply stops being read), and at the save of a file held back until then.
        for (const auto& [name, limit] :
             {std::pair{"BIG.CSV", rlim_t(100000)}, std::pair{"SMALL.CSV", rlim_t(0)}}) {
            ListAndSelect({name});
            {
                const ScopedFileSizeLimit full(limit);
                Press(transfer::IDC_BTN_FILE_FROM_GUAGE);
            }
            EXPECT_EQ(Status(),
                      std::string("File transfer failed. File ") + name + " not saved: File too large");
            EXPECT_TRUE(BoxTexts().empty()) << name;
            ExpectDoneState();
        }
        EXPECT_EQ(HostFile("BIG.CSV"), "old");
        EXPECT_EQ(Names(transfer::IDC_LIST_HOST_FILES), std::vector<std::string>{"BIG.CSV"});
        EXPECT_EQ(std::distance(fs::directory_iterator(host), {}), 1); // no temporary left
    });
}

TEST_F(DownloadTest, ScreenCaptureSavesTheGaugesPicture) {
    for (int product : {0x9010, 0xA7D2}) {
        emu->Reset();
        AddGauge(product);
        fs::remove(host + "/SCREEN.BMP");
        Run([&] {
            EXPECT_EQ(page->m_listGaugeFiles.GetSelectedCount(), 0);
            Press(transfer::IDC_BTN_SCREENCAPTURE);
            EXPECT_EQ(Commands(), std::vector<std::string>{"read /sd/datalog/SCREEN"});
            EXPECT_EQ(HostFile("SCREEN.BMP"), gaugeemu::DefaultScreenBitmap());
            EXPECT_EQ(Status(), "File transfer complete. File SCREEN.BMP saved");
            EXPECT_EQ(page->m_bScreenCapture, 0);
            ExpectDoneState();
        });
    }
}

TEST_F(DownloadTest, AScreenCaptureCutShortOfItsSizeIsNotSaved) {
    AddGauge(0x9010).Fault().cutReplyAfterBytes = 200; // the picture's header gives 246 bytes
    fs::remove(host + "/SCREEN.BMP");
    Run([&] {
        Press(transfer::IDC_BTN_SCREENCAPTURE);
        EXPECT_EQ(Status(), "File transfer failed");
        EXPECT_FALSE(HostFile("SCREEN.BMP"));
    });
}
