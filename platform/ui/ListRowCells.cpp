/*
 * Reads and rewrites the packed text of one row. Offset walks the header bytes from the start to
 * find cell i, ExtentAt decodes one header, and Encode builds the bytes that Set splices in. Every
 * access walks all the cells before it, so reaching cell i costs i header reads.
 */
#include "ui/ListRowCells.h"

#include <cstring>

namespace ui {

ListRowCells::Extent ListRowCells::ExtentAt(std::size_t offset) const {
    const auto header = static_cast<std::uint8_t>(packed_[offset]);
    if (header == kOwnerText)
        return {offset + 1, 0, true};
    if (header != kLongText)
        return {offset + 1, header, false};
    std::uint32_t length = 0;
    std::memcpy(&length, packed_.data() + offset + 1, sizeof length);
    // A 300-byte text is stored as kLongText, four length bytes in host order, then the text. The
    // length may be unaligned, so it is read back with memcpy.
    return {offset + 1 + sizeof length, length, false};
}

std::size_t ListRowCells::Offset(std::size_t i) const {
    std::size_t offset = 0;
    for (std::size_t k = 0; k < i; ++k)
        offset = ExtentAt(offset).End();
    return offset;
}

std::optional<std::string_view> ListRowCells::At(std::size_t i) const {
    const Extent cell = ExtentAt(Offset(i));
    if (cell.owner)
        return std::nullopt;
    return std::string_view(packed_).substr(cell.textAt, cell.length);
}

std::string ListRowCells::Encode(std::optional<std::string_view> text) {
    if (!text)
        return std::string(1, static_cast<char>(kOwnerText));
    std::string cell;
    // A length of kOwnerText or more takes the long form, so a short header never reads as one of
    // the two markers.
    if (text->size() < kOwnerText) {
        cell.push_back(static_cast<char>(text->size()));
    } else {
        const auto length = static_cast<std::uint32_t>(text->size());
        cell.push_back(static_cast<char>(kLongText));
        cell.append(reinterpret_cast<const char*>(&length), sizeof length);
    }
    cell.append(*text);
    return cell;
}

void ListRowCells::Set(std::size_t i, std::optional<std::string_view> text) {
    if (i >= count_) {
        // Example: with 2 cells, Set(5, text) appends three zero bytes for cells 2 to 4, then cell
        // 5, and count_ becomes 6.
        packed_.append(i - count_, '\0'); // empty cells: a zero length each
        packed_ += Encode(text);
        count_ = static_cast<std::uint32_t>(i + 1);
        return;
    }
    const std::size_t offset = Offset(i);
    packed_.replace(offset, ExtentAt(offset).End() - offset, Encode(text));
}

void ListRowCells::InsertEmpty(std::size_t i) {
    packed_.insert(Offset(i), 1, '\0');
    ++count_;
}

} // namespace ui
