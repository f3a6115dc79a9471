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

// A cell of only blanks holds no value, as the data file's readers take it:
// it neither fills its column nor keeps another file's value out of it.
bool IsValue(std::string_view cell) {
    return !datafile::IsBlankLine(cell);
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
            if (IsValue(pieces[i]))
                row.filled_.emplace_back(i - 1, pieces[i]);
        return row;
    }

    // The text of the cell at index, empty when it has none.
    std::string_view At(std::size_t index) const {
        const auto it = std::lower_bound(filled_.begin(), filled_.end(), index, Before);
        return it != filled_.end() && it->first == index ? std::string_view(it->second) : std::string_view();
    }

    // Puts cells (by index, ascending, each once) into the row and makes it
    // end cells wide, a comma after each; a cell that holds the same text
    // stays one. False, with the row as it was, when a cell holds another text.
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

// A header line of the first file, the merged header line of its place.
struct HeaderPlace {
    std::size_t row = 0;     // its line
    std::uint32_t block = 0; // the first file's block it is in
    // Ascending: the cells (by index) over which values stand under no label
    // of this line, so that no label may come over them.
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

// A block of the first file: header lines with no other line between them.
struct FirstBlock {
    std::uint32_t firstHeader = 0; // the number of its first line, from 1
    std::uint32_t lines = 0;
    bool labelled = false; // labels placed into it; without, its lines are written as they stand
};

// A header line of a file's block, read.
struct BlockLine {
    std::size_t index = 0;           // in its file
    std::uint32_t header = 0;        // the first file's header line of its place, from 1; 0 for none
    std::vector<std::string> labels; // by cell, empty for none
};

// A file's header lines with no other line between them, and where the
// values of the rows under them go: cell i at index base + i, under the
// label of each of its lines at cell i (or none). The top line with a label
// names the column; the lines under it hold sub-labels, laid out from it.
struct Block {
    std::vector<BlockLine> lines; // none before the file's first header line
    std::size_t count = 0;        // of lines in use (the rest keep their buffers)
    std::int64_t base = 0;
    // Why no value under the block can be placed, and the line to name,
    // whatever is merged: a line of another place, or no column.
    std::optional<Unplaced> problem;
    std::size_t problemLine = 0;
    bool placing = false;      // values stand under it, so its labels are in
    std::vector<bool> checked; // cells whose values are known to stand right under no label

    const BlockLine* begin() const { return lines.data(); }
    const BlockLine* end() const { return lines.data() + count; }

    void Clear() {
        count = 0;
        base = 0;
        problem.reset();
        placing = false;
        checked.clear();
    }
};

// A label of a block without values under it, kept to be placed once every
// value is; and how wide such a block makes a header line.
struct IdleLabel {
    std::uint32_t header = 0; // the first file's header line, from 1
    std::size_t at = 0;       // cell index
    std::string label;
    std::uint32_t block = 0; // the idle block it is of
};
struct IdleWidth {
    std::uint32_t header = 0;
    std::size_t end = 0;
    std::uint32_t block = 0;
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
        if (!stop_)
            PlaceIdleLabels();
    }

    const std::optional<UnplacedLine>& Stop() const { return stop_; }

    std::size_t Write(const TextSink& out) const {
        if (stop_)
            return 0;
        std::string line;
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            line.clear();
            if (IsHeaderKey(first_->keys[index]) &&
                !firstBlocks_[headers_[sectionOf_[index] - 1].block].labelled)
                line += datafile::WithoutBlankTail(first_->lines[index]); // as it stands
            else
                rows_[index].AppendTo(line);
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
        for (std::size_t line = 0; line < keys.size(); ++line) {
            const bool header = IsHeaderKey(keys[line]);
            rows_.push_back(header ? MergedRow::Header() : MergedRow::Placeholder(keys[line]));
            if (header) {
                if (line == 0 || !IsHeaderKey(keys[line - 1]))
                    firstBlocks_.push_back(FirstBlock{std::uint32_t(headers_.size() + 1), 0, false});
                ++firstBlocks_.back().lines;
                headers_.push_back(HeaderPlace{line, std::uint32_t(firstBlocks_.size() - 1), {}});
            }
            sectionOf_.push_back(std::uint32_t(headers_.size()));
        }
    }

