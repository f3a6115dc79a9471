#pragma once
// The setup list and the notes box of the data view: a reading's setup cell
// and note cell resolved against the setups and notes the loader stored, and
// the setup values the reading plot reads.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dataview/DataLoggerCsvFile.h"

namespace dataview {

// Setup values the plot reads. Units and measurement mode also hold the
// selected reading's own cells; a setup value replaces them.
struct SetupValues {
    // Kept from the last setup when the new one has none.
    std::string bScanRange, units, measMode, bScanResolution, xAxisGridMode, angle, angleBeamThickness;
    // Reset for every setup.
    std::string delay, range, velocity, zero;
    std::string gate1Start, gate1Width, gate1Level, gate1Alarm = "OFF";
    std::string gate2Start, gate2Width, gate2Level, enableGate2 = "ON";
    bool rectificationRf = false;
    std::string peak, reject, dac, dacMode, dacCurveSelected, dacGain, waveform;

    // Empties the values a new setup replaces.
    void ResetForNewSetup();
};

// The names and values of the setup a setup cell selects (empty lists when
// the setup does not exist).
struct SetupLine {
    const datafile::CellList* names = nullptr;
    const datafile::CellList* values = nullptr;
    std::size_t Count() const { return names ? names->size() : 0; }
    std::string_view Name(std::size_t i) const { return names ? (*names)[i] : std::string_view(); }
    std::string_view Value(std::size_t i) const { return values ? (*values)[i] : std::string_view(); }
};
SetupLine FindSetup(const DataLoggerCsvFile& file, std::string_view setupCell);

// Resets values and stores those of the setup of setupCell.
void StoreSetupValues(const DataLoggerCsvFile& file, std::string_view setupCell, SetupValues& values);

// Rows of the setup list: (name as written, value), without the setup's
// number column; none for an empty or "-" setup cell.
std::vector<std::pair<std::string, std::string>> SetupListRows(const DataLoggerCsvFile& file,
                                                               std::string_view setupCell);

// The text of the notes box (CR LF after every note).
std::string NotesText(const DataLoggerCsvFile& file, std::string_view noteCell);

} // namespace dataview
