/*
 * Checks the line grammar of the data files and the cell lists built over their text. Free
 * functions split a line into cells at commas, sort lines into blank, sample, section, column and
 * segment lines, and read product codes and point counts from header lines. CellListBuilder keeps
 * the file text in a shared string and hands out CellLists whose cells view that text, while
 * LineCursor walks the text line by line. The tests check that viewed cells read the same as split
 * strings, however far apart the cells lie and after they are copied or grown.
 */
#include <climits>

#include <gtest/gtest.h>

#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"

using namespace datafile;
using V = std::vector<std::string_view>;

// A comma closes each cell, so "A,,B," keeps its empty middle cell, but empty text after the last
// comma is no cell. Thus "," yields one empty cell and "" yields none.
TEST(DataFileGrammar, CellsCloseAtCommasAndALastTextCounts) {
    EXPECT_EQ(SplitCells("A,B,"), (V{"A", "B"}));
    EXPECT_EQ(SplitCells("A,B"), (V{"A", "B"}));
    EXPECT_EQ(SplitCells("A,,B,"), (V{"A", "", "B"}));
    EXPECT_EQ(SplitCells(","), V{""});
    EXPECT_EQ(SplitCells(",x"), (V{"", "x"}));
    EXPECT_EQ(SplitCells("lone"), V{"lone"});
    EXPECT_TRUE(SplitCells("").empty());
    // Only blanks after the last comma are no cell; blanks before a comma are one.
    EXPECT_EQ(SplitCells("A,B, "), (V{"A", "B"}));
    EXPECT_EQ(SplitCells("A,B,\t \r"), (V{"A", "B"}));
    // Blanks inside a cell's text are kept: the lone blank and the blank after B both stay.
    EXPECT_EQ(SplitCells("A, ,B "), (V{"A", " ", "B "}));
    EXPECT_EQ(SplitCells(", "), V{""});
    EXPECT_TRUE(SplitCells(" \t").empty());
}

// The other two variants differ from SplitCells only in the text after the last comma.
TEST(DataFileGrammar, SplitVariantsKeepOrDropTheTextAfterTheLastComma) {
    struct Case {
        std::string_view line;
        V keepingLast, beforeCommas;
    };
    // For "A,B", the keeping form adds "B" although no comma closes it, while the before-commas
    // form keeps only "A". For "", the keeping form gives one empty cell and the before-commas
    // form gives none.
    const Case cases[] = {
        {"A,B,", {"A", "B", ""}, {"A", "B"}},
        {"A,B", {"A", "B"}, {"A"}},
        {",", {"", ""}, {""}},
        {"lone", {"lone"}, {}},
        {"", {""}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitCellsKeepingLast(c.line), c.keepingLast) << c.line;
        EXPECT_EQ(SplitCellsBeforeCommas(c.line), c.beforeCommas) << c.line;
    }
    // A TAB is a blank wherever a blank is.
    EXPECT_TRUE(HoldsNoText(",,"));
    EXPECT_TRUE(HoldsNoText(",,\t "));
    EXPECT_TRUE(HoldsNoText(" ,\t, ,"));
    EXPECT_FALSE(HoldsNoText(",,-,"));
    // A sample line opens with an empty cell and then holds signed whole numbers with blanks or
    // TABs around them; a letter inside a number fails the line.
    EXPECT_TRUE(IsSampleLine(",1, -2 ,+3,\t"));
    EXPECT_TRUE(IsSampleLine(",836\t,863,\t2,"));
    EXPECT_FALSE(IsSampleLine(",1,2x,"));
    // A cell that is empty or a single blank shows as a dash; two blanks show as written.
    EXPECT_EQ(ShownCell(""), "-");
    EXPECT_EQ(ShownCell(" "), "-");
    EXPECT_EQ(ShownCell("\t"), "-");
    EXPECT_EQ(ShownCell("  "), "  ");
}

