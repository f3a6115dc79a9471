// The gauge's own words: setting names, coded values, units and column
// labels, spelled exactly as the gauge shows them.
#pragma once

namespace converter {

// The converter's version text, written in the identification line.
inline constexpr const char* kConverterVersionText = "V3.03.03";

// The gauge's interface text by its id. Ids the gauge does not name, and ids
// out of range, give "". The result lives for the whole program.
const char* GaugeText(int id);

// Rows of the label table: probe names (rows 1 to 58), A-scan keys and the
// labels of the CSV files. A row out of range gives "".
const char* FixedLabelText(int row);
inline constexpr int kFirstProbeRow = 1;
inline constexpr int kLastProbeRow = 58;

// File type and stepping-pattern names; "" for a number without a name.
const char* FileTypeName(int fileType);
const char* PatternName(int pattern);

// Units texts by units code: "IN", "MM", "US"; velocity units "IN/US",
// "M/S", "-----"; the coating-mode units of the precision gauge "MIL ",
// "MICR". A code without a name gives "".
const char* UnitsText(int units);
const char* VelocityUnitsText(int units);
const char* CoatingUnitsText(int units);

// Alarm state of a reading or B-scan point: "OFF", "HIGH", "LOW",
// "WARNING HIGH", "WARNING LOW", "ON"; codes 6 and 7 have no text.
const char* AlarmCodeText(unsigned code);

} // namespace converter
