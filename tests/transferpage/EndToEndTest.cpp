// The real QuorixS, started in its folder as the run command starts it, with
// the gauge emulator preloaded in front of libusb and a driver that acts as
// the user: it lists a simulated gauge, downloads a file into the host folder
// and uploads it back. HOME points into a temporary folder, so the host
// folder and Settings.ini land there.
#include "EndToEndProgram.h"
#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using endtoend::RunProgram;

namespace {

// A folder of the run's own, with the emulated gauge's store in it.
fs::path MakeRunFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    fs::create_directories(fs::path(pattern) / "store/dev/datalog");
    return pattern;
}

// QuorixS with its home in the run's folder, the newer gauge emulated from
// its store and the driver preloaded, writing to log; status as
// RunProgramStatus gives it.
int RunDriven(const fs::path& root, const std::string& log, const std::vector<std::string>& more,
              std::chrono::seconds limit) {
    std::vector<std::string> env = {"HOME=" + (root / "home").string(),
                                    "QT_QPA_PLATFORM=offscreen",
                                    std::string("LD_PRELOAD=") + QUORIX_EMULATOR_PRELOAD + ":" +
                                        QUORIX_DRIVER_PRELOAD,
                                    "QUORIX_EMULATOR_STORE=" + (root / "store").string(),
                                    "QUORIX_EMULATOR_DEVICES=ffff:9010",
                                    "QUORIX_DRIVER_LOG=" + log};
    env.insert(env.end(), more.begin(), more.end());
    return endtoend::RunProgramStatus(QUORIX_PROGRAM, env, limit);
}

} // namespace

TEST(QuorixSWithEmulatedGauge, ListsDownloadsAndUploadsBack) {
    const fs::path root = fs::temp_directory_path() / ("quorix-endtoend-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "store/dev/datalog");
    fs::create_directories(root / "home");
    const std::string content = "Filename,Type,File Version,\r\nE2E,2D,29,\r\nA0001,1.250,\r\n";
    ASSERT_TRUE(textfile::WriteFileAtomic((root / "store/dev/datalog/E2E.CSV").string(), content));

    const std::string log = (root / "driver.log").string();
    const std::string transcript = (root / "usb.log").string();
    const int rc =
        RunProgram(QUORIX_PROGRAM,
                   {"HOME=" + (root / "home").string(), "QT_QPA_PLATFORM=offscreen",
                    std::string("LD_PRELOAD=") + QUORIX_EMULATOR_PRELOAD + ":" + QUORIX_DRIVER_PRELOAD,
                    "QUORIX_EMULATOR_STORE=" + (root / "store").string(), "QUORIX_EMULATOR_DEVICES=ffff:9010",
                    "QUORIX_EMULATOR_TIMEOUTS=instant", "QUORIX_EMULATOR_TRANSCRIPT=" + transcript,
                    "QUORIX_DRIVER_LOG=" + log, "QUORIX_DRIVER_FILE=E2E.CSV"},
                   std::chrono::seconds(90));
    EXPECT_EQ(rc, 0);
    const auto lines = textfile::ReadLines(log);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines,
              (std::vector<std::string>{
                  "window", "click 1010", "status Gage directory file list refresh complete",
                  "gauge row found", "click 1005", "status File transfer complete. File E2E.CSV saved",
                  "host row found", "click 1004", "status Transfer complete", "close"}));

    // The download landed in the default host folder below HOME.
    const fs::path host = root / "home/Documents/Quorix/data";
    const auto downloaded = textfile::ReadAll((host / "E2E.CSV").string());
    EXPECT_EQ(downloaded, textfile::NormalizeToCrLf(content));
    // The upload went to the gauge, which wrote it back into its store.
    const auto usb = textfile::ReadAll(transcript);
    ASSERT_TRUE(usb);
    EXPECT_NE(usb->find("read /dev/datalog/E2E"), std::string::npos);
    EXPECT_NE(usb->find("write /dev/datalog/E2E"), std::string::npos);
    EXPECT_EQ(textfile::ReadAll((root / "store/dev/datalog/E2E.CSV").string()), downloaded);
    // The page saved its folder when the window closed.
    const auto settings = textfile::ReadAll((root / "home/.config/Quorix/Settings.ini").string());
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->find("HostDirPath=" + host.string()), std::string::npos);
    fs::remove_all(root);
}

TEST(QuorixSWithEmulatedGauge, DataViewShowsTheSelectedHostFile) {
    const fs::path root = fs::temp_directory_path() / ("quorix-endtoend-view-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path host = root / "home/Documents/Quorix/data";
    fs::create_directories(host);
    fs::create_directories(root / "store/dev/datalog");
    fs::copy_file(QUORIX_DATAVIEW_FIXTURE, host / "TANK1.CSV");

    const std::string log = (root / "driver.log").string();
    const int rc =
        RunProgram(QUORIX_PROGRAM,
                   {"HOME=" + (root / "home").string(), "QT_QPA_PLATFORM=offscreen",
                    std::string("LD_PRELOAD=") + QUORIX_EMULATOR_PRELOAD + ":" + QUORIX_DRIVER_PRELOAD,
                    "QUORIX_EMULATOR_STORE=" + (root / "store").string(), "QUORIX_EMULATOR_TIMEOUTS=instant",
                    "QUORIX_DRIVER_LOG=" + log, "QUORIX_DRIVER_DATAVIEW=TANK1.CSV"},
                   std::chrono::seconds(90));
    EXPECT_EQ(rc, 0);
    const auto lines = textfile::ReadLines(log);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"window", "host row found", "click 1036",
                                                "data view Data View - TANK1.CSV", "readings 8",
                                                "notes CORROSION", "chart shown", "click 1", "close"}));
    fs::remove_all(root);
}

