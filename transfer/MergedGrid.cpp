#include "MergedGrid.h"

#include "GridMerge.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "datafile/DataFileGrammar.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace transfer {

namespace {

// Far beyond any grid the gauge or the template dialogs make (ZZ is 702);
// a label past it would only blow a row up to millions of empty cells.
constexpr int kMaxColumnPosition = 100000;

// A cell of a merged line: its index (0 is column 1) and its text.
using Cell = std::pair<std::size_t, std::string>;
// A cell about to be placed, its text still in its input line.
using NewCell = std::pair<std::size_t, std::string_view>;

// A header line's cell as a label: trimmed, upper-cased, one beginning with
// digits of value 1 or more that number ("007" is 7, "3A" is 3); empty for a
// cell of blanks or nothing, which is no label.
std::string NormalisedLabel(std::string_view piece) {
    std::string label = ascii::Upper(ascii::Trim(piece));
    if (!label.empty() && ascii::IsDigit(label[0]) && crt::Atoi(label) >= 1)
        label = std::to_string(crt::Atoi(label));
    return label;
}

// The column a label (as NormalisedLabel gives it) names: a number from 1,
// or letters only, A = 1, Z = 26, AA = 27, ZZ = 702, AAA = 703; none for any
// other label, or one past the last column.
std::optional<int> ColumnPosition(const std::string& label) {
    if (label.empty())
        return std::nullopt;
    if (ascii::IsDigit(label[0])) {
        const int number = crt::Atoi(label);
        return number >= 1 && number <= kMaxColumnPosition ? std::optional<int>(number) : std::nullopt;
    }
    int column = 0;
    for (char c : label) {
        if (!ascii::IsUpper(c))
            return std::nullopt;
        column = column * 26 + (c - 'A' + 1);
        if (column > kMaxColumnPosition)
            return std::nullopt;
    }
    return column;
}

// One line of the merged file as it grows: the text before its first comma
// and its cells, each written after a comma. Only the filled cells are held,
// by index.
class MergedRow {
  public:
    // A line that has no values yet: written as its key.
    static MergedRow Placeholder(const std::string& key) {
        MergedRow row;
        row.prefix_ = key;
        return row;
    }
    // A header line that names columns: its labels come with Place.
    static MergedRow Header() {
        MergedRow row;
        row.placeholder_ = false;
        row.cellCount_ = 1;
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

    // The text of the cell at index, empty when it has none.
    std::string_view At(std::size_t index) const {
        const auto it = std::lower_bound(filled_.begin(), filled_.end(), index, Before);
        return it != filled_.end() && it->first == index ? std::string_view(it->second) : std::string_view();
    }

    // Puts cells (by index, ascending) into the row and makes it end cells
    // wide, a comma after each; a cell that holds the same text stays one.
    // False, with the row as it was, when a cell holds another text.
    bool Place(const std::vector<NewCell>& cells, std::size_t end) {
        if (!cells.empty()) {
            // Past the last filled cell, as neighbouring ranges come, they
            // are appended; elsewhere they are merged in.
            if (filled_.empty() || filled_.back().first < cells.front().first)
                filled_.insert(filled_.end(), cells.begin(), cells.end());
            else if (HoldsOther(cells))
                return false;
            else
                MergeIn(cells);
        }
        if (end > 0)
            cellCount_ = std::max(cellCount_, end + 1); // the line's closing comma
        if (placeholder_ && cellCount_ == 2 && filled_.empty())
            cellCount_ = 1; // a single empty value leaves one comma
        placeholder_ = false;
        return true;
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

    bool HoldsOther(const std::vector<NewCell>& added) const {
        auto old = filled_.begin();
        for (const auto& [index, text] : added) {
            old = std::lower_bound(old, filled_.end(), index, Before);
            if (old != filled_.end() && old->first == index && old->second != text)
                return true;
        }
        return false;
    }

    // Adds cells (by index, ascending) where none are yet.
    void MergeIn(const std::vector<NewCell>& added) {
        std::vector<Cell> cells;
        cells.reserve(filled_.size() + added.size());
        auto old = filled_.begin();
        for (const auto& [index, text] : added) {
            for (; old != filled_.end() && old->first < index; ++old)
                cells.push_back(std::move(*old));
            if (old == filled_.end() || old->first != index)
                cells.emplace_back(index, text);
        }
        std::move(old, filled_.end(), std::back_inserter(cells));
        filled_ = std::move(cells);
    }

    std::string prefix_;
    std::size_t cellCount_ = 0;
    std::vector<Cell> filled_; // ascending by index
    bool placeholder_ = true;
};

// The first file's lines under one header line (the lines before its first
// header line are number 0, without one).
struct Section {
    std::size_t headerRow = 0;
    // Ascending: the cells (by index) that hold a value under no label, over
    // which no label may come.
    std::vector<std::size_t> unlabelled;

    bool IsUnlabelled(std::size_t index) const {
        return std::binary_search(unlabelled.begin(), unlabelled.end(), index);
    }
    void MarkUnlabelled(std::size_t index) {
        const auto it = std::lower_bound(unlabelled.begin(), unlabelled.end(), index);
        if (it == unlabelled.end() || *it != index)
            unlabelled.insert(it, index);
    }
};

// Where the values of the rows under a file's latest header line go: cell i
// at index base + i, a label over it or none.
struct Layout {
    std::int64_t base = 0; // before the first header line each cell at its own index
    std::vector<bool> labelled;
    bool beforeHeader = true; // the lines before the file's first header line: no labels at all
    // Why no value under this header line can be placed, and where it is.
    std::optional<Unplaced> problem;
    std::size_t headerLine = 0;
};

} // namespace

class MergedGrid::Walk {
  public:
    explicit Walk(const std::vector<CsvFileLines>& files) {
        if (files.empty())
            return;
        first_ = &files.front();
        SetUpRows();
        for (std::size_t file = 0; file < files.size() && !stop_; ++file)
            Add(file, files[file]);
    }

