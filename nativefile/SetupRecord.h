/*
 * Declares the two setup layouts of a data-logger file and the parsers that fill them from an
 * InputFile. Each struct keeps its fields raw, at the widths and signs they have in the file.
 * Small accessors shift and mask the packed words to decode them, so the stored words are never
 * changed. SetupRecord holds both layouts side by side, and each parser writes only the one it
 * handles. The constants are the codes that the flaw detector's decoded fields are compared with.
 */
#pragma once
// The 32 stored instrument setups of a data-logger file, 128 bytes each, in
// the thickness-gauge layout (gauge types 5 and 6) or the flaw-detector
// layout (gauge type 7). Field widths and signs are those of the file.

#include <cstdint>
#include <string>

#include "FileLayout.h"
#include "InputFile.h"

namespace nativefile {

struct ThicknessSetup {
    std::uint32_t inUse = 0;
    std::uint16_t flags = 0;
    std::int32_t lowAlarm = 0;
    std::int32_t highAlarm = 0;
    std::int32_t diffRef = 0;
    std::int32_t bscanRange = 0;
    std::uint8_t alarmPercent = 0;
    std::uint16_t transducer = 0;
    std::int32_t zero = 0;
    // The velocity is joined from two 16-bit words of the block, with the high half taken from
    // byte 96.
    std::uint32_t velocity = 0;
    std::uint16_t coatingVelocity = 0;
    std::uint16_t gain1 = 0;
    std::uint16_t gain2 = 0;
    std::uint16_t slope = 0;
    std::uint16_t frequency = 0;
    std::int16_t mbBlank = 0;
    std::int16_t ifBlank = 0;
    std::int16_t c3Blank = 0;
    std::uint16_t windowWidth = 0;
    std::uint16_t word94 = 0;
    std::int16_t tempCalibration = 0;
    std::int32_t tempCoefficient = 0;
    std::string name;
    std::uint16_t bscanFlags = 0;
    std::uint16_t modeWord = 0;
    std::uint8_t byte84 = 0;
    std::uint32_t userStep = 0;

    // flags
    unsigned pulserPower() const { return flags & 0x3u; }
    // The bits of flags, from low to high: 0-1 pulser power, 2 and 3 the two detection polarities,
    // 4-5 measurement type, 6-7 resolution, 8-9 units, 10 diff-ref blank, 11-12 diff type and
    // 13-15 alarm type, which together fill all 16 bits. For example, flags 0x0105 gives pulser
    // power 1, detection2Negative true and units 1.
    bool detection2Negative() const { return (flags >> 2) & 1u; }
    bool detection1Negative() const { return (flags >> 3) & 1u; }
    unsigned measurementType() const { return (flags >> 4) & 0x3u; }
    unsigned resolution() const { return (flags >> 6) & 0x3u; }
    unsigned units() const { return (flags >> 8) & 0x3u; }
    bool diffRefBlank() const { return (flags >> 10) & 1u; }
    unsigned diffType() const { return (flags >> 11) & 0x3u; }
    unsigned alarmType() const { return (flags >> 13) & 0x7u; }
    // bscanFlags
    unsigned encoderModel() const { return (bscanFlags >> 6) & 0xFu; }
    // In the thickness layout, bscanFlags keeps the encoder model in bits 6-9, the B-scan mode in
    // bits 10-11 and single flags in bits 12-15. Bits 0-5 are not decoded by these accessors.
    unsigned bscanMode() const { return (bscanFlags >> 10) & 0x3u; }
    bool coatingOn() const { return (bscanFlags >> 12) & 1u; }
    bool tempCompensationOn() const { return (bscanFlags >> 13) & 1u; }
    bool autoMbBlank() const { return (bscanFlags >> 14) & 1u; }
    bool autoPhaseDetect() const { return (bscanFlags >> 15) & 1u; }
    // modeWord: the measurement mode of the precision gauge
    unsigned measMode() const { return (modeWord >> 12) & 0xFu; }
};

// In the flaw-detector layout, the fields are declared close to block order. The exceptions are
// flagsA, flagsB and dacRectification, which the parser reads from bytes 86, 88 and 90.
struct FlawSetup {
    std::uint32_t velocity = 0;
    std::int32_t zero = 0;
    std::int16_t referenceGain = 0;
    std::uint16_t referenceGainStep = 0;
    std::uint16_t gain = 0;
    std::int32_t delay = 0;
    std::int32_t range = 0;
    std::uint16_t frequency = 0;
    std::uint16_t reject = 0;
    std::uint16_t measurementBoxes = 0;
    std::int32_t gate1Start = 0;
    std::int32_t gate1Width = 0;
    std::int32_t gate1MinDepth = 0;
    std::uint16_t gate1Level = 0;
    std::int32_t gate2Start = 0;
    std::int32_t gate2Width = 0;
    std::int32_t gate2MinDepth = 0;
    std::uint16_t gate2Level = 0;
    std::uint16_t gateAlarms = 0;
    std::uint16_t angle = 0;
    std::int32_t angleBeamThickness = 0;
    std::int32_t xValue = 0;
    std::int32_t bscanMaxThickness = 0;
    std::uint16_t bscanFlags = 0;
    std::uint16_t dacSelection = 0;
    std::int16_t dacGain = 0;
    std::uint16_t dacGainStep = 0;
    std::int16_t rlGain = 0;
    std::int16_t slGain = 0;
    std::int16_t elGain = 0;
    std::uint16_t flagsA = 0;
    std::uint16_t flagsB = 0;
    std::uint16_t dacRectification = 0;
    std::int32_t pipeDiameter = 0;
    // Unlike every other field, this one is converted while parsing: it holds the stored
    // ten-thousandths divided out, not the raw word.
    double apiKFactor = 0.0;
    std::uint32_t userStep = 0;
    std::uint32_t inUse = 0;

