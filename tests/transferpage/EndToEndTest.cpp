// The real QuorixS, started in its folder as the run command starts it, with
// the gauge emulator preloaded in front of libusb and a driver that acts as
// the user: it lists a simulated gauge, downloads a file into the host folder
// and uploads it back. HOME points into a temporary folder, so the host
// folder and Settings.ini land there.
#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Starts the program in its folder with the environment given on top of
// this one (XDG folders removed); its exit code, or -1 when it had to be
// stopped after the time-out.
int RunProgram(const std::string& program, const std::vector<std::string>& extraEnv,
               std::chrono::seconds limit) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_", 0) != 0 && entry.rfind("HOME=", 0) != 0 && entry.rfind("LD_PRELOAD=", 0) != 0)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string folder = fs::path(program).parent_path().string();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -2;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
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