TEST(DataFileGrammar, ProductCodeOfEachIdentificationForm) {
    // The code is the text after the tag up to the next comma or the line end, with leading blanks
    // dropped.
    EXPECT_EQ(FindProductCode("Product:47-306,Version:v1.09A,"), "47-306");
    EXPECT_EQ(FindProductCode("ZOD: 1,Product: 47-310,Version: V1.03,"), "47-310");
    EXPECT_EQ(FindProductCode("ZOD: 1,PRODUCT: 47-312,VERSION: V3.03.03"), "47-312");
    // A tag followed only by blanks gives an empty code, which differs from nullopt, the result
    // when there is no tag at all.
    EXPECT_EQ(FindProductCode("ZOD: 1,PRODUCT:    ,VERSION: V3.03.03"), "");
    EXPECT_EQ(FindProductCode("Product:47-307"), "47-307");
    // "Product:" wins over an earlier "PRODUCT:"; other spellings are no identification.
    EXPECT_EQ(FindProductCode("PRODUCT:1,Product:2,"), "2");
    EXPECT_EQ(FindProductCode("product:47-306,"), std::nullopt);
    EXPECT_EQ(FindProductCode("Filename,Type,# ID,"), std::nullopt);
}

TEST(DataFileGrammar, ProductCodesPickTheLayout) {
    struct Case {
        const char* code;
        bool family, flaw;
    };
    // Among these codes, 47-310 to 47-312 belong to the family even inside a longer code, and
    // 47-312 alone is also the flaw-detector layout.
    for (const Case& c :
         {Case{"47-310", true, false}, Case{"47-311", true, false}, Case{"47-312", true, true},
          Case{"X47-312Y", true, true}, Case{"47-306", false, false}, Case{"47-313", false, false},
          Case{"RVK-27", false, false}}) {
        EXPECT_EQ(IsFamilyProduct(c.code), c.family) << c.code;
        EXPECT_EQ(IsFlawDetectorProduct(c.code), c.flaw) << c.code;
    }
}

TEST(DataFileGrammar, TitleCountsAndCountCells) {
    // The count is the first bracketed number after the title, in a cell past the first. A
    // missing, zero or earlier bracket falls back to 180.
    EXPECT_EQ(TitlePointCount(",MAX DATA [250][1][2]"), 250);
    EXPECT_EQ(TitlePointCount(",MAX DATA"), 180);
    EXPECT_EQ(TitlePointCount(",MAX DATA [0][1]"), 180);
    EXPECT_EQ(TitlePointCount("[12] MAX DATA"), 180);
    EXPECT_EQ(TitlePointCount("["), 180);
    // Reading skips leading blanks and stops at the first non-digit. A sign or empty text reads 0,
    // and a value too big for an int is clamped to INT_MAX.
    EXPECT_EQ(CountValue(" 12abc"), 12);
    EXPECT_EQ(CountValue("-3"), 0);
    EXPECT_EQ(CountValue(""), 0);
    EXPECT_EQ(CountValue("99999999999"), INT_MAX);
    EXPECT_TRUE(ContainsWordAfterFirst(",max data [3]", "MAX DATA"));
    EXPECT_FALSE(ContainsWordAfterFirst("MAX DATA [3]", "MAX DATA"));
}

TEST(DataFileGrammar, SectionLinesOpenWithAnEmptyCell) {
    // The first cell must be empty, and the keyword is matched without regard to case right after
    // the leading comma.
    EXPECT_TRUE(IsSectionLine(",MAX DATA [180][0][0]", "MAX DATA"));
    EXPECT_TRUE(IsSectionLine(",GATE 2 MTI,LOS", "GATE "));
    EXPECT_TRUE(IsSectionLine(",dac,ASME", "DAC,"));
    // A column line or a reading that names a gate is no gate line.
    EXPECT_FALSE(IsSectionLine("ID,UNITS,SETUP,GATE1 ALARM,GATE2 ALARM", "GATE "));
    EXPECT_FALSE(IsSectionLine("2,IN,GATE 1 DEPTH TO REFLECTOR,0.250,", "GATE "));
    EXPECT_FALSE(IsSectionLine("DAC,ON", "DAC,"));
    EXPECT_FALSE(IsSectionLine("RMAX DATA,0.250,IN", "MAX DATA")); // an ID that holds the word
}

