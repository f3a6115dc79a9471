// The real QuorixS, started in its folder as the run command starts it, with
// the gauge emulator preloaded in front of libusb and a driver that acts as
// the user: it lists a simulated gauge, downloads a file into the host folder
// and uploads it back. HOME points into a temporary folder, so the host
// folder and Settings.ini land there.
#include "EndToEndProgram.h"
#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using endtoend::RunProgram;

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
