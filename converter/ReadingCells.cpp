/*
 * Composes the reading cells of the CSV output. AppendReadingCell writes a reading's value cell,
 * and the two row appenders write the settings and measurement cells of a reading row. Values come
 * from bit fields of the reading's index entry and from its setup. Cells are written through a raw
 * CellWriter pointer into room first reserved at the end of the string by OpenRoom, then trimmed
 * by CloseRoom. A row's settings text is cached per thread and reused while the next reading's
 * SettingsKey matches.
 */
#include "ReadingCells.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <string_view>

#include "GaugeTextTables.h"
#include "ValueFormat.h"

namespace converter {

using namespace nativefile;

namespace {

// When this index-word bit is set, the value cells show note text or a placeholder, never a
// measurement.
constexpr std::uint32_t kNotesOnlyBit = 1u << 28;

bool NotesOnly(const IndexEntry& entry) {
    return (entry.word & kNotesOnlyBit) != 0;
}
// Fields of the index word: resolution in bits 9-10, fast mode in bits 21-22 and alarm in bits
// 23-25. The B-scan field (bits 19-20) and the E TO E flag (bit 4) are read in place below.
unsigned ResolutionCode(const IndexEntry& entry) {
    return (entry.word >> 9) & 0x3u;
}
unsigned AlarmCode(const IndexEntry& entry) {
    return (entry.word >> 23) & 0x7u;
}
unsigned FastMode(const IndexEntry& entry) {
    return (entry.word >> 21) & 0x3u;
}

const ThicknessSetup& SetupOf(const DataLoggerSession& session, const IndexEntry& entry) {
    return session.Setup(entry.SetupNumber()).thickness;
}

std::string_view Placeholder(int gaugeClass) {
    return gaugeClass == kPrecisionClass ? "-.---" : "--.---";
}

// The thickness value a reading shows: ten-thousandths of an inch, or of the
// other units after the gauge's factor of ten.
std::int32_t ShownThickness(const IndexEntry& entry) {
    // A stored 2500 shows as 2500 with units code 0, and as 25000 with any other code.
    std::int32_t value = static_cast<std::int32_t>(entry.Thickness20());
    return entry.UnitsCode() != 0 ? value * 10 : value;
}

// Writes the cells of a row into room reserved for them.
struct CellWriter {
    // No bounds checks: callers must reserve room with OpenRoom first and never write past it.
    char* at;

