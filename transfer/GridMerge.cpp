#include "GridMerge.h"

#include "FirstFieldReader.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/FileName.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"
#include "datafile/DataFileGrammar.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace transfer {

namespace {

// Far beyond any grid the gauge or the template dialogs make (ZZ is 702);
// a label past it would only blow a row up to millions of empty cells.
constexpr int kMaxColumnPosition = 100000;

// The first field of a line as a signature holds it: "," for a header line,
// the whole line for one without comma. A row label holds no comma, so no
// row is taken for a header line.
std::string_view SignatureField(std::string_view line) {
    const std::size_t comma = line.find(',');
    return comma == 0 ? std::string_view(",") : line.substr(0, comma);
}

// The key of header line number 1, 2, ...: ",1", ",2", ..., for the same reason.
std::string HeaderKey(int number) {
    return "," + std::to_string(number);
}

std::string NormalisedLabel(std::string_view piece) {
    std::string label = ascii::Upper(ascii::Trim(piece));
    if (!label.empty() && ascii::IsDigit(label[0]) && crt::Atoi(label) >= 1)
        label = std::to_string(crt::Atoi(label));
    return label;
}

// A cell of a merged line: its index (0 is column 1) and its text.
using Cell = std::pair<std::size_t, std::string>;

bool IsGridColumn(int position) {
    return position >= 1 && position <= kMaxColumnPosition;
}

// The column a header line's first label names, where its file's values go;
// none for a line without labels, which leaves the column as it was.
std::optional<int> FirstLabelColumn(std::string_view headerLine) {
    std::vector<std::string> labels;
    SplitCsvFields(headerLine, labels);
    if (labels.empty())
        return std::nullopt;
    return ColumnPosition(labels.front());
}

// Whether a row of the file holds a value under a header line whose first
// label names no column: the merge could place it nowhere.
bool HasValuesWithoutColumn(const CsvFileLines& file) {
    std::optional<int> position;
    for (const std::string& text : file.lines) {
        const std::string_view line = datafile::WithoutBlankTail(text);
        const std::size_t comma = line.find(',');
        if (comma == 0) {
            if (const auto first = FirstLabelColumn(line))
                position = first;
            continue;
        }
        if (comma == std::string_view::npos || !position || IsGridColumn(*position))
            continue;
        bool hasValue = false;
        datafile::ForEachCell(line.substr(comma + 1),
                              [&](std::string_view value) { hasValue |= !value.empty(); });
        if (hasValue)
            return true;
    }
    return false;
}

// Calls cell(index, value) for the values of "v1,v2,..." (the data file's
// cells: a blank tail is none) placed from the column position on, one cell
// each, empty ones included; returns the index after the last. None for a
// position outside the grid. Rows and header lines are placed alike, so each
// label stands over its values.
template <typename CellFn>
std::optional<std::size_t> PlaceValues(int position, std::string_view values, CellFn cell) {
    if (!IsGridColumn(position))
        return std::nullopt;
    std::size_t index = std::size_t(position) - 1;
    datafile::ForEachCell(values, [&](std::string_view value) { cell(index++, value); });
    return index;
}

// The labels of a header line (its text after the leading comma) at the
// cells its file's values take from the column position on.
std::vector<Cell> HeaderCells(int position, std::string_view labels) {
    std::vector<Cell> cells;
    PlaceValues(position, labels, [&cells](std::size_t index, std::string_view piece) {
        std::string label = NormalisedLabel(piece);
        if (!label.empty())
            cells.emplace_back(index, std::move(label));
    });
    return cells;
}

// One line of the merged file as it grows: the text before its first comma
// and its cells, each written after a comma. Only the filled cells are held,
// by index.
class MergedRow {
  public:
    // A row of the first file that has no values yet: written as its key.
    static MergedRow Placeholder(const std::string& key) {
        MergedRow row;
        row.prefix_ = key;
        return row;
    }
    // A header line: its labels (by index, ascending) after a comma each.
    static MergedRow Labels(std::vector<Cell> cells) {
        MergedRow row;
        row.placeholder_ = false;
        row.cellCount_ = cells.empty() ? 1 : cells.back().first + 2;
        row.filled_ = std::move(cells);
        return row;
    }
    // A line taken whole (one with a comma, without its blank tail).
    static MergedRow WholeLine(std::string_view line) {
        MergedRow row;
        row.placeholder_ = false;
        const std::vector<std::string_view> pieces = datafile::SplitCellsKeepingLast(line);
        row.prefix_ = pieces[0];
        row.cellCount_ = pieces.size() - 1;
        for (std::size_t i = 1; i < pieces.size(); ++i)
            if (!pieces[i].empty())
                row.filled_.emplace_back(i - 1, pieces[i]);
        return row;
    }

