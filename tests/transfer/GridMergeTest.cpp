#include "GridMerge.h"
#include "TransferTestSupport.h"

#include "core/Ascii.h"
#include "core/TextFile.h"
#include "datafile/DataFileGrammar.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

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
    test::WriteBytes(folder.File("j3.csv"), "-1,A,\n1,x,\n23,y,\n"); // a row where j1 has its header
    auto signature = [&](const char* name) { return ReadCsvFile(folder.File(name)).value().signature; };
    EXPECT_EQ(signature("a.csv"), (std::vector<std::string>{",", "1", "2"}));
    EXPECT_EQ(signature("a.csv"), signature("b.csv"));
    EXPECT_NE(signature("a.csv"), signature("other.csv"));
    EXPECT_NE(signature("j1.csv"), signature("j2.csv"));
    EXPECT_NE(signature("j1.csv"), signature("j3.csv"));
    EXPECT_FALSE(ReadCsvFile(folder.File("none.csv")));

    test::WriteBytes(folder.File("k.csv"), "Product:X,\n,A,\n,B,\nplain\n1,v,\n");
    const auto k = ReadCsvFile(folder.File("k.csv")).value();
    EXPECT_EQ(k.keys, (std::vector<std::string>{"Product:X", ",1", ",2", "plain", "1"}));
    EXPECT_EQ(k.signature, (std::vector<std::string>{"Product:X", ",", ",", "plain", "1"}));

    // The signature read alone, and the check against one, say what the whole read says.
    test::WriteBytes(folder.File("crlf.csv"), ",A,\r\n1,x,\r\n2,y");
    test::WriteBytes(folder.File("longer.csv"), ",A,\n1,x,\n2,y,\n3,z,\n");
    test::WriteBytes(folder.File("empty.csv"), "");
    const char* names[] = {"a.csv",  "b.csv", "other.csv", "j1.csv",     "j2.csv",
                           "j3.csv", "k.csv", "crlf.csv",  "longer.csv", "empty.csv"};
    for (const char* name : names) {
        EXPECT_EQ(ReadCsvSignature(folder.File(name)).value, signature(name)) << name;
        for (const char* other : names)
            EXPECT_EQ(HasCsvSignature(folder.File(other), signature(name)).value,
                      signature(other) == signature(name))
                << other << " against " << name;
    }
    EXPECT_FALSE(ReadCsvSignature(folder.File("none.csv")).value);
    EXPECT_FALSE(HasCsvSignature(folder.File("none.csv"), signature("a.csv")).value);
}

struct MergeCase {
    std::vector<std::string> texts;
    std::string merged;
};

