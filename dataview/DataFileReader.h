#pragma once
// The single forward pass of the loader (plus one rewind for the family
// notes), split by section over DataFileLoader.cpp, ReadingTableReader.cpp,
// WaveformSectionReader.cpp and SetupNotesReader.cpp.
#include <memory>
#include <string>
#include <string_view>

#include "datafile/CellList.h"
#include "datafile/LineCursor.h"
#include "dataview/DataFileLoader.h"

namespace dataview {

// A capacity as a table size (a negative one holds nothing).
inline std::size_t Capacity(int capacity) {
    return capacity < 0 ? 0 : static_cast<std::size_t>(capacity);
}

class DataFileReader {
  public:
    // text is at most datafile::kMaxViewedTextBytes long; the file's cells view it.
    DataFileReader(std::shared_ptr<const std::string> text, const DataFileCapacity& capacity,
                   DataLoggerCsvFile& file)
        : cells_(std::move(text)), lines_(cells_.Text()), cap_(capacity), f_(file) {}
    LoadError Read();

  private:
    // Identification line, header names and values.
    void ReadHead();
    // Reading table with its waveform sections and B-scan tables.
    void ReadReadingTable();
    bool SeekColumnLine();
    void NoteColumns();
    void NoteSegmentKeyword(std::string_view bScanCell, int row, bool rowStored);
    // The B-scan table after a B-scan reading; false when none comes next:
    // nothing is read then.
    bool ReadBScanTable();
    // Lines up to the next blank line, unstored (a B-scan table after a
    // reading that opens none: its lines are no readings).
    void PassOverToBlankLine();
    // Waveform section of one A-scan reading; row is -1 for a reading past the
    // capacity. False when no MAX title comes next: nothing is read then.
    bool ReadWaveformSection(int row);
    // Reads up to the MAX title when it comes next.
    bool NextIsMaxTitle();
    // The section from its MAX title on (the current line).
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
    void ReadFlawSetupBlock();
    void ReadNotes();
    void ReadFamilyNotes();

    // Entry row of a row table, or null past the capacity.
    datafile::CellList* RowEntry(std::vector<datafile::CellList>& table, int row);

    datafile::CellListBuilder cells_;
    datafile::LineCursor lines_;
    const DataFileCapacity& cap_;
    DataLoggerCsvFile& f_;
    int readingCount_ = 0;
    int setupCount_ = 0;
    int noteCount_ = 0;
    bool bScanPending_ = false;
};

} // namespace dataview
