// The ".ulb" label file: round trip, the reader's leniency, names and the
// overwrite question.
#include "TestSupport.h"

#include "app/core/LumaqApp.h"
#include "core/TextFile.h"
#include "filecreate/LocationLabelFile.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utility>

namespace filecreate::test {
namespace {

// Builds paths inside the host folder that HostFolder provides.
class LabelFiles : public HostFolder {
  protected:
    std::string Path(const char* name) const { return (host_ / name).string(); }
};

// The writer appends ".ulb" to "dim1" and writes each label in quotes followed by CR LF. An empty
// label stays as a line of two quotes. Unlike the template writers, it gives an empty message key
// on success, and the reader returns the same list.
TEST_F(LabelFiles, WrittenLabelsReadBack) {
    const std::vector<std::string> labels = {"A", "B-2", "", "C+3"};
    const auto o = WriteLocationLabelFile(ctx_, Path("dim1"), labels);
    ASSERT_EQ(o.result, WriteResult::Written);
    EXPECT_EQ(o.path, Path("dim1.ulb"));
    EXPECT_STREQ(o.messageKey, "");
    EXPECT_EQ(textfile::ReadAll(o.path), "\"A\"\r\n\"B-2\"\r\n\"\"\r\n\"C+3\"\r\n");
    EXPECT_EQ(ReadLocationLabelFile(o.path).labels, labels);
}

// The input mixes LF and CR LF. A truly empty line is skipped, but a line of two quotes gives an
// empty label. Every quote is dropped, including one inside ("A"1" gives A1), and a line without
// quotes is kept as it is. A missing file gives nullopt, not an empty list.
TEST_F(LabelFiles, ReaderSkipsEmptyLinesAndDropsEveryQuote) {
    std::ofstream(Path("in.ulb"), std::ios::binary) << "\"A\"\n\n\"A\"1\"\r\n\"\"\nplain";
    EXPECT_EQ(ReadLocationLabelFile(Path("in.ulb")).labels,
              (std::vector<std::string>{"A", "A1", "", "plain"}));
    EXPECT_EQ(ReadLocationLabelFile(Path("missing.ulb")).labels, std::nullopt);
    // A file only read is read through a link.
    std::filesystem::create_symlink(Path("in.ulb"), Path("link.ulb"));
    EXPECT_EQ(ReadLocationLabelFile(Path("link.ulb")).labels,
              (std::vector<std::string>{"A", "A1", "", "plain"}));
}

// File labels replace rows from the front. Labels beyond the number of rows are dropped, so the
// size never changes.
TEST(LocationLabels, FileLabelsGoToTheFirstRows) {
    std::vector<std::string> five = {"1", "2", "3", "4", "5"};
    ApplyLocationLabels(five, {"A", "B", "C"});
    EXPECT_EQ(five, (std::vector<std::string>{"A", "B", "C", "4", "5"}));
    std::vector<std::string> two = {"1", "2"};
    ApplyLocationLabels(two, {"A", "B", "C"});
    EXPECT_EQ(two, (std::vector<std::string>{"A", "B"}));
}

// ".ulb" is kept only when it is all lower or all upper case, so ".Ulb" gets ".ulb" added. A
// folder whose last part is "data" or "DATA" is used as it is; any other folder gets "/data"
// appended.
TEST(LocationLabels, PathsAndStartFolder) {
    EXPECT_EQ(LocationLabelFilePath("/d/x.ulb"), "/d/x.ulb");
    EXPECT_EQ(LocationLabelFilePath("/d/x.ULB"), "/d/x.ULB");
    EXPECT_EQ(LocationLabelFilePath("/d/x.Ulb"), "/d/x.Ulb.ulb");
    EXPECT_EQ(LocationLabelFilePath("/d/x.TXT"), "/d/x.TXT.ulb");
    EXPECT_EQ(LocationLabelFileFolder("/srv/data"), "/srv/data");
    EXPECT_EQ(LocationLabelFileFolder("/srv/DATA"), "/srv/DATA");
    EXPECT_EQ(LocationLabelFileFolder("/srv/Data"), "/srv/Data/data");
    EXPECT_EQ(LocationLabelFileFolder("/srv"), "/srv/data");
}

// Even an empty existing file leads to the overwrite question. A no leaves it untouched, and each
// attempt asks once, which makes two questions.
TEST_F(LabelFiles, ExistingFileEvenEmptyIsReplacedOnlyAfterYes) {
    std::ofstream(Path("old.ulb")) << "";
    answerYes_ = false;
    EXPECT_EQ(WriteLocationLabelFile(ctx_, Path("old.ulb"), {"A"}).result, WriteResult::OverwriteDeclined);
    EXPECT_EQ(textfile::ReadAll(Path("old.ulb")), "");
    answerYes_ = true;
    EXPECT_EQ(WriteLocationLabelFile(ctx_, Path("old.ulb"), {"A"}).result, WriteResult::Written);
    EXPECT_EQ(textfile::ReadAll(Path("old.ulb")), "\"A\"\r\n");
    EXPECT_EQ(questions_.size(), 2u);
}

// A folder, a FIFO or a read-only file under the target name makes the write fail before any
// question is asked. Each is left as it was, and the outcome text names the path and, for the
// first two, the kind.
TEST_F(LabelFiles, ANameThatIsNoFilesIsRefusedNeverAskedAbout) {
    std::filesystem::create_directory(Path("folder.ulb"));
    ASSERT_EQ(::mkfifo(Path("fifo.ulb").c_str(), 0600), 0);
    app::CLumaqAppApp app;
    for (const auto& [name, kind] : {std::pair{"folder", "folder"}, std::pair{"fifo", "FIFO"}}) {
        const WriteOutcome o = WriteLocationLabelFile(ctx_, Path(name), {"A"});
        EXPECT_EQ(o.result, WriteResult::Failed) << name;
        EXPECT_EQ(WriteOutcomeText(o), "Nothing was written, as the name is taken by something other than a "
                                       "file: " +
                                           Path(name) + ".ulb (" + kind + ")");
    }
    std::ofstream(Path("locked.ulb")) << "\"X\"\r\n";
    std::filesystem::permissions(Path("locked.ulb"), std::filesystem::perms::owner_read);
    const WriteOutcome locked = WriteLocationLabelFile(ctx_, Path("locked"), {"A"});
    EXPECT_EQ(locked.result, WriteResult::Failed);
    EXPECT_EQ(WriteOutcomeText(locked),
              "Nothing was written, as the file there is protected against writing: " + Path("locked.ulb"));
    EXPECT_TRUE(questions_.empty());
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder.ulb")));
    EXPECT_TRUE(std::filesystem::is_fifo(Path("fifo.ulb")));
    EXPECT_EQ(textfile::ReadAll(Path("locked.ulb")), "\"X\"\r\n");
}

// A label holding a newline would add a line to the one-label-per-line file, so the write fails
// before any file is made. A folder that does not exist also fails.
TEST_F(LabelFiles, LabelThatWouldAddALineIsRefused) {
    const auto o = WriteLocationLabelFile(ctx_, Path("bad"), {"A", "B\nC"});
    EXPECT_EQ(o.result, WriteResult::Failed);
    EXPECT_STREQ(o.messageKey, "");
    EXPECT_FALSE(fs::exists(Path("bad.ulb")));
    EXPECT_EQ(WriteLocationLabelFile(ctx_, Path("nofolder/x"), {"A"}).result, WriteResult::Failed);
}

} // namespace
} // namespace filecreate::test
