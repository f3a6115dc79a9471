#include "GridMerge.h"
#include "TransferTestSupport.h"

#include "core/Ascii.h"
#include "core/TextFile.h"
#include "datafile/DataFileGrammar.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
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

// The lines joined with CR LF, as the user's files are.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// What a merge of file texts, named f0.csv, f1.csv ..., came to: the merged
// file, or the refusal's message key and the file and line it names, with an
// earlier output of the name kept and nothing asked.
struct MergeEnd {
    std::string merged;
    std::string refusal;
    std::string named;
    bool operator==(const MergeEnd&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MergeEnd& end) {
    return out << (end.refusal.empty() ? end.merged : end.refusal + " at " + end.named);
}

MergeEnd Merged(std::string text) {
    return {std::move(text), "", ""};
}

MergeEnd Refused(const std::string& key, const std::string& named) {
    return {"", "IDS_MSG_FILEMERGE_" + key, named};
}

MergeEnd MergeEnding(const std::vector<std::string>& texts) {
    TempFolder folder;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        names.push_back("f" + std::to_string(i) + ".csv");
        test::WriteBytes(folder.File(names.back()), texts[i]);
    }
    test::WriteBytes(folder.File("out.csv"), "earlier");
    Answers answers;
    const MergeOutcome outcome = MergeFiles(folder.Path(), names, "out", answers.Question());
    if (outcome.result == Result::Done)
        return Merged(ReadBytes(folder.File("out.csv")));
    EXPECT_EQ(outcome.result, Result::Refused);
    EXPECT_EQ(outcome.separator, ": ");
    EXPECT_EQ(ReadBytes(folder.File("out.csv")), "earlier");
    EXPECT_TRUE(answers.asked.empty());
    return {"", outcome.messageKey, outcome.subject};
}

// Merges the given file texts, named f0.csv, f1.csv ..., into one text.
std::string MergeTexts(const std::vector<std::string>& texts) {
    const MergeEnd end = MergeEnding(texts);
    EXPECT_EQ(end.refusal, "") << end.named;
    return end.merged;
}

TEST(GridMerge, PutsColumnRangesSideBySide) {
    EXPECT_EQ(MergeFixtures({"a.csv", "b.csv"}), ReadBytes(DataPath("merge/ab.golden.csv")));
    // A later range first: every value still lands in its own column.
    EXPECT_EQ(MergeFixtures({"b.csv", "a.csv"}), ReadBytes(DataPath("merge/ab.golden.csv")));
    // Columns past Z (AA is 27), three files, the last range first.
    EXPECT_EQ(MergeFixtures({"w3.csv", "w1.csv", "w2.csv"}), ReadBytes(DataPath("merge/wide.golden.csv")));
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
        {{",A,\n1,a,\n,C,\n2,c,\n"}, ",A,\r\n1,a,\r\n,,,C,\r\n2,,,c,\r\n"},
        // Row labels that look like the numbers of header lines.
        {{",A,\n-1,x,\n-2,z,\n", ",B,\n-1,y,\n-2,w,\n"}, ",A,B,\r\n-1,x,y,\r\n-2,z,w,\r\n"},
        // No header line at all: the lines as they are.
        {{"1,x,\n2,y\n"}, "1,x,\r\n2,y\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeTexts(c.texts), c.merged) << c.texts[0];
}

// How a file may write a label, and the label the merged header gives it.
struct Spelling {
    std::vector<std::string> texts;
    std::string label;  // empty: no label
    bool names = false; // names the column it stands for
};

std::string Letters(int column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), char('A' + (column - 1) % 26));
    return letters;
}

// One line of a generated file, as the generator meant it.
struct GridLine {
    bool header = false;
    std::string key;                 // of a row
    int section = 0;                 // the header lines up to it
    std::vector<std::string> labels; // a header's, by cell
    bool firstNames = false;         // a header's first label names its column
    int lineBase = 0;                // the column of a header's first cell
    std::vector<std::string> cells;  // a row's values, by cell
    // Of a header line its block (the header lines with no other line
    // between them), of a row the block over it: where it begins (-1 for
    // none) and its lines, and whether its top line with a label names the
    // column by that label, the column of its first cell.
    int blockStart = -1;
    int blockLines = 0;
    bool names = false;
    int base = 0;

    static bool IsValue(const std::string& cell) {
        return cell.find_first_not_of(" \t") != std::string::npos;
    }
    bool HasValues() const { return std::any_of(cells.begin(), cells.end(), IsValue); }
};
using GridFile = std::vector<GridLine>;

// The sections and blocks of a file's lines, as they stand after a line
// was added, dropped or replaced.
void Renumber(GridFile& lines) {
    int section = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        section += lines[i].header ? 1 : 0;
        lines[i].section = section;
    }
    int start = -1, count = 0;
    bool names = false;
    int base = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].header && (i == 0 || !lines[i - 1].header)) {
            start = int(i);
            std::size_t end = i;
            while (end < lines.size() && lines[end].header)
                ++end;
            count = int(end - i);
            names = false;
            base = lines[i].lineBase;
            for (std::size_t top = i; top < end; ++top)
                if (std::any_of(lines[top].labels.begin(), lines[top].labels.end(),
                                [](const std::string& label) { return !label.empty(); })) {
                    names = lines[top].firstNames;
                    base = lines[top].lineBase;
                    break;
                }
        }
        lines[i].blockStart = start;
        lines[i].blockLines = count;
        lines[i].names = names;
        lines[i].base = base;
    }
}

// Files over one grid, drawn from the whole format: labels of one to three
// letters, numbers and words, blank and empty labels, blocks of one to three
// header lines (a top line over groups of one to nine columns, sub-labels
// under it), header lines further down, rows before the first header line
// and repeated row labels, rows wider and narrower than their header, ranges
// that overlap with the same or other values, cells and tails of blanks, and
// later files whose lines do not match the first's.
class GridCase {
  public:
    explicit GridCase(unsigned seed) : rng_(seed) {
        const int sections = Pick(4);
        shape_.push_back(Rows(Pick(3)));
        for (int section = 1; section <= sections; ++section) {
            truth_.push_back(TruthBlock());
            shape_.push_back(Rows(Pick(4)));
        }
        const int count = 1 + Pick(4);
        for (int file = 0; file < count; ++file)
            MakeFile(file);
    }

    const std::vector<GridFile>& Files() const { return files_; }
    const std::vector<std::string>& Texts() const { return texts_; }