    bool IsPlaceholder() const { return placeholder_; }
    bool IsEmptyText() const { return placeholder_ && prefix_.empty(); }

    // Places values ("v1,v2,...", with or without a closing comma) into the
    // cells position, position + 1, ... A cell that holds a value keeps it,
    // and when the first target cell holds one the row stays as it is; so
    // does it for a position outside the grid.
    void Place(int position, std::string_view values) {
        if (position < 1 || IsFilled(std::size_t(position) - 1))
            return;
        const std::size_t first = std::size_t(position) - 1;
        // Past the last filled cell, as neighbouring ranges come, values are
        // appended; elsewhere they are merged in.
        const bool appending = filled_.empty() || filled_.back().first < first;
        std::vector<Cell> added;
        const std::optional<std::size_t> end =
            PlaceValues(position, values, [&](std::size_t index, std::string_view value) {
                if (!value.empty())
                    (appending ? filled_ : added).emplace_back(index, value);
            });
        if (!end)
            return;
        // A cell after the last value keeps the line's closing comma.
        cellCount_ = std::max(cellCount_, *end + 1);
        Fill(std::move(added));
        if (placeholder_ && cellCount_ == 2 && filled_.empty())
            cellCount_ = 1; // a single empty value leaves one comma
        placeholder_ = false;
    }

    void AppendTo(std::string& line) const {
        line += prefix_;
        std::size_t next = 0; // the first cell not yet written
        for (const auto& [index, value] : filled_) {
            line.append(index - next + 1, ',');
            line += value;
            next = index + 1;
        }
        line.append(cellCount_ - next, ',');
    }

  private:
    static bool Before(const Cell& cell, std::size_t index) { return cell.first < index; }

    bool IsFilled(std::size_t index) const {
        const auto it = std::lower_bound(filled_.begin(), filled_.end(), index, Before);
        return it != filled_.end() && it->first == index;
    }
    // Adds cells (by index, ascending) where none are yet.
    void Fill(std::vector<Cell> added) {
        if (added.empty())
            return;
        std::vector<Cell> cells;
        cells.reserve(filled_.size() + added.size());
        auto old = filled_.begin();
        for (Cell& cell : added) {
            for (; old != filled_.end() && old->first < cell.first; ++old)
                cells.push_back(std::move(*old));
            if (old == filled_.end() || old->first != cell.first)
                cells.push_back(std::move(cell));
        }
        std::move(old, filled_.end(), std::back_inserter(cells));
        filled_ = std::move(cells);
    }

