#include "GridMerge.h"
#include "TransferTestSupport.h"

#include "core/TextFile.h"

#include <filesystem>

namespace transfer {
namespace {

using test::DataPath;
using test::ReadBytes;
using test::TempFolder;

// The user's answer to the overwrite question, and what it was asked about.
struct Answers {
    bool overwrite = true;
    std::vector<std::string> asked;
    OverwriteQuestion Question() {
        return [this](const std::string& path) {
            asked.push_back(path);
            return overwrite;
        };
    }
};

struct MatchedCase {
    std::vector<std::string> names;
    std::string named; // the files the refusal names
};

// Merges data/merge/<inputs> in the given order and returns the merged file.
std::string MergeFixtures(const std::vector<std::string>& inputs) {
    TempFolder folder;
    for (const auto& input : inputs)
        folder.Copy("merge/" + input);
    Answers answers;
    const MergeOutcome outcome = MergeFiles(folder.Path(), inputs, "merged", answers.Question());
    EXPECT_EQ(outcome.result, Result::Done);
    EXPECT_EQ(outcome.Text("Successfully created new merged file "),
              "Successfully created new merged file : " + folder.File("merged.csv"));
    EXPECT_TRUE(outcome.unreadable.empty());
    return ReadBytes(folder.File("merged.csv"));
}

// Merges the given file texts, named f0.csv, f1.csv ..., into one text.
std::string MergeTexts(const std::vector<std::string>& texts) {
    TempFolder folder;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        names.push_back("f" + std::to_string(i) + ".csv");
        test::WriteBytes(folder.File(names.back()), texts[i]);
    }
    Answers answers;
    EXPECT_EQ(MergeFiles(folder.Path(), names, "out.csv", answers.Question()).result, Result::Done);
    return ReadBytes(folder.File("out.csv"));
}

TEST(GridMerge, PutsColumnRangesSideBySide) {
    EXPECT_EQ(MergeFixtures({"a.csv", "b.csv"}), ReadBytes(DataPath("merge/ab.golden.csv")));
    // A later range first: every value still lands in its own column.
    EXPECT_EQ(MergeFixtures({"b.csv", "a.csv"}), ReadBytes(DataPath("merge/ab.golden.csv")));
    // Columns past Z (AA is 27), three files, the last range first.
    EXPECT_EQ(MergeFixtures({"w3.csv", "w1.csv", "w2.csv"}), ReadBytes(DataPath("merge/wide.golden.csv")));
    // Rows only the later file has are dropped.
    EXPECT_EQ(MergeFixtures({"a.csv", "other.csv"}), ReadBytes(DataPath("merge/other.golden.csv")));
}

TEST(GridMerge, FilesMatchWhenTheirFirstFieldsMatchOneByOne) {
    TempFolder folder;
    for (const char* name : {"a.csv", "b.csv", "other.csv"})
        folder.Copy(std::string("merge/") + name);
    test::WriteBytes(folder.File("j1.csv"), ",A,\n1,x,\n23,y,\n");
    test::WriteBytes(folder.File("j2.csv"), ",A,\n12,x,\n3,y,\n");
    auto signature = [&](const char* name) { return ReadCsvFile(folder.File(name)).value().signature; };
    EXPECT_EQ(signature("a.csv"), (std::vector<std::string>{"-1", "1", "2"}));
    EXPECT_EQ(signature("a.csv"), signature("b.csv"));
    EXPECT_NE(signature("a.csv"), signature("other.csv"));
    EXPECT_NE(signature("j1.csv"), signature("j2.csv"));
    EXPECT_FALSE(ReadCsvFile(folder.File("none.csv")));

    test::WriteBytes(folder.File("k.csv"), "Product:X,\n,A,\n,B,\nplain\n1,v,\n");
    const auto k = ReadCsvFile(folder.File("k.csv")).value();
    EXPECT_EQ(k.keys, (std::vector<std::string>{"Product:X", "-1", "-2", "plain", "1"}));
    EXPECT_EQ(k.signature, (std::vector<std::string>{"Product:X", "-1", "-1", "plain", "1"}));

    // The signature read alone, and the check against one, say what the whole read says.
    test::WriteBytes(folder.File("crlf.csv"), ",A,\r\n1,x,\r\n2,y");
    test::WriteBytes(folder.File("longer.csv"), ",A,\n1,x,\n2,y,\n3,z,\n");
    test::WriteBytes(folder.File("empty.csv"), "");
    const char* names[] = {"a.csv", "b.csv",    "other.csv",  "j1.csv",   "j2.csv",
                           "k.csv", "crlf.csv", "longer.csv", "empty.csv"};
    for (const char* name : names) {
        EXPECT_EQ(ReadCsvSignature(folder.File(name)), signature(name)) << name;
        for (const char* other : names)
            EXPECT_EQ(HasCsvSignature(folder.File(other), signature(name)),
                      signature(other) == signature(name))
                << other << " against " << name;
    }
    EXPECT_FALSE(ReadCsvSignature(folder.File("none.csv")));
    EXPECT_FALSE(HasCsvSignature(folder.File("none.csv"), signature("a.csv")));
}

TEST(GridMerge, HeaderListsTheLabelsInColumnOrder) {
    EXPECT_EQ(MergeTexts({",10,9,\n1,a,b,\n", ",1,2,\n1,c,d,\n"}).substr(0, 12), ",1,2,9,10,\r\n");
    EXPECT_EQ(MergeTexts({",007,B,\n", ",c,a,\n"}), ",A,B,C,7,\r\n");
    EXPECT_EQ(MergeTexts({"1,x,\n"}), ",\r\n"); // no header line at all
}

TEST(GridMerge, KeepsValuesAlreadyPlaced) {
    // The second file's range begins at a cell that holds a value: ignored.
    EXPECT_EQ(MergeTexts({",A,B,\n1,a,b,\n", ",B,C,\n1,x,y,\n"}), ",A,B,C,\r\n1,a,b,\r\n");
    // It begins at an empty cell: its values fill the empty cells only.
    EXPECT_EQ(MergeTexts({",A,B,C,\n1,a,,c,\n", ",B,C,D,\n1,x,y,z,\n"}), ",A,B,C,D,\r\n1,a,x,c,z,\r\n");
}

TEST(GridMerge, LeavesRowsAloneForColumnsItCannotPlace) {
    // A first label of 0 or one before A has no column; nor has one far past any grid.
    EXPECT_EQ(MergeTexts({",0,1,\n1,a,b,\n"}), ",0,1,\r\n1\r\n");
    EXPECT_EQ(MergeTexts({",A,\n1,a,\n", ",!,\n1,x,\n"}), ",!,A,\r\n1,a,\r\n");
    EXPECT_EQ(MergeTexts({",A,\n1,a,\n", ",99999999,\n1,x,\n"}), ",A,99999999,\r\n1,a,\r\n");
}

TEST(GridMerge, PlacesARangeFarOutWithEveryEmptyCellBeforeIt) {
    const std::string merged = MergeTexts({",A,\n1,a,\n2,b,\n", ",99999,\n1,x,\n"});
    const auto lines = textfile::SplitLines(merged);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], ",A,99999,");
    EXPECT_EQ(lines[1], "1,a," + std::string(99997, ',') + "x,");
    EXPECT_EQ(lines[2], "2,b,");
}