    void Add(std::size_t file, const CsvFileLines& lines) {
        const bool isFirst = &lines == first_;
        std::uint32_t headersAbove = 0;
        block_.Clear();
        for (std::size_t index = 0; index < lines.lines.size() && !stop_; ++index) {
            // Blanks after the last comma are no cell: they neither fill a
            // column nor keep a later file's value out of it.
            const std::string_view line = datafile::WithoutBlankTail(lines.lines[index]);
            const std::size_t comma = line.find(',');
            if (comma == std::string_view::npos)
                continue;
            if (comma == 0) {
                KeepIfIdle(block_);
                index = ReadBlock(lines, index, headersAbove);
                continue;
            }
            const bool matched = index < first_->keys.size() && sectionOf_[index] == headersAbove &&
                                 lines.keys[index] == first_->keys[index];
            if (comma + 1 == line.size())
                continue; // nothing after the row label
            else if (isFirst && block_.count == 0)
                rows_[index] = MergedRow::WholeLine(line);
            else
                PlaceRow(file, index, line.substr(comma + 1), matched);
        }
        if (!stop_)
            KeepIfIdle(block_);
    }

    // Reads the block of header lines that begins at index into block_ and
    // lays it out; returns the index of its last line.
    std::size_t ReadBlock(const CsvFileLines& lines, std::size_t index, std::uint32_t& headersAbove) {
        Block& block = block_;
        block.Clear();
        for (; index < lines.lines.size(); ++index) {
            const std::string_view line = datafile::WithoutBlankTail(lines.lines[index]);
            if (line.empty() || line[0] != ',')
                break;
            ++headersAbove;
            if (block.count == block.lines.size())
                block.lines.emplace_back();
            BlockLine& read = block.lines[block.count++];
            read.index = index;
            const bool matched = index < first_->keys.size() && lines.keys[index] == first_->keys[index];
            read.header = matched ? headersAbove : 0;
            read.labels.clear();
            datafile::ForEachCell(line.substr(1), [&read](std::string_view piece) {
                read.labels.push_back(NormalisedLabel(piece));
            });
        }
        LayOut(block);
        return index - 1;
    }

    // The block's column, or why it has none for its values.
    void LayOut(Block& block) const {
        const auto refuse = [&block](Unplaced why, const BlockLine& line) {
            block.problem = why;
            block.problemLine = line.index + 1;
        };
        for (const BlockLine& line : block)
            if (line.header == 0)
                return refuse(Unplaced::NoLine, line);
        // The first file's block of that place, no more and no fewer lines.
        const FirstBlock& place = firstBlocks_[headers_[block.lines[0].header - 1].block];
        if (place.firstHeader != block.lines[0].header || place.lines != block.count)
            return refuse(Unplaced::NoLine, block.lines[0]);
        for (const BlockLine& line : block) {
            const auto label = std::find_if(line.labels.begin(), line.labels.end(),
                                            [](const std::string& text) { return !text.empty(); });
            if (label == line.labels.end())
                continue;
            const std::optional<int> column = ColumnPosition(*label);
            if (!column)
                return refuse(Unplaced::NoColumn, line);
            block.base = std::int64_t(*column) - 1 - (label - line.labels.begin());
            return;
        }
        refuse(Unplaced::NoColumn, block.lines[0]); // no label at all
    }

    // A label at index at of the merged header line number header would
    // stand over another label, or over values under none.
    bool Clashes(std::uint32_t header, std::size_t at, std::string_view label) const {
        const HeaderPlace& place = headers_[header - 1];
        const std::string_view merged = rows_[place.row].At(at);
        return merged != label && (!merged.empty() || place.IsUnlabelled(at));
    }