    const std::optional<UnplacedLine>& Stop() const { return stop_; }

    std::size_t Write(const TextSink& out) const {
        if (stop_)
            return 0;
        std::string line;
        for (const MergedRow& row : rows_) {
            line.clear();
            row.AppendTo(line);
            line += '\n';
            out(line);
        }
        return rows_.size();
    }

  private:
    static bool IsHeaderKey(const std::string& key) { return !key.empty() && key[0] == ','; }

    void SetUpRows() {
        const std::vector<std::string>& keys = first_->keys;
        rows_.reserve(keys.size());
        sectionOf_.reserve(keys.size());
        sections_.emplace_back();
        for (std::size_t line = 0; line < keys.size(); ++line) {
            rows_.push_back(MergedRow::Placeholder(keys[line]));
            if (IsHeaderKey(keys[line]))
                sections_.push_back(Section{line, {}});
            sectionOf_.push_back(std::uint32_t(sections_.size() - 1));
        }
    }

    void Add(std::size_t file, const CsvFileLines& lines) {
        const bool isFirst = &lines == first_;
        std::uint32_t section = 0;
        Layout layout;
        for (std::size_t index = 0; index < lines.lines.size() && !stop_; ++index) {
            // Blanks after the last comma are no cell: they neither fill a
            // column nor keep a later file's value out of it.
            const std::string_view line = datafile::WithoutBlankTail(lines.lines[index]);
            const std::size_t comma = line.find(',');
            if (comma == std::string_view::npos)
                continue;
            if (comma == 0)
                ++section;
            const bool matched = index < first_->keys.size() && sectionOf_[index] == section &&
                                 lines.keys[index] == first_->keys[index];
            if (comma == 0)
                layout = StartHeader(line, index, matched, isFirst);
            else if (comma + 1 == line.size())
                continue; // nothing after the row label
            else if (isFirst && layout.beforeHeader)
                rows_[index] = MergedRow::WholeLine(line);
            else
                PlaceRow(file, index, line.substr(comma + 1), matched, layout);
        }
    }