  private:
    // Past Z (AA is 27) and past ZZ (AAA is 703), in two ranges.
    static constexpr int kFarColumns = 699;
    static const std::vector<int>& Columns() {
        static const std::vector<int> columns = [] {
            std::vector<int> all;
            for (int column = 1; column <= 30; ++column)
                all.push_back(column);
            for (int column = kFarColumns; column <= kFarColumns + 7; ++column)
                all.push_back(column);
            return all;
        }();
        return columns;
    }

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }
    template <typename T> const T& Pick(const std::vector<T>& from) { return from[Pick(int(from.size()))]; }

    std::vector<std::string> Rows(int count) {
        static const std::vector<std::string> keys = {"1", "2", "ID", "Filename", "-1", "0", "x y", "1"};
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(Pick(10) ? Pick(keys) : std::string()); // a line without comma
        return rows;
    }

    static Spelling Blank() { return {{"", " ", "\t"}, "", false}; }

    // The labels of a block's lines by column: each line's labels over groups
    // of columns as wide as its own, a group of the line above holding
    // several of the line below; the top line names columns now and then,
    // the lines under it hold sub-labels that repeat from group to group.
    std::vector<std::map<int, Spelling>> TruthBlock() {
        const int lines = Pick(3) ? 1 : 2 + Pick(2);
        std::vector<int> widths(std::size_t(lines), 1);
        for (int line = lines - 2; line >= 0; --line)
            widths[std::size_t(line)] = widths[std::size_t(line) + 1] * (1 + Pick(3));
        std::vector<std::map<int, Spelling>> block(static_cast<std::size_t>(lines));
        for (int line = 0; line < lines; ++line) {
            const int width = widths[std::size_t(line)];
            for (int column : Columns()) {
                const int offset = column - (column >= kFarColumns ? kFarColumns : 1);
                Spelling& spelling = block[std::size_t(line)][column];
                if (offset % width != 0)
                    spelling = Blank();
                else if (line == 0)
                    spelling = Pick(4) ? Naming(column) : Pick(2) ? Word() : Blank();
                else if (Pick(3) == 0)
                    spelling = Pick(2) ? Naming(column) : Word();
                else { // its place in the group above, as "1", "2" would stand
                    const std::string sub =
                        "S" + std::to_string(line) +
                        std::to_string(offset / width % (widths[std::size_t(line) - 1] / width));
                    spelling = {{sub, " " + sub}, sub, false};
                }
            }
        }
        return block;
    }

    Spelling Naming(int column) {
        const std::string number = std::to_string(column);
        if (Pick(3) == 0)
            return {{number, "00" + number, " " + number + " ", number + ".5"}, number, true};
        const std::string letters = Letters(column);
        std::string lower = letters;
        std::transform(lower.begin(), lower.end(), lower.begin(), ascii::ToLower);
        return {{letters, lower, " " + letters + "\t"}, letters, true};
    }

    Spelling Word() {
        // Words that share an initial, the format's own words, numbers below 1.
        static const std::vector<Spelling> words = {{{"WALL", "Wall"}, "WALL"},
                                                    {{"WIDTH"}, "WIDTH"},
                                                    {{"WEIGHT", " weight"}, "WEIGHT"},
                                                    {{"# ID", " # id"}, "# ID"},
                                                    {{"0"}, "0"},
                                                    {{"000"}, "000"},
                                                    {{"-1", " -1 "}, "-1"},
                                                    {{"MIN/MAX"}, "MIN/MAX"},
                                                    {{"D3A"}, "D3A"}};
        return Pick(words);
    }

    std::string BlankTail() {
        static const std::vector<std::string> tails = {"", "", "", " ", "\t", " \t ", "\r"};
        return Pick(tails);
    }

    // A value of the grid, the same in every file, or now and then one of
    // this file's own, or blanks.
    std::string Value(int file, std::size_t place, int column) {
        if (Pick(5) >= 3)
            return "";
        if (Pick(16) == 0)
            return Pick(3) ? "w" + std::to_string(file) : Pick(2) ? " " : " \t";
        return "v" + std::to_string(place) + "c" + std::to_string(column);
    }

    std::string RowText(const GridLine& row) {
        std::string text = row.key;
        for (const auto& cell : row.cells)
            text += "," + cell;
        return Pick(4) ? text + "," + BlankTail() : text;
    }

    // idle: rows without values, as a file that holds nothing of a range has them.
    void AddRows(int file, const std::vector<std::string>& keys, int base, int width, bool idle,
                 GridFile& lines, std::vector<std::string>& texts) {
        for (const auto& key : keys) {
            GridLine row;
            row.key = key;
            if (key.empty()) { // a line without comma holds no values
                lines.push_back(row);
                texts.push_back("plain");
                lines.back().key = "plain";
                continue;
            }
            const int cells = std::max(1, width + Pick(4) - 1); // narrower, as wide, or wider than its header
            for (int cell = 0; cell < cells; ++cell)
                row.cells.push_back(idle ? std::string() : Value(file, lines.size(), base + cell));
            texts.push_back(RowText(row));
            lines.push_back(std::move(row));
        }
    }

    // A line of a file's block at its place: the truth's labels from the
    // file's first column on, some left out, some of the file's own.
    GridLine HeaderLine(int file, const std::map<int, Spelling>& truth, bool top, int start, int base,
                        int ownOneIn, int& width, std::string& text) {
        GridLine header;
        header.header = true;
        header.lineBase = base;
        text = ",";
        bool first = true;
        for (int cell = 0; cell < width; ++cell) {
            const int column = base + cell;
            const auto found = truth.find(column);
            Spelling spelling = Blank();
            if (found != truth.end() &&
                (column == start || (column > start ? Pick(8) : !top && Pick(3) == 0)))
                spelling = found->second; // below the top line, now and then a label left of its first
            if (top && column == start && Pick(12) == 0)
                spelling = Word(); // a first label that names no column
            else if (column > start && Pick(ownOneIn) == 0)
                spelling = {{"Q" + std::to_string(file)}, "Q" + std::to_string(file)}; // a label of its own
            else if (!top && column < 1 && Pick(4) == 0)
                spelling = {{"Q" + std::to_string(file)}, "Q" + std::to_string(file)}; // before column 1
            if (column > start && found == truth.end()) {
                width = cell; // the end of a range of columns
                break;
            }
            text += Pick(spelling.texts) + ",";
            header.labels.push_back(spelling.label);
            if (first && !spelling.label.empty()) {
                header.firstNames = spelling.names;
                first = false;
            }
        }
        if (Pick(12) == 0) { // a header line of blank labels
            text = Pick(2) ? ", , ," : ",,";
            header.labels.clear();
        }
        return header;
    }

    void MakeFile(int file) {
        GridFile lines;
        std::vector<std::string> texts;
        AddRows(file, shape_[0], 1, 1 + Pick(4), false, lines, texts);
        for (std::size_t section = 1; section < shape_.size(); ++section) {
            const std::vector<std::map<int, Spelling>>& truth = truth_[section - 1];
            std::vector<int> starts;
            for (const auto& [column, spelling] : truth[0])
                if (spelling.names)
                    starts.push_back(column);
            const int start = starts.empty() ? 1 : Pick(starts);
            const int blanks = Pick(6) == 0 ? 1 + Pick(2) : 0; // blank cells before the first label
            int width = blanks + 1 + Pick(4 + 2 * int(truth.size()));
            const int base = start - blanks;
            // Over no values, a block's labels of its own are many: they must decide nothing.
            const bool idle = Pick(5) == 0;
            for (std::size_t line = 0; line < truth.size(); ++line) {
                std::string text;
                lines.push_back(
                    HeaderLine(file, truth[line], line == 0, start, base, idle ? 3 : 16, width, text));
                texts.push_back(text + BlankTail());
            }
            AddRows(file, shape_[section], base, width, idle, lines, texts);
        }
        if (file > 0 && Pick(8) == 0 && !lines.empty())
            Misalign(lines, texts);
        Renumber(lines);
        std::string joined;
        const char* lineEnd = Pick(2) ? "\n" : "\r\n";
        for (const auto& text : texts)
            joined += text + lineEnd;
        texts_.push_back(joined);
        files_.push_back(std::move(lines));
    }

    // A later file with a line more, a line less, a row of another label, or
    // a line without values where the first file has a header line.
    void Misalign(GridFile& lines, std::vector<std::string>& texts) {
        const std::size_t at = std::size_t(Pick(int(lines.size())));
        switch (Pick(4)) {
        case 0: {
            GridLine extra;
            extra.key = "K";
            extra.cells = {"k"};
            lines.insert(lines.begin() + std::ptrdiff_t(at), extra);
            texts.insert(texts.begin() + std::ptrdiff_t(at), "K,k,");
            break;
        }
        case 1:
            lines.erase(lines.begin() + std::ptrdiff_t(at));
            texts.erase(texts.begin() + std::ptrdiff_t(at));
            break;
        case 2:
            if (!lines[at].header)
                return;
            lines[at] = GridLine{};
            lines[at].key = "plain";
            texts[at] = "plain";
            break;
        default:
            if (lines[at].header || lines[at].key == "plain")
                return;
            lines[at].key = "K";
            texts[at] = RowText(lines[at]);
            break;
        }
    }

    std::mt19937 rng_;
    std::vector<std::vector<std::string>>
        shape_; // the row labels before the first header line and under each block
    std::vector<std::vector<std::map<int, Spelling>>> truth_; // the labels of each block's lines, by column
    std::vector<GridFile> files_;
    std::vector<std::string> texts_;
};

