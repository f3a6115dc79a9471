#include "GridMerge.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "datafile/DataFileGrammar.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace transfer {

namespace {

// Far beyond any grid the gauge or the template dialogs make (ZZ is 702);
// a label past it would only blow a row up to millions of empty cells.
constexpr int kMaxColumnPosition = 100000;

// The pieces between commas, the text after the last comma included.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    const std::vector<std::string_view> cells = datafile::SplitCellsKeepingLast(text);
    return {cells.begin(), cells.end()};
}

std::string NormalisedLabel(const std::string& piece) {
    std::string label = ascii::Upper(ascii::Trim(piece));
    if (!label.empty() && ascii::IsDigit(label[0]) && crt::Atoi(label) >= 1)
        label = std::to_string(crt::Atoi(label));
    return label;
}

// The first line of the merged file: the labels in column order.
std::string HeaderLine(const std::vector<std::string>& columnLabels) {
    std::vector<std::pair<int, const std::string*>> labels; // each label with its column
    for (const auto& label : columnLabels)
        if (!label.empty())
            labels.emplace_back(ColumnPosition(label), &label);
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool numeric = std::all_of(columnLabels.begin(), columnLabels.end(), [](const std::string& label) {
        return app::CLumaqAppApp::IsNumericText(label);
    });
    std::string line = ",";
    for (const auto& [position, label] : labels)
        line += (numeric ? std::to_string(crt::Atoi(*label)) : *label) + ",";
    return line;
}

// Hands out runs of empty cells without building them.
void WriteEmptyCells(std::size_t count, const TextSink& out) {
    static const std::string kCommas(4096, ',');
    for (; count > kCommas.size(); count -= kCommas.size())
        out(kCommas);
    out(std::string_view(kCommas).substr(0, count));
}

// One line of the merged file as it grows: the text before its first comma
// and its cells, each written after a comma. Only the filled cells are held.
class MergedRow {
  public:
    // A row of the first file that has no values yet: written as its key.
    static MergedRow Placeholder(const std::string& key) {
        MergedRow row;
        row.prefix_ = key;
        return row;
    }
    // A line taken whole (one with a comma).
    static MergedRow WholeLine(const std::string& line) {
        MergedRow row;
        row.placeholder_ = false;
        const auto pieces = SplitAtCommas(line);
        row.prefix_ = pieces[0];
        row.cellCount_ = pieces.size() - 1;
        for (std::size_t i = 1; i < pieces.size(); ++i)
            if (!pieces[i].empty())
                row.filled_.emplace(i - 1, pieces[i]);
        return row;
    }

    bool IsPlaceholder() const { return placeholder_; }
    bool IsEmptyText() const { return placeholder_ && prefix_.empty(); }

    // Places values ("v1,v2,...,") into the cells position, position + 1, ...
    // A cell that holds a value keeps it, and when the first target cell holds
    // one the row stays as it is; so does it for a position outside the grid.
    void Place(int position, const std::string& values) {
        if (position < 1 || position > kMaxColumnPosition)
            return;
        const std::size_t first = std::size_t(position) - 1;
        if (filled_.count(first))
            return;
        const std::vector<std::string_view> newValues = datafile::SplitCellsBeforeCommas(values);
        // A cell after the last value keeps the line's closing comma.
        cellCount_ = std::max(cellCount_, first + newValues.size() + 1);
        for (std::size_t i = 0; i < newValues.size(); ++i)
            if (!newValues[i].empty())
                filled_.emplace(first + i, std::string(newValues[i]));
        if (placeholder_ && cellCount_ == 2 && filled_.empty())
            cellCount_ = 1; // a single empty value leaves one comma
        placeholder_ = false;
    }

    void Write(const TextSink& out) const {
        out(prefix_);
        std::size_t next = 0; // the first cell not yet written
        for (const auto& [index, value] : filled_) {
            WriteEmptyCells(index - next, out);
            out(",");
            out(value);
            next = index + 1;
        }
        WriteEmptyCells(cellCount_ - next, out);
    }

  private:
    std::string prefix_;
    std::size_t cellCount_ = 0;
    std::map<std::size_t, std::string> filled_;
    bool placeholder_ = true;
};

