// The waveform section after an A-scan reading: MAX and MIN samples, for the
// flaw detector the PEAK samples, gate lines and DAC table, then the A-scan
// settings line.
#include "datafile/DataFileGrammar.h"
#include "dataview/DataFileReader.h"

namespace dataview {

bool DataFileReader::NextIsMaxTitle(bool aScanReading) {
    datafile::LineCursor ahead = lines_;
    if (!ahead.Next() || (aScanReading && ahead.CurrentIsBlank() && !ahead.Next()))
        return false;
    if (!BeginsSection(ahead.Current(), "MAX DATA", datafile::kTitleCells, aScanReading))
        return false;
    lines_ = ahead;
    return true;
}

DataFileReader::SectionEnd DataFileReader::ReadWaveformLists(int row) {
    SampleEnd end =
        ReadSamples(datafile::TitlePointCount(lines_.Current()), RowEntry(f_.maxData, row), "MIN DATA");
    if (end == SampleEnd::EndOfFile)
        return SectionEnd::EndOfFile;
    if (end == SampleEnd::CountReached && !NextLineWithText())
        return SectionEnd::EndOfFile;
    // Without its MIN title the section may still go on with its other lines.
    if (!datafile::ContainsWordAfterFirst(lines_.Current(), "MIN DATA"))
        return f_.flawDetector ? ReadFlawExtras(row, SampleEnd::NotSampleLine)
                               : ReadAScanSettings(row, false);
    end =
        ReadSamples(datafile::TitlePointCount(lines_.Current()), RowEntry(f_.minData, row), "PEAK MAX DATA");
    if (end == SampleEnd::EndOfFile)
        return SectionEnd::EndOfFile;
    if (f_.flawDetector)
        return ReadFlawExtras(row, end);
    // A PEAK title that ended the MIN samples is the section's last line;
    // a line that is no sample line may be the settings line itself.
    return ReadAScanSettings(row, end != SampleEnd::NotSampleLine);
}

DataFileReader::SampleEnd DataFileReader::ReadSamples(int count, datafile::CellList* samples,
                                                      std::string_view stopWord) {
    const SampleEnd end = GatherSamples(count, samples != nullptr, stopWord);
    if (samples)
        *samples = cells_.Take(datafile::CellEnd::Run);
    return end;
}

DataFileReader::SampleEnd DataFileReader::GatherSamples(int count, bool keep, std::string_view stopWord) {
    int read = 0;
    while (read < count) {
        if (!lines_.Next())
            return SampleEnd::EndOfFile;
        const std::string_view line = lines_.Current();
        if (datafile::IsBlankLine(line))
            continue;
        // A list never runs on into what follows it (a zero count of a list
        // without samples reads the default count). A title is no sample line.
        if (!datafile::IsSampleLine(line)) {
            const bool stop = !stopWord.empty() && datafile::ContainsWordAfterFirst(line, stopWord);
            return stop ? SampleEnd::StopLine : SampleEnd::NotSampleLine;
        }
        // Every cell with text is a sample; the cells past the count are
        // none, and their line is not read whole.
        bool pastCount = false;
        datafile::ForEachCell(line, [&](std::string_view cell) {
            if (datafile::IsBlankLine(cell))
                return;
            if (read >= count) {
                pastCount = true;
                return;
            }
            if (keep)
                cells_.Add(cell);
            ++read;
        });
        if (pastCount)
            NoteUnread(lines_);
    }
    return SampleEnd::CountReached;
}

// Passes over lines without text (blank or lone commas) up to the next line.
bool DataFileReader::NextLineWithText() {
    do {
        if (!lines_.Next())
            return false;
    } while (datafile::HoldsNoText(lines_.Current()));
    return true;
}

DataFileReader::SectionEnd DataFileReader::ReadFlawExtras(int row, SampleEnd minEnd) {
    if (minEnd == SampleEnd::CountReached && !NextLineWithText())
        return SectionEnd::EndOfFile;
    bool onCurrent = true;
    if (datafile::ContainsWordAfterFirst(lines_.Current(), "PEAK MAX DATA")) {
        const int count = datafile::TitlePointCount(lines_.Current());
        const SampleEnd peakEnd = ReadSamples(count, RowEntry(f_.peakMaxData, row), {});
        if (peakEnd == SampleEnd::EndOfFile)
            return SectionEnd::EndOfFile;
        onCurrent = peakEnd == SampleEnd::NotSampleLine;
    }
    // Gate lines and lines without text lead to the DAC line. Any other line
    // (the next column line or reading, a setup block) ends the section and
    // stays current: a reading's cells may name gates too.
    for (;; onCurrent = false) {
        if (!onCurrent && !lines_.Next())
            return SectionEnd::EndOfFile;
        const std::string_view line = lines_.Current();
        if (datafile::IsSectionLine(line, "DAC,"))
            return ReadDacTable(row);
        if (!datafile::HoldsNoText(line) && !datafile::IsSectionLine(line, "GATE "))
            return ReadAScanSettings(row, false);
    }
}

DataFileReader::SectionEnd DataFileReader::ReadDacTable(int row) {
    if (!lines_.Next())
        return SectionEnd::EndOfFile;
    if (lines_.CurrentIsBlank())
        return SectionEnd::Whole;
    if (!datafile::HoldsCell(lines_.Current(), "THICKNESS"))
        return ReadAScanSettings(row, false);
    datafile::CellList* points = RowEntry(f_.dacRows, row);
    // The blank line that ends the table ends the section: no settings line
    // follows. Each point's line begins with an empty cell.
    SectionEnd end = SectionEnd::EndOfFile;
    while (lines_.Next()) {
        if (lines_.CurrentIsBlank() || !datafile::FirstCellTrimmed(lines_.Current()).empty()) {
            end = lines_.CurrentIsBlank() ? SectionEnd::Whole : SectionEnd::Stopped;
            break;
        }
        if (points)
            cells_.Add(lines_.Current());
    }
    if (points)
        *points = cells_.Take(datafile::CellEnd::LineEnd);
    return end;
}

// The settings line: the first line with text after the section, taken only
// when one of its cells holds "="; any other line stays current.
DataFileReader::SectionEnd DataFileReader::ReadAScanSettings(int row, bool currentBelongsToSection) {
    if (currentBelongsToSection && !lines_.Next())
        return SectionEnd::EndOfFile;
    if (!lines_.HasCurrent())
        return SectionEnd::EndOfFile;
    if (datafile::HoldsNoText(lines_.Current()) && !NextLineWithText())
        return SectionEnd::EndOfFile;
    bool settings = false;
    datafile::ForEachCell(lines_.Current(), [&](std::string_view cell) {
        settings = settings || cell.find('=') != std::string_view::npos;
    });
    if (!settings)
        return SectionEnd::Stopped;
    if (datafile::CellList* entry = RowEntry(f_.aScanSettings, row))
        *entry = cells_.CellsOf(lines_.Current());
    return SectionEnd::Whole;
}

} // namespace dataview