TEST(GridMerge, WritesLinesAsThePlacementLeavesThem) {
    // A label with a comma and nothing else is written back without the comma;
    // a single empty value in the first column leaves one comma.
    EXPECT_EQ(MergeTexts({",A,\nX,\n1,,\n"}), ",A,\r\nX\r\n1,\r\n");
    // The header takes the first line's place; the other lines before a
    // file's first header are copied whole, the last file's copy winning, and
    // the header's own line is written as it was.
    EXPECT_EQ(MergeTexts({"Product:P,\nNote:x,1,\n,A,\n1,a,\n", "Product:P,\nNote:x,2,\n,B,\n1,b,\n"}),
              ",A,B,\r\nNote:x,2,\r\n,A,\r\n1,a,b,\r\n");
    EXPECT_EQ(MergeTexts({"ZOD: 1,Product: 47-311,\nFilename,Type,\n,A,B,\n1,a,b,\n", ",C,\n1,c,\n"}),
              ",A,B,C,\r\nFilename,Type,\r\n,A,B,\r\n1,a,b,c,\r\n");
}

TEST(GridMerge, NamesTheOutputAndReportsWhatItCouldNotDo) {
    EXPECT_EQ(MergedFilePath("/d", "result"), "/d/result.csv");
    EXPECT_EQ(MergedFilePath("/d", "result.CSV"), "/d/result.CSV");
    EXPECT_EQ(MergedFilePath("/d", "result.Csv"), "/d/result.Csv.csv");
    // Blanks around the name are dropped; blanks inside it stay.
    EXPECT_EQ(MergedFilePath("/d", " lead"), "/d/lead.csv");
    EXPECT_EQ(MergedFilePath("/d", "trail "), "/d/trail.csv");
    EXPECT_EQ(MergedFilePath("/d", "res.csv "), "/d/res.csv");
    EXPECT_EQ(MergedFilePath("/d", " \tin side\t "), "/d/in side.csv");
    EXPECT_TRUE(IsMergedFileName(" lead"));
    EXPECT_FALSE(IsMergedFileName(" .. "));
    // The suffix alone would be a hidden file without a name.
    EXPECT_FALSE(IsMergedFileName(".csv"));
    EXPECT_FALSE(IsMergedFileName(" .CSV "));
    EXPECT_TRUE(IsMergedFileName("x.csv"));
    EXPECT_TRUE(IsMergedFileName(".Csv")); // ".Csv.csv"

    TempFolder folder;
    Answers answers;
    // No input can be read: nothing is created and the box names the inputs.
    const MergeOutcome none = MergeFiles(folder.Path(), {"gone.csv", "lost.csv"}, "out", answers.Question());
    EXPECT_EQ(none.result, Result::Failed);
    EXPECT_EQ(none.messageKey, "IDS_ERR_FILEOPEN");
    EXPECT_EQ(none.Text("Error opening file"), "Error opening file: gone.csv, lost.csv");
    EXPECT_EQ(none.unreadable, (std::vector<std::string>{"gone.csv", "lost.csv"}));
    EXPECT_FALSE(std::filesystem::exists(folder.File("out.csv")));

    folder.Copy("merge/a.csv");
    const MergeOutcome skipped = MergeFiles(folder.Path(), {"gone.csv", "a.csv"}, "out", answers.Question());
    EXPECT_EQ(skipped.unreadable, std::vector<std::string>{"gone.csv"});
    EXPECT_EQ(ReadBytes(folder.File("out.csv")), ",A,B,\r\n1,a1,b1,\r\n2,a2,b2,\r\n");

    // A folder of the name is never replaced, nor asked about.
    std::filesystem::create_directory(folder.File("blocked.csv"));
    const MergeOutcome blocked = MergeFiles(folder.Path(), {"a.csv"}, "blocked", answers.Question());
    EXPECT_EQ(blocked.result, Result::Refused);
    EXPECT_EQ(blocked.Text("Not written:"), "Not written: " + folder.File("blocked.csv") + " (folder)");
    // A name longer than a folder's entries can be: the creation fails.
    const std::string tooLong(300, 'n');
    const MergeOutcome failed = MergeFiles(folder.Path(), {"a.csv"}, tooLong, answers.Question());
    EXPECT_EQ(failed.result, Result::Failed);
    EXPECT_EQ(failed.Text("Error in creating new merged file"),
              "Error in creating new merged file: " + folder.File(tooLong + ".csv"));
    EXPECT_TRUE(answers.asked.empty());

    // A name that would leave the folder, or none, is refused before anything is asked or written.
    for (const char* name : {"", "   ", ".", "..", "../out", "sub/out", "..\\out", "/tmp/out"}) {
        const MergeOutcome refused = MergeFiles(folder.Path(), {"a.csv"}, name, answers.Question());
        EXPECT_EQ(refused.result, Result::Refused) << name;
        EXPECT_EQ(refused.messageKey, "IDS_MSG_FILEMERGE_ENTERMERGEFILENAME") << name;
    }
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/../out.csv"));

    // The output may replace an input: the inputs are read first, and the
    // user is asked before any existing file is replaced, an empty one too.
    folder.Copy("merge/b.csv");
    answers.overwrite = false;
    EXPECT_EQ(MergeFiles(folder.Path(), {"a.csv", "b.csv"}, "a.csv", answers.Question()).result,
              Result::Declined);
    EXPECT_EQ(ReadBytes(folder.File("a.csv")), ReadBytes(DataPath("merge/a.csv")));
    test::WriteBytes(folder.File("empty.csv"), "");
    EXPECT_EQ(MergeFiles(folder.Path(), {"a.csv"}, "empty", answers.Question()).result, Result::Declined);
    EXPECT_EQ(answers.asked, (std::vector<std::string>{folder.File("a.csv"), folder.File("empty.csv")}));
    answers.overwrite = true;
    EXPECT_EQ(MergeFiles(folder.Path(), {"a.csv", "b.csv"}, "a.csv", answers.Question()).result,
              Result::Done);
    EXPECT_EQ(ReadBytes(folder.File("a.csv")), ReadBytes(DataPath("merge/ab.golden.csv")));
}