// The merged file of the case's files, the last one cut after its first
// lastLines lines, by line and column (column 1 is the first after the row label).
struct MergedCells {
    std::optional<UnplacedLine> refusal;
    std::vector<std::string> lines;
    std::vector<std::vector<std::string_view>> cells;

    std::string_view At(std::size_t line, int column) const {
        if (line >= cells.size())
            return {};
        const auto& row = cells[line];
        return column >= 1 && std::size_t(column) < row.size() ? row[std::size_t(column)]
                                                               : std::string_view();
    }
};

MergedCells MergeGenerated(const std::vector<std::string>& texts, std::size_t lastLines) {
    std::vector<CsvFileLines> files;
    for (const auto& text : texts)
        files.push_back(KeyCsvLines(textfile::SplitLines(text)));
    files.back().lines.resize(lastLines);
    files.back().keys.resize(lastLines);
    MergedCells merged;
    const MergedGrid grid(files);
    merged.refusal = grid.Unplaceable();
    grid.Write([&](std::string_view line) { merged.lines.emplace_back(line.substr(0, line.size() - 1)); });
    for (const auto& line : merged.lines)
        merged.cells.push_back(datafile::SplitCellsKeepingLast(line));
    return merged;
}

// Whether a row under the block of the header line at index holds a value.
bool ValuesUnder(const GridFile& file, std::size_t index) {
    while (index < file.size() && file[index].header)
        ++index;
    for (; index < file.size() && !file[index].header; ++index)
        if (file[index].HasValues())
            return true;
    return false;
}

// A line of a merge, or why it cannot be placed.
struct Unplaceable {
    std::size_t index = 0; // in its file
    Unplaced why = Unplaced::NoLine;
    bool operator==(const Unplaceable&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Unplaceable& line) {
    return out << "line " << line.index + 1 << " for reason " << int(line.why);
}

// Checks a merge of generated files against the rule: every value of every
// input stands in the line of its place under every label of the block that
// stood over it and under no other, the labels of a block without values
// under it go in whole where they clash with nothing, or the merge names
// the first line that the rule says it cannot place.
class MergeOracle {
  public:
    MergeOracle(const GridCase& grid, std::size_t lastFile, std::size_t lastLines)
        : files_(grid.Files().begin(), grid.Files().begin() + std::ptrdiff_t(lastFile) + 1),
          firstLines_(textfile::SplitLines(grid.Texts()[0])) {
        files_.back().resize(lastLines);
        Renumber(files_.back()); // a block cut short is a block of its own
        firstLines_.resize(files_[0].size());
        for (std::size_t line = 0; line < files_[0].size(); ++line)
            if (files_[0][line].header)
                headerRows_.push_back(line);
    }

    void ExpectPlaced(const MergedCells& merged) const {
        ASSERT_EQ(merged.lines.size(), files_[0].size());
        const Labels placed = Placed(files_.size() - 1, files_.back().size());
        for (const GridFile& file : files_) {
            for (std::size_t index = 0; index < file.size(); ++index) {
                const GridLine& line = file[index];
                SCOPED_TRACE(testing::Message()
                             << "file " << &file - files_.data() << ", line " << index + 1);
                if (line.header && int(index) == line.blockStart && ValuesUnder(file, index)) {
                    EXPECT_EQ(Problem(file, index, placed, merged), std::nullopt);
                }
                if (line.header || !line.HasValues())
                    continue;
                EXPECT_TRUE(Matches(line, index));
                for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
                    if (!GridLine::IsValue(line.cells[cell]))
                        continue;
                    if (line.blockStart < 0) {
                        EXPECT_EQ(merged.At(index, int(cell) + 1), line.cells[cell]);
                        continue;
                    }
                    const int column = line.base + int(cell);
                    EXPECT_GE(column, 1) << line.cells[cell];
                    EXPECT_EQ(merged.At(index, column), line.cells[cell]);
                    for (int over = line.blockStart; over < line.blockStart + line.blockLines; ++over)
                        EXPECT_EQ(merged.At(HeaderRow(file[std::size_t(over)].section), column),
                                  Label(file[std::size_t(over)], cell))
                            << line.cells[cell] << " under header line " << over + 1;
                }
            }
        }
        ExpectHeaderLines(placed, merged);
    }