TEST(DataFileGrammar, ALineOfNothingButBlanksIsBlank) {
    // Spaces, TABs and CRs alone make a blank line, and such a line also holds no text.
    for (const char* blank : {"", " ", "\t", "\r", " \t\r"}) {
        EXPECT_TRUE(IsBlankLine(blank)) << blank;
        EXPECT_TRUE(HoldsNoText(blank)) << blank;
    }
    // Label, note and description lines hold a comma.
    for (const char* line : {",", " ,", "ID,", "A,", "DESCRIPTION:,"})
        EXPECT_FALSE(IsBlankLine(line)) << line;
    EXPECT_TRUE(IsColumnLine("ID,THICKNESS,UNITS"));
    EXPECT_FALSE(IsColumnLine("Id,THICKNESS"));
    EXPECT_FALSE(IsColumnLine("ID"));
}

TEST(DataFileGrammar, SegmentKeywordsAreExactUpperCase) {
    for (const char* keyword : {"START", "START MIN", "BODY", "BODY MIN", "STOP", "STOP MIN"})
        EXPECT_TRUE(IsSegmentKeyword(keyword)) << keyword;
    EXPECT_FALSE(IsSegmentKeyword("start"));
    EXPECT_FALSE(IsSegmentKeyword("BODY ZERO"));
    EXPECT_FALSE(IsSegmentKeyword("ON"));
    EXPECT_TRUE(IsMinSegmentKeyword("BODY MIN"));
    EXPECT_FALSE(IsMinSegmentKeyword("BODY"));
    EXPECT_TRUE(IsSegmentStart("START MIN"));
    EXPECT_TRUE(IsSegmentStop("STOP"));
}

TEST(CellList, ReadsOutsideItsCellsAndTablesAsEmpty) {
    // An index past the end or below zero reads an empty cell, both through [] and through At.
    // EntryAt likewise gives an empty list for a row outside the table.
    const CellList cells{"A", "", "C"};
    EXPECT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2], "C");
    EXPECT_EQ(cells[1], "");
    EXPECT_EQ(cells[3], "");
    EXPECT_EQ(cells.At(-1), "");
    EXPECT_EQ(cells.At(0), "A");
    const std::vector<CellList> table{cells};
    EXPECT_EQ(EntryAt(table, 0).size(), 3u);
    EXPECT_TRUE(EntryAt(table, 1).empty());
    EXPECT_TRUE(EntryAt(table, -1).empty());
}

// Viewed cells end where the line cursor and the cell splitting end them.
TEST(CellList, ViewedCellsEndAtTheirCommaOrLineEnd) {
    // The cursor drops an LF and one CR before it, so "C\r\r\n" reads "C\r", and the first line's
    // blank tail with its CR forms no cell.
    auto text = std::make_shared<const std::string>("A,,B,\t \r\nC\r\r\nlast\r");
    CellListBuilder cells(text);
    const std::string_view t = cells.Text();
    LineCursor lines(t);
    std::vector<CellList> read;
    while (lines.Next())
        read.push_back(cells.CellsOf(lines.Current()));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].ToVector(), (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(read[1].ToVector(), std::vector<std::string>{"C\r"});
    EXPECT_EQ(read[2].ToVector(), std::vector<std::string>{"last\r"}); // no LF: the CR stays
    EXPECT_EQ(cells.WholeLine(t.substr(0, 4))[0], "A,,B,\t ");         // as written
    // Add is given text from the cell's start onward and ends the cell where the cursor ends the
    // line, so it keeps "C\r".
    cells.Add(t.substr(9));
    cells.AddDash();
    EXPECT_EQ(cells.Take().ToVector(), (std::vector<std::string>{"C\r", "-"}));
    EXPECT_EQ(read[0], (CellList{"A", "", "B"})); // compared by their cells
    EXPECT_NE(read[0], (CellList{"A", "", "B", ""}));
}