    // Why a line of a laid-out block cannot put its labels into the merged
    // header line of its place: a label before column 1, or one that clashes.
    std::optional<Unplaced> LabelProblem(const BlockLine& line, std::int64_t base) const {
        for (std::size_t cell = 0; cell < line.labels.size(); ++cell) {
            if (line.labels[cell].empty())
                continue;
            const std::int64_t at = base + std::int64_t(cell);
            if (at < 0)
                return Unplaced::NoColumn;
            if (Clashes(line.header, std::size_t(at), line.labels[cell]))
                return Unplaced::LabelTaken;
        }
        return std::nullopt;
    }

    // Puts a block's labels into the merged header lines of its place, as the
    // first values under it come; false, refused, when they cannot go there.
    bool PlaceLabels(std::size_t file, Block& block) {
        if (block.problem) {
            Refuse(file, block.problemLine, *block.problem);
            return false;
        }
        for (const BlockLine& line : block)
            if (const auto problem = LabelProblem(line, block.base)) {
                Refuse(file, line.index + 1, *problem);
                return false;
            }
        for (const BlockLine& line : block) {
            labelling_.clear();
            for (std::size_t cell = 0; cell < line.labels.size(); ++cell)
                if (!line.labels[cell].empty())
                    labelling_.emplace_back(std::size_t(block.base + std::int64_t(cell)), line.labels[cell]);
            const std::int64_t end = block.base + std::int64_t(line.labels.size());
            rows_[headers_[line.header - 1].row].Place(labelling_, end > 0 ? std::size_t(end) : 0);
        }
        firstBlocks_[headers_[block.lines[0].header - 1].block].labelled = true;
        block.placing = true;
        return true;
    }

    // A block without values under it decides nothing about the values of
    // other files: its labels wait until every value is placed.
    void KeepIfIdle(const Block& block) {
        if (block.count == 0 || block.placing || block.problem)
            return;
        for (const BlockLine& line : block)
            for (std::size_t cell = 0; cell < line.labels.size(); ++cell)
                if (!line.labels[cell].empty() && block.base + std::int64_t(cell) < 0)
                    return; // a label before column 1: the block has no place
        for (const BlockLine& line : block) {
            for (std::size_t cell = 0; cell < line.labels.size(); ++cell)
                if (!line.labels[cell].empty())
                    idleLabels_.push_back(IdleLabel{line.header, std::size_t(block.base + std::int64_t(cell)),
                                                    line.labels[cell], idleBlocks_});
            const std::int64_t end = block.base + std::int64_t(line.labels.size());
            if (end > 0)
                idleWidths_.push_back(IdleWidth{line.header, std::size_t(end), idleBlocks_});
        }
        ++idleBlocks_;
    }

    // The labels of blocks without values under them go in, each block whole,
    // where they clash neither with the labels placed, nor with values under
    // no label, nor with the labels of another such block: so no order of the
    // files decides which of them go in.
    void PlaceIdleLabels() {
        std::vector<bool> out(idleBlocks_, false);
        for (const IdleLabel& label : idleLabels_)
            if (Clashes(label.header, label.at, label.label))
                out[label.block] = true;
        std::stable_sort(idleLabels_.begin(), idleLabels_.end(), [](const IdleLabel& a, const IdleLabel& b) {
            return a.header != b.header ? a.header < b.header : a.at < b.at;
        });
        // Two blocks that each fit the placed labels but differ from each other: neither.
        std::vector<bool> clash(idleBlocks_, false);
        for (std::size_t first = 0, next; first < idleLabels_.size(); first = next) {
            const std::string* seen = nullptr;
            bool differ = false;
            for (next = first;
                 next < idleLabels_.size() && idleLabels_[next].header == idleLabels_[first].header &&
                 idleLabels_[next].at == idleLabels_[first].at;
                 ++next)
                if (!out[idleLabels_[next].block]) {
                    differ |= seen && *seen != idleLabels_[next].label;
                    seen = &idleLabels_[next].label;
                }
            for (std::size_t i = first; differ && i < next; ++i)
                clash[idleLabels_[i].block] = true;
        }
        const auto in = [&](std::uint32_t block) { return !out[block] && !clash[block]; };
        // The widths first: every label of a block lies within its lines.
        for (const IdleWidth& width : idleWidths_)
            if (in(width.block))
                rows_[headers_[width.header - 1].row].Place({}, width.end);
        for (std::size_t i = 0; i < idleLabels_.size();) {
            const std::uint32_t header = idleLabels_[i].header;
            labelling_.clear();
            for (; i < idleLabels_.size() && idleLabels_[i].header == header; ++i)
                if (in(idleLabels_[i].block) &&
                    (labelling_.empty() || labelling_.back().first != idleLabels_[i].at))
                    labelling_.emplace_back(idleLabels_[i].at, idleLabels_[i].label);
            if (labelling_.empty())
                continue;
            rows_[headers_[header - 1].row].Place(labelling_, 0);
            firstBlocks_[headers_[header - 1].block].labelled = true;
        }
    }