class Merge {
  public:
    void Add(const CsvFileLines& file) {
        if (firstFile_) {
            // This file's keys come in front of any earlier ones.
            rowOrder_.insert(rowOrder_.begin(), file.keys.begin(), file.keys.end());
            rows_.reserve(rows_.size() + file.keys.size());
            for (const auto& key : file.keys)
                rows_.insert_or_assign(key, MergedRow::Placeholder(key));
        }
        // The first label of this file's latest header line that has labels:
        // its column is where the file's values go.
        std::optional<std::string> firstLabel;
        for (const std::string& line : file.lines) {
            const std::size_t comma = line.find(',');
            if (comma == std::string::npos)
                continue;
            if (comma == 0)
                firstFile_ = false;
            if (comma != 0 && comma + 1 == line.size())
                continue; // nothing after the row label
            std::string key = line.substr(0, comma);
            if (key.empty()) {
                std::vector<std::string> labels;
                SplitCsvFields(line, labels);
                if (!labels.empty())
                    firstLabel = labels.front();
                for (const auto& label : labels)
                    if (knownLabels_.insert(label).second)
                        columnLabels_.push_back(label);
                key = std::to_string(--headerCounter_);
            }
            const auto row = rows_.find(key);
            if (row == rows_.end() || row->second.IsEmptyText())
                continue; // not a row of the first file
            if (!firstLabel) {
                row->second = MergedRow::WholeLine(line); // lines before a file's first header
                continue;
            }
            if (comma == 0) {
                // A header line past the first line is written as it was.
                if (row->second.IsPlaceholder())
                    row->second = MergedRow::WholeLine(line);
                continue;
            }
            std::string values = line.substr(comma + 1);
            if (values.back() != ',')
                values += ',';
            row->second.Place(ColumnPosition(*firstLabel), values);
        }
    }

    std::size_t Write(const TextSink& out) const {
        for (std::size_t i = 0; i < rowOrder_.size(); ++i) {
            if (i == 0) {
                out(HeaderLine(columnLabels_));
            } else if (const auto row = rows_.find(rowOrder_[i]); row != rows_.end()) {
                row->second.Write(out);
            }
            out("\n");
        }
        return rowOrder_.size();
    }

  private:
    std::vector<std::string> rowOrder_;
    std::unordered_map<std::string, MergedRow> rows_;
    std::vector<std::string> columnLabels_;
    std::unordered_set<std::string> knownLabels_; // the entries of columnLabels_
    int headerCounter_ = 0;
    bool firstFile_ = true;
};

} // namespace

std::optional<CsvFileLines> ReadCsvFile(const std::string& path) {
    auto lines = textfile::ReadLines(path);
    if (!lines)
        return std::nullopt;
    return KeyCsvLines(std::move(*lines));
}

CsvFileLines KeyCsvLines(std::vector<std::string> lines) {
    CsvFileLines file;
    int headerCounter = 0;
    for (auto& line : lines) {
        const std::size_t comma = line.find(',');
        if (comma == 0) {
            file.signature.push_back("-1");
            file.keys.push_back(std::to_string(--headerCounter));
        } else {
            std::string first = comma == std::string::npos ? line : line.substr(0, comma);
            file.signature.push_back(first);
            file.keys.push_back(std::move(first));
        }
        file.lines.push_back(std::move(line));
    }
    return file;
}

void SplitCsvFields(const std::string& line, std::vector<std::string>& fields) {
    auto pieces = SplitAtCommas(line);
    if (line.empty() || line[0] == ',')
        pieces.erase(pieces.begin());
    std::vector<std::string> labels;
    for (const auto& piece : pieces)
        if (!piece.empty())
            labels.push_back(NormalisedLabel(piece));
    fields.insert(fields.begin(), labels.begin(), labels.end());
}

int ColumnPosition(const std::string& label) {
    return app::CLumaqAppApp::LabelToNumber(CString(label));
}

std::size_t WriteMergedText(const std::vector<CsvFileLines>& files, const TextSink& out) {
    Merge merge;
    for (const auto& file : files)
        merge.Add(file);
    return merge.Write(out);
}

bool IsMergedFileName(const std::string& outputName) {
    const std::string name = ascii::Trim(outputName);
    return !name.empty() && IsPlainFileName(name);
}

std::string MergedFilePath(const std::string& folder, const std::string& outputName) {
    const std::string name = ascii::Trim(outputName);
    const bool hasSuffix = name.size() >= 4 && (name.compare(name.size() - 4, 4, ".csv") == 0 ||
                                                name.compare(name.size() - 4, 4, ".CSV") == 0);
    return folder + "/" + name + (hasSuffix ? "" : ".csv");
}

