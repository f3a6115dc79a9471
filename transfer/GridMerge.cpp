#include "GridMerge.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"

#include <algorithm>
#include <unordered_map>

namespace transfer {

namespace {

// Far beyond any grid the gauge or the template dialogs make (ZZ is 702);
// a label past it would only blow a row up to millions of empty cells.
constexpr int kMaxColumnPosition = 100000;

// The pieces between commas, the text after the last comma included.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(text.substr(start, comma - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string NormalisedLabel(const std::string& piece) {
    std::string label = ascii::Upper(ascii::Trim(piece));
    if (!label.empty() && ascii::IsDigit(label[0]) && crt::Atoi(label) >= 1)
        label = std::to_string(crt::Atoi(label));
    return label;
}

// The first line of the merged file: the labels in column order.
std::string HeaderLine(const std::vector<std::string>& columnLabels) {
    std::vector<std::string> labels;
    for (const auto& label : columnLabels)
        if (!label.empty())
            labels.push_back(label);
    std::stable_sort(labels.begin(), labels.end(), [](const std::string& a, const std::string& b) {
        return ColumnPosition(a) < ColumnPosition(b);
    });
    const bool numeric = std::all_of(columnLabels.begin(), columnLabels.end(), [](const std::string& label) {
        return CLumaqAppApp::IsNumericText(label);
    });
    std::string line = ",";
    for (const auto& label : labels)
        line += (numeric ? std::to_string(crt::Atoi(label)) : label) + ",";
    return line;
}

class Merge {
  public:
    void Add(const CsvFileLines& file) {
        if (firstFile_)
            for (std::size_t j = 0; j < file.keys.size(); ++j) {
                rowOrder_.insert(rowOrder_.begin() + std::ptrdiff_t(j), file.keys[j]);
                rows_[file.keys[j]] = file.keys[j];
            }
        std::vector<std::string> headerFields;
        for (const std::string& line : file.lines) {
            const std::size_t comma = line.find(',');
            if (comma == std::string::npos)
                continue;
            if (comma == 0)
                firstFile_ = false;
            if ((comma == 0 ? line : line.substr(comma + 1)).empty())
                continue;
            std::string key = line.substr(0, comma);
            if (key.empty()) {
                SplitCsvFields(line, headerFields);
                for (const auto& label : headerFields)
                    if (std::find(columnLabels_.begin(), columnLabels_.end(), label) == columnLabels_.end())
                        columnLabels_.push_back(label);
                key = std::to_string(--headerCounter_);
            }
            const auto row = rows_.find(key);
            if (row == rows_.end() || row->second.empty())
                continue; // not a row of the first file
            if (headerFields.empty()) {
                row->second = line; // lines before a file's first header are copied whole
                continue;
            }
            if (comma == 0)
                continue;
            std::string values = line.substr(comma + 1);
            if (values.back() != ',')
                values += ',';
            row->second = BuildMergedRow(key, row->second, ColumnPosition(headerFields[0]), values);
        }
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < rowOrder_.size(); ++i) {
            if (i == 0) {
                lines.push_back(HeaderLine(columnLabels_));
                continue;
            }
            const auto row = rows_.find(rowOrder_[i]);
            lines.push_back(row == rows_.end() ? std::string() : row->second);
        }
        return lines;
    }

  private:
    std::vector<std::string> rowOrder_;
    std::unordered_map<std::string, std::string> rows_;
    std::vector<std::string> columnLabels_;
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
    return CLumaqAppApp::LabelToNumber(CString(label));
}

std::string BuildMergedRow(const std::string& key, const std::string& row, int position,
                           const std::string& values) {
    if (position < 1 || position > kMaxColumnPosition)
        return row;
    const bool noValuesYet = row == key;
    std::string prefix = row;
    std::vector<std::string> cells;
    if (const std::size_t comma = row.find(','); !noValuesYet && comma != std::string::npos) {
        prefix = row.substr(0, comma);
        cells = SplitAtCommas(row.substr(comma + 1));
    }
    const std::size_t first = std::size_t(position) - 1;
    if (first < cells.size() && !cells[first].empty())
        return row;
    auto newValues = SplitAtCommas(values);
    newValues.pop_back(); // the text after the closing comma
    // A cell after the last value keeps the line's closing comma.
    cells.resize(std::max(cells.size(), first + newValues.size() + 1));
    for (std::size_t i = 0; i < newValues.size(); ++i)
        if (cells[first + i].empty())
            cells[first + i] = newValues[i];
    std::string merged;
    for (const auto& cell : cells)
        merged += "," + cell;
    if (noValuesYet && merged == ",,")
        merged = ",";
    return prefix + merged;
}

std::vector<std::string> MergeCsvLines(const std::vector<CsvFileLines>& files) {
    Merge merge;
    for (const auto& file : files)
        merge.Add(file);
    return merge.Lines();
}

std::string MergedFilePath(const std::string& folder, const std::string& outputName) {
    const bool hasSuffix =
        outputName.size() >= 4 && (outputName.compare(outputName.size() - 4, 4, ".csv") == 0 ||
                                   outputName.compare(outputName.size() - 4, 4, ".CSV") == 0);
    return folder + "/" + outputName + (hasSuffix ? "" : ".csv");
}

MergeOutcome MergeFiles(const std::string& folder, const std::vector<std::string>& names,
                        const std::string& outputName) {
    MergeOutcome outcome;
    std::vector<CsvFileLines> files;
    for (const auto& name : names) {
        if (auto file = ReadCsvFile(folder + "/" + name))
            files.push_back(std::move(*file));
        else
            outcome.unreadable.push_back(name);
    }
    if (outputName.empty()) {
        outcome.result = Result::Refused;
        outcome.messageKey = "IDS_MSG_FILEMERGE_ENTERMERGEFILENAME";
        outcome.builtInId = IDS_MSG_FILEMERGE_ENTERMERGEFILENAME;
        outcome.boxStyle = MB_OK | MB_ICONWARNING;
        return outcome;
    }
    const std::string path = MergedFilePath(folder, outputName);
    outcome.subject = path;
    outcome.separator = ": ";
    const std::vector<std::string> lines = MergeCsvLines(files);
    textfile::AtomicWriter out(path);
    if (out.Open())
        for (const auto& line : lines)
            out.WriteLine(line);
    if (!out.Commit()) {
        outcome.result = Result::Failed;
        outcome.messageKey = "IDS_ERR_FILEMERGE_FILECREATE_FAILURE";
        outcome.builtInId = IDS_ERR_FILEMERGE_FILECREATE_FAILURE;
        outcome.boxStyle = MB_OK | MB_ICONERROR;
        return outcome;
    }
    outcome.result = Result::Done;
    if (!lines.empty()) {
        outcome.messageKey = "IDS_MSG_FILEMERGE_MERGESUCCESS";
        outcome.builtInId = IDS_MSG_FILEMERGE_MERGESUCCESS;
        outcome.boxStyle = MB_OK;
    }
    return outcome;
}

} // namespace transfer