    // Places the values of a row ("v1,v2,...") under its file's latest block.
    void PlaceRow(std::size_t file, std::size_t index, std::string_view values, bool matched) {
        placing_.clear();
        std::size_t cells = 0;
        datafile::ForEachCell(values, [&](std::string_view value) {
            if (IsValue(value))
                placing_.emplace_back(cells, value);
            ++cells;
        });
        Block& block = block_;
        if (!placing_.empty() && block.count > 0 && !block.placing && !PlaceLabels(file, block))
            return;
        if (!matched) {
            if (!placing_.empty())
                Refuse(file, index + 1, Unplaced::NoLine);
            return;
        }
        for (NewCell& cell : placing_) {
            const std::int64_t at = block.base + std::int64_t(cell.first);
            if (block.count > 0 && (at < 0 || !UnderNoLabelFits(block, cell.first, std::size_t(at))))
                return Refuse(file, index + 1, Unplaced::NoLabel);
            cell.first = std::size_t(at);
        }
        const std::int64_t end = block.base + std::int64_t(cells);
        if (!rows_[index].Place(placing_, end > 0 ? std::size_t(end) : 0))
            Refuse(file, index + 1, Unplaced::ValueTaken);
    }

    // A value at cell of the block, index at in the merged lines, stands
    // under no label of each line of the block without a label at cell:
    // false when the merged header line has one there; else none may come.
    bool UnderNoLabelFits(Block& block, std::size_t cell, std::size_t at) {
        if (cell < block.checked.size() && block.checked[cell])
            return true;
        if (cell >= block.checked.size())
            block.checked.resize(cell + 1, false);
        block.checked[cell] = true;
        for (const BlockLine& line : block) {
            if (cell < line.labels.size() && !line.labels[cell].empty())
                continue;
            HeaderPlace& place = headers_[line.header - 1];
            if (!rows_[place.row].At(at).empty())
                return false;
            place.MarkUnlabelled(at);
        }
        return true;
    }

    void Refuse(std::size_t file, std::size_t line, Unplaced why) { stop_ = UnplacedLine{file, line, why}; }

    const CsvFileLines* first_ = nullptr;
    std::vector<MergedRow> rows_;          // one per line of the first file
    std::vector<std::uint32_t> sectionOf_; // of each line of the first file: its header lines up to it
    std::vector<HeaderPlace> headers_;     // the first file's header lines, by number from 1
    std::vector<FirstBlock> firstBlocks_;
    std::optional<UnplacedLine> stop_;
    Block block_;                       // the latest block of the file being added
    std::vector<IdleLabel> idleLabels_; // of the blocks without values under them
    std::vector<IdleWidth> idleWidths_;
    std::uint32_t idleBlocks_ = 0;
    std::vector<NewCell> placing_;   // the values being placed
    std::vector<NewCell> labelling_; // the labels being placed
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