TEST(GridMerge, MatchedFilesAreCheckedAgainstTheirFirstFileBeforeTheMerge) {
    TempFolder folder;
    folder.Copy("merge/a.csv");
    folder.Copy("merge/b.csv");
    folder.Copy("merge/other.csv");
    const auto signature = ReadCsvFile(folder.File("a.csv"))->signature;
    Answers answers;
    const auto merge = [&](const std::vector<std::string>& names) {
        return WriteMergedFile(folder.Path(), ReadMatchedInputs(folder.Path(), names, signature), "out",
                               answers.Question());
    };
    EXPECT_EQ(merge({"a.csv", "b.csv"}).result, Result::Done);
    EXPECT_EQ(ReadBytes(folder.File("out.csv")), ReadBytes(DataPath("merge/ab.golden.csv")));

    // A file that changed since it matched refuses the whole merge, naming every such file.
    std::filesystem::remove(folder.File("out.csv"));
    const MatchedCase cases[] = {
        {{"a.csv", "other.csv"}, "other.csv"},
        {{"other.csv", "gone.csv", "other.csv"}, "other.csv, other.csv"},
    };
    for (const auto& c : cases) {
        const Outcome refused = merge(c.names);
        EXPECT_EQ(refused.result, Result::Refused) << c.named;
        EXPECT_EQ(refused.messageKey, "IDS_MSG_FILEMERGE_FILECHANGED");
        EXPECT_EQ(refused.Text("Changed"), "Changed: " + c.named);
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.csv")));
    }
    EXPECT_TRUE(answers.asked.empty());
}

} // namespace
} // namespace transfer
