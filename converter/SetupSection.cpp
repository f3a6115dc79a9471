/*
 * Writes the thickness gauges' setup table. A header row of column names, chosen by gauge type,
 * comes first, followed by one comma-joined row per setup, each built from a setup record.
 * Thickness-like cells use FormatThickness with the setup's own units and resolution. Fixed words
 * come from the gauge text tables, and times, pulser settings and temperatures come from the
 * ValueFormat helpers.
 */
#include "SetupSection.h"

#include <string>

#include "GaugeTextTables.h"
#include "ValueFormat.h"

namespace converter {

using namespace nativefile;

namespace {

const char* DiffTypeText(unsigned code) {
    // Codes 0 to 2 name a difference type; any other code gives an empty cell.
    switch (code) {
    case 0:
        return GaugeText(128);
    case 1:
        return GaugeText(37);
    case 2:
        return GaugeText(182);
    default:
        return "";
    }
}

const char* AlarmTypeText(unsigned code) {
    // Code 0 shares text 128 with the difference types. Codes 1 to 5 map to texts 18 to 22, so
    // code 2 gives text 19. Codes above 5 give an empty cell.
    if (code == 0)
        return GaugeText(128);
    return code <= 5 ? GaugeText(static_cast<int>(17 + code)) : "";
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string ProbeName(unsigned row) {
    // Rows outside the probe range give an empty cell. The corrosion row passes the transducer
    // plus one, and the precision row passes it unchanged.
    return row >= kFirstProbeRow && row <= kLastProbeRow ? FixedLabelText(static_cast<int>(row)) : "";
}

std::string VelocityField(std::uint32_t velocity, unsigned units) {
    // Units 0 gives "0." and five digits, so 23300 becomes "0.23300"; other units give "%5u".
    return units == 0 ? PrintfText("0.%05u", velocity) : PrintfText("%5u", velocity);
}

std::string TemperatureCoefficient(std::int32_t coefficient) {
    // The coefficient is counted in hundred-thousandths, always with a sign: 150 gives "+0.00150".
    return FormatFixed(static_cast<float>(coefficient) * 0.00001f, 5, 1, '+');
}

// A gain in tenths of a decibel with three digits: 245 gives 24.5, 5 gives 00.5.
std::string TenthsField(std::uint16_t value) {
    // Three digits at least, then cut to three: 1234 gives "123", which becomes "12.3".
    std::string text = PrintfText("%.3d", value).substr(0, 3);
    return text.substr(0, 2) + "." + text.substr(2);
}

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// Each cell is followed by a comma, and the last comma becomes the line end: {"1","IN"} gives
// "1,IN\n".
std::string Join(std::initializer_list<std::string> cells) {
    std::string row;
    for (const std::string& cell : cells)
        row += cell + ",";
    row.back() = '\n';
    return row;
}

// Names of measurement modes 0 to 5; a higher mode uses gauge text 2 instead.
const char* const kPrecisionModes[6] = {"C1", "C2", "C3", "OX", "C5", "CP"};

} // namespace

bool WriteSetupHeader(const DataLoggerSession& session, std::int32_t gaugeType, CsvOutput& out) {
    std::string names =
        gaugeType == kPrecisionGauge
            ? "SETUP #,NAME,MEAS MODE,UNITS,VELOCITY,ZERO,DIFF TYPE,DIFF REF,ALARM TYPE,LOW ALARM,HIGH "
              "ALARM,ALARM %,"
              "BS RANGE,INITIAL GAIN,FINAL GAIN,SLOPE,TRANSDUCER,TRANSDUCER "
              "FREQUENCY,MB_BLANK,IF_BLANK,C3_BLANK,"
              "ECHO WINDOW,ECHO 1 DETECTION,ECHO 2 DETECTION,PULSER POWER,BS RESOLUTION,TEMPERATURE "
              "COMPENSATION,"
              "TEMPERATURE COEFFICIENT,TEMPERATURE CALIBRATION,AUTO PHASE DETECT"
            : "SETUP #,UNITS,VELOCITY,COATING VELOCITY,DIFF TYPE,DIFF REF,ALARM TYPE,LOW ALARM,HIGH "
              "ALARM,ALARM %,"
              "BS RANGE,GAIN,TRANSDUCER,MB_BLANK,IF_BLANK,BS RESOLUTION,TEMPERATURE COMPENSATION,"
              "TEMPERATURE COEFFICIENT,TEMPERATURE CALIBRATION,COATING THICKNESS,MEASUREMENT TYPE";
    // Files below version 20 get one more column name; the setup rows add no cell for it.
    if (session.fileVersion < 20)
        names += ",BSCAN DIRECTION";
    return WriteOutputLine("\n" + names + "\n", out);
}

bool WriteCorrosionSetup(const SetupRecord& record, int setup, CsvOutput& out, bool velocityMeasurement) {
    const ThicknessSetup& s = record.thickness;
    const int u = static_cast<int>(s.units());
    // In a velocity measurement, every thickness cell uses resolution 1.
    const int r = velocityMeasurement ? 1 : static_cast<int>(s.resolution());
    auto thickness = [&](std::int32_t value) {
        return FormatThickness(value, u, r, kCorrosionClass, false, 0);
    };
    // Gauge text numbers for measurement types 0 to 2; a higher type leaves the cell empty.
    static const int kMeasurementTypeTexts[3] = {247, 183, 1448};
    const unsigned type = s.measurementType();
    std::string row =
        Join({std::to_string(setup),
              velocityMeasurement ? VelocityUnitsText(u) : UnitsText(u),
              VelocityField(s.velocity, s.units()),
              u == 0 ? PrintfText("0.%05u", s.coatingVelocity) : PrintfText("%5u", s.coatingVelocity),
              DiffTypeText(s.diffType()),
              s.diffRefBlank() ? std::string() : thickness(s.diffRef),
              AlarmTypeText(s.alarmType()),
              thickness(s.lowAlarm),
              thickness(s.highAlarm),
              std::to_string(s.alarmPercent),
              thickness(s.bscanRange),
              FormatGain(s.gain1, s.gain2),
              ProbeName(s.transducer + 1u),
              s.autoMbBlank() ? std::string("AUTO MB") : std::to_string(s.mbBlank),
              std::to_string(s.ifBlank),
              FormatEncoderResolution(s.bscanFlags, s.userStep, u, r, kCorrosionClass, 100),
              OnOff(s.tempCompensationOn()),
              TemperatureCoefficient(s.tempCoefficient),
              FormatTemperature(s.tempCalibration, u),
              OnOff(s.coatingOn()),
              type < 3 ? GaugeText(kMeasurementTypeTexts[type]) : ""});
    return WriteOutputLine(row, out);
}

bool WritePrecisionSetup(const SetupRecord& record, int setup, CsvOutput& out, bool velocityMeasurement) {
    const ThicknessSetup& s = record.thickness;
    const int u = static_cast<int>(s.units());
    // Unlike the corrosion row, a velocity measurement does not change the resolution here.
    const int r = static_cast<int>(s.resolution());
    const unsigned m = s.measMode();
    auto thickness = [&](std::int32_t value) {
        return FormatThickness(value, u, r, kPrecisionClass, false, static_cast<int>(m));
    };
    // Velocity units win, then coating units in coating mode, and plain units in every other case.
    const char* units = velocityMeasurement     ? VelocityUnitsText(u)
                        : m == kCoatingMeasMode ? CoatingUnitsText(u)
                                                : UnitsText(u);
    std::string row = Join({std::to_string(setup),
                            s.name,
                            m < 6 ? kPrecisionModes[m] : GaugeText(2),
                            units,
                            VelocityField(s.velocity, s.units()),
                            std::to_string(s.zero),
                            DiffTypeText(s.diffType()),
                            s.diffRefBlank() ? std::string() : thickness(s.diffRef),
                            AlarmTypeText(s.alarmType()),
                            thickness(s.lowAlarm),
                            thickness(s.highAlarm),
                            std::to_string(s.alarmPercent),
                            thickness(s.bscanRange),
                            TenthsField(s.gain1),
                            TenthsField(s.gain2),
                            TenthsField(s.slope),
                            ProbeName(s.transducer),
                            Cut(FormatPulser(90, s.frequency), 9),
                            Cut(FormatTime(s.mbBlank * 125), 9),
                            Cut(FormatTime(s.ifBlank * 125), 9),
                            Cut(FormatPulser(84, s.c3Blank * 125), 9),
                            Cut(FormatPulser(85, static_cast<std::int32_t>(s.windowWidth * 125u)), 9),
                            s.detection1Negative() ? "-" : "+",
                            s.detection2Negative() ? "-" : "+",
                            Cut(FormatPulser(89, static_cast<std::int32_t>(s.pulserPower())), 9),
                            FormatEncoderResolution(s.bscanFlags, s.userStep, u, r, kPrecisionClass, 1000),
                            OnOff(s.tempCompensationOn()),
                            TemperatureCoefficient(s.tempCoefficient),
                            FormatTemperature(s.tempCalibration, u),
                            OnOff(s.autoPhaseDetect())});
    return WriteOutputLine(row, out);
}

} // namespace converter