TEST(CellList, FarApartCellsAndCopiesKeepTheirCells) {
    std::string bytes = "near,";
    // 200000 bytes of x lie between the near and far cells, so the viewed cells sit far apart in
    // the text.
    bytes += std::string(200000, 'x') + ",far,";
    auto text = std::make_shared<const std::string>(bytes);
    CellListBuilder cells(text);
    cells.Add(std::string_view(*text).substr(0, 4));
    cells.AddDash();
    cells.Add(std::string_view(*text).substr(bytes.size() - 4, 3));
    CellList list = cells.Take();
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"near", "-", "far"}));
    // A line's cells as far apart, and a line without any.
    EXPECT_EQ(cells.CellsOf(*text).ToVector(),
              (std::vector<std::string>{"near", std::string(200000, 'x'), "far"}));
    // A zero-length line gives a list with no cells, not one empty cell.
    EXPECT_TRUE(cells.CellsOf(std::string_view(*text).substr(5, 0)).empty());
    CellList appended;
    appended.Append(list);
    appended.Append(list);
    EXPECT_EQ(appended.ToVector(), (std::vector<std::string>{"near", "-", "far", "near", "-", "far"}));
    const CellList copy = list;
    list.push_back("own"); // a viewed list takes its own copy of its cells to grow
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"near", "-", "far", "own"}));
    EXPECT_EQ(copy.size(), 3u);
    // Pushing onto the copy leaves the source list at four cells.
    CellList grown = list;
    grown.push_back("more");
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(grown[4], "more");
}

// A long line's cells: in blocks while each block's cells lie near, else far
// apart; appended to and grown like any list.
TEST(CellList, TheCellsOfALongLineReadAsTheLine) {
    std::string shortCells, oneLongCell;
    // 30000 numbers, with an extra comma after every 1000th, so empty cells lie among them.
    for (int i = 0; i < 30000; ++i)
        shortCells += std::to_string(i) + (i % 1000 == 0 ? ",," : ",");
    oneLongCell =
        shortCells.substr(0, 3000) + std::string(70000, 'x') + "," + shortCells.substr(0, 3000) + "end";
    for (const std::string& line : {shortCells, oneLongCell}) {
        auto text = std::make_shared<const std::string>("head\n" + line + "\r\n");
        CellListBuilder cells(text);
        // The view skips "head\n" and stops before the CRLF, so the cells must match the split
        // done by ForEachCell.
        CellList list = cells.CellsOf(std::string_view(*text).substr(5, line.size()));
        std::vector<std::string> expected;
        ForEachCell(line, [&](std::string_view cell) { expected.emplace_back(cell); });
        ASSERT_EQ(list.ToVector(), expected);
        CellList appended = list;
        appended.Append(list);
        EXPECT_EQ(appended.size(), 2 * expected.size());
        // Reads a cell in the appended half to check that the second copy lines up with the first.
        EXPECT_EQ(appended[expected.size() + expected.size() / 2], expected[expected.size() / 2]);
        list.push_back("more");
        EXPECT_EQ(list[expected.size() - 1], expected.back());
        EXPECT_EQ(list[expected.size()], "more");
    }
}

// Samples keep every 16th start and pass over commas, line ends, blank lines
// and blank tails to the cells between; a cell of blanks (a TAB among them) is none either.
TEST(CellList, RunCellsBetweenTheKeptStartsReadAsTheirLines) {
    static const char* const kLineEnds[] = {",\r\n\r\n,,", ", \r\n \t\r\n,", ",\t\n, ,", ",\n\t\n"};
    std::string bytes = ",MAX DATA [40]\r\n,";
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back(std::to_string(i));
        // After every seventh number, a line end from the table replaces the comma, cycling
        // through the four entries.
        bytes += expected.back() + (i % 7 == 6 ? kLineEnds[i / 7 % std::size(kLineEnds)] : ",");
    }
    // A CR before a comma stays in its cell, a lone CR is a blank cell that gets skipped, and the
    // blanks after the last comma form no cell.
    bytes += "x\r,\r\r\n9, \t";
    expected.insert(expected.end(), {"x\r", "9"});
    auto text = std::make_shared<const std::string>(bytes);
    CellListBuilder cells(text);
    LineCursor lines(cells.Text());
    // Skips the title line so that only sample cells are added.
    lines.Next();
    while (lines.Next())
        ForEachCell(lines.Current(), [&](std::string_view cell) {
            if (!IsBlankLine(cell))
                cells.Add(cell);
        });
    const CellList run = cells.Take(CellEnd::Run);
    EXPECT_EQ(run.ToVector(), expected);
    EXPECT_EQ(run[expected.size()], "");
}
