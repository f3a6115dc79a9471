#include "ReadingCells.h"

#include <bit>
#include <initializer_list>
#include <string_view>

#include "GaugeTextTables.h"
#include "ValueFormat.h"

namespace converter {

namespace {

constexpr std::uint32_t kNotesOnlyBit = 1u << 28;

bool NotesOnly(const IndexEntry& entry) {
    return (entry.word & kNotesOnlyBit) != 0;
}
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

std::string Placeholder(int gaugeClass) {
    return gaugeClass == kPrecisionClass ? "-.---" : "--.---";
}

// The thickness value a reading shows: ten-thousandths of an inch, or of the
// other units after the gauge's factor of ten.
std::int32_t ShownThickness(const IndexEntry& entry) {
    std::int32_t value = static_cast<std::int32_t>(entry.Thickness20());
    return entry.UnitsCode() != 0 ? value * 10 : value;
}

std::string NoteLetters(std::uint16_t mask, const char* separator) {
    std::string text;
    for (int k = 0; k < kNoteCount; ++k) {
        if (((mask >> k) & 1u) == 0)
            continue;
        if (!text.empty())
            text += separator;
        text += static_cast<char>('A' + k);
    }
    return text;
}

const char* AlarmText(unsigned code) {
    static const char* const kTexts[] = {"OFF", "HIGH", "LOW", "WARNING HIGH", "WARNING LOW", "ON"};
    return code < 6 ? kTexts[code] : "";
}

const char* FastText(unsigned code) {
    static const char* const kTexts[] = {"OFF", "ON", "MIN/MAX", "MAX-MIN"};
    return kTexts[code & 3u];
}

const char* DiffText(unsigned code) {
    static const char* const kTexts[] = {"OFF", "ABSOLUTE", "PERCENT"};
    return code < 3 ? kTexts[code] : "";
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}
const char* BScanText(const IndexEntry& entry) {
    return OnOff(((entry.word >> 19) & 0x3u) != 0);
}

std::string ThicknessText(std::int32_t value, const IndexEntry& entry, int gaugeClass, unsigned measMode) {
    return FormatThickness(value, static_cast<int>(entry.UnitsCode()),
                           static_cast<int>(ResolutionCode(entry)), gaugeClass, false,
                           static_cast<int>(measMode));
}

} // namespace

bool WriteReadingCell(const DataLoggerSession& session, const PreparedReading& reading, CsvOutput& out,
                      bool withComma, int gaugeClass, bool detailed) {
    const IndexEntry& entry = reading.entry;
    if (NotesOnly(entry) && !detailed) {
        std::uint16_t mask = entry.NotesMask();
        int notes = std::popcount(mask);
        if (notes > 0) {
            std::string cell = notes == 1 ? session.notes[std::countr_zero(mask)] : NoteLetters(mask, ":");
            if (withComma)
                cell += ",";
            return WriteOutputLine(cell, out);
        }
    }
    return WriteThicknessCell(reading, out, withComma, gaugeClass, SetupOf(session, entry).measMode());
}

bool WriteThicknessCell(const PreparedReading& reading, CsvOutput& out, bool withComma, int gaugeClass,
                        unsigned measMode) {
    const IndexEntry& entry = reading.entry;
    std::string cell;
    if (entry.Kind() == kNoReading) {
        cell.clear();
    } else if (NotesOnly(entry)) {
        cell = Placeholder(gaugeClass);
    } else if (reading.velocity) {
        cell = reading.velocityText;
    } else {
        cell = ThicknessText(ShownThickness(entry), entry, gaugeClass, measMode);
    }
    if (withComma)
        cell += ",";
    return cell.empty() || WriteOutputLine(cell, out);
}

namespace {

// The row after the thickness cell, composed in one buffer reused from row to row.
std::string& ClearedRowBuffer() {
    thread_local std::string row;
    row.clear();
    return row;
}

void AppendCells(std::string& row, std::initializer_list<std::string_view> cells) {
    for (std::string_view cell : cells) {
        row += ',';
        row += cell;
    }
}

void AppendMeasurementValues(std::string& row, const DataLoggerSession& session,
                             const PreparedReading& reading) {
    const IndexEntry& entry = reading.entry;
    const ThicknessSetup& setup = SetupOf(session, entry);
    const unsigned mode = setup.measMode();
    const std::uint32_t d = entry.at12;
    const std::uint32_t x = entry.at8;
    const bool precision = session.gaugeType == kPrecisionGauge;
    const int minMaxClass = precision ? kPrecisionClass : kCorrosionClass;
    const std::string_view placeholder = precision ? "-.----" : "--.---";

    const std::int32_t c = static_cast<std::int32_t>(((d >> 12) & 0xFu) * 65536 + (x >> 16));
    switch ((d >> 2) & 3u) {
    case 0:
        row += ",,";
        break;
    case 1: {
        std::string value = "--.---";
        if (!NotesOnly(entry) && c > 2) {
            value = ThicknessText(c, entry, kCorrosionClass, mode);
            if (!value.empty() && value[0] == ' ')
                value.erase(0, 1);
        }
        AppendCells(row, {value, "COATING"});
        break;
    }
    case 2:
        AppendCells(
            row, {NotesOnly(entry) ? std::string("-.----") : ThicknessText(c, entry, kPrecisionClass, mode),
                  "OXIDE"});
        break;
    default:
        AppendCells(
            row,
            {FormatTemperature(static_cast<std::int16_t>(c), static_cast<int>(entry.UnitsCode())), "TEMP"});
        break;
    }

    if ((d & 3u) == 0 || reading.velocity) {
        row += ",,,,";
        return;
    }
    auto minMaxText = [&](std::int32_t value) { return ThicknessText(value, entry, minMaxClass, mode); };
    const std::int32_t low = static_cast<std::int32_t>(((d >> 8) & 0xFu) * 65536 + (x & 0xFFFFu));
    switch (d & 3u) {
    case 1: {
        const std::int32_t high = static_cast<std::int32_t>(((d >> 4) & 0xFu) * 65536 + (d >> 16));
        if (high == 0)
            AppendCells(row, {placeholder, "MIN", placeholder, "MAX"});
        else
            AppendCells(row, {minMaxText(low), "MIN", minMaxText(high), "MAX"});
        break;
    }
    case 2: {
        std::string value = "--.---";
        if (!NotesOnly(entry)) {
            const std::int32_t difference = ShownThickness(entry) - setup.diffRef;
            if (setup.diffType() == 1) {
                value = FormatThickness(difference, static_cast<int>(setup.units()),
                                        static_cast<int>(setup.resolution()), minMaxClass, false,
                                        static_cast<int>(mode));
            } else if (setup.diffRef != 0) {
                double percent = static_cast<double>(difference) * 100.0 / setup.diffRef;
                value = PrintfText("%3d%%", TruncateToInt32(percent));
            }
        }
        AppendCells(row, {value, "DIFF,,"});
        break;
    }
    default:
        AppendCells(row, {low == 0 ? std::string(placeholder) : minMaxText(low), "MAX-MIN,,"});
        break;
    }
}

void AppendSetupNumber(std::string& row, const IndexEntry& entry) {
    row += ',';
    AppendUnsigned(row, entry.SetupNumber());
}

} // namespace

bool WriteCorrosionReadingRow(const DataLoggerSession& session, const PreparedReading& reading,
                              CsvOutput& out) {
    const IndexEntry& entry = reading.entry;
    if (entry.Kind() == kNoReading)
        return WriteOutputLine(",,,,,,,,,,,,,,,,\n", out);
    const ThicknessSetup& setup = SetupOf(session, entry);
    const unsigned u = entry.UnitsCode();
    std::string& row = ClearedRowBuffer();
    AppendCells(row, {reading.velocity ? VelocityUnitsText(u) : UnitsText(u), AlarmText(AlarmCode(entry)),
                      DiffText(setup.diffType()), FormatGain(setup.gain1, setup.gain2),
                      FastText(FastMode(entry)), NoteLetters(entry.NotesMask(), "")});
    AppendSetupNumber(row, entry);
    AppendCells(row, {(entry.word >> 4) & 1u ? "E TO E" : "STD", BScanText(entry), OnOff(reading.aScan)});
    AppendMeasurementValues(row, session, reading);
    row += '\n';
    return WriteOutputLine(row, out);
}

bool WritePrecisionReadingRow(const DataLoggerSession& session, const PreparedReading& reading,
                              CsvOutput& out) {
    const IndexEntry& entry = reading.entry;
    if (entry.Kind() == kNoReading)
        return WriteOutputLine(",,,,,,,,,,,,,\n", out);
    const unsigned u = entry.UnitsCode();
    const char* units = reading.velocity                                         ? VelocityUnitsText(u)
                        : SetupOf(session, entry).measMode() == kCoatingMeasMode ? CoatingUnitsText(u)
                                                                                 : UnitsText(u);
    std::string& row = ClearedRowBuffer();
    AppendCells(row, {units, AlarmText(AlarmCode(entry)), FastText(FastMode(entry)),
                      NoteLetters(entry.NotesMask(), "")});
    AppendSetupNumber(row, entry);
    AppendCells(row, {BScanText(entry), OnOff(reading.aScan)});
    AppendMeasurementValues(row, session, reading);
    row += '\n';
    return WriteOutputLine(row, out);
}

} // namespace converter
