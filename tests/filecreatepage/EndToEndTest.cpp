// The real QuorixS, started from a folder of its own whose AppConfig.ini
// shows the File Create page for ZENTA 9, with the gauge emulator preloaded
// and a driver that acts as the user: it creates a 2D template, finds it in
// the data folder on the transfer page and uploads it to the gauge.
#include "EndToEndProgram.h"
#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The shipped AppConfig.ini with the page and the model switched on.
std::string AppConfig() {
    std::string text = textfile::ReadAll(std::string(QUORIX_RESOURCES_DIR) + "/AppConfig.ini").value_or("");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"FileCreate=0", "FileCreate=1"},
                                   {"ZENTA 9=\n", "ZENTA 9=ZENTA 9\n"},
                                   {"ZENTA 9=\r\n", "ZENTA 9=ZENTA 9\r\n"}}) {
        const auto at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

TEST(QuorixSCreatesATemplate, A2DTemplateLandsInTheDataFolderAndUploads) {
    const fs::path root = fs::temp_directory_path() / ("quorix-create-endtoend-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "program");
    fs::create_directories(root / "store/dev/datalog");
    fs::create_directories(root / "home");
    const std::string config = AppConfig();
    ASSERT_NE(config.find("FileCreate=1"), std::string::npos);
    ASSERT_NE(config.find("ZENTA 9=ZENTA 9"), std::string::npos);
    ASSERT_TRUE(textfile::WriteFileAtomic((root / "program/AppConfig.ini").string(), config));
    fs::copy_file(std::string(QUORIX_RESOURCES_DIR) + "/Language.ini", root / "program/Language.ini");
    fs::create_symlink(QUORIX_PROGRAM, root / "program/QuorixS");

    const std::string log = (root / "driver.log").string();
    const int rc = endtoend::RunProgram(
        (root / "program/QuorixS").string(),
        {"HOME=" + (root / "home").string(), "QT_QPA_PLATFORM=offscreen",
         std::string("LD_PRELOAD=") + QUORIX_EMULATOR_PRELOAD + ":" + QUORIX_DRIVER_PRELOAD,
         "QUORIX_EMULATOR_STORE=" + (root / "store").string(), "QUORIX_EMULATOR_DEVICES=ffff:9010",
         "QUORIX_EMULATOR_TIMEOUTS=instant", "QUORIX_DRIVER_LOG=" + log},
        std::chrono::seconds(90));
    EXPECT_EQ(rc, 0);
    const auto lines = textfile::ReadLines(log);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{
                          "window", "create tab shown", "choose ZENTA 9", "choose 2D", "dialog 2D", "click 1",
                          "box Successfully created file  TANK1.CSV", "transfer tab shown", "click 1011",
                          "host row found", "click 1004", "status Transfer complete", "close"}));

    // The template is in the default data folder below HOME ...
    const auto created = textfile::ReadAll((root / "home/Documents/Quorix/data/TANK1.CSV").string());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->rfind("ZOD: 1,Product: 47-310,Version: V1.03,\r\n", 0), 0u);
    EXPECT_NE(created->find("\r\nTANK1.CSV,2D,29,T,A,01,F,12,ROW,1,1,STANDARD,0,0,0,"), std::string::npos);
    EXPECT_NE(created->find("\r\nDESCRIPTION:,TANK 1,\r\nLOCATION:,NORTH,\r\nINSPECTOR ID:,7,\r\n"),
              std::string::npos);
    // ... and the gauge took it as it is.
    EXPECT_EQ(textfile::ReadAll((root / "store/dev/datalog/TANK1.CSV").string()), created);
    fs::remove_all(root);
}

} // namespace