namespace {

Outcome MergeMessage(Result result, const char* key, int builtInId, unsigned boxStyle) {
    Outcome outcome;
    outcome.result = result;
    outcome.messageKey = key;
    outcome.builtInId = builtInId;
    outcome.boxStyle = boxStyle;
    return outcome;
}

Outcome CreateFailed(const std::string& path) {
    Outcome outcome = MergeMessage(Result::Failed, "IDS_ERR_FILEMERGE_FILECREATE_FAILURE",
                                   app::IDS_ERR_FILEMERGE_FILECREATE_FAILURE, MB_OK | MB_ICONERROR);
    outcome.subject = path;
    outcome.separator = ": ";
    return outcome;
}

Outcome NamingFiles(Outcome outcome, const std::vector<std::string>& names) {
    for (const auto& name : names)
        outcome.subject += (outcome.subject.empty() ? "" : ", ") + name;
    outcome.separator = ": ";
    return outcome;
}

// None of the selected files could be read: named in the box.
Outcome NothingRead(const std::vector<std::string>& unreadable) {
    return NamingFiles(
        MergeMessage(Result::Failed, "IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN, MB_OK | MB_ICONERROR),
        unreadable);
}

// Files changed since they were matched: merged, they would garble the grid.
Outcome ChangedSinceMatched(const std::vector<std::string>& changed) {
    return NamingFiles(MergeMessage(Result::Refused, "IDS_MSG_FILEMERGE_FILECHANGED",
                                    app::IDS_MSG_FILEMERGE_FILECHANGED, MB_OK | MB_ICONWARNING),
                       changed);
}

// Anything at the path but a folder is a file the merge would replace.
bool ExistsAsFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// signature: the one every file must still have, or none to take any file.
MergeInputs ReadInputs(const std::string& folder, const std::vector<std::string>& names,
                       const std::vector<std::string>* signature) {
    MergeInputs inputs;
    for (const auto& name : names) {
        auto file = ReadCsvFile(folder + "/" + name);
        if (!file)
            inputs.unreadable.push_back(name);
        else if (signature && file->signature != *signature)
            inputs.changed.push_back(name);
        else
            inputs.files.push_back(std::move(*file));
    }
    return inputs;
}

} // namespace

MergeInputs ReadMergeInputs(const std::string& folder, const std::vector<std::string>& names) {
    return ReadInputs(folder, names, nullptr);
}

MergeInputs ReadMatchedInputs(const std::string& folder, const std::vector<std::string>& names,
                              const std::vector<std::string>& signature) {
    return ReadInputs(folder, names, &signature);
}

Outcome WriteMergedFile(const std::string& folder, const MergeInputs& inputs, const std::string& outputName,
                        const OverwriteQuestion& overwrite) {
    if (!IsMergedFileName(outputName))
        return MergeMessage(Result::Refused, "IDS_MSG_FILEMERGE_ENTERMERGEFILENAME",
                            app::IDS_MSG_FILEMERGE_ENTERMERGEFILENAME, MB_OK | MB_ICONWARNING);
    if (!inputs.changed.empty())
        return ChangedSinceMatched(inputs.changed);
    if (inputs.files.empty())
        return NothingRead(inputs.unreadable);
    const std::string path = MergedFilePath(folder, outputName);
    if (ExistsAsFile(path) && !overwrite(path))
        return DeclinedOverwrite();
    textfile::AtomicWriter out(path);
    std::size_t lines = 0;
    if (out.Open())
        lines = WriteMergedText(inputs.files, [&out](std::string_view text) { out.WriteText(text); });
    if (!out.Commit())
        return CreateFailed(path);
    Outcome done;
    if (lines > 0)
        done = MergeMessage(Result::Done, "IDS_MSG_FILEMERGE_MERGESUCCESS",
                            app::IDS_MSG_FILEMERGE_MERGESUCCESS, MB_OK);
    done.subject = path;
    done.separator = ": ";
    return done;
}

MergeOutcome MergeFiles(const std::string& folder, const std::vector<std::string>& names,
                        const std::string& outputName, const OverwriteQuestion& overwrite) {
    MergeInputs inputs = ReadMergeInputs(folder, names);
    MergeOutcome outcome;
    static_cast<Outcome&>(outcome) = WriteMergedFile(folder, inputs, outputName, overwrite);
    outcome.unreadable = std::move(inputs.unreadable);
    return outcome;
}

} // namespace transfer
