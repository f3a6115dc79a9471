/*
 * Classifies and splits lines of the data file with string_view searches. None of the functions
 * keeps state; each returns views into the line it was given or small values derived from it. Cell
 * splitting goes through ForEachCell, which first drops a blank text after the last comma using
 * WithoutBlankTail. Title and keyword tests compare the trimmed first or second cell, which
 * CellTrimmed cuts at the next comma. Some tests ignore case through the ascii helpers and others
 * compare exactly.
 */
#include "datafile/DataFileGrammar.h"

#include <algorithm>
#include <array>

#include "core/Ascii.h"
#include "core/CrtNumber.h"

namespace datafile {

std::string_view WithoutBlankTail(std::string_view line) {
    const std::size_t comma = line.rfind(',');
    const std::size_t tail = comma == std::string_view::npos ? 0 : comma + 1;
    // The last comma is kept, so "a,b, \r" becomes "a,b,". A line of only blanks with no comma
    // becomes empty.
    return IsBlankLine(line.substr(tail)) ? line.substr(0, tail) : line;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    ForEachCell(line, [&](std::string_view cell) { cells.push_back(cell); });
    return cells;
}

std::vector<std::string_view> SplitCellsKeepingLast(std::string_view line) {
    std::vector<std::string_view> cells = SplitCellsBeforeCommas(line);
    // Every comma-separated text, empty or not, is kept: "a,b," yields a, b and an empty third
    // cell, and a line without a comma is one cell.
    cells.push_back(line.substr(line.rfind(',') == std::string_view::npos ? 0 : line.rfind(',') + 1));
    return cells;
}

std::vector<std::string_view> SplitCellsBeforeCommas(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    // Only texts closed by a comma count: "a,b" yields just a, and a line without a comma yields
    // none.
    for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        cells.push_back(line.substr(start, comma - start));
    return cells;
}

namespace {
constexpr std::string_view kNoTextChars = ", \t\r";

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlankChars);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlankChars) - first + 1);
}

// The text of the cell that begins at start, blanks around it aside.
std::string_view CellTrimmed(std::string_view line, std::size_t start) {
    const std::size_t comma = line.find(',', start);
    return TrimBlanks(
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
}
} // namespace

bool HoldsNoText(std::string_view line) {
    return line.find_first_not_of(kNoTextChars) == std::string_view::npos;
}

