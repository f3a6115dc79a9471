#include "datafile/CellList.h"

namespace datafile {

CellList::CellList(std::initializer_list<std::string_view> cells) {
    for (std::string_view cell : cells)
        push_back(cell);
}

std::string_view CellList::operator[](std::size_t i) const {
    if (i >= ends_.size())
        return {};
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

void CellList::push_back(std::string_view cell) {
    text_.append(cell);
    ends_.push_back(text_.size());
}

void CellList::clear() {
    text_.clear();
    ends_.clear();
}

std::vector<std::string> CellList::ToVector() const {
    std::vector<std::string> cells;
    cells.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        cells.emplace_back((*this)[i]);
    return cells;
}

const CellList& EntryAt(const std::vector<CellList>& table, int index) {
    static const CellList kEmpty;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return kEmpty;
    return table[static_cast<std::size_t>(index)];
}

} // namespace datafile
