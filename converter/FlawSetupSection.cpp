// The setup block of the flaw detector: one KEY,VALUE line per setting.
#include <cstdlib>
#include <string>

#include "GaugeTextTables.h"
#include "SetupSection.h"
#include "ValueFormat.h"

namespace converter {

using namespace nativefile;

namespace {

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string GainText(unsigned tenths) {
    // Tenths of a dB: 125 gives "12.5 DB" and 5 gives "00.5 DB".
    return PrintfText("%02d.%0d DB", tenths / 10, tenths % 10);
}

std::string SignedGainText(std::int16_t tenths) {
    // The magnitude is formatted after an explicit sign: -30 gives "-03.0 DB" and 0 gives "+00.0
    // DB".
    int magnitude = std::abs(static_cast<int>(tenths));
    return (tenths < 0 ? "-" : "+") + GainText(static_cast<unsigned>(magnitude));
}

// Gate level in tenths of a percent; in RF the level is centred on the base line.
std::string LevelText(std::uint16_t level, unsigned rectification) {
    // With rectification 0 the level maps to 2*level-1000. Level 750 gives 500 and prints " 50%";
    // level 0 prints "-100%".
    const int v = rectification == 0 ? 2 * level - 1000 : level;
    return PrintfText("% 03i%%", v / 10);
}

// Hundredths of a megahertz: 500 gives 5.00 MHZ, 10 gives .10 MHZ.
std::string FrequencyText(std::uint16_t frequency) {
    // Keeps at most four digits and pads to two: 5 gives ".05 MHZ" and 12345 gives "12.34 MHZ".
    std::string digits = PrintfText("%d", frequency).substr(0, 4);
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2) + " MHZ";
}

std::string CurveText(unsigned mode, unsigned curve) {
    static const char* const kCurves[4][4] = {{"0DB", "0DB", "0DB", "0DB"},
                                              {"0DB", "-6DB", "-14DB", ""},
                                              {"6DB", "0DB", "-6DB", "-12DB"},
                                              {"RL", "SL", "EL", ""}};
    // A mode above 3 uses text 29. A curve above 3 reads "0DB" in mode 0 and is empty otherwise.
    if (mode > 3)
        return GaugeText(29);
    if (curve > 3)
        return mode == 0 ? "0DB" : "";
    return kCurves[mode][curve];
}

// code indexes the id list. A code past its end gives "", and a negative id prints OFF; B-scan
// mode 0 shows OFF.
const char* Coded(unsigned code, std::initializer_list<int> ids) {
    if (code >= ids.size())
        return "";
    int id = ids.begin()[code];
    return id < 0 ? "OFF" : GaugeText(id);
}

} // namespace

