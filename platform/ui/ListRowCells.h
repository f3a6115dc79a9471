#pragma once
// The cells of one report-list row, packed into one text. A list may hold a
// hundred thousand rows of a dozen short cells; a string for each cell would
// cost many times the texts themselves. Layer-internal.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class ListRowCells {
  public:
    std::size_t size() const { return count_; }
    // Cell i: its text, or nullopt when the owner supplies it. Only for i < size().
    std::optional<std::string_view> At(std::size_t i) const;
    // Sets cell i, first adding empty cells up to it.
    void Set(std::size_t i, std::optional<std::string_view> text);
    // Inserts an empty cell before cell i (i <= size()).
    void InsertEmpty(std::size_t i);

  private:
    // Each cell: a header byte, the length of its text when below kOwnerText;
    // kOwnerText for a text the owner supplies; kLongText followed by a
    // 32-bit length. Then the text.
    static constexpr std::uint8_t kOwnerText = 0xFE;
    static constexpr std::uint8_t kLongText = 0xFF;

    // Where cell i begins in packed_ (its end for i == size()).
    std::size_t Offset(std::size_t i) const;
    // The cell that begins at offset: where its text lies, or that the owner supplies it.
    struct Extent {
        std::size_t textAt = 0;
        std::size_t length = 0;
        bool owner = false;
        std::size_t End() const { return textAt + length; }
    };
    Extent ExtentAt(std::size_t offset) const;
    static std::string Encode(std::optional<std::string_view> text);

    std::string packed_;
    std::uint32_t count_ = 0;
};

} // namespace ui
