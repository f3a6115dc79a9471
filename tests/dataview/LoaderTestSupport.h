#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextFile.h"
#include "dataview/DataFileLoader.h"

namespace dataview_test {

inline std::string Fixture(const std::string& name) {
    return textfile::ReadAll(std::string(DATAVIEW_FIXTURES) + "/" + name).value_or("");
}

inline std::vector<std::string> Cells(const datafile::CellList& cells) {
    return cells.ToVector();
}

// Loads a text as stored on disk (CR LF) and checks that the LF form reads the same.
inline dataview::DataLoggerCsvFile LoadBothLineEnds(const std::string& lfText) {
    dataview::DataFileLoadResult crlf = dataview::LoadDataLoggerCsvText(textfile::ToCrLf(lfText));
    dataview::DataFileLoadResult lf = dataview::LoadDataLoggerCsvText(lfText);
    EXPECT_TRUE(crlf.Ok());
    EXPECT_TRUE(crlf.file == lf.file) << "CR LF and LF line ends read differently";
    return crlf.file;
}

// What a reading holds in the view: its row, waveform lists, settings, DAC
// points and B-scan positions.
struct LoadedReading {
    std::vector<std::string> row, maxData, minData, peakMaxData, settings, dac;
    std::vector<std::vector<std::string>> bScan;
    bool operator==(const LoadedReading&) const = default;
    // Its characters ("-" stands for an empty cell): an edit that joins two
    // cells or moves one keeps them.
    std::size_t Items() const {
        std::size_t items = 0;
        const auto add = [&](const std::vector<std::string>& cells) {
            for (const std::string& cell : cells)
                items += cell == "-" ? 0 : cell.size();
        };
        for (const auto* cells : {&row, &maxData, &minData, &peakMaxData, &settings, &dac})
            add(*cells);
        for (const auto& position : bScan)
            add(position);
        return items;
    }
};

inline std::vector<LoadedReading> LoadedReadings(const dataview::DataLoggerCsvFile& f) {
    std::vector<LoadedReading> readings;
    for (int i = 0; i < f.ReadingRowCount(); ++i) {
        LoadedReading r{f.readingRows[static_cast<std::size_t>(i)].ToVector(),
                        EntryAt(f.maxData, i).ToVector(),
                        EntryAt(f.minData, i).ToVector(),
                        EntryAt(f.peakMaxData, i).ToVector(),
                        EntryAt(f.aScanSettings, i).ToVector(),
                        EntryAt(f.dacRows, i).ToVector(),
                        {}};
        if (const int table = f.BScanTableOf(i); table >= 0)
            for (const datafile::CellList& position :
                 f.bScanTables[static_cast<std::size_t>(table)].positions)
                r.bScan.push_back(position.ToVector());
        readings.push_back(std::move(r));
    }
    return readings;
}

} // namespace dataview_test
