#pragma once
// The single forward pass of the loader (plus one look back for the family
// notes), split by section over DataFileLoader.cpp, ReadingTableReader.cpp,
// WaveformSectionReader.cpp and SetupNotesReader.cpp. The header's counts
// bound nothing: each section is read up to its end in the file.
#include <memory>
#include <string>
#include <string_view>

#include "datafile/CellList.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"
#include "dataview/DataFileLoader.h"

namespace dataview {

class DataFileReader {
  public:
    // text is at most datafile::kMaxViewedTextBytes long; the file's cells view it.
    DataFileReader(std::shared_ptr<const std::string> text, DataLoggerCsvFile& file)
        : cells_(std::move(text)), lines_(cells_.Text()), head_(lines_), f_(file) {}
    LoadError Read();

  private:
    // Identification line, header names and values.
    void ReadHead();
    // Reading table with its waveform sections and B-scan tables. A line
    // that is neither the section it stands in nor a column line ends that
    // section, never the table: the table goes on at the next reading.
    void ReadReadingTable();
    bool SeekFirstColumnLine();
    // The lines after the header values that stand outside the labels blocks
    // (a label may read "ID," or "NOTES DESIGNATOR,"), one by one.
    struct HeadWalk {
        datafile::LineCursor lines;
        bool blockStart = false; // the line follows one without text
        bool afterNoText = true; // the line last read held no text
    };
    // Reads the next such line; false at the end of the text.
    bool NextOutsideLabels(HeadWalk& walk) const;
    // A labels block holds as many lines as the header counts for its
    // dimension (an empty label is a line without text), or up to a blank line.
    void PassOverLabels(HeadWalk& walk, int dimension) const;
    void NoteColumns();
    void NoteSegmentKeyword(std::string_view bScanCell, int row);
    // Reads the line in a row's place; false at the end of the table.
    bool NextRowLine();
    // How a section ended. Whole: on its last line. Stopped: on the line
    // after it, which it could not take (the next column line, or a line it
    // did not expect).
    enum class SectionEnd { None, Whole, Stopped, EndOfFile };
    // The waveform section or B-scan table that follows a reading; None when
    // none does (the next reading or the end of the table follows). A reading
    // calls for a waveform section by its A SCAN cell, for a B-scan table (in a
    // family file) by its B SCAN cell.
    SectionEnd ReadSectionAfter(int row, bool aScanReading, bool callsForBScanTable);
    // After a section the table goes on at its repeated column line (only
    // lines without text before it), or at the row after it when that line is
    // gone; any other line ends only the section, and the lines up to the next
    // reading are unread. False when the table ends.
    bool GoOnAfterSection(SectionEnd end);
    // From the current line, which the reader could not read, to the next
    // reading: the next column line or row; false when the setups, the notes
    // or the end of the file come first. Every line with text passed over is unread.
    bool PassOverToNextReading();
    void NoteUnread(const datafile::LineCursor& at);
    // The first line of the setups or the notes, which come after the
    // table, also where the line without text before them is gone.
    bool EndsTable(std::string_view line) const;
    // A line after a damaged section that is a row: a cell under every
    // column, or an ID and nearly as many, and no more cells with text (a
    // setup line has more; a settings line is none).
    bool IsRowShaped(std::string_view line) const;
    // A thickness gauge's setup line: its number first and more cells than a row.
    bool IsSetupLineShaped(std::string_view line) const;
    // A line of a section that stands where a row does (its reading's line
    // is gone, or its section's first line is not what it should be): an
    // empty first cell and fewer cells than a row.
    bool IsSectionShaped(std::string_view line) const;
    // The column line with its first cell damaged: every other cell names its column.
    bool NamesTheColumns(std::string_view line) const;
    // The first column line again, where a reading may stand (whose ID may read "ID").
    bool IsTheColumnLine(std::string_view line) const;
    // The B-scan table whose header line is next; row is -1 for a table
    // that is passed over.
    SectionEnd ReadBScanTable(int row);
    // A section's first line (a waveform title, a B-scan table's header),
    // known by its shape, whatever the reading's A SCAN and B SCAN cells say
    // (an ID with commas moves them): an empty first cell before the word, and
    // fewer cells than a reading's row, which has one under every column (an
    // ID that holds the word, after an empty label, still makes a row). A table
    // no wider than the line as written (writtenCells), or a line that a
    // spreadsheet made as wide as the widest, cannot tell it from a row so:
    // after a reading that calls for the section, a line of at most that many
    // cells with text begins it.
    bool BeginsSection(std::string_view line, std::string_view upperWord, std::size_t writtenCells,
                       bool calledFor) const;
    // Reads up to the MAX title when it comes next (after one blank line for
    // an A-scan reading).
    bool NextIsMaxTitle(bool aScanReading);
    // The section from its MAX title on (the current line); row is -1 for a
    // section that is passed over.
    SectionEnd ReadWaveformLists(int row);
    // How a sample list ended; after StopLine and NotSampleLine that line is current.
    enum class SampleEnd { CountReached, StopLine, NotSampleLine, EndOfFile };
    SampleEnd ReadSamples(int count, datafile::CellList* samples, std::string_view stopWord);
    // The samples' cells, added to cells_ when kept.
    SampleEnd GatherSamples(int count, bool keep, std::string_view stopWord);
    bool NextLineWithText();
    SectionEnd ReadFlawExtras(int row, SampleEnd minEnd);
    SectionEnd ReadDacTable(int row);
    SectionEnd ReadAScanSettings(int row, bool currentBelongsToSection);
    // Setups and notes after the table. ReadSetups is false for a partial file.
    bool ReadSetups();
    bool ReadThicknessSetups();
    void ReadFlawSetups();
    void ReadFlawSetupBlock();
    void ReadNotes();
    void ReadFamilyNotes();

    // Entry row of a row table (which grows up to it), or null for a section passed over.
    static datafile::CellList* RowEntry(std::vector<datafile::CellList>& table, int row);

    datafile::CellListBuilder cells_;
    datafile::LineCursor lines_;
    datafile::LineCursor head_; // on the header values line: the next line begins a block
    DataLoggerCsvFile& f_;
    int readingCountHint_ = 0; // "# ID": how much room to make, never a bound
    int setupCount_ = 0;
    int noteCount_ = 0;
    // After its first B-scan reading without A-scan a classic file's waveform
    // sections are passed over (its B-scan view reads the rows themselves).
    bool passOverWaveforms_ = false;
    BScanSegment openSegment_;  // the segment a STOP keyword closes next
    bool rowIsCurrent_ = false; // the current line is the next row, not yet read as one
};

} // namespace dataview
