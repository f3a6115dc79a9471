#pragma once
// The cells of one line, or the samples of one waveform. A loaded file holds
// millions of short cells, so a list read from a file is a row of 16-bit
// offsets (32-bit when its cells lie far apart; for a long line's cells 16-bit
// from a 32-bit base per block of them) into the file's bytes, which every
// list of the file shares; a cell ends where the file's grammar ends it.
// Samples keep the offset of every 16th cell only and find the ones between.
// A list built cell by cell keeps its own copy of the cells instead.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace datafile {

// The longest text whose cells can be viewed: offsets are 32-bit, and the
// highest offset marks the shown "-" of an empty cell.
inline constexpr std::size_t kMaxViewedTextBytes = UINT32_MAX - 1;

// Where a viewed cell ends.
enum class CellEnd : std::uint8_t {
    Comma,   // at the next comma or line end (a CR just before the LF dropped)
    LineEnd, // at the line end: the cell is the whole line
    // As Comma, for the non-empty cells of consecutive lines (a waveform's
    // samples) given in their order from the first: only every kRunStep-th
    // start is kept, the cells between are found by passing over commas and line ends.
    Run,
};
inline constexpr std::size_t kRunStep = 16;

class CellList {
  public:
    // The offset of a shown "-" that stands for an empty cell.
    static constexpr std::uint32_t kDash = UINT32_MAX;

    CellList() = default;
    CellList(std::initializer_list<std::string_view> cells);
    // Cells of text beginning at starts (offsets below kMaxViewedTextBytes, or kDash).
    CellList(std::shared_ptr<const std::string> text, CellEnd end, std::span<const std::uint32_t> starts);
    // The cells of a line of text (ForEachCell's cells), ending at a comma.
    CellList(std::shared_ptr<const std::string> text, std::string_view line);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Cell i; an index beyond the list reads an empty text.
    std::string_view operator[](std::size_t i) const;
    // The same for a column index that may be -1 (an absent column).
    std::string_view At(int i) const {
        return i < 0 ? std::string_view() : (*this)[static_cast<std::size_t>(i)];
    }
    // Copies the cell into the list's own text (a viewed list first copies its cells there).
    void push_back(std::string_view cell);
    // Appends the cells of other (viewed still when both view the same text the same way).
    void Append(const CellList& other);
    void clear();
    std::vector<std::string> ToVector() const;

    friend bool operator==(const CellList& a, const CellList& b);

  private:
    // Own: each cell is a 32-bit length and its bytes in text_.
    enum class Form : std::uint8_t { Own, Comma, LineEnd, Run };

    // Narrow: start - base_ per entry (0xFFFF for kDash). Wide: low and high
    // half of each start. Blocked (a line's cells, no kDash): the low and high
    // half of the first start of each block of kBlockEntries entries, then
    // each start less the first of its block.
    enum class Width : std::uint8_t { Narrow, Wide, Blocked };
    static constexpr std::size_t kBlockEntries = 256;

    // The starts kept: one per cell, or for Run one per kRunStep cells.
    std::size_t Entries() const {
        return width_ == Width::Wide ? starts_.size() / 2 : width_ == Width::Blocked ? size_ : starts_.size();
    }
    std::size_t Blocks() const { return (size_ + kBlockEntries - 1) / kBlockEntries; }
    std::uint32_t Start(std::size_t entry) const;
    void PushStart(std::uint32_t start);
    void Widen();
    void MakeOwn();

    std::shared_ptr<const std::string> text_;
    std::vector<std::uint16_t> starts_; // as width_ says
    std::uint32_t base_ = 0;
    std::uint32_t size_ = 0;
    Form form_ = Form::Own;
    Width width_ = Width::Narrow;
};

// Gathers the starts of cells of one shared text and makes lists of them.
class CellListBuilder {
  public:
    // text is at most kMaxViewedTextBytes long.
    explicit CellListBuilder(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
    const std::string& Text() const { return *text_; }

    // cell is a view into Text().
    void Add(std::string_view cell) {
        starts_.push_back(static_cast<std::uint32_t>(cell.data() - text_->data()));
    }
    void AddDash() { starts_.push_back(CellList::kDash); }
    std::size_t size() const { return starts_.size(); }
    // The list of the cells added since the last Take.
    CellList Take(CellEnd end = CellEnd::Comma);
    // The cells of a line of Text() (ForEachCell's cells); cells added before stay for the next Take.
    CellList CellsOf(std::string_view line);
    // A list whose one cell is a whole line of Text().
    CellList WholeLine(std::string_view line);

  private:
    std::shared_ptr<const std::string> text_;
    std::vector<std::uint32_t> starts_;
};

// Entry index of a table; a negative index or one beyond the table reads an empty list.
const CellList& EntryAt(const std::vector<CellList>& table, int index);

} // namespace datafile
