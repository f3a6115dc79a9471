#pragma once
// The cells of one line, or the samples of one waveform, as one packed text:
// a loaded file holds millions of short cells, and one buffer with end
// offsets costs a fraction of a string object per cell.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace datafile {

class CellList {
  public:
    CellList() = default;
    CellList(std::initializer_list<std::string_view> cells);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // Cell i; an index beyond the list reads an empty text.
    std::string_view operator[](std::size_t i) const;
    // The same for a column index that may be -1 (an absent column).
    std::string_view At(int i) const {
        return i < 0 ? std::string_view() : (*this)[static_cast<std::size_t>(i)];
    }
    void push_back(std::string_view cell);
    void clear();
    std::vector<std::string> ToVector() const;

    friend bool operator==(const CellList& a, const CellList& b) {
        return a.text_ == b.text_ && a.ends_ == b.ends_;
    }

  private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

// Entry index of a table; a negative index or one beyond the table reads an empty list.
const CellList& EntryAt(const std::vector<CellList>& table, int index);

} // namespace datafile