// Ended by SIGTERM while a download streams into its part (the gauge's file
// comes at the pace of USB and takes many seconds), QuorixS leaves no part in
// the host folder and ends as SIGTERM ends it.
TEST(QuorixSWithEmulatedGauge, ASignalWhileADownloadIsWrittenLeavesNoPart) {
    const fs::path root = MakeRunFolder("quorix-endtoend-signal");
    ASSERT_FALSE(root.empty());
    const fs::path host = root / "home/Documents/Quorix/data";
    fs::create_directories(host);
    // 20 MB: well over ten seconds of USB.
    std::string content = "Filename,Type,File Version,\r\nBIG,2D,29,\r\n";
    for (int i = 0; i < 1200000; ++i)
        content += "A" + std::to_string(1000000 + i) + ",1.250,\r\n";
    ASSERT_TRUE(textfile::WriteFileAtomic((root / "store/dev/datalog/BIG.CSV").string(), content));

    const std::string log = (root / "driver.log").string();
    const int status = RunDriven(
        root, log,
        {"QUORIX_EMULATOR_TIMEOUTS=real", "QUORIX_EMULATOR_PACING=usb", "QUORIX_DRIVER_FILE=BIG.CSV",
         "QUORIX_DRIVER_END_DOWNLOAD=" + std::to_string(SIGTERM), "QUORIX_DRIVER_HOST=" + host.string()},
        std::chrono::seconds(180));
    EXPECT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
        << "wait status " << status;
    const auto lines = textfile::ReadLines(log);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"window", "click 1010",
                                                "status Gage directory file list refresh complete",
                                                "gauge row found", "click 1005", "part seen"}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(host))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
    fs::remove_all(root);
}

// Started with its standard descriptors closed (a launcher or a script that
// closed them), QuorixS opens them on /dev/null before anything else, so no
// file it opens takes their numbers.
TEST(QuorixSWithEmulatedGauge, StartedWithItsStandardDescriptorsClosedItHasThemOnTheNullDevice) {
    std::string pattern = (fs::temp_directory_path() / "quorix-endtoend-closed-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "store/dev/datalog");
    fs::create_directories(root / "home");
    const std::string log = (root / "driver.log").string();
    const int status = endtoend::RunProgramStatus(
        QUORIX_PROGRAM,
        {"HOME=" + (root / "home").string(), "QT_QPA_PLATFORM=offscreen",
         std::string("LD_PRELOAD=") + QUORIX_EMULATOR_PRELOAD + ":" + QUORIX_DRIVER_PRELOAD,
         "QUORIX_EMULATOR_STORE=" + (root / "store").string(), "QUORIX_EMULATOR_TIMEOUTS=instant",
         "QUORIX_DRIVER_LOG=" + log, "QUORIX_DRIVER_DESCRIPTORS=1"},
        std::chrono::seconds(90), {0, 1, 2});
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    const auto lines = textfile::ReadLines(log);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"window", "descriptors /dev/null /dev/null /dev/null"}));
    fs::remove_all(root);
}

// A folder picked with Select Directory and the storage chosen are the
// user's settings from the moment they are made: QuorixS ended by SIGTERM (a
// logout) or SIGHUP (its terminal closed) afterwards keeps both for the next
// start.
TEST(QuorixSWithEmulatedGauge, ChoicesMadeBeforeAnEndingSignalAreKept) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path root = MakeRunFolder("quorix-endtoend-kept");
        ASSERT_FALSE(root.empty());
        const fs::path survey = root / "home/Documents/Quorix/data/Survey";
        fs::create_directories(survey);
        const std::string log = (root / "driver.log").string();
        const int status = RunDriven(root, log,
                                     {"QUORIX_EMULATOR_TIMEOUTS=instant", "QUORIX_DRIVER_PICK=Survey",
                                      "QUORIX_DRIVER_END_AFTER_CHOICES=" + std::to_string(signal)},
                                     std::chrono::seconds(90));
        EXPECT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "wait status " << status;
        EXPECT_EQ(textfile::ReadLines(log),
                  (std::vector<std::string>{"window", "click 1010", "storage sd", "click 1008", "click 1",
                                            "host " + survey.string()}));
        const auto settings = textfile::ReadAll((root / "home/.config/Quorix/Settings.ini").string());
        ASSERT_TRUE(settings);
        EXPECT_NE(settings->find("HostDirPath=" + survey.string() + "\r\n"), std::string::npos) << *settings;
        EXPECT_NE(settings->find("MediaType=sd\r\n"), std::string::npos) << *settings;
        fs::remove_all(root);
    }
}
