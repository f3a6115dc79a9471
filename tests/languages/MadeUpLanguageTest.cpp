// The real QuorixS in a language made from the shipped [ENU], every text of
// it two characters longer ("ÄÖ" in front), with a preloaded driver that
// shows every page and opens every dialog and some boxes: every text shown
// comes from the language file, but the few the program shows as they stand
// (numbers, letters, the window's caption and the texts the gauges' files
// name), none is a template's placeholder, and every one fits its control.
#include "EndToEndProgram.h"
#include "core/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kPrefix = "\xC3\x84\xC3\x96"; // "ÄÖ"

// A [ZZZ] section of every [ENU] line with its value prefixed (inside the
// quotes of a quoted value), listed as a supported language.
std::string MadeUpLanguageFile(const std::string& shipped) {
    std::istringstream in(shipped);
    std::string out, made, line;
    bool inEnu = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[')
            inEnu = line == "[ENU]";
        else if (const auto eq = line.find('='); inEnu && eq != std::string::npos) {
            const std::size_t at = eq + 1 + (line.compare(eq + 1, 1, "\"") == 0 ? 1 : 0);
            made += line.substr(0, at) + kPrefix + line.substr(at) + "\r\n";
        }
        if (line == "Supported=ENU")
            line = "Supported=ENU,ZZZ";
        if (line == "ENU=English")
            line += "\r\nZZZ=Made up";
        out += line + "\r\n";
    }
    return out + "[ZZZ]\r\n" + made;
}

// The shipped AppConfig.ini with every page but the live readings, which
// start an office.
std::string AppConfig() {
    std::string text = textfile::ReadAll(std::string(QUORIX_RESOURCES_DIR) + "/AppConfig.ini").value_or("");
    const auto at = text.find("ExcelInterface=1");
    if (at != std::string::npos)
        text.replace(at, 16, "ExcelInterface=0");
    return text;
}

// The reading columns the data file names (its heading line, "ID,THICKNESS,
// ..."): the data view shows them as the file has them.
const std::set<std::string>& ReadingColumns() {
    static const std::set<std::string> columns = [] {
        std::set<std::string> named;
        for (const std::string& line :
             textfile::ReadLines(QUORIX_VIEW_FIXTURE).value_or(std::vector<std::string>{}))
            if (line.rfind("ID,", 0) == 0) {
                std::istringstream cut(line);
                for (std::string column; std::getline(cut, column, ',');)
                    named.insert(column);
            }
        return named;
    }();
    return columns;
}

// Texts the program shows as they stand, not from the language file: the
// window's caption (AppConfig.ini's title and the version), texts without
// letters (point numbers, a custom point list "0-90-180-270"), the notes
// dialog's letters, a file type dialog's caption (the type it writes; not the
// 2D, 3D and 4D MANUAL dialogs', which come from the language file) and the
// data view's reading columns.
bool IsOwnText(const std::string& window, const std::string& text) {
    static const std::set<std::string> types = {
        "NOTES", "LINEAR", "2D", "3D", "BOILER", "LINEAR + CUSTOM POINTS", "MANUAL", "2D + CUSTOM POINTS"};
    const bool letters =
        std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha((unsigned char)c); });
    const bool caption = window == text;
    return (caption && text.rfind("Quorix - Version ", 0) == 0) || !letters ||
           (window == "NOTES" && text.size() == 1 && text[0] >= 'A' && text[0] <= 'P') ||
           (caption && types.count(text)) ||
           (window == kPrefix + "Data View - VIEW.CSV" && ReadingColumns().count(text));
}

// The text a dialog template gives a label that the program is to fill: a
// line that reads so, in any language, shows a placeholder.
bool IsPlaceholder(const std::string& text) {
    return text == "Static" || text == kPrefix + "Static";
}

struct Seen {
    std::vector<std::string> pages; // the tabs' texts
    std::set<std::string> windows;
    std::vector<std::string> english;      // "window: text"
    std::vector<std::string> placeholders; // "window: text"
    std::vector<std::string> clipped;
    std::vector<std::string> boxes;
};