bool ShownAsDash(std::string_view cell) {
    // Only an empty cell or exactly one space or TAB qualifies; two spaces or a lone CR are shown
    // as they are.
    return cell.empty() || cell == " " || cell == "\t";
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
    // Both words are eight characters, so the code starts right after the colon. A "Product:"
    // anywhere wins over an earlier "PRODUCT:", and "product:" is never found.
    const std::size_t start = word + 8;
    const std::size_t comma = line.find(',', start);
    return ascii::Trim(
        line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
}

bool IsFamilyProduct(std::string_view productCode) {
    // These are substring tests, so the codes may stand anywhere in the product code. Every
    // flaw-detector product also counts as a family product.
    return productCode.find("47-310") != std::string_view::npos ||
           productCode.find("47-311") != std::string_view::npos || IsFlawDetectorProduct(productCode);
}

bool IsFlawDetectorProduct(std::string_view productCode) {
    return productCode.find("47-312") != std::string_view::npos;
}

std::string_view FirstCellTrimmed(std::string_view line) {
    return CellTrimmed(line, 0);
}

bool IsColumnLine(std::string_view line) {
    // A comma is required, and the trimmed first cell must be exactly "ID" in upper case.
    return line.find(',') != std::string_view::npos && FirstCellTrimmed(line) == "ID";
}

int LabelsTitleDimension(std::string_view line) {
    const std::string_view first = FirstCellTrimmed(line);
    // The twelve characters are "DIM", one digit and " LABELS:" (3 + 1 + 8), matched in any case.
    // Text in any later cell rejects the line, and "DIM0 LABELS:" also yields 0.
    if (first.size() != 12 || !ascii::StartsWithNoCase(first, "DIM") || !ascii::IsDigit(first[3]) ||
        !ascii::EqualsNoCase(first.substr(4), " LABELS:") || CellsWithText(line) > 1)
        return 0;
    return first[3] - '0';
}

namespace {
// The second cell without the blanks around it, or nothing.
std::optional<std::string_view> SecondCellTrimmed(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    return CellTrimmed(line, comma + 1);
}
} // namespace

bool BeginsSetups(std::string_view line, bool flawDetector) {
    const std::optional<std::string_view> second = SecondCellTrimmed(line);
    if (!second || second->empty())
        return false;
    if (!flawDetector)
        return ascii::EqualsNoCase(FirstCellTrimmed(line), "SETUP #") && ascii::IsAlpha(second->front());
    // The flaw-detector form needs "SETUP" and a number as the only cells with text. "SETUP,3,,"
    // passes because trailing empty cells are not counted, but "SETUP,3,X" fails.
    return ascii::EqualsNoCase(FirstCellTrimmed(line), "SETUP") &&
           std::all_of(second->begin(), second->end(), ascii::IsDigit) && CellsWithText(line) == 2;
}

bool BeginsNotes(std::string_view line) {
    const std::optional<std::string_view> second = SecondCellTrimmed(line);
    const std::string_view first = FirstCellTrimmed(line);
    // A second cell must exist and begin with "NOTE" in any case; each title word must equal the
    // whole trimmed first cell.
    return second &&
           (ascii::EqualsNoCase(first, "NOTE #") || ascii::EqualsNoCase(first, "NOTES DESIGNATOR")) &&
           ascii::StartsWithNoCase(*second, "NOTE");
}

bool IsNotesDesignatorTitle(std::string_view line) {
    const std::size_t first = line.find_first_not_of(kBlankChars);
    // Unlike BeginsNotes, this test is case-sensitive and needs no comma.
    return first != std::string_view::npos && line.substr(first).starts_with("NOTES DESIGNATOR");
}

bool IsFlawSetupTitle(std::string_view line) {
    return line.find(',') != std::string_view::npos && FirstCellTrimmed(line) == "SETUP";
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

bool ContainsWordAfterFirst(std::string_view line, std::string_view upperWord) {
    // A line of one character or none never matches, and a word at position 0 is ignored.
    return line.size() > 1 && ascii::FindNoCase(line, upperWord, 1) != std::string_view::npos;
}

bool IsSectionLine(std::string_view line, std::string_view upperWord) {
    const std::size_t comma = line.find(',');
    // The first cell may hold blanks only.
    if (comma == std::string_view::npos || !IsBlankLine(line.substr(0, comma)))
        return false;
    // A word that ends in a comma must equal the whole trimmed second cell: ",DAC,ASME" matches
    // "DAC,". Other words need only begin the rest after blanks, so ",GATE 1 MTI,1234" matches
    // "GATE ".
    if (upperWord.ends_with(','))
        return ascii::EqualsNoCase(CellTrimmed(line, comma + 1), upperWord.substr(0, upperWord.size() - 1));
    const std::string_view rest = line.substr(comma + 1);
    const std::size_t word = rest.find_first_not_of(kBlankChars);
    return word != std::string_view::npos && ascii::StartsWithNoCase(rest.substr(word), upperWord);
}

bool HoldsCell(std::string_view line, std::string_view upperWord) {
    // Starting after each comma leaves out the first cell; each later cell is compared trimmed and
    // in any case.
    for (std::size_t comma = line.find(','); comma != std::string_view::npos;
         comma = line.find(',', comma + 1))
        if (ascii::EqualsNoCase(CellTrimmed(line, comma + 1), upperWord))
            return true;
    return false;
}

std::size_t CellsWithText(std::string_view line) {
    std::size_t cells = 0, withText = 0;
    ForEachCell(line, [&](std::string_view cell) {
        ++cells;
        if (!TrimBlanks(cell).empty())
            withText = cells;
    });
    return withText;
}

bool IsSettingsLine(std::string_view line) {
    bool settings = false, other = false;
    ForEachCell(line, [&](std::string_view cell) {
        // A cell holding "=" counts as a setting whatever else it holds, and blank cells count for
        // neither side.
        if (cell.find('=') != std::string_view::npos)
            settings = true;
        else if (!TrimBlanks(cell).empty())
            other = true;
    });
    return settings && !other;
}

std::size_t CellCount(std::string_view line) {
    std::size_t cells = 0;
    ForEachCell(line, [&](std::string_view) { ++cells; });
    return cells;
}

bool IsSampleLine(std::string_view line) {
    // An empty line passes, while a decimal point or a letter rules the line out.
    return std::all_of(line.begin(), line.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || IsBlank(c) || c == '-' || c == '+';
    });
}

int TitlePointCount(std::string_view line) {
    // The search starts at 1, so a "[" in first place is passed over. ",MAX DATA [180][0][0]"
    // gives 180, and "[0]" gives the default.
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
// Flags mark whether a keyword opens a segment, closes one, or is a MIN form; the BODY forms
// neither open nor close.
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
