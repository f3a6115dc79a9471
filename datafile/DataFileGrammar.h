#pragma once
// Line rules of the gauge's CSV data file that every reader of it shares:
// cells, the identification line's product code, count cells, waveform titles
// and the B SCAN keywords.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/CellList.h"

namespace datafile {

// Product code of a file without identification line.
inline constexpr std::string_view kDefaultProductCode = "RVK-27";
// Point count of a waveform title without a usable count.
inline constexpr int kDefaultPointCount = 180;

// The blanks of a blank line and of a blank tail.
inline constexpr std::string_view kBlankChars = " \t\r";
inline constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The line without the text after its last comma when that text is only
// blanks (a hand-edited line may end so): such a text is no cell.
std::string_view WithoutBlankTail(std::string_view line);

// Calls fn(cell) for each cell of a line: every comma closes the text before
// it, and a text after the last comma is a cell too unless it is only blanks
// (the converter ends its lines without a comma; the gauge ends every cell with one).
template <typename Fn> void ForEachCell(std::string_view line, Fn&& fn) {
    line = WithoutBlankTail(line);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos)
            break;
        fn(line.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < line.size())
        fn(line.substr(start));
}

// The cells of ForEachCell: a text after the last comma is kept unless it is only blanks.
std::vector<std::string_view> SplitCells(std::string_view line);
// Every text between commas and the one after the last comma, empty or not.
std::vector<std::string_view> SplitCellsKeepingLast(std::string_view line);
// Only the texts in front of a comma: the text after the last comma is dropped.
std::vector<std::string_view> SplitCellsBeforeCommas(std::string_view line);
// A line of nothing but blanks and commas holds no text: a blank line, or a
// blank line as a spreadsheet saves it (",,,,"), wherever it stands. In the
// reading table it may also be a position without reading or ID.
bool HoldsNoText(std::string_view line);
// An empty cell or a single blank (a space or a TAB), which the lists show as "-".
bool ShownAsDash(std::string_view cell);
// The text shown for a stored cell.
std::string_view ShownCell(std::string_view cell);

// The product code of an identification line: the text between the colon of
// the first "Product:" (else the first "PRODUCT:") and the next comma,
// trimmed. nullopt when neither word occurs (the line is then no
// identification line).
std::optional<std::string> FindProductCode(std::string_view line);
bool IsFamilyProduct(std::string_view productCode);
bool IsFlawDetectorProduct(std::string_view productCode);

// A line of nothing but blanks, tabs and CRs (or nothing) is a blank line
// wherever it stands, as a hand-edited file may hold one: it separates the
// blocks of a file (its head, the label, description, custom point and notes
// blocks, the reading table, the setups and the notes), ends a table and is
// passed over in a sample list. A label, note or description line always holds a comma,
// so it is never blank. The same holds for a cell: one of blanks is no sample
// (checked for every sample, so inline).
inline bool IsBlankLine(std::string_view line) {
    for (const char c : line)
        if (!IsBlank(c))
            return false;
    return true;
}
// The first cell without the blanks around it.
std::string_view FirstCellTrimmed(std::string_view line);
// The reading table's column line: its first cell is "ID" (blanks around it
// are none). It is one only in its place: outside the labels blocks, or the
// line after a waveform section or a B-scan table (a label "ID" is a line
// "ID," inside its block).
bool IsColumnLine(std::string_view line);
// The title of a labels block ("DIM1 LABELS:", alone on its line): the digit
// of its dimension, or 0.
int LabelsTitleDimension(std::string_view line);
// The first line of the setups after the reading table, in any case of
// letters: the thickness gauges' header ("SETUP #,UNITS,..." or
// "SETUP #,NAME,..."), the flaw detector's first block ("SETUP,3"). A reading
// whose ID spells the word holds no such cells after it (a thickness, not a
// name; its other cells after a number).
bool BeginsSetups(std::string_view line, bool flawDetector);
// The same for the notes: "NOTE #,NOTE TEXT" or "NOTES DESIGNATOR,NOTE TEXT".
bool BeginsNotes(std::string_view line);
// The family files' notes title: "NOTES DESIGNATOR" first, as written, after any blanks.
bool IsNotesDesignatorTitle(std::string_view line);
// A flaw-detector setup block's first line: its first cell is "SETUP".
bool IsFlawSetupTitle(std::string_view line);

// Index of the first name equal to name without regard to case, or -1.
int FindNameNoCase(const CellList& names, std::string_view name);
// A count cell: leading digits after optional blanks and sign, never below 0.
int CountValue(std::string_view cell);

// Title, gate and DAC words are matched as in the upper-cased line, at
// position 1 or later.
bool ContainsWordAfterFirst(std::string_view line, std::string_view upperWord);
// A waveform-section line in the converter's form: an empty first cell, then
// the word (",MAX DATA [180][0][0]" with "MAX DATA", ",GATE 1 MTI,1234" with
// "GATE ", ",DAC,ASME" with "DAC,"; a word that ends with a comma is the
// whole cell). Blanks before and after the first cell's comma, and around a
// whole-cell word, are none.
bool IsSectionLine(std::string_view line, std::string_view upperWord);
// A cell of the line, but the first, that is the word, blanks around it aside.
bool HoldsCell(std::string_view line, std::string_view upperWord);
// The cells up to the last that holds text: a spreadsheet writes empty cells
// after a line's own to make its lines as wide as the widest.
std::size_t CellsWithText(std::string_view line);
std::size_t CellCount(std::string_view line);
// A waveform section's settings line: every cell with text holds "=" ("DELAY=0.000IN").
bool IsSettingsLine(std::string_view line);
// Cells of a section's first line as the gauge and the converter write it: a
// waveform title (",MAX DATA [180][0][0]") and a B-scan table's header
// (",BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX").
inline constexpr std::size_t kTitleCells = 2;
inline constexpr std::size_t kBScanHeaderCells = 6;
// A line of waveform samples: nothing but digits, signs, blanks (TABs
// among them) and commas. Any other line ends a sample list.
bool IsSampleLine(std::string_view line);
// The number after the first "[" at position 1 or later; the default count
// when there is none or it is not above 0.
int TitlePointCount(std::string_view line);

// B SCAN cells (exact, upper case).
bool IsSegmentKeyword(std::string_view cell); // START, BODY, STOP and their MIN forms
bool IsMinSegmentKeyword(std::string_view cell);
bool IsSegmentStart(std::string_view cell);
bool IsSegmentStop(std::string_view cell);
inline constexpr std::string_view kSegmentZeroKeyword = "BODY ZERO";

} // namespace datafile
