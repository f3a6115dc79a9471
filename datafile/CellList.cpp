#include "datafile/CellList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "datafile/DataFileGrammar.h"

namespace datafile {

namespace {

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
    if (stop < rest && begin[stop] == '\n' && stop > 0 && begin[stop - 1] == '\r')
        --stop;
    return start + stop;
}

std::uint32_t OwnLength(const std::string& text, std::uint32_t start) {
    std::uint32_t length = 0;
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
    : text_(std::move(text)), form_(end == CellEnd::Comma ? Form::Comma : Form::LineEnd) {
    std::uint32_t low = UINT32_MAX, high = 0;
    for (std::uint32_t start : starts)
        if (start != kDash) {
            low = std::min(low, start);
            high = std::max(high, start);
        }
    base_ = low == UINT32_MAX ? 0 : low;
    wide_ = high - base_ >= kNarrowDash;
    starts_.reserve(wide_ ? 2 * starts.size() : starts.size());
    for (std::uint32_t start : starts)
        PushStart(start);
}

std::uint32_t CellList::StartAt(std::size_t i) const {
    if (wide_)
        return static_cast<std::uint32_t>(starts_[2 * i]) | static_cast<std::uint32_t>(starts_[2 * i + 1])
                                                                << 16;
    const std::uint16_t offset = starts_[i];
    return offset == kNarrowDash ? kDash : base_ + offset;
}

void CellList::PushStart(std::uint32_t start) {
    if (!wide_ && start != kDash && (start < base_ || start - base_ >= kNarrowDash)) {
        if (starts_.empty())
            base_ = start;
        else
            Widen();
    }
    if (wide_) {
        starts_.push_back(static_cast<std::uint16_t>(start));
        starts_.push_back(static_cast<std::uint16_t>(start >> 16));
    } else {
        starts_.push_back(start == kDash ? kNarrowDash : static_cast<std::uint16_t>(start - base_));
    }
}

void CellList::Widen() {
    std::vector<std::uint32_t> starts(size());
    for (std::size_t i = 0; i < starts.size(); ++i)
        starts[i] = StartAt(i);
    wide_ = true;
    starts_.clear();
    starts_.reserve(2 * starts.size() + 2);
    for (std::uint32_t start : starts)
        PushStart(start);
}

std::string_view CellList::operator[](std::size_t i) const {
    if (i >= size())
        return {};
    const std::uint32_t start = StartAt(i);
    if (start == kDash)
        return "-";
    const std::string_view text(*text_);
    if (form_ == Form::Own)
        return text.substr(start + sizeof(std::uint32_t), OwnLength(*text_, start));
    const std::size_t end = CellEndIn(text, start, form_ == Form::Comma ? CellEnd::Comma : CellEnd::LineEnd);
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
    if (text.size() + sizeof(std::uint32_t) + cell.size() > kMaxViewedTextBytes)
        throw std::length_error("cell list text too long");
    const auto start = static_cast<std::uint32_t>(text.size());
    const auto length = static_cast<std::uint32_t>(cell.size());
    text.append(reinterpret_cast<const char*>(&length), sizeof length);
    text.append(cell);
    PushStart(start);
}

void CellList::Append(const CellList& other) {
    if (empty() && form_ == Form::Own) {
        *this = other;
        return;
    }
    if (form_ != Form::Own && other.form_ == form_ && other.text_ == text_) {
        for (std::size_t i = 0; i < other.size(); ++i)
            PushStart(other.StartAt(i));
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
    ForEachCell(line, [&](std::string_view cell) { Add(cell); });
    return Take();
}

CellList CellListBuilder::WholeLine(std::string_view line) {
    Add(line);
    return Take(CellEnd::LineEnd);
}

const CellList& EntryAt(const std::vector<CellList>& table, int index) {
    static const CellList kEmpty;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return kEmpty;
    return table[static_cast<std::size_t>(index)];
}

} // namespace datafile
