#pragma once
// The single forward pass of the loader (plus one look back for the family
// notes), split by section over DataFileLoader.cpp, ReadingTableReader.cpp,
// WaveformSectionReader.cpp and SetupNotesReader.cpp. The header's counts
// bound nothing: each section is read up to its end in the file.
#include <memory>
#include <string>
#include <string_view>

#include "datafile/CellList.h"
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
    // Reading table with its waveform sections and B-scan tables.
    void ReadReadingTable();
    bool SeekFirstColumnLine();
    // After a section the table goes on at its repeated column line, which
    // only lines without text may come before; false when the table ends.
    bool SeekRepeatedColumnLine();
    void NoteColumns();
    void NoteSegmentKeyword(std::string_view bScanCell, int row);
    // The waveform section or B-scan table that follows a reading; false when
    // none does (the next reading or the end of the table follows). A reading
    // calls for a waveform section by its A SCAN cell, for a B-scan table (in a
    // family file) by its B SCAN cell.
    bool ReadSectionAfter(int row, bool aScanReading, bool callsForBScanTable);
    // The B-scan table whose header line is next; row is -1 for a table
    // that is passed over.
    void ReadBScanTable(int row);
    // A section's first line (a waveform title, a B-scan table's header),
    // known by its shape, whatever the reading's A SCAN and B SCAN cells say
    // (an ID with commas moves them): an empty first cell before the word, and
    // fewer cells than a reading's row, which has one under every column (an
    // ID that holds the word, after an empty label, still makes a row). A table
    // no wider than the line as written (writtenCells) cannot tell it from a
    // row so: after a reading that calls for the section, a line of at most
    // that many cells begins it.
    bool BeginsSection(std::string_view line, std::string_view upperWord, std::size_t writtenCells,
                       bool calledFor) const;
    // Reads up to the MAX title when it comes next (after one blank line for
    // an A-scan reading).
    bool NextIsMaxTitle(bool aScanReading);
    // The section from its MAX title on (the current line); row is -1 for a
    // section that is passed over.
    void ReadWaveformLists(int row);
    // How a sample list ended; after StopLine and NotSampleLine that line is current.
    enum class SampleEnd { CountReached, StopLine, NotSampleLine, EndOfFile };
    SampleEnd ReadSamples(int count, datafile::CellList* samples, std::string_view stopWord);
    // The samples' cells, added to cells_ when kept.
    SampleEnd GatherSamples(int count, bool keep, std::string_view stopWord);
    bool NextLineWithText();
    void ReadFlawExtras(int row, SampleEnd minEnd);
    void ReadDacTable(int row);
    void ReadAScanSettings(int row, bool currentBelongsToSection);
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
    BScanSegment openSegment_; // the segment a STOP keyword closes next
};

} // namespace dataview