    // merged: the merge of the files up to the refused line, without it.
    void ExpectRefusable(const UnplacedLine& refusal, const MergedCells& merged) const {
        const GridFile& file = files_[refusal.file];
        const std::size_t index = refusal.line - 1;
        ASSERT_LT(index, file.size());
        const GridLine& line = file[index];
        const Labels placed = Placed(refusal.file, index);
        if (line.header) {
            EXPECT_TRUE(ValuesUnder(file, std::size_t(line.blockStart)));
            EXPECT_EQ(Problem(file, std::size_t(line.blockStart), placed, merged),
                      (Unplaceable{index, refusal.why}));
            return;
        }
        EXPECT_TRUE(line.HasValues());
        if (line.blockStart >= 0) {
            EXPECT_EQ(Problem(file, std::size_t(line.blockStart), placed, merged), std::nullopt)
                << "the header's line is the one to name";
        }
        if (refusal.why == Unplaced::NoLine) {
            EXPECT_FALSE(Matches(line, index));
            return;
        }
        ASSERT_TRUE(Matches(line, index));
        bool cannot = false;
        for (std::size_t cell = 0; cell < line.cells.size(); ++cell) {
            if (!GridLine::IsValue(line.cells[cell]))
                continue;
            const int column = line.blockStart >= 0 ? line.base + int(cell) : int(cell) + 1;
            if (refusal.why == Unplaced::NoLabel && line.blockStart >= 0) {
                cannot |= column < 1;
                for (int over = line.blockStart; over < line.blockStart + line.blockLines; ++over) {
                    const GridLine& header = file[std::size_t(over)];
                    cannot |= Label(header, cell).empty() && !At(placed, header.section, column).empty();
                }
            }
            const std::string there(merged.At(index, column));
            if (refusal.why == Unplaced::ValueTaken)
                cannot |= column >= 1 && GridLine::IsValue(there) && there != line.cells[cell];
        }
        EXPECT_TRUE(cannot);
    }

  private:
    // Labels by header line number and column.
    using Labels = std::map<std::pair<int, int>, std::string>;

    static std::string At(const Labels& labels, int section, int column) {
        const auto found = labels.find({section, column});
        return found == labels.end() ? std::string() : found->second;
    }

    static std::string Label(const GridLine& header, std::size_t cell) {
        return cell < header.labels.size() ? header.labels[cell] : std::string();
    }

    // None (past every line) for a header line the first file does not have.
    std::size_t HeaderRow(int section) const {
        return section >= 1 && std::size_t(section) <= headerRows_.size()
                   ? headerRows_[std::size_t(section) - 1]
                   : std::size_t(-1);
    }

    bool Matches(const GridLine& line, std::size_t index) const {
        const GridFile& first = files_[0];
        return index < first.size() && first[index].header == line.header &&
               first[index].section == line.section && (line.header || first[index].key == line.key);
    }

    // The labels of the blocks with values under them, of the files up to
    // the given line of the given file.
    Labels Placed(std::size_t lastFile, std::size_t lastLine) const {
        Labels placed;
        for (std::size_t f = 0; f <= lastFile; ++f) {
            GridFile file = files_[f];
            if (f == lastFile)
                file.resize(lastLine);
            for (std::size_t index = 0; index < file.size(); ++index) {
                const GridLine& line = file[index];
                if (!line.header || !ValuesUnder(file, std::size_t(line.blockStart)))
                    continue;
                for (std::size_t cell = 0; cell < line.labels.size(); ++cell)
                    if (!line.labels[cell].empty())
                        placed[{line.section, line.base + int(cell)}] = line.labels[cell];
            }
        }
        return placed;
    }

    // A block of a file has the lines of the first file's block of its place.
    std::optional<std::size_t> Mismatch(const GridFile& file, std::size_t block) const {
        const std::size_t end = block + std::size_t(file[block].blockLines);
        for (std::size_t index = block; index < end; ++index)
            if (!Matches(file[index], index))
                return index;
        const GridLine& first = files_[0][block];
        if (first.blockStart != int(block) || first.blockLines != file[block].blockLines)
            return block;
        return std::nullopt;
    }

    // Why no value can stand under a block, given the labels placed and what is merged so far.
    std::optional<Unplaceable> Problem(const GridFile& file, std::size_t block, const Labels& placed,
                                       const MergedCells& merged) const {
        if (const auto line = Mismatch(file, block))
            return Unplaceable{*line, Unplaced::NoLine};
        const GridLine& top = file[block];
        const std::size_t end = block + std::size_t(top.blockLines);
        std::size_t labelled = block;
        while (labelled < end && std::all_of(file[labelled].labels.begin(), file[labelled].labels.end(),
                                             [](const std::string& label) { return label.empty(); }))
            ++labelled;
        if (labelled == end)
            return Unplaceable{block, Unplaced::NoColumn};
        if (!top.names)
            return Unplaceable{labelled, Unplaced::NoColumn};
        const int rows = file[end - 1].section; // of the rows under the block
        for (std::size_t index = block; index < end; ++index) {
            const GridLine& line = file[index];
            for (std::size_t cell = 0; cell < line.labels.size(); ++cell) {
                if (line.labels[cell].empty())
                    continue;
                const int column = line.base + int(cell);
                if (column < 1)
                    return Unplaceable{index, Unplaced::NoColumn};
                const std::string there = At(placed, line.section, column);
                if (there != line.labels[cell] && (!there.empty() || HoldsValue(rows, column, merged)))
                    return Unplaceable{index, Unplaced::LabelTaken};
            }
        }
        return std::nullopt;
    }

    bool HoldsValue(int section, int column, const MergedCells& merged) const {
        for (std::size_t line = 0; line < merged.lines.size(); ++line)
            if (!files_[0][line].header && files_[0][line].section == section &&
                !merged.At(line, column).empty())
                return true;
        return false;
    }