    void Text(std::string_view text) { at = std::copy(text.begin(), text.end(), at); }
    void Cell(std::string_view text) {
        *at++ = ',';
        Text(text);
    }
};

// The letters of the notes in mask, separated; at most 16 letters.
void WriteNoteLetters(CellWriter& w, std::uint16_t mask, std::string_view separator) {
    bool first = true;
    // Bit k gives letter 'A'+k, so mask 0b101 with separator ':' writes A:C.
    for (int k = 0; k < kNoteCount; ++k) {
        if (((mask >> k) & 1u) == 0)
            continue;
        if (!first)
            w.Text(separator);
        first = false;
        *w.at++ = static_cast<char>('A' + k);
    }
}

std::string_view AlarmText(unsigned code) {
    static constexpr std::string_view kTexts[] = {"OFF", "HIGH", "LOW", "WARNING HIGH", "WARNING LOW", "ON"};
    // Codes 6 and 7 of the three-bit field give an empty cell.
    return code < 6 ? kTexts[code] : "";
}

std::string_view FastText(unsigned code) {
    static constexpr std::string_view kTexts[] = {"OFF", "ON", "MIN/MAX", "MAX-MIN"};
    // The code is masked to two bits, so every value has a text.
    return kTexts[code & 3u];
}

std::string_view DiffText(unsigned code) {
    static constexpr std::string_view kTexts[] = {"OFF", "ABSOLUTE", "PERCENT"};
    return code < 3 ? kTexts[code] : "";
}

std::string_view OnOff(bool on) {
    return on ? "ON" : "OFF";
}
std::string_view BScanText(const IndexEntry& entry) {
    return OnOff(((entry.word >> 19) & 0x3u) != 0);
}

void WriteThicknessText(CellWriter& w, std::int32_t value, const IndexEntry& entry, int gaugeClass,
                        unsigned measMode) {
    w.at = WriteThickness(w.at, value, static_cast<int>(entry.UnitsCode()),
                          static_cast<int>(ResolutionCode(entry)), gaugeClass, false,
                          static_cast<int>(measMode));
}
void ThicknessCell(CellWriter& w, std::int32_t value, const IndexEntry& entry, int gaugeClass,
                   unsigned measMode) {
    *w.at++ = ',';
    WriteThicknessText(w, value, entry, gaugeClass, measMode);
}

// Room for the thickness cell with its comma: the longest of a thickness
// text, a placeholder and a velocity text.
constexpr std::size_t kThicknessCellRoom = kThicknessTextSize + 1;

// Opens room for n characters at the end of line; Close cuts it to what was written.
CellWriter OpenRoom(std::string& line, std::size_t n) {
    const std::size_t start = line.size();
    // The returned pointer stays valid only while line keeps its size, so nothing may change line
    // before CloseRoom.
    line.resize(start + n);
    return CellWriter{line.data() + start};
}
void CloseRoom(std::string& line, const CellWriter& w) {
    line.resize(static_cast<std::size_t>(w.at - line.data()));
}

} // namespace

void AppendReadingCell(std::string& line, const DataLoggerSession& session, const PreparedReading& reading,
                       bool withComma, int gaugeClass, bool detailed) {
    const IndexEntry& entry = reading.entry;
    // In grid cells, notes-only entries show their notes instead of a value. One note is shown by
    // its full text from session.notes, found by its bit index; several are shown as letters
    // joined by ':'. Detailed rows, and notes-only entries with no note set, fall through to the
    // placeholder.
    if (NotesOnly(entry) && !detailed) {
        std::uint16_t mask = entry.NotesMask();
        int notes = std::popcount(mask);
        if (notes > 0) {
            if (notes == 1) {
                line += session.notes[std::countr_zero(mask)];
            } else {
                // Two characters per note cover each letter and the separator before it.
                CellWriter w = OpenRoom(line, 2 * kNoteCount);
                WriteNoteLetters(w, mask, ":");
                CloseRoom(line, w);
            }
            if (withComma)
                line += ',';
            return;
        }
    }
    CellWriter w = OpenRoom(line, kThicknessCellRoom);
    // An entry without a reading leaves the cell empty, so only the comma, if asked for, is
    // written. This test must come before the notes-only one.
    if (entry.Kind() == kNoReading) {
    } else if (NotesOnly(entry)) {
        w.Text(Placeholder(gaugeClass));
    } else if (reading.velocity) {
        w.Text(reading.velocityText);
    } else {
        // The thickness uses the entry's own units and resolution codes, but the measurement mode
        // of the reading's setup.
        WriteThicknessText(w, ShownThickness(entry), entry, gaugeClass, SetupOf(session, entry).measMode());
    }
    if (withComma)
        *w.at++ = ',';
    CloseRoom(line, w);
}

namespace {

// Room for the settings cells from ALARM to A SCAN, all of bounded length
// (the units text before them is counted apart), and for the three
// measurement values with their types, with their commas.
constexpr std::size_t kSettingsRoom = 192;
constexpr std::size_t kMeasurementRoom = 128;

void WriteMeasurementValues(CellWriter& w, const DataLoggerSession& session, const PreparedReading& reading) {
    const IndexEntry& entry = reading.entry;
    const ThicknessSetup& setup = SetupOf(session, entry);
    const unsigned mode = setup.measMode();
    // These two words pack the measurements. The first value, c, is d bits 12-15 over the high
    // half of x: nibble 1 and high half 0x0200 give 66048.
    const std::uint32_t d = entry.at12;
    const std::uint32_t x = entry.at8;
    const bool precision = session.gaugeType == kPrecisionGauge;
    const int minMaxClass = precision ? kPrecisionClass : kCorrosionClass;
    const std::string_view placeholder = precision ? "-.----" : "--.---";

    const std::int32_t c = static_cast<std::int32_t>(((d >> 12) & 0xFu) * 65536 + (x >> 16));
    // The selector in d bits 2-3 picks the first measurement. Each case writes exactly two cells,
    // value and type, or two empty ones.
    switch ((d >> 2) & 3u) {
    case 0:
        w.Text(",,");
        break;
    case 1:
        if (!NotesOnly(entry) && c > 2) {
            char value[kThicknessTextSize];
            const char* end = WriteThickness(value, c, static_cast<int>(entry.UnitsCode()),
                                             static_cast<int>(ResolutionCode(entry)), kCorrosionClass, false,
                                             static_cast<int>(mode));
            // One leading space of the formatted value is dropped.
            const char* from = end > value && value[0] == ' ' ? value + 1 : value;
            w.Cell(std::string_view(from, static_cast<std::size_t>(end - from)));
        } else {
            w.Cell("--.---");
        }
        w.Cell("COATING");
        break;
    case 2:
        if (NotesOnly(entry))
            w.Cell("-.----");
        else
            ThicknessCell(w, c, entry, kPrecisionClass, mode);
        w.Cell("OXIDE");
        break;
    default:
        // The temperature is the low 16 bits of c, taken as signed.
        w.Cell(FormatTemperature(static_cast<std::int16_t>(c), static_cast<int>(entry.UnitsCode())));
        w.Cell("TEMP");
        break;
    }

    // The second measurement always takes four cells. They are left empty when d bits 0-1 are zero
    // or the reading shows a velocity.
    if ((d & 3u) == 0 || reading.velocity) {
        w.Text(",,,,");
        return;
    }
    // low is d bits 8-11 over the low half of x.
    const std::int32_t low = static_cast<std::int32_t>(((d >> 8) & 0xFu) * 65536 + (x & 0xFFFFu));
    switch (d & 3u) {
    case 1: {
        // high is d bits 4-7 over the top 16 bits of d; a zero high shows both values as
        // placeholders.
        const std::int32_t high = static_cast<std::int32_t>(((d >> 4) & 0xFu) * 65536 + (d >> 16));
        if (high == 0) {
            w.Cell(placeholder);
            w.Cell("MIN");
            w.Cell(placeholder);
        } else {
            ThicknessCell(w, low, entry, minMaxClass, mode);
            w.Cell("MIN");
            ThicknessCell(w, high, entry, minMaxClass, mode);
        }
        w.Cell("MAX");
        break;
    }
    case 2: {
        if (NotesOnly(entry)) {
            w.Cell("--.---");
        } else {
            // In 64 bits: a reference far off the reading shows its true difference.
            const std::int64_t difference = std::int64_t{ShownThickness(entry)} - setup.diffRef;
            // Diff type 1 shows the difference as a thickness in the setup's units. Otherwise it
            // is a truncated percent of the reference: shown 11000 against reference 10000 gives
            // difference 1000 and the cell " 10%". A zero reference gives a placeholder, so no
            // division by zero occurs.
            if (setup.diffType() == 1) {
                *w.at++ = ',';
                w.at = WriteThickness(w.at, difference, static_cast<int>(setup.units()),
                                      static_cast<int>(setup.resolution()), minMaxClass, false,
                                      static_cast<int>(mode));
            } else if (setup.diffRef != 0) {
                double percent = static_cast<double>(difference) * 100.0 / setup.diffRef;
                w.Cell(PrintfText("%3d%%", TruncateToInt32(percent)));
            } else {
                w.Cell("--.---");
            }
        }
        // DIFF and two empty cells keep this case at four cells, like the others.
        w.Cell("DIFF,,");
        break;
    }
    default:
        if (low == 0)
            w.Cell(placeholder);
        else
            ThicknessCell(w, low, entry, minMaxClass, mode);
        w.Cell("MAX-MIN,,");
        break;
    }
}

void WriteSetupNumber(CellWriter& w, const IndexEntry& entry) {
    *w.at++ = ',';
    // The digits may use at most ten characters of the reserved room.
    w.at = std::to_chars(w.at, w.at + 10, entry.SetupNumber()).ptr;
}

// The cells from UNITS to A SCAN follow from the reading's word and notes and
// from its setup's diff, gain and mode alone. Neighbouring readings mostly
// share them, so the text composed for one row serves the rows after it
// until they differ.
struct SettingsKey {
    // Holds every input the two compose functions read, so equal keys give equal text. A field
    // left out would let a stale text be reused.
    bool precision = false;
    std::uint32_t word = 0;
    std::uint16_t notes = 0;
    bool velocity = false;
    bool aScan = false;
    std::uint16_t setupFlags = 0;
    std::uint16_t gain1 = 0;
    std::uint16_t gain2 = 0;
    unsigned measMode = 0;
    bool operator==(const SettingsKey&) const = default;
};

void ComposeCorrosionSettings(std::string& text, const PreparedReading& reading,
                              const ThicknessSetup& setup) {
    const IndexEntry& entry = reading.entry;
    const unsigned u = entry.UnitsCode();
    const std::string_view units = reading.velocity ? VelocityUnitsText(u) : UnitsText(u);
    // Ten cells: units, alarm, diff, gain, fast mode, note letters, setup number, E TO E or STD,
    // B-scan and A-scan.
    CellWriter w = OpenRoom(text, kSettingsRoom + units.size());
    w.Cell(units);
    w.Cell(AlarmText(AlarmCode(entry)));
    w.Cell(DiffText(setup.diffType()));
    *w.at++ = ',';
    w.at = WriteGain(w.at, setup.gain1, setup.gain2);
    w.Cell(FastText(FastMode(entry)));
    *w.at++ = ',';
    WriteNoteLetters(w, entry.NotesMask(), "");
    WriteSetupNumber(w, entry);
    w.Cell((entry.word >> 4) & 1u ? "E TO E" : "STD");
    w.Cell(BScanText(entry));
    w.Cell(OnOff(reading.aScan));
    CloseRoom(text, w);
}

void ComposePrecisionSettings(std::string& text, const PreparedReading& reading,
                              const ThicknessSetup& setup) {
    const IndexEntry& entry = reading.entry;
    const unsigned u = entry.UnitsCode();
    // Velocity readings take the velocity units first; otherwise coating mode takes its own units
    // texts.
    const std::string_view units = reading.velocity                       ? VelocityUnitsText(u)
                                   : setup.measMode() == kCoatingMeasMode ? CoatingUnitsText(u)
                                                                          : UnitsText(u);
    // Seven cells: the corrosion set without the diff, gain and E TO E or STD cells.
    CellWriter w = OpenRoom(text, kSettingsRoom + units.size());
    w.Cell(units);
    w.Cell(AlarmText(AlarmCode(entry)));
    w.Cell(FastText(FastMode(entry)));
    *w.at++ = ',';
    WriteNoteLetters(w, entry.NotesMask(), "");
    WriteSetupNumber(w, entry);
    w.Cell(BScanText(entry));
    w.Cell(OnOff(reading.aScan));
    CloseRoom(text, w);
}

// The settings cells of a reading, then its measurement values and the line end.
void AppendReadingRow(std::string& line, const DataLoggerSession& session, const PreparedReading& reading,
                      bool precision) {
    // Cached per thread, so threads exporting at once never overwrite each other's text. valid
    // stays false until the first row composes it.
    thread_local SettingsKey known;
    thread_local std::string knownText;
    thread_local bool valid = false;
    const IndexEntry& entry = reading.entry;
    const ThicknessSetup& setup = SetupOf(session, entry);
    const SettingsKey key{precision,   entry.word,  entry.NotesMask(), reading.velocity, reading.aScan,
                          setup.flags, setup.gain1, setup.gain2,       setup.measMode()};
    if (!valid || !(key == known)) {
        knownText.clear();
        if (precision)
            ComposePrecisionSettings(knownText, reading, setup);
        else
            ComposeCorrosionSettings(knownText, reading, setup);
        known = key;
        valid = true;
    }
    // The cached text is copied whole; the six measurement cells and the line end follow it.
    CellWriter w = OpenRoom(line, knownText.size() + kMeasurementRoom);
    w.Text(knownText);
    WriteMeasurementValues(w, session, reading);
    *w.at++ = '\n';
    CloseRoom(line, w);
}

} // namespace

void AppendCorrosionReadingRow(std::string& line, const DataLoggerSession& session,
                               const PreparedReading& reading) {
    // The 16 commas give the same 16 cells as a full corrosion row: 10 settings cells and 6
    // measurement cells.
    if (reading.entry.Kind() == kNoReading)
        line += ",,,,,,,,,,,,,,,,\n";
    else
        AppendReadingRow(line, session, reading, false);
}

void AppendPrecisionReadingRow(std::string& line, const DataLoggerSession& session,
                               const PreparedReading& reading) {
    // The 13 commas match a full precision row: 7 settings cells and 6 measurement cells.
    if (reading.entry.Kind() == kNoReading)
        line += ",,,,,,,,,,,,,\n";
    else
        AppendReadingRow(line, session, reading, true);
}

} // namespace converter