// Builds every KEY,VALUE pair, then writes them as one block opened by a blank line; the bool
// result comes from WriteOutputLine.
bool WriteFlawSetup(const SetupRecord& record, int setup, CsvOutput& out) {
    const FlawSetup& s = record.flaw;
    const int u = static_cast<int>(s.units());
    const int h = s.highResolution();
    const std::string unit = UnitsText(u);
    // Thru mode is measurement mode 2; it changes how every thickness line is formatted.
    const bool thru = s.flawMeasMode() == 2;
    auto thickness = [&](std::int32_t value) {
        return FormatThickness(value, u, h, kFlawClass, thru, 0) + " " + unit;
    };
    // The step depends on resolution and units: h 0 with units 0 gives "0.01 ", and h 1 gives
    // "0.001 ".
    const char* resolution = h == 0 ? (u == 0 ? "0.01 " : "0.1 ") : (u == 0 ? "0.001 " : "0.01 ");
    std::string velocity =
        u == 1 ? PrintfText("%5u ", TruncateToUint32(static_cast<float>(s.velocity) * 0.254)) + "M/S"
               : PrintfText("0.%05u ", s.velocity) + "IN/US";
    // energy() indexes these four texts directly, and encoderModel() indexes the eight text ids.
    static const char* const kEnergy[4] = {"30 V", "60 V", "90 V", "120V"};
    static const int kEncoderModels[8] = {588, 1026, 1196, 1584, 589, 589, 589, 589};

    // Array order is output order. REJECT takes the bits above 7 in tenths of a percent, so reject
    // 3200 gives 25 and prints " 02%".
    const std::pair<const char*, std::string> lines[] = {
        {"SETUP", std::to_string(setup)},
        {"UNITS", unit},
        {"RESOLUTION", resolution + unit},
        {"VELOCITY", velocity},
        {"DELAY", thickness(s.delay)},
        {"RANGE", thickness(s.range)},
        {"ZERO", thickness(s.zero)},
        {"ZOOM", OnOff(s.zoom())},
        {"FREQUENCY", FrequencyText(s.frequency)},
        {"ENERGY", kEnergy[s.energy()]},
        {"ANGLE", std::to_string(s.angle)},
        {"GATE 1 START", thickness(s.gate1Start)},
        {"GATE 1 WIDTH", thickness(s.gate1Width)},
        {"GATE 1 LEVEL", LevelText(s.gate1Level, s.rectification())},
        {"GATE 1 ALARM MIN DEPTH", thickness(s.gate1MinDepth)},
        {"GATE 1 DETECTION", GaugeText(s.gate1Peak() ? 954 : 955)},
        {"GATE 1 ALARM", FormatGateAlarm(static_cast<int>(s.gate1AlarmCode()))},
        {"GATE 2 START", thickness(s.gate2Start)},
        {"GATE 2 WIDTH", thickness(s.gate2Width)},
        {"GATE 2 LEVEL", LevelText(s.gate2Level, s.rectification())},
        {"GATE 2 ALARM MIN DEPTH", thickness(s.gate2MinDepth)},
        {"GATE 2 DETECTION", GaugeText(s.gate2Peak() ? 954 : 955)},
        {"GATE 2 ALARM", FormatGateAlarm(static_cast<int>(s.gate2AlarmCode()))},
        {"GAIN", GainText(s.gain)},
        {"X VALUE", thickness(s.xValue)},
        {"RECTIFICATION", GaugeText(135 + static_cast<int>(s.rectification()))},
        {"MEAS MODE", GaugeText(1046 + static_cast<int>(s.flawMeasMode()))},
        {"REJECT", PrintfText(" %02i", (s.reject >> 7) / 10) + "%"},
        {"ENABLE GATE 2", OnOff(s.gate2Enabled())},
        {"PEAK", Coded(s.peakMode(), {128, 129, 109})},
        {"BSCAN MAX THICK", thickness(s.bscanMaxThickness)},
        {"B-SCAN MODE", Coded(s.bscanMode(), {-1, 58, 59})},
        {"BSCAN DIRECTION", GaugeText(s.rightToLeft() ? 539 : 540)},
        {"BSCAN ENC. RES", FormatDistance(static_cast<std::uint16_t>(s.encoderStepCount()),
                                          static_cast<int>(s.encoderModel()), u, s.userStep)},
        {"BSCAN ENC. MODEL", GaugeText(kEncoderModels[s.encoderModel()])},
        {"BSCAN REWRITE ON", GaugeText(s.rewriteFirstValid() ? 587 : 586)},
        {"BSCAN SAVE ASCAN", Coded(s.saveAScan(), {107, 163, 16})},
        {"BSCAN LOS", GaugeText(s.continueOnLoss() ? 362 : 369)},
        {"CURVE CORRECTION", OnOff(s.curveCorrection())},
        {"REF. GAIN ENABLED", OnOff(s.referenceGainOn())},
        {"REFERENCE GAIN", SignedGainText(s.referenceGain)},
        {"REF GAIN STEP", GainText(s.referenceGainStep)},
        {"ANGLE BEAM THK.", thickness(s.angleBeamThickness)},
        {"PEAK PITCH", OnOff(s.peakPitch())},
        {"DAC", OnOff(s.dacOn())},
        {"DAC MODE", Coded(s.dacMode(), {1037, 1038, 1039, 1040})},
        {"DAC CURVE SELECTED", CurveText(s.dacMode(), s.dacCurve())},
        {"DAC GAIN", SignedGainText(s.dacGain)},
        {"DAC GAIN STEP", GainText(s.dacGainStep)},
        {"RL GAIN", SignedGainText(s.rlGain)},
        {"SL GAIN", SignedGainText(s.slGain)},
        {"EL GAIN", SignedGainText(s.elGain)},
        {"DAC RECT", Coded(s.dacRectification, {1169, 136, 137, 138})},
        {"FLOATING GATE 1", OnOff(s.floatingGate1())},
        {"FLOATING GATE 2", OnOff(s.floatingGate2())},
        {"FLOATING GATE LEVEL", "-" + std::to_string(s.floatingGateLevel()) + "DB"},
        {"GATE TRACKING", OnOff(s.gateTracking())},
        {"WAVEFORM", GaugeText(s.outlineWaveform() ? 165 : 166)},
        {"X-AXIS GRID MODE", GaugeText(s.legsGrid() ? 1258 : 439)},
        {"CSC", OnOff(s.csc())},
        {"PIPE DIAMETER", thickness(s.pipeDiameter)},
        {"API 5UE", OnOff(s.api5ue())},
        {"API K FACTOR", FormatFixed(s.apiKFactor, 4, 6)},
    };
    // Each pair becomes one "KEY,VALUE" line under the leading blank line.
    std::string block = "\n";
    for (const auto& [key, value] : lines)
        block += std::string(key) + "," + value + "\n";
    return WriteOutputLine(block, out);
}

} // namespace converter