TEST(GridMerge, HeaderNamesEachColumnWhereItsValuesAre) {
    const MergeCase cases[] = {
        // Ranges that leave a gap, or do not begin at the first column.
        {{",1,2,\n1,a,b,\n", ",5,\n1,e,\n"}, ",1,2,,,5,\r\n1,a,b,,,e,\r\n"},
        {{",C,D,\n1,c1,d1,\n", ",E,F,\n1,e1,f1,\n"}, ",,,C,D,E,F,\r\n1,,,c1,d1,e1,f1,\r\n"},
        {{",E,F,\n1,e1,f1,\n", ",C,D,\n1,c1,d1,\n"}, ",,,C,D,E,F,\r\n1,,,c1,d1,e1,f1,\r\n"},
        // A file's labels follow its first one, whatever they say.
        {{",10,9,\n1,a,b,\n", ",1,2,\n1,c,d,\n"}, ",1,2,,,,,,,,10,9,\r\n1,c,d,,,,,,,,a,b,\r\n"},
        {{",007,B,\n", ",c,a,\n"}, ",,,C,A,,,7,B,\r\n"},
        // An empty label leaves its column unnamed; the next label keeps its place.
        {{",A,,C,\n1,a,b,c,\n", ",D,\n1,d,\n"}, ",A,,C,D,\r\n1,a,b,c,d,\r\n"},
        // The same label for two columns names both.
        {{",A,B,\n1,a,b,\n", ",D,B,\n1,d,e,\n"}, ",A,B,,D,B,\r\n1,a,b,,d,e,\r\n"},
        // A header line past the first names the columns of the rows after it.
        {{",A,\n1,a,\n,C,\n2,c,\n"}, ",A,,C,\r\n1,a,\r\n,,,C,\r\n2,,,c,\r\n"},
        // Row labels that look like the numbers of header lines.
        {{",A,\n-1,x,\n-2,z,\n", ",B,\n-1,y,\n-2,w,\n"}, ",A,B,\r\n-1,x,y,\r\n-2,z,w,\r\n"},
        // No header line at all.
        {{"1,x,\n"}, ",\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeTexts(c.texts), c.merged) << c.texts[0];
}

// Files over one grid whose columns have fixed names for the case: a name
// that places a range at its column (a number, letters, a word whose first
// letter is the column), or one that places nothing, such as the format's
// own words, blanks or nothing, for a column no range begins at.
class GridCase {
  public:
    explicit GridCase(unsigned seed) : rng_(seed) {
        for (int column = 1; column <= kColumns; ++column)
            names_.push_back(Pick(4) ? PlacingName(column) : Word());
    }

    std::vector<CsvFileLines> Files() {
        std::vector<std::string> rows{"1", "2", "ID", "Filename", "-1", "-2", "0", "x y"};
        std::shuffle(rows.begin(), rows.end(), rng_);
        rows.resize(1 + Pick(3));
        std::vector<CsvFileLines> files;
        const int count = 1 + Pick(4);
        for (int file = 0; file < count; ++file) {
            // Read back from a text with LF or CR LF, as a file is.
            const char* lineEnd = Pick(2) ? "\n" : "\r\n";
            std::string text;
            for (const std::string& line : FileLines(file, rows))
                text += line + lineEnd;
            files.push_back(KeyCsvLines(textfile::SplitLines(text)));
        }
        return files;
    }

    // The merged header: the name of every column a range holds, an empty
    // cell for each column between them.
    std::string Header() const {
        std::string header = ",";
        const int last = named_.empty() ? 0 : *named_.rbegin();
        for (int column = 1; column <= last; ++column)
            header += (named_.count(column) ? names_[column - 1].label : std::string()) + ",";
        return header;
    }

  private:
    static constexpr int kColumns = 32; // past Z (AA is 27)
    struct Spelling {
        std::vector<std::string> texts; // how a file may write the name
        bool places;
        std::string label; // how the merged header writes it
    };

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }
    // Blanks a hand-edited line may end with, after its last comma or its last value.
    std::string BlankTail() {
        static const std::vector<std::string> tails = {"", "", "", " ", "\t", " \t ", "\r", "  \r"};
        return Pick(tails);
    }
    template <typename T> const T& Pick(const std::vector<T>& from) { return from[Pick(int(from.size()))]; }

    Spelling Word() {
        static const std::vector<std::vector<std::string>> words = {
            {"-1"},      {"# ID", " # id"}, {"0"},     {"000"},       {"# Setup"},
            {"MIN/MAX"}, {"ID", "id"},      {" ", ""}, {"-2", " -2 "}};
        const auto& texts = Pick(words);
        return {texts, false, ascii::Upper(ascii::Trim(texts[0]))};
    }

    Spelling PlacingName(int column) {
        static const std::vector<std::string> words = {"Alarm",    "Bscan Index", "Dac",   "Filename", "Gate",
                                                       "Max Data", "Note",        "Setup", "Type",     "Zod"};
        const std::string number = std::to_string(column);
        const int kind = Pick(3);
        if (kind == 0 || column > 26 * 27)
            return {{number, "00" + number, " " + number + " ", number + ".5"}, true, number};
        std::string letters;
        if (column <= 26)
            letters = std::string(1, char('A' + column - 1));
        else
            letters = {char('A' + (column - 1) / 26 - 1), char('A' + (column - 1) % 26)};
        for (const auto& word : words)
            if (kind == 2 && column <= 26 && word[0] == letters[0])
                return {{word, ascii::Upper(word), " " + word}, true, ascii::Upper(word)};
        std::string lower = letters;
        std::transform(lower.begin(), lower.end(), lower.begin(), ascii::ToLower);
        return {{letters, lower, " " + letters + "\t"}, true, letters};
    }

    std::vector<std::string> FileLines(int file, const std::vector<std::string>& rows) {
        std::vector<int> starts;
        for (int column = 1; column <= kColumns; ++column)
            if (names_[column - 1].places)
                starts.push_back(column);
        const int start = Pick(starts);
        const int width = 1 + Pick(std::min(4, kColumns - start + 1));
        std::string header = ",";
        for (int column = start; column < start + width; ++column) {
            const Spelling& name = names_[column - 1];
            header += Pick(name.texts) + ",";
            if (!name.label.empty())
                named_.insert(column);
        }
        std::vector<std::string> lines{header + BlankTail()};
        for (const auto& row : rows) {
            std::string line = row + ",";
            for (int column = start; column < start + width; ++column)
                line += (Pick(5) ? "v" + std::to_string(column) + "f" + std::to_string(file) : "") + ",";
            if (Pick(4) == 0)
                line.pop_back(); // the closing comma may be missing
            lines.push_back(line + BlankTail());
        }
        return lines;
    }

    std::mt19937 rng_;
    std::vector<Spelling> names_; // of column 1, 2, ...
    std::set<int> named_;         // the columns a range names
};

TEST(GridMerge, HeaderNamesEveryColumnTheRowsUse) {
    for (unsigned seed = 0; seed < 2000; ++seed) {
        SCOPED_TRACE(seed);
        GridCase grid(seed);
        const std::vector<CsvFileLines> files = grid.Files();
        std::vector<std::string> merged;
        WriteMergedText(files,
                        [&](std::string_view line) { merged.emplace_back(line.substr(0, line.size() - 1)); });
        ASSERT_EQ(merged.size(), files[0].lines.size());
        ASSERT_EQ(merged[0], grid.Header());
        for (std::size_t row = 1; row < merged.size(); ++row) {
            const auto cells = datafile::SplitCellsKeepingLast(merged[row]);
            ASSERT_EQ(cells[0], files[0].keys[row]);
            // Each value in the column its file gave it; the first file's all there.
            for (std::size_t column = 1; column < cells.size(); ++column) {
                if (!cells[column].empty()) {
                    EXPECT_EQ(cells[column].substr(0, cells[column].find('f')), "v" + std::to_string(column))
                        << merged[row];
                }
            }
            for (const auto value : datafile::SplitCellsKeepingLast(files[0].lines[row])) {
                if (value.size() > 1 && value[0] == 'v') {
                    EXPECT_NE((merged[row] + ",").find("," + std::string(value) + ","), std::string::npos)
                        << value;
                }
            }
        }
    }
}

TEST(GridMerge, KeepsValuesAlreadyPlaced) {
    // The second file's range begins at a cell that holds a value: ignored.
    EXPECT_EQ(MergeTexts({",A,B,\n1,a,b,\n", ",B,C,\n1,x,y,\n"}), ",A,B,C,\r\n1,a,b,\r\n");
    // It begins at an empty cell: its values fill the empty cells only.
    EXPECT_EQ(MergeTexts({",A,B,C,\n1,a,,c,\n", ",B,C,D,\n1,x,y,z,\n"}), ",A,B,C,D,\r\n1,a,x,c,z,\r\n");
}

TEST(GridMerge, BlanksAfterALinesLastCommaAreNoCell) {
    const MergeCase cases[] = {
        // A blank tail fills no column: the later file's value goes there.
        {{",A,B,\n1,a, \n", ",B,\n1,b,\n"}, ",A,B,\r\n1,a,b,\r\n"},
        {{",A,B,\r\n1,a,\t\r\n", ",B,\r\n1,b,\r\n"}, ",A,B,\r\n1,a,b,\r\n"},
        {{",A,B,\r\n1,a,\r\r\n", ",B,\n1,b\n"}, ",A,B,\r\n1,a,b,\r\n"}, // a CR left before CR LF
        {{",A,\n1, \t\n", ",A,\n1,x,\n"}, ",A,\r\n1,x,\r\n"},
        // Nor does it as the last text of a later file; a header line of
        // a blank tail alone names no column, as "," names none.
        {{",A,\n1,a,\n", ",B, \n1, \r\n"}, ",A,B,\r\n1,a,\r\n"},
        {{",A,\n1,a,\n, \n2,b,\n"}, ",A,\r\n1,a,\r\n,\r\n2,b,\r\n"},
        // Blanks inside a value or before its comma stay.
        {{",A,B,\n1,a , \n", ",B,\n1,b,\n"}, ",A,B,\r\n1,a ,b,\r\n"},
        {{",A,B,\n1,a,b \n"}, ",A,B,\r\n1,a,b ,\r\n"},
        // A line copied whole is written without its blank tail.
        {{"Product:P, \nNote:x,1,\t\n,A,\n1,a,\n"}, ",A,\r\nNote:x,1,\r\n,A,\r\n1,a,\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeTexts(c.texts), c.merged) << c.texts[0] << " + " << c.texts.back();
}

TEST(GridMerge, RefusesFilesWhoseValuesItCannotPlace) {
    // A first label of 0 or one before A names no column; nor does one far past any grid.
    // Rather than leave their values out, the merge names those files and writes nothing.
    const struct {
        std::vector<std::string> texts;
        std::string named;
    } cases[] = {
        {{",0,1,\n1,a,b,\n"}, "f0.csv"},
        {{",A,\n1,a,\n", ",!,\n1,x,\n"}, "f1.csv"},
        {{",A,\n1,a,\n", ",99999999,\n1,x,\n", ",-3,\n1,  y\t\n"}, "f1.csv, f2.csv"},
        // A later header line that names no column for the rows after it.
        {{",A,\n1,a,\n,0,\n2,b,\n"}, "f0.csv"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            names.push_back("f" + std::to_string(i) + ".csv");
            test::WriteBytes(folder.File(names.back()), c.texts[i]);
        }
        // Refused before the user is asked to replace an earlier output.
        test::WriteBytes(folder.File("out.csv"), "earlier");
        Answers answers;
        const MergeOutcome refused = MergeFiles(folder.Path(), names, "out", answers.Question());
        EXPECT_EQ(refused.result, Result::Refused) << c.named;
        EXPECT_EQ(refused.messageKey, "IDS_MSG_FILEMERGE_NO_COLUMN");
        EXPECT_EQ(refused.Text("No column"), "No column: " + c.named);
        EXPECT_EQ(ReadBytes(folder.File("out.csv")), "earlier");
        EXPECT_TRUE(answers.asked.empty());
    }
    // Such a header over rows without values loses nothing. A blank label is
    // no label, as an empty one: the first label after it places the values,
    // and a header line of blanks keeps the column the one before it named.
    EXPECT_EQ(MergeTexts({",0,1,\n1,, \n"}), ",\r\n1\r\n");
    EXPECT_EQ(MergeTexts({",A,\n1,a,\n", ", ,B,\n1,x,y,\n"}), ",A,,B,\r\n1,a,x,y,\r\n");
    EXPECT_EQ(MergeTexts({",A,\n1,a,\n, ,\n2,b,\n"}), ",A,\r\n1,a,\r\n, ,\r\n2,b,\r\n");
}

TEST(GridMerge, PlacesARangeFarOutWithEveryEmptyCellBeforeIt) {
    const std::string merged = MergeTexts({",A,\n1,a,\n2,b,\n", ",99999,\n1,x,\n"});
    const auto lines = textfile::SplitLines(merged);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], ",A," + std::string(99997, ',') + "99999,");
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
    // Nor is a file the user may not write.
    test::WriteBytes(folder.File("locked.csv"), "kept");
    std::filesystem::permissions(folder.File("locked.csv"), std::filesystem::perms::owner_read);
    const MergeOutcome locked = MergeFiles(folder.Path(), {"a.csv"}, "locked", answers.Question());
    EXPECT_EQ(locked.result, Result::Refused);
    EXPECT_EQ(locked.Text("Protected:"), "Protected: " + folder.File("locked.csv"));
    EXPECT_EQ(ReadBytes(folder.File("locked.csv")), "kept");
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
