/*
 * Stores where cells begin in as few bytes as the spread of those positions allows, and rebuilds
 * each cell's text on demand. A viewed list keeps one start per entry in a shared text and finds
 * the cell's end with CellEndIn; for Run entries it also walks forward with NextRunCell. An own
 * list stores a 32-bit length before each cell in its private text. PushStart is the one path that
 * appends an entry, turning a Narrow list into a Wide one through Widen once a start leaves the
 * 16-bit window. Start decodes an entry in any of the three widths, and writing into a viewed list
 * first copies it into own form.
 */
#include "datafile/CellList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "datafile/DataFileGrammar.h"

namespace datafile {

namespace {

// Narrow entry that stands for kDash, so Narrow offsets must stay below it: a Narrow list spans at
// most 0xFFFE bytes from base_.
constexpr std::uint16_t kNarrowDash = UINT16_MAX;

// The end of the viewed cell that begins at start, as LineCursor and ForEachCell end it.
std::size_t CellEndIn(std::string_view text, std::size_t start, CellEnd end) {
    const char* begin = text.data() + start;
    const std::size_t rest = text.size() - start;
    std::size_t stop = rest;
    if (end == CellEnd::Comma) {
        for (std::size_t i = 0; i < rest; ++i)
            if (begin[i] == ',' || begin[i] == '\n') {
                stop = i;
                break;
            }
    } else if (const void* lf = std::memchr(begin, '\n', rest)) {
        stop = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    }
    // A CRLF end leaves the CR out of the cell: for "12\r\n" the stop is first 3 (the LF), then 2.
    // The stop > 0 test keeps a cell that is only "\r\n" from reading before begin.
    if (stop < rest && begin[stop] == '\n' && stop > 0 && begin[stop - 1] == '\r')
        --stop;
    return start + stop;
}

// The start of the run cell after the one that begins at start: past commas,
// line ends, blank lines, blank cells and blank tails, none of which holds a sample.
std::size_t NextRunCell(std::string_view text, std::size_t start) {
    std::size_t p = CellEndIn(text, start, CellEnd::Comma);
    while (p < text.size()) {
        if (text[p] == ',' || text[p] == '\n') {
            ++p;
            continue;
        }
        // Here just after a comma or at a line's start: blanks up to the next
        // comma or the line end are a blank cell, a blank tail or a blank line
        // (a CR before the LF among them).
        const std::size_t nonBlank = text.find_first_not_of(kBlankChars, p);
        if (nonBlank != std::string_view::npos && text[nonBlank] != '\n' && text[nonBlank] != ',')
            break;
        // Skipping the blanks lands on the comma or LF after them, which the loop's top then
        // passes. Blanks up to the end leave p at the text's end, where operator[] reads an empty
        // cell.
        p = nonBlank == std::string_view::npos ? text.size() : nonBlank;
    }
    return p;
}

std::uint32_t OwnLength(const std::string& text, std::uint32_t start) {
    std::uint32_t length = 0;
    // push_back stored the length as raw bytes in native order at any alignment, and memcpy reads
    // it back without an aligned load.
    std::memcpy(&length, text.data() + start, sizeof length);
    return length;
}

} // namespace

CellList::CellList(std::initializer_list<std::string_view> cells) {
    for (std::string_view cell : cells)
        push_back(cell);
}

CellList::CellList(std::shared_ptr<const std::string> text, CellEnd end,
                   std::span<const std::uint32_t> starts)
    : text_(std::move(text)) {
    form_ = end == CellEnd::Run ? Form::Run : end == CellEnd::LineEnd ? Form::LineEnd : Form::Comma;
    // A Run list keeps only every kRunStep-th start: for 40 samples it keeps entries at 0, 16 and
    // 32, three in all.
    const std::size_t step = form_ == Form::Run ? kRunStep : 1;
    std::uint32_t low = UINT32_MAX, high = 0;
    for (std::size_t i = 0; i < starts.size(); i += step)
        if (starts[i] != kDash) {
            low = std::min(low, starts[i]);
            high = std::max(high, starts[i]);
        }
    base_ = low == UINT32_MAX ? 0 : low;
    // The width is fixed from the span of the non-dash starts before any is pushed, so PushStart
    // never widens here. A list of only kDash starts gets base 0 and stays Narrow.
    width_ = high - base_ >= kNarrowDash ? Width::Wide : Width::Narrow;
    const std::size_t entries = (starts.size() + step - 1) / step;
    starts_.reserve(width_ == Width::Wide ? 2 * entries : entries);
    for (std::size_t i = 0; i < starts.size(); i += step)
        PushStart(starts[i]);
    // PushStart counted entries; size_ is reset to the cell count, which for Run is larger (40
    // cells, 3 entries).
    size_ = static_cast<std::uint32_t>(starts.size());
}

CellList::CellList(std::shared_ptr<const std::string> text, std::string_view line)
    : text_(std::move(text)), form_(Form::Comma) {
    // Sized before the starts are kept, in blocks when they lie far apart: a
    // line may be the whole file.
    const auto startOf = [&](std::string_view cell) {
        return static_cast<std::uint32_t>(cell.data() - text_->data());
    };
    std::size_t cells = 0;
    std::uint32_t last = 0, blockFirst = 0;
    bool blocksFit = true;
    // The first pass only measures: the cell count, the first start (base_), the last start, and
    // whether each block of kBlockEntries cells stays within UINT16_MAX bytes of its first cell.
    ForEachCell(line, [&](std::string_view cell) {
        last = startOf(cell);
        if (cells % kBlockEntries == 0)
            blockFirst = last;
        blocksFit = blocksFit && last - blockFirst <= UINT16_MAX;
        if (cells++ == 0)
            base_ = last;
    });
    // A line's starts only grow, so last - base_ is the span. Under 0xFFFF the list is Narrow, and
    // if some block overflows 16 bits it is Wide. Otherwise it is Blocked, at 2 units per 256
    // cells instead of 2 per cell.
    if (last - base_ < kNarrowDash || !blocksFit) {
        width_ = last - base_ < kNarrowDash ? Width::Narrow : Width::Wide;
        starts_.reserve(width_ == Width::Wide ? 2 * cells : cells);
        ForEachCell(line, [&](std::string_view cell) { PushStart(startOf(cell)); });
        return;
    }
    width_ = Width::Blocked;
    // size_ is set first because Blocks() derives from it, and Blocked entries bypass PushStart.
    // For 600 cells Blocks() is 3, so six header units come before the 600 offsets.
    size_ = static_cast<std::uint32_t>(cells);
    starts_.reserve(2 * Blocks() + cells);
    starts_.resize(2 * Blocks());
    std::size_t i = 0;
    ForEachCell(line, [&](std::string_view cell) {
        const std::uint32_t start = startOf(cell);
        if (i % kBlockEntries == 0) {
            blockFirst = start;
            starts_[2 * (i / kBlockEntries)] = static_cast<std::uint16_t>(start);
            starts_[2 * (i / kBlockEntries) + 1] = static_cast<std::uint16_t>(start >> 16);
        }
        starts_.push_back(static_cast<std::uint16_t>(start - blockFirst));
        ++i;
    });
}

std::uint32_t CellList::Start(std::size_t entry) const {
    const auto joined = [&](std::size_t at) {
        return static_cast<std::uint32_t>(starts_[at]) | static_cast<std::uint32_t>(starts_[at + 1]) << 16;
    };
    if (width_ == Width::Wide)
        return joined(2 * entry);
    if (width_ == Width::Blocked)
        return joined(2 * (entry / kBlockEntries)) + starts_[2 * Blocks() + entry];
    const std::uint16_t offset = starts_[entry];
    return offset == kNarrowDash ? kDash : base_ + offset;
}

void CellList::PushStart(std::uint32_t start) {
    // A Blocked layout cannot take one more entry, so appending first rewrites it as Wide.
    if (width_ == Width::Blocked)
        Widen();
    if (width_ == Width::Narrow && start != kDash && (start < base_ || start - base_ >= kNarrowDash)) {
        // An empty Narrow list just moves its base to the first start. Once entries are stored the
        // window cannot move, so the list widens.
        if (starts_.empty())
            base_ = start;
        else
            Widen();
    }
    if (width_ == Width::Wide) {
        starts_.push_back(static_cast<std::uint16_t>(start));
        starts_.push_back(static_cast<std::uint16_t>(start >> 16));
    } else {
        starts_.push_back(start == kDash ? kNarrowDash : static_cast<std::uint16_t>(start - base_));
    }
    ++size_;
}

void CellList::Widen() {
    std::vector<std::uint32_t> starts(Entries());
    for (std::size_t i = 0; i < starts.size(); ++i)
        starts[i] = Start(i);
    // The re-pushes below count entries again, and for Run there are fewer entries than cells, so
    // the cell count is saved and restored. width_ is Wide before re-pushing, so no start widens
    // again; the two spare units are for the start the caller pushes next.
    const std::uint32_t size = size_;
    width_ = Width::Wide;
    starts_.clear();
    starts_.reserve(2 * starts.size() + 2);
    for (std::uint32_t start : starts)
        PushStart(start);
    size_ = size;
}

std::string_view CellList::operator[](std::size_t i) const {
    if (i >= size())
        return {};
    // For Run, cell 37 starts from entry 2 (cell 32) and steps five cells forward below.
    const std::size_t entry = form_ == Form::Run ? i / kRunStep : i;
    std::size_t start = Start(entry);
    if (start == kDash)
        return "-";
    const std::string_view text(*text_);
    if (form_ == Form::Own)
        return text.substr(start + sizeof(std::uint32_t),
                           OwnLength(*text_, static_cast<std::uint32_t>(start)));
    if (form_ == Form::Run)
        for (std::size_t k = entry * kRunStep; k < i; ++k)
            start = NextRunCell(text, start);
    const std::size_t end =
        CellEndIn(text, start, form_ == Form::LineEnd ? CellEnd::LineEnd : CellEnd::Comma);
    return text.substr(start, end - start);
}

void CellList::MakeOwn() {
    CellList own;
    for (std::size_t i = 0; i < size(); ++i)
        own.push_back((*this)[i]);
    *this = std::move(own);
}

void CellList::push_back(std::string_view cell) {
    if (form_ != Form::Own)
        MakeOwn();
    // A shared own text is copied before it grows: copies of a list never see each other's cells.
    if (!text_ || text_.use_count() > 1)
        text_ = std::make_shared<std::string>(text_ ? *text_ : std::string());
    auto& text = const_cast<std::string&>(*text_); // made above by this list, never const
    // Every offset in the own text thus stays 32-bit and below kDash. On failure nothing is
    // appended.
    if (text.size() + sizeof(std::uint32_t) + cell.size() > kMaxViewedTextBytes)
        throw std::length_error("cell list text too long");
    const auto start = static_cast<std::uint32_t>(text.size());
    const auto length = static_cast<std::uint32_t>(cell.size());
    // The length goes first, so operator[] finds the cell's extent at its start; an empty cell
    // stores just four length bytes.
    text.append(reinterpret_cast<const char*>(&length), sizeof length);
    text.append(cell);
    PushStart(start);
}

void CellList::Append(const CellList& other) {
    // An empty own list takes other whole, text and form included, so appending to a fresh list
    // keeps it viewed.
    if (empty() && form_ == Form::Own) {
        *this = other;
        return;
    }
    // Starts are copied as they are only when both lists read the same text with the same ending.
    // Run is left out because its entries stand for groups of 16 cells.
    if ((form_ == Form::Comma || form_ == Form::LineEnd) && other.form_ == form_ && other.text_ == text_) {
        for (std::size_t i = 0; i < other.size(); ++i)
            PushStart(other.Start(i));
        return;
    }
    for (std::size_t i = 0; i < other.size(); ++i)
        push_back(other[i]);
}

void CellList::clear() {
    *this = CellList();
}

std::vector<std::string> CellList::ToVector() const {
    std::vector<std::string> cells;
    cells.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        cells.emplace_back((*this)[i]);
    return cells;
}

// Compares shown texts, not layouts: an own and a viewed list with equal cells are equal, and a
// kDash cell equals a stored "-".
bool operator==(const CellList& a, const CellList& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

CellList CellListBuilder::Take(CellEnd end) {
    CellList list(text_, end, starts_);
    starts_.clear();
    return list;
}

CellList CellListBuilder::CellsOf(std::string_view line) {
    // Straight into the list: gathering the starts first would hold them twice.
    return CellList(text_, line);
}

CellList CellListBuilder::WholeLine(std::string_view line) {
    // Starts added before and not yet taken go into this list too, each read up to its line end.
    Add(line);
    return Take(CellEnd::LineEnd);
}

const CellList& EntryAt(const std::vector<CellList>& table, int index) {
    // Any index out of range returns this one static empty list, whose reference stays valid.
    static const CellList kEmpty;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return kEmpty;
    return table[static_cast<std::size_t>(index)];
}

} // namespace datafile