    // Lays out a header line (whole, with its leading comma) and adds its
    // labels to the merged header line of its place; a problem stays with
    // the layout, as it matters only once a value stands under the line.
    Layout StartHeader(std::string_view line, std::size_t index, bool matched, bool isFirst) {
        Layout layout;
        layout.beforeHeader = false;
        layout.headerLine = index + 1;
        if (!matched) {
            layout.problem = Unplaced::NoLine;
            return layout;
        }
        labels_.clear();
        datafile::ForEachCell(line.substr(1),
                              [this](std::string_view piece) { labels_.push_back(NormalisedLabel(piece)); });
        const auto firstLabel = std::find_if(labels_.begin(), labels_.end(),
                                             [](const std::string& label) { return !label.empty(); });
        const std::optional<int> column =
            firstLabel == labels_.end() ? std::nullopt : ColumnPosition(*firstLabel);
        if (!column) {
            layout.problem = Unplaced::NoColumn;
            if (isFirst)
                rows_[index] = MergedRow::WholeLine(line); // written as it was
            return layout;
        }
        if (isFirst)
            rows_[index] = MergedRow::Header();
        layout.base = std::int64_t(*column) - 1 - (firstLabel - labels_.begin());
        layout.labelled.assign(labels_.size(), false);
        MergedRow& header = rows_[index];
        const Section& section = sections_[sectionOf_[index]];
        placing_.clear();
        for (std::size_t cell = std::size_t(firstLabel - labels_.begin()); cell < labels_.size(); ++cell) {
            if (labels_[cell].empty())
                continue;
            layout.labelled[cell] = true;
            const std::size_t at = std::size_t(layout.base + std::int64_t(cell));
            const std::string_view merged = header.At(at);
            if (merged == labels_[cell])
                continue;
            if (!merged.empty() || section.IsUnlabelled(at))
                layout.problem = Unplaced::LabelTaken; // another label there, or values under none
            else
                placing_.emplace_back(at, labels_[cell]);
        }
        if (!placing_.empty())
            header.Place(placing_, placing_.back().first + 1);
        return layout;
    }

    // Places the values of a row ("v1,v2,...") under its file's latest header line.
    void PlaceRow(std::size_t file, std::size_t index, std::string_view values, bool matched,
                  const Layout& layout) {
        placing_.clear();
        std::size_t cells = 0;
        datafile::ForEachCell(values, [&](std::string_view value) {
            if (!value.empty())
                placing_.emplace_back(cells, value);
            ++cells;
        });
        if (!placing_.empty() && layout.problem)
            return Refuse(file, layout.headerLine, *layout.problem);
        if (!matched) {
            if (!placing_.empty())
                Refuse(file, index + 1, Unplaced::NoLine);
            return;
        }
        Section& section = sections_[sectionOf_[index]];
        for (NewCell& cell : placing_) {
            const std::int64_t at = layout.base + std::int64_t(cell.first);
            const bool labelled = cell.first < layout.labelled.size() && layout.labelled[cell.first];
            if (!labelled && !layout.beforeHeader) {
                // Under no label: at its own column, which keeps no label.
                if (at < 0 || !rows_[section.headerRow].At(std::size_t(at)).empty())
                    return Refuse(file, index + 1, Unplaced::NoLabel);
                section.MarkUnlabelled(std::size_t(at));
            }
            cell.first = std::size_t(at);
        }
        const std::int64_t end = layout.base + std::int64_t(cells);
        if (!rows_[index].Place(placing_, end > 0 ? std::size_t(end) : 0))
            Refuse(file, index + 1, Unplaced::ValueTaken);
    }

    void Refuse(std::size_t file, std::size_t line, Unplaced why) { stop_ = UnplacedLine{file, line, why}; }

    const CsvFileLines* first_ = nullptr;
    std::vector<MergedRow> rows_;          // one per line of the first file
    std::vector<std::uint32_t> sectionOf_; // of each line of the first file
    std::vector<Section> sections_;        // by number
    std::optional<UnplacedLine> stop_;
    std::vector<std::string> labels_; // of the header line being laid out
    std::vector<NewCell> placing_;    // the cells being placed
};

MergedGrid::MergedGrid(const std::vector<CsvFileLines>& files) : walk_(std::make_unique<Walk>(files)) {}

MergedGrid::~MergedGrid() = default;

const std::optional<UnplacedLine>& MergedGrid::Unplaceable() const {
    return walk_->Stop();
}

std::size_t MergedGrid::Write(const TextSink& out) const {
    return walk_->Write(out);
}

} // namespace transfer