Seen RunInTheMadeUpLanguage() {
    const fs::path root = fs::temp_directory_path() / ("quorix-language-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "program");
    fs::create_directories(root / "home/.config/Quorix");
    fs::create_directories(root / "home/Documents/Quorix/data");
    const auto shipped = textfile::ReadAll(std::string(QUORIX_RESOURCES_DIR) + "/Language.ini");
    EXPECT_TRUE(shipped);
    EXPECT_TRUE(
        textfile::WriteFileAtomic((root / "program/Language.ini").string(), MadeUpLanguageFile(*shipped)));
    EXPECT_TRUE(textfile::WriteFileAtomic((root / "program/AppConfig.ini").string(), AppConfig()));
    EXPECT_TRUE(textfile::WriteFileAtomic((root / "home/.config/Quorix/Settings.ini").string(),
                                          "[Language]\r\nDefault=ZZZ\r\n"));
    // In the data folder, which the pages list: a data file for the data
    // view, a first file to merge and a folder named as a CSV file.
    const fs::path data = root / "home/Documents/Quorix/data";
    EXPECT_TRUE(textfile::WriteFileAtomic((data / "VIEW.CSV").string(),
                                          textfile::ReadAll(QUORIX_VIEW_FIXTURE).value_or("")));
    EXPECT_TRUE(textfile::WriteFileAtomic((data / "a.csv").string(), ",A,\r\n1,x,\r\n"));
    fs::create_directory(data / "DIR.CSV");
    fs::create_symlink(QUORIX_PROGRAM, root / "program/QuorixS");

    const std::string log = (root / "driver.log").string();
    const int rc = endtoend::RunProgram(
        (root / "program/QuorixS").string(),
        {"HOME=" + (root / "home").string(), "QT_QPA_PLATFORM=offscreen",
         std::string("LD_PRELOAD=") + QUORIX_EMULATOR_PRELOAD + ":" + QUORIX_DRIVER_PRELOAD,
         "QUORIX_EMULATOR_DEVICES=none", "QUORIX_EMULATOR_TIMEOUTS=instant", "QUORIX_DRIVER_LOG=" + log},
        std::chrono::seconds(300));
    EXPECT_EQ(rc, 0) << "the program did not end by itself within 300 s (-1) or failed";
    Seen seen;
    for (const std::string& line : textfile::ReadLines(log).value_or(std::vector<std::string>{})) {
        std::vector<std::string> fields;
        std::istringstream cut(line);
        for (std::string field; std::getline(cut, field, '\t');)
            fields.push_back(field);
        if (fields.size() == 2 && fields[0] == "page")
            seen.pages.push_back(fields[1]);
        else if (fields.size() == 2 && fields[0] == "window") {
            seen.windows.insert(fields[1]);
            if (fields[1].rfind(kPrefix, 0) != 0 && !IsOwnText(fields[1], fields[1]))
                seen.english.push_back("the caption " + fields[1]);
        } else if (fields.size() == 3 && fields[0] == "text") {
            if (IsPlaceholder(fields[2]))
                seen.placeholders.push_back(fields[1] + ": " + fields[2]);
            else if (fields[2].rfind(kPrefix, 0) != 0 && !IsOwnText(fields[1], fields[2]))
                seen.english.push_back(fields[1] + ": " + fields[2]);
        } else if (fields.size() == 4 && fields[0] == "clip")
            seen.clipped.push_back(fields[1] + ": " + fields[2] + " (" + fields[3] + ")");
        else if (line.rfind("box ", 0) == 0)
            seen.boxes.push_back(line.substr(4));
    }
    fs::remove_all(root);
    return seen;
}

TEST(MadeUpLanguage, ReachesEveryPageDialogAndBoxAndFitsEveryControl) {
    const Seen seen = RunInTheMadeUpLanguage();
    // Every page and dialog was reached ...
    EXPECT_EQ(seen.pages, (std::vector<std::string>{kPrefix + "Data File Transfer",
                                                    kPrefix + "Software Upgrade", kPrefix + "Terminal",
                                                    kPrefix + "Preferences", kPrefix + "File Create",
                                                    kPrefix + "File Merge", kPrefix + "QVRX File Convert",
                                                    kPrefix + "File Converter", kPrefix + "User Velocity"}));
    // The file type dialogs under the type they write as it stands, the
    // manual grids under their caption from the language file.
    for (const char* title :
         {"NOTES", "LINEAR", "2D", "3D", "BOILER", "LINEAR + CUSTOM POINTS", "2D + CUSTOM POINTS", "MANUAL"})
        EXPECT_TRUE(seen.windows.count(title)) << title << " was not reached";
    for (const char* title : {"Custom Point", "2D MANUAL", "3D MANUAL", "4D MANUAL", "Edit Location Names",
                              "Auto Labeler", "Select Directory for Data Files", "Data View - VIEW.CSV"})
        EXPECT_TRUE(seen.windows.count(kPrefix + title)) << title << " was not reached";
    // ... and shows its texts in the language.
    std::ostringstream english, placeholders, clipped;
    for (const auto& t : seen.english)
        english << "\n  " << t;
    for (const auto& t : seen.placeholders)
        placeholders << "\n  " << t;
    for (const auto& t : seen.clipped)
        clipped << "\n  " << t;
    EXPECT_TRUE(seen.english.empty()) << "texts not from the language file:" << english.str();
    EXPECT_TRUE(seen.placeholders.empty()) << "placeholders shown:" << placeholders.str();
    EXPECT_TRUE(seen.clipped.empty()) << "texts that do not fit their controls:" << clipped.str();
    // The boxes met on the way: the merge folder's entry that is no file, no
    // gauge, a print that failed.
    ASSERT_EQ(seen.boxes.size(), 3u);
    for (const std::string& box : seen.boxes)
        EXPECT_EQ(box.rfind(kPrefix, 0), 0u) << box;
}

} // namespace