    std::string prefix_;
    std::size_t cellCount_ = 0;
    std::vector<Cell> filled_; // ascending by index
    bool placeholder_ = true;
};

// Rows are held in slots, one per distinct key of the first file, and found
// by key through views of the inputs' keys, which outlive the merge.
class Merge {
  public:
    void Add(const CsvFileLines& file) {
        if (firstFile_) {
            // This file's keys come in front of any earlier ones.
            std::vector<std::size_t> order;
            order.reserve(file.keys.size());
            rows_.reserve(rows_.size() + file.keys.size());
            slotOfKey_.reserve(slotOfKey_.size() + file.keys.size());
            for (const auto& key : file.keys) {
                const auto [slot, added] = slotOfKey_.try_emplace(key, rows_.size());
                if (added)
                    rows_.push_back(MergedRow::Placeholder(key));
                else
                    rows_[slot->second] = MergedRow::Placeholder(key);
                order.push_back(slot->second);
            }
            rowOrder_.insert(rowOrder_.begin(), order.begin(), order.end());
            firstKeys_ = &file.keys;
            firstSlots_ = std::move(order);
        }
        // The column of the first label of this file's latest header line
        // that has labels: where the file's values go.
        std::optional<int> firstPosition;
        std::string headerKey;
        for (std::size_t lineIndex = 0; lineIndex < file.lines.size(); ++lineIndex) {
            // Blanks after the last comma are no cell: they neither fill a
            // column nor keep a later file's value out of it.
            const std::string_view line = datafile::WithoutBlankTail(file.lines[lineIndex]);
            const std::size_t comma = line.find(',');
            if (comma == std::string_view::npos)
                continue;
            if (comma == 0)
                firstFile_ = false;
            if (comma != 0 && comma + 1 == line.size())
                continue; // nothing after the row label
            std::string_view key(line.data(), comma);
            std::vector<Cell> headerCells;
            if (key.empty()) {
                if (const auto first = FirstLabelColumn(line)) {
                    firstPosition = first;
                    headerCells = HeaderCells(*firstPosition, line.substr(1));
                    headerCellsMet_.insert(headerCellsMet_.end(), headerCells.begin(), headerCells.end());
                }
                headerKey = HeaderKey(++headerCount_);
                key = headerKey;
            }
            const std::optional<std::size_t> slot = SlotOf(key, lineIndex);
            if (!slot || rows_[*slot].IsEmptyText())
                continue; // not a row of the first file
            MergedRow& row = rows_[*slot];
            if (!firstPosition) {
                row = MergedRow::WholeLine(line); // lines before a file's first header
                continue;
            }
            if (comma == 0) {
                // A header line past the first line names the columns of the
                // rows after it; one that names none is written as it was.
                if (row.IsPlaceholder())
                    row = headerCells.empty() ? MergedRow::WholeLine(line)
                                              : MergedRow::Labels(std::move(headerCells));
                continue;
            }
            row.Place(*firstPosition, line.substr(comma + 1));
        }
    }

    std::size_t Write(const TextSink& out) const {
        std::string line;
        for (std::size_t i = 0; i < rowOrder_.size(); ++i) {
            line.clear();
            if (i == 0)
                HeaderLine().AppendTo(line);
            else
                rows_[rowOrder_[i]].AppendTo(line);
            line += '\n';
            out(line);
        }
        return rowOrder_.size();
    }

  private:
    // The first line of the merged file: over each column the label first
    // met for it in any header line of any input.
    MergedRow HeaderLine() const {
        std::vector<Cell> cells = headerCellsMet_;
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell& a, const Cell& b) { return a.first < b.first; });
        cells.erase(std::unique(cells.begin(), cells.end(),
                                [](const Cell& a, const Cell& b) { return a.first == b.first; }),
                    cells.end());
        return MergedRow::Labels(std::move(cells));
    }

    // Files that match hold the first file's keys line for line: the same
    // line of the first file is tried before the look-up.
    std::optional<std::size_t> SlotOf(std::string_view key, std::size_t lineIndex) const {
        if (firstKeys_ && lineIndex < firstKeys_->size() && (*firstKeys_)[lineIndex] == key)
            return firstSlots_[lineIndex];
        const auto slot = slotOfKey_.find(key);
        return slot == slotOfKey_.end() ? std::nullopt : std::optional<std::size_t>(slot->second);
    }

    std::vector<std::size_t> rowOrder_; // the slots in output order
    std::vector<MergedRow> rows_;
    std::unordered_map<std::string_view, std::size_t> slotOfKey_;
    std::vector<Cell> headerCellsMet_; // every label of every header line at its cell, in the order met
    const std::vector<std::string>* firstKeys_ = nullptr; // of the file that set the rows up
    std::vector<std::size_t> firstSlots_;                 // the slot of each of its lines
    int headerCount_ = 0;                                 // the header lines met in all inputs
    bool firstFile_ = true;
};

} // namespace

MergeRead<CsvFileLines> ReadCsvInput(const std::string& path) {
    platform::BoundedBytes text = platform::ReadBounded(path, kMaxDataFileBytes, platform::AtLink::Follow);
    if (!text.Ok())
        return {std::nullopt, text.failure};
    return {KeyCsvLines(textfile::SplitLines(text.bytes))};
}

std::optional<CsvFileLines> ReadCsvFile(const std::string& path) {
    return ReadCsvInput(path).value;
}

CsvFileLines KeyCsvLines(std::vector<std::string> lines) {
    CsvFileLines file;
    file.keys.reserve(lines.size());
    file.signature.reserve(lines.size());
    int headerCount = 0;
    for (const std::string& line : lines) {
        const std::string_view field = SignatureField(line);
        file.signature.emplace_back(field);
        const bool header = !line.empty() && line[0] == ',';
        file.keys.push_back(header ? HeaderKey(++headerCount) : std::string(field));
    }
    file.lines = std::move(lines);
    return file;
}

