// The QVRX File Convert page with the console stub as "Tallyform Converter":
// its texts, the progress numbers, the program's error text, a missing
// program, the product check of the chosen file, and a picture.
#include "tools/tallyformconverter/FileConvertFile.h"

#include <fstream>

#include "PageFixture.h"
#include "StubSupport.h"

namespace {

// Each test drives the Tallyform convert page with the console stub installed under the name
// "Tallyform Converter", so a StubScript set before Convert decides what the child prints and how
// it ends.
class FileConvertFilePageTest : public PageFixture<tools::tallyformconverter::CFileConvertFile> {
  protected:
    using P = tools::tallyformconverter::CFileConvertFile;

    FileConvertFilePageTest() { Install("Tallyform Converter", QUORIX_CONSOLE_STUB); }

    // Writes a small CSV whose first line is the caller's choice and whose one data row ends in
    // CRLF; binary mode keeps those bytes as written, and the first line is what the product check
    // turns on.
    std::string DataFile(const std::string& name, const std::string& firstLine) {
        const std::string path = root + "/data/" + name;
        std::ofstream(path, std::ios::binary) << firstLine << "\r\n1,2,3\r\n";
        return path;
    }
    // The answer is queued before the press because the page opens its file dialog inside the
    // press and takes whatever answer is waiting.
    void Select(const std::string& path) {
        files.Answer({path});
        Press(P::IDC_SELECT_FILE_CONVERT);
    }
};

TEST_F(FileConvertFilePageTest, TheTextsAndTheFileDialog) {
    Run([&] {
        EXPECT_EQ(page->GetTitle(), "QVRX File Convert");
        EXPECT_EQ(Text(P::IDC_SELECT_FILE_CONVERT), "&Select File");
        EXPECT_EQ(Text(P::IDC_STATIC_FILE), "File:");
        EXPECT_EQ(Text(P::IDC_BTN_CONVERT), "&Convert");
        EXPECT_EQ(Text(P::IDC_STATIC_CONVERT_PROGRESS), "Progress:");
        EXPECT_EQ(Text(P::IDC_STATIC_CONVERT_STATUS), "Status:");
        EXPECT_FALSE(Enabled(P::IDC_BTN_CONVERT));
        Select(root + "/data/A.csv");
        // The filter keeps the pipe-separated form ending in "||", and the dialog opens in the
        // data folder under the current directory.
        EXPECT_EQ(files.Calls().at(0).filter, "CSV Files (*.csv)|*.csv||");
        EXPECT_EQ(files.Calls().at(0).initialFolder, platform::CurrentDirectory() + "/data");
        EXPECT_TRUE(Enabled(P::IDC_BTN_CONVERT));
    });
}

TEST_F(FileConvertFilePageTest, TheProgressNumbersMoveTheBarAndASecondConvertRunsTheSameWay) {
    // Each number is its own piece, so the stub waits for the page to read 0 before writing 25,
    // and so on; the record file receives the arguments the page passed.
    StubScript script("0\\n|25\\n|50\\n|75\\n|100\\n", "exit:0", record);
    const std::string input = DataFile("my data (1) & 'two'.csv", "Filename,Type");
    std::vector<int> values;
    Run([&] {
        Select(input);
        // valueChanged fires only on a change: the first run's 0 matches the bar's starting value
        // and is not recorded, while the second run's 0 follows 100 and is.
        QObject::connect(Bar(), &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
        for (int run = 0; run < 2; ++run) {
            Press(P::IDC_BTN_CONVERT);
            EXPECT_FALSE(Enabled(P::IDC_SELECT_FILE_CONVERT));
            ASSERT_TRUE(FinishRun());
            EXPECT_EQ(Status(), Completed());
            const auto lines = RecordLines(record);
            // The record's first line is the child's process id and is skipped; the page passes
            // the file and "GET_PERCENT_DONE", and the child's input is already at its end.
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
                      (std::vector<std::string>{input, "GET_PERCENT_DONE", "stdin at end"}));
            EXPECT_TRUE(Enabled(P::IDC_BTN_CONVERT));
        }
    });
    // The bar is not reset at Convert: the second run starts from 100.
    EXPECT_EQ(values, (std::vector<int>{25, 50, 75, 100, 0, 25, 50, 75, 100}));
    EXPECT_TRUE(boxes.Calls().empty());
}

// The program's output becomes the box text as printed, trailing line feed included; a kill after
// progress numbers, or a clean exit with no output, fails without a box.
TEST_F(FileConvertFilePageTest, TheProgramsErrorTextIsShownInABoxAndTheRunFails) {
    const struct {
        const char* output;
        const char* end;
        std::vector<std::string> boxTexts;
    } cases[] = {
        {"Cannot convert this file\\n", "exit:1", {"Cannot convert this file\n"}},
        {"0\\n|50\\n", "signal:9", {}},
        {"", "exit:0", {}},
    };
    Run([&] {
        Select(DataFile("A.csv", "Filename,Type"));
        for (const auto& c : cases) {
            StubScript script(c.output, c.end);
            // The box recorder keeps calls from earlier cases, so only calls past this count
            // belong to the current run.
            const std::size_t before = boxes.Calls().size();
            Press(P::IDC_BTN_CONVERT);
            ASSERT_TRUE(FinishRun()) << c.output;
            EXPECT_EQ(Status(), Failed()) << c.output;
            std::vector<std::string> texts;
            for (std::size_t i = before; i < boxes.Calls().size(); ++i) {
                texts.push_back(boxes.Calls()[i].text);
                EXPECT_EQ(boxes.Calls()[i].Icon(), MB_ICONERROR);
            }
            EXPECT_EQ(texts, c.boxTexts) << c.output;
        }
    });
}

// Removing the installed file makes the start fail; the page reports that only in its status, with
// no box, and lets Convert be pressed again.
TEST_F(FileConvertFilePageTest, AMissingProgramFails) {
    std::filesystem::remove(root + "/Tallyform Converter");
    Run([&] {
        Select(DataFile("A.csv", "Filename,Type"));
        Press(P::IDC_BTN_CONVERT);
        ASSERT_TRUE(FinishRun());
        EXPECT_EQ(Status(), Failed());
        EXPECT_TRUE(Enabled(P::IDC_BTN_CONVERT));
    });
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(FileConvertFilePageTest, AFileOfAnotherProductIsRefused) {
    // Only a first line starting "ID,PRODUCT: " with a value other than 47-310 is refused, even
    // the shorter "47"; the same value without "ID,", or another header, is accepted.
    const std::pair<const char*, bool> firstLines[] = {
        {"ID,PRODUCT: 47-310", true}, {"ID,PRODUCT: 47-311", false}, {"ID,PRODUCT: 47", false},
        {"PRODUCT: 47-311", true},    {"Filename,Type", true},
    };
    Run([&] {
        for (const auto& [line, accepted] : firstLines) {
            const std::size_t before = boxes.Calls().size();
            const std::string path = DataFile("A.csv", line);
            Select(path);
            EXPECT_EQ(Enabled(P::IDC_BTN_CONVERT), accepted) << line;
            EXPECT_EQ(Text(P::IDC_EDIT_FILE), path) << line;
            // A refused file raises exactly one box and an accepted one none; its path still shows
            // in the file field.
            ASSERT_EQ(boxes.Calls().size(), before + (accepted ? 0 : 1)) << line;
            if (!accepted) {
                EXPECT_EQ(boxes.Calls().back().text, "File conversion not supported for selected file type");
                EXPECT_EQ(boxes.Calls().back().Icon(), MB_ICONERROR);
            }
        }
    });
}

TEST_F(FileConvertFilePageTest, PictureOfThePageAfterAConversion) {
    app.m_strLogoBitmapPath = std::string(QUORIX_RESOURCES_DIR) + "/QuorixLogo.bmp";
    // The pieces end at 100, so the picture shows a full bar after a completed run.
    StubScript script("0\\n|40\\n|80\\n|100\\n", "exit:0");
    Run([&] {
        Select(DataFile("PLANT3_UNIT7.csv", "Filename,Type"));
        Press(P::IDC_BTN_CONVERT);
        ASSERT_TRUE(FinishRun());
        EXPECT_TRUE(
            testing_ui::SaveScreenshot(testing_ui::FindWindow("Conversion test"), "convertfile-page.png"));
    });
}

} // namespace