    // gateAlarms holds gate 1's alarm code in its high byte and gate 2's in its low byte. For
    // example, 0x0203 gives code 2 for gate 1 and code 3 for gate 2.
    unsigned gate1AlarmCode() const { return gateAlarms >> 8; }
    unsigned gate2AlarmCode() const { return gateAlarms & 0xFFu; }
    // dacSelection splits the same way: the mode in the high byte, which is compared with
    // kDacAsme3, kDacJis and kDacCustom, and the curve in the low byte.
    unsigned dacMode() const { return dacSelection >> 8; }
    unsigned dacCurve() const { return dacSelection & 0xFFu; }
    // flagsA
    bool curveCorrection() const { return flagsA & 1u; }
    // The bits of flagsA: 0 curve correction, 1 peak pitch, 2 gate 2 peak, 3 gate 1 peak, 4-5 peak
    // mode, 6 zoom, 7 gate 2 enabled, 8-9 measurement mode, 10 high resolution, 11-12 units, 13-14
    // rectification and 15 reference gain. Note that units sit at bits 11-12 here but at bits 8-9
    // in the thickness flags.
    bool peakPitch() const { return (flagsA >> 1) & 1u; }
    bool gate2Peak() const { return (flagsA >> 2) & 1u; }
    bool gate1Peak() const { return (flagsA >> 3) & 1u; }
    unsigned peakMode() const { return (flagsA >> 4) & 0x3u; }
    bool zoom() const { return (flagsA >> 6) & 1u; }
    bool gate2Enabled() const { return (flagsA >> 7) & 1u; }
    unsigned flawMeasMode() const { return (flagsA >> 8) & 0x3u; }
    bool highResolution() const { return (flagsA >> 10) & 1u; }
    unsigned units() const { return (flagsA >> 11) & 0x3u; }
    unsigned rectification() const { return (flagsA >> 13) & 0x3u; }
    bool referenceGainOn() const { return (flagsA >> 15) & 1u; }
    // flagsB
    bool api5ue() const { return (flagsB >> 1) & 1u; }
    // flagsB holds single flags in bits 1 to 8, the energy in bits 9-10 and the floating gate
    // level in bits 11-15, a value from 0 to 31.
    bool csc() const { return (flagsB >> 2) & 1u; }
    bool legsGrid() const { return (flagsB >> 3) & 1u; }
    bool gateTracking() const { return (flagsB >> 4) & 1u; }
    bool floatingGate2() const { return (flagsB >> 5) & 1u; }
    bool floatingGate1() const { return (flagsB >> 6) & 1u; }
    bool outlineWaveform() const { return (flagsB >> 7) & 1u; }
    bool dacOn() const { return (flagsB >> 8) & 1u; }
    unsigned energy() const { return (flagsB >> 9) & 0x3u; }
    unsigned floatingGateLevel() const { return (flagsB >> 11) & 0x1Fu; }
    // bscanFlags
    bool continueOnLoss() const { return bscanFlags & 1u; }
    // The flaw layout's bscanFlags uses its own bit places: 0 continue on loss, 1-2 save A-scan, 3
    // rewrite first valid, 4-6 encoder model, 7-12 encoder step count (0 to 63), 13 right to left
    // and 14-15 mode. These differ from the thickness layout's places for the encoder model and
    // the mode.
    unsigned saveAScan() const { return (bscanFlags >> 1) & 0x3u; }
    bool rewriteFirstValid() const { return (bscanFlags >> 3) & 1u; }
    unsigned encoderModel() const { return (bscanFlags >> 4) & 0x7u; }
    unsigned encoderStepCount() const { return (bscanFlags >> 7) & 0x3Fu; }
    bool rightToLeft() const { return (bscanFlags >> 13) & 1u; }
    unsigned bscanMode() const { return (bscanFlags >> 14) & 0x3u; }
};

// Codes of the flaw detector's setup fields: units(), dacMode(),
// flawMeasMode() and rectification().
inline constexpr unsigned kUnitsInch = 0;
inline constexpr unsigned kUnitsMm = 1;
inline constexpr unsigned kUnitsUs = 2;
inline constexpr unsigned kDacAsme3 = 1;
inline constexpr unsigned kDacJis = 2;
inline constexpr unsigned kDacCustom = 3;
inline constexpr unsigned kThruMode = 2;
inline constexpr unsigned kRfRectification = 0;

// One setup block; which layout it holds follows the file's gauge type.
struct SetupRecord {
    // Both members always exist. A parser overwrites only its own member, so the other keeps
    // whatever the record held before.
    ThicknessSetup thickness;
    FlawSetup flaw;
};

// number, together with fileType, picks the block to read. It is cast to unsigned before the
// offset is computed. Both parsers return the reader's ok() after every field has been read.
bool ParseThicknessSetup(InputFile& in, int number, SetupRecord& record, std::int32_t fileType);
bool ParseFlawSetup(InputFile& in, int number, SetupRecord& record, std::int32_t fileType);

} // namespace nativefile