MergeRead<std::vector<std::string>> ReadCsvSignature(const std::string& path) {
    FirstFieldReader file(path, kMaxDataFileBytes);
    std::vector<std::string> signature;
    for (FirstField field; file.Next(field, std::string::npos);)
        signature.push_back(std::move(field.text));
    if (file.Failure() != platform::ReadFailure::None)
        return {std::nullopt, file.Failure()};
    return {std::move(signature)};
}

MergeRead<bool> HasCsvSignature(const std::string& path, const std::vector<std::string>& signature) {
    FirstFieldReader file(path, kMaxDataFileBytes);
    std::size_t i = 0;
    bool matches = true;
    // One byte more than the field to match: its CR, which the line end drops.
    for (FirstField field; matches && file.Next(field, i < signature.size() ? signature[i].size() + 1 : 0);
         ++i)
        matches = i < signature.size() && !field.longer && field.text == signature[i];
    if (file.Failure() != platform::ReadFailure::None)
        return {std::nullopt, file.Failure()};
    return {matches && i == signature.size()};
}

void SplitCsvFields(std::string_view text, std::vector<std::string>& fields) {
    std::vector<std::string> labels;
    // The text before the first comma is a label only in a line that does not begin with one.
    const std::size_t firstComma = text.find(',');
    const auto add = [&labels](std::string_view piece) {
        std::string label = NormalisedLabel(piece);
        if (!label.empty())
            labels.push_back(std::move(label));
    };
    if (firstComma != 0)
        add(text.substr(0, firstComma));
    if (firstComma != std::string_view::npos) {
        datafile::ForEachCell(text.substr(firstComma + 1), add);
    }
    fields.insert(fields.begin(), std::make_move_iterator(labels.begin()),
                  std::make_move_iterator(labels.end()));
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

namespace {

bool HasMergedSuffix(const std::string& name) {
    return name.size() >= 4 &&
           (name.compare(name.size() - 4, 4, ".csv") == 0 || name.compare(name.size() - 4, 4, ".CSV") == 0);
}

} // namespace

bool IsMergedFileName(const std::string& outputName) {
    const std::string name = ascii::Trim(outputName);
    // The suffix alone would be a hidden file without a name.
    return !name.empty() && platform::StaysInFolder(name) && !(HasMergedSuffix(name) && name.size() == 4);
}

std::string MergedFilePath(const std::string& folder, const std::string& outputName) {
    const std::string name = ascii::Trim(outputName);
    return folder + "/" + name + (HasMergedSuffix(name) ? "" : ".csv");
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

// Values a file's header names no column for: merged, they would be lost.
Outcome ValuesWithoutColumn(const std::vector<std::string>& names) {
    return NamingFiles(MergeMessage(Result::Refused, "IDS_MSG_FILEMERGE_NO_COLUMN",
                                    app::IDS_MSG_FILEMERGE_NO_COLUMN, MB_OK | MB_ICONWARNING),
                       names);
}

// signature: the one every file must still have, or none to take any file.
MergeInputs ReadInputs(const std::string& folder, const std::vector<std::string>& names,
                       const std::vector<std::string>* signature) {
    MergeInputs inputs;
    for (const auto& name : names) {
        MergeRead<CsvFileLines> read = ReadCsvInput(folder + "/" + name);
        auto& file = read.value;
        if (!file)
            (read.failure == platform::ReadFailure::TooLarge ? inputs.tooLarge : inputs.unreadable)
                .push_back(name);
        else if (signature && file->signature != *signature)
            inputs.changed.push_back(name);
        else if (HasValuesWithoutColumn(*file))
            inputs.withoutColumn.push_back(name);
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
    if (!inputs.withoutColumn.empty())
        return ValuesWithoutColumn(inputs.withoutColumn);
    if (inputs.files.empty()) {
        std::vector<std::string> unread = inputs.unreadable;
        unread.insert(unread.end(), inputs.tooLarge.begin(), inputs.tooLarge.end());
        return NothingRead(unread);
    }
    const std::string path = MergedFilePath(folder, outputName);
    // Asked about an empty file too: the user typed the name.
    if (auto stop = StopBeforeWriting(path, overwrite, true))
        return *stop;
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