    // Every merged header line holds the labels of the blocks with values
    // under them and those of the blocks without that clash with nothing
    // (neither with those, nor with values under no label, nor with each
    // other), each of those whole; where none go in, the first file's lines
    // as they stand.
    void ExpectHeaderLines(const Labels& placed, const MergedCells& merged) const {
        struct Idle {
            const GridFile* file;
            std::size_t block;
            bool in = true;
        };
        std::vector<Idle> idle;
        std::set<int> labelledBlocks; // of the first file, by where they begin
        for (const GridFile& file : files_)
            for (std::size_t index = 0; index < file.size(); ++index) {
                const GridLine& line = file[index];
                if (!line.header || int(index) != line.blockStart)
                    continue;
                if (ValuesUnder(file, index))
                    labelledBlocks.insert(line.blockStart);
                else if (!Mismatch(file, index) && line.names)
                    idle.push_back({&file, index});
            }
        const auto forEachLabel = [](const Idle& block, const auto& fn) {
            for (std::size_t index = block.block;
                 index < block.block + std::size_t((*block.file)[block.block].blockLines); ++index) {
                const GridLine& line = (*block.file)[index];
                for (std::size_t cell = 0; cell < line.labels.size(); ++cell)
                    if (!line.labels[cell].empty())
                        fn(line, line.base + int(cell), line.labels[cell]);
            }
        };
        for (Idle& block : idle)
            forEachLabel(block, [&](const GridLine& line, int column, const std::string& label) {
                const std::string there = At(placed, line.section, column);
                const int rows = (*block.file)[block.block + std::size_t(line.blockLines) - 1].section;
                block.in = block.in && column >= 1 &&
                           (there == label || (there.empty() && !HoldsValue(rows, column, merged)));
            });
        std::map<std::pair<int, int>, std::set<std::string>> offered;
        for (const Idle& block : idle)
            if (block.in)
                forEachLabel(block, [&](const GridLine& line, int column, const std::string& label) {
                    offered[{line.section, column}].insert(label);
                });
        Labels expected = placed;
        for (Idle& block : idle) {
            if (!block.in)
                continue;
            forEachLabel(block, [&](const GridLine& line, int column, const std::string&) {
                block.in = block.in && offered[{line.section, column}].size() == 1;
            });
            if (!block.in)
                continue;
            labelledBlocks.insert(int(block.block));
            forEachLabel(block, [&](const GridLine& line, int column, const std::string& label) {
                expected[{line.section, column}] = label;
            });
        }
        for (std::size_t row = 0; row < files_[0].size(); ++row) {
            const GridLine& line = files_[0][row];
            if (!line.header)
                continue;
            SCOPED_TRACE(testing::Message() << "merged header line " << row + 1);
            if (!labelledBlocks.count(line.blockStart)) {
                EXPECT_EQ(merged.lines[row], datafile::WithoutBlankTail(firstLines_[row])) << "as it stands";
                continue;
            }
            const auto& cells = merged.cells[row];
            for (std::size_t column = 1; column < cells.size(); ++column)
                EXPECT_EQ(cells[column], At(expected, line.section, int(column))) << "column " << column;
            for (const auto& [at, label] : expected) {
                if (at.first == line.section) {
                    EXPECT_EQ(merged.At(row, at.second), label) << "column " << at.second;
                }
            }
        }
    }

    std::vector<GridFile> files_;
    std::vector<std::string> firstLines_; // the first file's, as it stands
    std::vector<std::size_t> headerRows_; // the first file's line of each header line
};

