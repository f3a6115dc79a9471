#include "datafile/DataFileGrammar.h"

#include <algorithm>
#include <array>

#include "core/Ascii.h"
#include "core/CrtNumber.h"

namespace datafile {

std::string_view WithoutBlankTail(std::string_view line) {
    const std::size_t comma = line.rfind(',');
    const std::size_t tail = comma == std::string_view::npos ? 0 : comma + 1;
    return IsBlankLine(line.substr(tail)) ? line.substr(0, tail) : line;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    ForEachCell(line, [&](std::string_view cell) { cells.push_back(cell); });
    return cells;
}

std::vector<std::string_view> SplitCellsKeepingLast(std::string_view line) {
    std::vector<std::string_view> cells = SplitCellsBeforeCommas(line);
    cells.push_back(line.substr(line.rfind(',') == std::string_view::npos ? 0 : line.rfind(',') + 1));
    return cells;
}

std::vector<std::string_view> SplitCellsBeforeCommas(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        cells.push_back(line.substr(start, comma - start));
    return cells;
}

bool HoldsNoText(std::string_view line) {
    return IsBlankLine(line) || WithoutBlankTail(line).find_first_not_of(',') == std::string_view::npos;
}

bool ShownAsDash(std::string_view cell) {
    return cell.empty() || cell == " ";
}

std::string_view ShownCell(std::string_view cell) {
    return ShownAsDash(cell) ? std::string_view("-") : cell;
}

std::optional<std::string> FindProductCode(std::string_view line) {
    std::size_t word = line.find("Product:");
    if (word == std::string_view::npos)
        word = line.find("PRODUCT:");
    if (word == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = word + 8;
    const std::size_t comma = line.find(',', start);
    return ascii::Trim(
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
}

bool IsFamilyProduct(std::string_view productCode) {
    return productCode.find("47-310") != std::string_view::npos ||
           productCode.find("47-311") != std::string_view::npos || IsFlawDetectorProduct(productCode);
}

bool IsFlawDetectorProduct(std::string_view productCode) {
    return productCode.find("47-312") != std::string_view::npos;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(kBlankChars) == std::string_view::npos;
}

bool IsColumnLine(std::string_view line) {
    return line.starts_with("ID,");
}

int FindNameNoCase(const CellList& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (ascii::EqualsNoCase(names[i], name))
            return static_cast<int>(i);
    return -1;
}

int CountValue(std::string_view cell) {
    return std::max(0, crt::Atoi(cell));
}

bool ContainsWord(std::string_view line, std::string_view upperWord) {
    return ascii::FindNoCase(line, upperWord) != std::string_view::npos;
}

bool ContainsWordAfterFirst(std::string_view line, std::string_view upperWord) {
    return line.size() > 1 && ascii::FindNoCase(line, upperWord, 1) != std::string_view::npos;
}

bool IsSectionLine(std::string_view line, std::string_view upperWord) {
    return line.starts_with(',') && ascii::StartsWithNoCase(line.substr(1), upperWord);
}

bool IsSampleLine(std::string_view line) {
    line = WithoutBlankTail(line);
    return std::all_of(line.begin(), line.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == ' ' || c == '-' || c == '+';
    });
}

int TitlePointCount(std::string_view line) {
    const std::size_t bracket = line.size() > 1 ? line.find('[', 1) : std::string_view::npos;
    if (bracket == std::string_view::npos)
        return kDefaultPointCount;
    const int count = crt::Atoi(line.substr(bracket + 1));
    return count > 0 ? count : kDefaultPointCount;
}

namespace {
struct SegmentKeyword {
    std::string_view text;
    bool start, stop, min;
};
constexpr std::array<SegmentKeyword, 6> kSegmentKeywords{{
    {"START", true, false, false},
    {"START MIN", true, false, true},
    {"BODY", false, false, false},
    {"BODY MIN", false, false, true},
    {"STOP", false, true, false},
    {"STOP MIN", false, true, true},
}};

const SegmentKeyword* FindSegmentKeyword(std::string_view cell) {
    for (const SegmentKeyword& keyword : kSegmentKeywords)
        if (keyword.text == cell)
            return &keyword;
    return nullptr;
}
} // namespace

bool IsSegmentKeyword(std::string_view cell) {
    return FindSegmentKeyword(cell) != nullptr;
}

bool IsMinSegmentKeyword(std::string_view cell) {
    const SegmentKeyword* keyword = FindSegmentKeyword(cell);
    return keyword && keyword->min;
}

bool IsSegmentStart(std::string_view cell) {
    const SegmentKeyword* keyword = FindSegmentKeyword(cell);
    return keyword && keyword->start;
}

bool IsSegmentStop(std::string_view cell) {
    const SegmentKeyword* keyword = FindSegmentKeyword(cell);
    return keyword && keyword->stop;
}

} // namespace datafile