// The merged lines without the commas that close them, but for header lines
// over no values, where the first file decides (its lines as they stand
// where no labels go in).
std::vector<std::string> OrderFree(const MergedCells& merged, const std::vector<GridFile>& files) {
    std::vector<std::string> lines;
    const GridFile& first = files[0];
    for (std::size_t row = 0; row < merged.lines.size(); ++row) {
        const bool overValues = std::any_of(files.begin(), files.end(),
                                            [&](const GridFile& file) { return ValuesUnder(file, row); });
        std::string line = merged.lines[row];
        if (first[row].header && !overValues)
            line = "(first file's)";
        while (!line.empty() && line.back() == ',')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The orders other than the given one that a case is merged in again: every
// one of two or three files, two of four.
std::vector<std::vector<std::size_t>> OtherOrders(std::size_t files) {
    std::vector<std::size_t> order(files);
    for (std::size_t i = 0; i < files; ++i)
        order[i] = i;
    std::vector<std::vector<std::size_t>> orders;
    if (files <= 3) {
        while (std::next_permutation(order.begin(), order.end()))
            orders.push_back(order);
        return orders;
    }
    orders.emplace_back(order.rbegin(), order.rend());
    std::rotate(order.begin(), order.begin() + 1, order.end());
    orders.push_back(order);
    return orders;
}

// Seeds for the property: a small sample here; GRID_MERGE_SEEDS=N sweeps N of
// them and prints what came of them.
TEST(GridMerge, EveryValueStandsUnderItsLabelOrTheMergeNamesALineItCannotPlace) {
    const char* sweep = std::getenv("GRID_MERGE_SEEDS");
    const unsigned seeds = sweep ? unsigned(std::stoul(sweep)) : 300;
    std::map<Unplaced, unsigned> refusals;
    unsigned faults = 0;    // cases with a failed check
    unsigned stacked = 0;   // cases with a block of two or three header lines
    unsigned reordered = 0; // merges of a case in another order
    unsigned flips = 0;     // of those, ones that merged where another order was refused, or the reverse
    const auto failures = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    for (unsigned seed = 0; seed < seeds; ++seed) {
        SCOPED_TRACE(seed);
        const int failuresBefore = failures();
        const auto count = [&] { faults += failures() > failuresBefore; };
        const GridCase grid(seed);
        if (std::getenv("GRID_MERGE_DUMP"))
            for (const auto& text : grid.Texts())
                std::printf("---- file\n%s", text.c_str());
        const auto& files = grid.Files();
        stacked += std::any_of(files[0].begin(), files[0].end(),
                               [](const GridLine& line) { return line.blockLines > 1; });
        const MergedCells merged = MergeGenerated(grid.Texts(), files.back().size());
        // The same files in another order merge, or are refused, alike, when
        // they match line for line as the merge page finds them.
        const std::vector<std::string> signature =
            KeyCsvLines(textfile::SplitLines(grid.Texts()[0])).signature;
        const bool matching =
            std::all_of(grid.Texts().begin(), grid.Texts().end(), [&](const std::string& text) {
                return KeyCsvLines(textfile::SplitLines(text)).signature == signature;
            });
        for (const auto& order :
             matching ? OtherOrders(files.size()) : std::vector<std::vector<std::size_t>>()) {
            std::vector<std::string> texts;
            std::vector<GridFile> reorderedFiles;
            for (std::size_t i : order) {
                texts.push_back(grid.Texts()[i]);
                reorderedFiles.push_back(files[i]);
            }
            const MergedCells other = MergeGenerated(texts, reorderedFiles.back().size());
            ++reordered;
            flips += other.refusal.has_value() != merged.refusal.has_value();
            EXPECT_EQ(other.refusal.has_value(), merged.refusal.has_value())
                << "in the order " << testing::PrintToString(order);
            if (!other.refusal && !merged.refusal) {
                EXPECT_EQ(OrderFree(other, reorderedFiles), OrderFree(merged, files))
                    << "in the order " << testing::PrintToString(order);
            }
        }
        if (!merged.refusal) {
            MergeOracle(grid, files.size() - 1, files.back().size()).ExpectPlaced(merged);
            count();
            continue;
        }
        const UnplacedLine refusal = *merged.refusal;
        ++refusals[refusal.why];
        EXPECT_TRUE(merged.lines.empty());
        ASSERT_LT(refusal.file, files.size());
        // Everything before the line merges; the line is one the rule cannot place.
        std::vector<std::string> before(grid.Texts().begin(),
                                        grid.Texts().begin() + std::ptrdiff_t(refusal.file) + 1);
        const MergedCells prefix = MergeGenerated(before, refusal.line - 1);
        ASSERT_EQ(prefix.refusal, std::nullopt);
        MergeOracle(grid, refusal.file, refusal.line - 1).ExpectPlaced(prefix);
        MergeOracle(grid, refusal.file, files[refusal.file].size()).ExpectRefusable(refusal, prefix);
        count();
    }
    if (sweep) {
        std::printf("%u cases, %u with stacked header lines:", seeds, stacked);
        for (const auto& [why, count] : refusals)
            std::printf(" %u refused for reason %d,", count, int(why));
        std::printf(
            " %u merged again in another order, %u of them merged where the other was refused or the reverse;"
            " %u cases with a fault\n",
            reordered, flips, faults);
    }
}

TEST(GridMerge, ACellOfBlanksHoldsNoValue) {
    const MergeCase cases[] = {
        // A blank tail fills no column: the later file's value goes there.
        {{",A,B,\n1,a, \n", ",B,\n1,b,\n"}, ",A,B,\r\n1,a,b,\r\n"},
        {{",A,B,\r\n1,a,\t\r\n", ",B,\r\n1,b,\r\n"}, ",A,B,\r\n1,a,b,\r\n"},
        {{",A,B,\r\n1,a,\r\r\n", ",B,\n1,b\n"}, ",A,B,\r\n1,a,b,\r\n"}, // a CR left before CR LF
        {{",A,\n1, \t\n", ",A,\n1,x,\n"}, ",A,\r\n1,x,\r\n"},
        // Nor does it as the last text of a later file; a header line of
        // a blank tail alone names no column, as "," names none.
        {{",A,\n1,a,\n", ",B, \n1, \r\n"}, ",A,B,\r\n1,a,\r\n"},
        {{",A,\n1,a,\n, \n2, \n"}, ",A,\r\n1,a,\r\n,\r\n2\r\n"},
        // Blanks inside a value or before its comma stay.
        {{",A,B,\n1,a , \n", ",B,\n1,b,\n"}, ",A,B,\r\n1,a ,b,\r\n"},
        {{",A,B,\n1,a,b \n"}, ",A,B,\r\n1,a,b ,\r\n"},
        // A line copied whole is written without its blank tail.
        {{"Product:P, \nNote:x,1,\t\n,A,\n1,a,\n"},
         "Product:P\r\nNote:x,1,\r\n,A,\r\n1,a,\r\n"}, // Nor is a cell of blanks anywhere else a value:
                                                       // another file's value fills it.
        {{",A,B,C,\n1,a, ,c,\n", ",B,\n1,b,\n"}, ",A,B,C,\r\n1,a,b,c,\r\n"},
        {{",B,\n1,b,\n", ",A,B,C,\n1,a,\t,c,\n"}, ",A,B,C,\r\n1,a,b,c,\r\n"},
        {{",A,B,C,\n1,a, \t ,c,\n"}, ",A,B,C,\r\n1,a,,c,\r\n"},
        {{"1,p, ,\n,A,\n", "1,,q,\n,A,\n"}, "1,p,q,\r\n,A,\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeTexts(c.texts), c.merged) << c.texts[0] << " + " << c.texts.back();
}

TEST(GridMerge, RefusesAHeaderLineThatNamesNoColumnForTheValuesBelowIt) {
    // A first label of 0 or one before A names no column; nor does one past
    // the last column, 100000 (EQXD), nor a header line of blanks. Rather than
    // leave their values out, the merge names the first such line of the
    // first such file and writes nothing.
    const struct {
        std::vector<std::string> texts;
        MergeEnd end;
    } cases[] = {
        {{",0,1,\n1,a,b,\n"}, Refused("NO_COLUMN", "f0.csv, 1")},
        {{",A,\n1,a,\n", ",!,\n1,x,\n"}, Refused("NO_COLUMN", "f1.csv, 1")},
        {{",A,\n1,a,\n", ",99999999,\n1,x,\n", ",-3,\n1,  y\t\n"}, Refused("NO_COLUMN", "f1.csv, 1")},
        {{",A,\n1,a,\n", ",100001,\n1,x,\n"}, Refused("NO_COLUMN", "f1.csv, 1")},
        {{",A,\n1,a,\n", ",EQXE,\n1,x,\n"}, Refused("NO_COLUMN", "f1.csv, 1")},
        // A later header line that names no column for the rows after it.
        {{",A,\n1,a,\n,0,\n2,b,\n"}, Refused("NO_COLUMN", "f0.csv, 3")},
        {{",A,\n1,a,\n, ,\n2,b,\n"}, Refused("NO_COLUMN", "f0.csv, 3")},
        // Such a header over rows without values loses nothing: it is written as it stands.
        {{",0,1,\n1,, \n"}, Merged(",0,1,\r\n1,\r\n")},
        {{",A,\n1,a,\n, ,\n2,\n"}, Merged(",A,\r\n1,a,\r\n, ,\r\n2\r\n")},
        // A blank label is no label, as an empty one: the first label after it
        // places the values, and a value under the blank one stands under no label.
        {{",A,\n1,a,\n", ", , ,D,\n1,,x,y,\n"}, Merged(",A,,,D,\r\n1,a,,x,y,\r\n")},
        {{",A,\n1,a,\n", ", ,B,\n1,x,y,\n"}, Refused("NO_LABEL", "f1.csv, 2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeEnding(c.texts), c.end) << c.texts.back();
}

TEST(GridMerge, KeepsEveryValueUnderItsLabelOrRefusesNamingTheLine) {
    const std::vector<std::string> ab = {",A,B,", "1,a,b,", "2,c,d,"};
    const std::string far(701, ',');
    const struct {
        std::vector<std::vector<std::string>> files;
        MergeEnd end;
    } cases[] = {
        // A header of blank or empty labels names no column for the values below it.
        {{ab, {", , ,", "1,x,", "2,,"}}, Refused("NO_COLUMN", "f1.csv, 1")},
        {{ab, {",,,", "1,x,", "2,,"}}, Refused("NO_COLUMN", "f1.csv, 1")},
        // Nor does a first label of 0, whichever cell holds the value below it.
        {{{",0,", "1,,x,"}}, Refused("NO_COLUMN", "f0.csv, 1")},
        // A row where the first file has its header line has no line to go into.
        {{ab, {"1,x,", ",C,D,", "1,e,f,"}}, Refused("NO_LINE", "f1.csv, 1")},
        // Rows before the first header line: each value into its own cell.
        {{{"1,p,", ",A,B,", "1,a,b,"}, {"1,,q,", ",C,D,", "1,e,f,"}},
         Merged(CrLf({"1,p,q,", ",A,B,C,D,", "1,a,b,e,f,"}))},
        {{{"Note:x,1,", ",A,", "1,a,"}, {"Note:x,2,", ",B,", "1,b,"}}, Refused("VALUE_TAKEN", "f1.csv, 1")},
        // Three letters go on from ZZ (702): AAA is 703.
        {{{",A,", "1,a,"}, {",AAA,AAB,", "1,x,y,"}},
         Merged(CrLf({",A," + far + "AAA,AAB,", "1,a," + far + "x,y,"}))},
        // Each header line merges into the first file's header line of its place.
        {{{",1,2,", "1,a,b,", ",5,6,", "2,c,d,"}, {",3,4,", "1,e,f,", ",7,8,", "2,g,h,"}},
         Merged(CrLf({",1,2,3,4,", "1,a,b,e,f,", ",,,,,5,6,7,8,", "2,,,,,c,d,g,h,"}))},
        // Words name no column by their first letter, and two labels never share one.
        {{{",WALL,WIDTH,", "1,5,7,"}, {",WEIGHT,", "1,9,8,"}}, Refused("NO_COLUMN", "f0.csv, 1")},
        {{{",A,WALL,WIDTH,", "1,a,5,7,"}, {",A,WEIGHT,", "1,a,9,"}}, Refused("LABEL_TAKEN", "f1.csv, 1")},
        // A value past its header's last cell stands under no label: no later label over it.
        {{{",A,B,", "1,a,b,extra,"}, {",C,", "1,c,"}}, Refused("LABEL_TAKEN", "f1.csv, 1")},
        {{{",C,", "1,c,"}, {",A,B,", "1,a,b,extra,"}}, Refused("NO_LABEL", "f1.csv, 2")},
        {{{",A,B,", "1,a,b,extra,"}, {",D,", "1,d,"}}, Merged(CrLf({",A,B,,D,", "1,a,b,extra,d,"}))},
        // Ranges that overlap: one value where they agree, a refusal where they differ.
        {{{",A,B,C,", "1,a,b,c,"}, {",B,C,D,", "1,xb,xc,xd,"}}, Refused("VALUE_TAKEN", "f1.csv, 2")},
        {{{",A,B,C,", "1,a,b,c,"}, {",B,C,D,", "1,b,,xd,"}}, Merged(CrLf({",A,B,C,D,", "1,a,b,c,xd,"}))},
        {{{",A,B,", "1,a,b,"}, {",B,C,", "1,x,y,"}}, Refused("VALUE_TAKEN", "f1.csv, 2")},
        {{{",A,B,C,", "1,a,,c,"}, {",B,C,D,", "1,x,c,z,"}}, Merged(CrLf({",A,B,C,D,", "1,a,x,c,z,"}))},
        // A row only a later file has.
        {{ab, {",C,", "1,x,", "3,y,"}}, Refused("NO_LINE", "f1.csv, 3")},
        // A repeated row label is a row of its own.
        {{{",A,", "1,a,", "1,b,"}, {",B,", "1,x,", "1,y,"}}, Merged(CrLf({",A,B,", "1,a,x,", "1,b,y,"}))},
        // The first line stays when it is no header line.
        {{{"1,x,"}}, Merged(CrLf({"1,x,"}))},
    };
    for (const auto& c : cases) {
        std::vector<std::string> texts;
        for (const auto& file : c.files)
            texts.push_back(CrLf(file));
        EXPECT_EQ(MergeEnding(texts), c.end) << texts[0] << "+\n" << texts.back();
    }
}

// The merge of the files in every order: each the same text, or each refused.
std::string MergeInEveryOrder(const std::vector<std::string>& texts) {
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const MergeEnd first = MergeEnding(texts);
    while (std::next_permutation(order.begin(), order.end())) {
        std::vector<std::string> reordered;
        for (std::size_t i : order)
            reordered.push_back(texts[i]);
        const MergeEnd end = MergeEnding(reordered);
        EXPECT_EQ(end.refusal.empty(), first.refusal.empty()) << end;
        if (first.refusal.empty()) {
            EXPECT_EQ(end.merged, first.merged);
        }
    }
    return first.refusal.empty() ? first.merged : first.refusal;
}

std::vector<std::string> CrLfFiles(const std::vector<std::vector<std::string>>& files) {
    std::vector<std::string> texts;
    for (const auto& file : files)
        texts.push_back(CrLf(file));
    return texts;
}

TEST(GridMerge, HeaderLinesWithNoLineBetweenThemAreOneBlock) {
    // The block's top line with labels names the column, and every line of
    // the block lays its cells out from it: the lines below hold sub-labels.
    const std::vector<std::string> ab = {",A,,B,,", ",1,2,1,2,", "1,5,5,5,5,", "2,6,6,6,6,"};
    const struct {
        std::vector<std::vector<std::string>> files;
        MergeEnd end;
    } cases[] = {
        {{{",C,,D,,", ",1,2,1,2,", "1,5,5,5,5,"}},
         Merged(CrLf({",,,C,,D,,", ",,,1,2,1,2,", "1,,,5,5,5,5,"}))},
        {{{",,,", ",C,D,", "1,c,d,"}}, Merged(CrLf({",,,,,", ",,,C,D,", "1,,,c,d,"}))},
        {{{",A,,,,E,,,,", ",X,,Y,,X,,Y,,", ",P,Q,P,Q,P,Q,P,Q,", "1,1,2,3,4,5,6,7,8,"}},
         Merged(CrLf({",A,,,,E,,,,", ",X,,Y,,X,,Y,,", ",P,Q,P,Q,P,Q,P,Q,", "1,1,2,3,4,5,6,7,8,"}))},
        // Grouped grids side by side, where their groups meet...
        {{ab, {",E,,F,,", ",1,2,1,2,", "1,7,7,7,7,", "2,8,8,8,8,"}},
         Merged(CrLf({",A,,B,,E,,F,,", ",1,2,1,2,1,2,1,2,", "1,5,5,5,5,7,7,7,7,", "2,6,6,6,6,8,8,8,8,"}))},
        // ...or overlapping with the same labels and values (a group label
        // that names its own column begins a range).
        {{{",A,,C,,", ",1,2,1,2,", "1,5,5,5,5,"}, {",C,,", ",1,2,", "1,5,,"}},
         Merged(CrLf({",A,,C,,", ",1,2,1,2,", "1,5,5,5,5,"}))},
        // Where a group width does not fit, a label would stand over values
        // under another label, or under none.
        {{ab, {",C,,D,,", ",1,2,1,2,", "1,7,7,7,7,"}}, Refused("LABEL_TAKEN", "f1.csv, 1")},
        {{ab, {",D,,", ",1,2,", "1,7,7,"}}, Refused("LABEL_TAKEN", "f1.csv, 1")},
        {{ab, {",A,,B,,", ",1,2,1,3,", "1,5,5,5,5,"}}, Refused("LABEL_TAKEN", "f1.csv, 2")},
        {{{",C,,D,,", ",1,2,1,2,", "1,7,7,7,7,"}, ab}, Refused("LABEL_TAKEN", "f1.csv, 1")},
        // A label before the column the block begins at has no column.
        {{{",,A,", ",X,1,", "1,,5,"}}, Refused("NO_COLUMN", "f0.csv, 2")},
        // A block of a later file that is not the first file's block at its place.
        {{{"X,x,", ",A,", ",B,", "1,a,b,"}, {",A,", "X,,", ",B,", "1,,b,"}}, Refused("NO_LINE", "f1.csv, 3")},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> texts = CrLfFiles(c.files);
        EXPECT_EQ(MergeEnding(texts), c.end) << texts[0] << "+\n" << texts.back();
    }
}

// The value cells of a text's rows under its header lines, every other one emptied.
std::string EveryOtherValue(const std::string& text, std::size_t kept) {
    std::string thinned;
    bool underHeader = false;
    std::size_t cell = 0;
    for (const auto& line : textfile::SplitLines(text)) {
        underHeader |= line.starts_with(",");
        const auto pieces = datafile::SplitCellsKeepingLast(line);
        std::string out(pieces[0]);
        for (std::size_t i = 1; i < pieces.size(); ++i)
            out += "," + (!underHeader || line.starts_with(",") || cell++ % 2 == kept ? std::string(pieces[i])
                                                                                      : std::string());
        thinned += out + "\r\n";
    }
    return thinned;
}

TEST(GridMerge, TheConvertersGridOutputsMergeToThemselves) {
    for (const char* name : {"BOILER", "GRID_2D_CPT", "GRID_2D", "GRID_3D", "MANUAL_3D"}) {
        const std::string text =
            ReadBytes(std::string(QUORIX_CONVERTER_GOLDEN) + "/" + name + "_grid_output.csv");
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(MergeEnding({text}), Merged(text)) << name;
        EXPECT_EQ(MergeEnding({text, text}), Merged(text)) << name;
        EXPECT_EQ(MergeInEveryOrder({EveryOtherValue(text, 0), EveryOtherValue(text, 1), text}), text)
            << name;
    }
}

TEST(GridMerge, LabelsOverNoValuesDecideNothingAndGoInWholeOrNotAtAll) {
    const std::string f0 = CrLf({",A,B,", "1,a,b,"});
    const std::string f1 = CrLf({",A,X,Y,", "1,,,,"});
    const std::string f2 = CrLf({",A,B,Z,", "1,a,b,z,"});
    EXPECT_EQ(MergeInEveryOrder({f0, f1, f2}), CrLf({",A,B,Z,", "1,a,b,z,"}));
    EXPECT_EQ(MergeInEveryOrder({f0, f1}), CrLf({",A,B,", "1,a,b,,"}));
    // Where nothing conflicts they go in, all of them.
    EXPECT_EQ(MergeInEveryOrder({CrLf({",A,", "1,a,"}), CrLf({",A,B,", "1,,,"})}), CrLf({",A,B,", "1,a,,"}));
    // A block goes in whole or not at all.
    const std::string a1 = CrLf({",A,", ",1,", "1,a,"});
    EXPECT_EQ(MergeInEveryOrder({a1, CrLf({",A,B,", ",1,2,", "1,,,"})}), CrLf({",A,B,", ",1,2,", "1,a,,"}));
    EXPECT_EQ(MergeInEveryOrder({a1, CrLf({",A,B,", ",1,2,", "1,,,"}), CrLf({",A,B,", ",1,3,", "1,,,"})}),
              CrLf({",A,", ",1,", "1,a,,"}));
    // Two such headers that differ: neither.
    EXPECT_EQ(MergeInEveryOrder({CrLf({",A,", "1,a,"}), CrLf({",A,X,", "1,,,"}), CrLf({",A,Y,", "1,,,"})}),
              CrLf({",A,", "1,a,,"}));
    // A header of the first file that names no column is no label to clash with.
    EXPECT_EQ(MergeInEveryOrder({CrLf({",0,1,", "1,,"}), CrLf({",A,", "1,x,"})}), CrLf({",A,", "1,x,"}));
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
    // The lines before a file's first header line are kept, a later file's
    // values going into their empty cells, and the header lines stand where
    // the first file has them.
    EXPECT_EQ(MergeTexts({"Product:P,\nNote:x,1,\n,A,\n1,a,\n", "Product:P,\nNote:x,,2,\n,B,\n1,b,\n"}),
              "Product:P\r\nNote:x,1,2,\r\n,A,B,\r\n1,a,b,\r\n");
    EXPECT_EQ(MergeTexts({"ZOD: 1,Product: 47-311,\nFilename,Type,\n,A,B,\n1,a,b,\n",
                          "ZOD: 1,Product: 47-311,\nFilename,Type,\n,C,\n1,c,\n"}),
              "ZOD: 1,Product: 47-311,\r\nFilename,Type,\r\n,A,B,C,\r\n1,a,b,c,\r\n");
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
    // A refusal names the file it means, past the unreadable ones.
    test::WriteBytes(folder.File("clash.csv"), ",B,\n1,x,\n2,b2,\n");
    const MergeOutcome clash =
        MergeFiles(folder.Path(), {"gone.csv", "a.csv", "clash.csv"}, "out", answers.Question());
    EXPECT_EQ(clash.result, Result::Refused);
    EXPECT_EQ(clash.subject, "clash.csv, 2");
    EXPECT_EQ(clash.unreadable, std::vector<std::string>{"gone.csv"});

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
