/*
 * Fills a SetupRecord from one setup block of the file, in either the thickness-gauge layout or
 * the flaw-detector layout. Each parser opens a FieldReader at the block offset that
 * SetupBlockOffset derives from the file type and the setup number. It then reads each field at
 * its byte offset inside the block and returns the reader's ok() once all reads are done. A parser
 * writes only its own half of the record, thickness or flaw, and leaves the other half untouched.
 */
#include "SetupRecord.h"

#include "ReadPrimitives.h"

namespace nativefile {

// The literal numbers are byte offsets from the start of the block. The setup:: constants give the
// offsets of the in-use word, the B-scan range and the name.
bool ParseThicknessSetup(InputFile& in, int number, SetupRecord& record, std::int32_t fileType) {
    FieldReader r(in, SetupBlockOffset(fileType, static_cast<unsigned>(number)));
    ThicknessSetup& s = record.thickness;
    s.inUse = r.Long(setup::kThicknessInUse);
    s.flags = r.Word(4);
    s.lowAlarm = r.SignedLong(6);
    s.highAlarm = r.SignedLong(10);
    s.diffRef = r.SignedLong(14);
    s.bscanRange = r.SignedLong(setup::kThicknessBScanRange);
    s.alarmPercent = r.Byte(22);
    s.transducer = r.Word(24);
    s.zero = r.SignedLong(26);
    // The velocity is stored in two halves: the low 16 bits sit at byte 30 and the high 16 bits at
    // byte 96. For example, a stored 0xABCD at 30 and 0x0001 at 96 give a velocity of 0x0001ABCD.
    std::uint32_t velocityLow = r.Word(30);
    std::uint32_t velocityHigh = r.Word(96);
    s.velocity = velocityHigh << 16 | velocityLow;
    s.gain1 = r.Word(32);
    s.gain2 = r.Word(34);
    s.slope = r.Word(36);
    s.frequency = r.Word(38);
    s.mbBlank = r.SignedWord(40);
    s.ifBlank = r.SignedWord(42);
    s.c3Blank = r.SignedWord(44);
    s.windowWidth = r.Word(46);
    s.name = r.Text(setup::kThicknessName, setup::kThicknessNameField);
    s.bscanFlags = r.Word(82);
    s.byte84 = r.Byte(84);
    s.coatingVelocity = r.Word(86);
    s.tempCoefficient = r.SignedLong(88);
    s.tempCalibration = r.SignedWord(92);
    s.word94 = r.Word(94);
    s.modeWord = r.Word(98);
    // Both layouts keep the user step at byte 104 and read it with Long24.
    s.userStep = r.Long24(104);
    return r.ok();
}

// Follows the same pattern as the thickness parser over the flaw-detector offsets; only
// record.flaw is written.
bool ParseFlawSetup(InputFile& in, int number, SetupRecord& record, std::int32_t fileType) {
    FieldReader r(in, SetupBlockOffset(fileType, static_cast<unsigned>(number)));
    FlawSetup& s = record.flaw;
    s.velocity = r.Long(0);
    s.zero = r.SignedLong(4);
    s.referenceGain = r.SignedWord(8);
    s.referenceGainStep = r.Word(10);
    s.gain = r.Word(12);
    s.delay = r.SignedLong(14);
    s.range = r.SignedLong(18);
    s.frequency = r.Word(22);
    s.reject = r.Word(24);
    s.measurementBoxes = r.Word(26);
    s.gate1Start = r.SignedLong(28);
    s.gate1Width = r.SignedLong(32);
    s.gate1MinDepth = r.SignedLong(36);
    s.gate1Level = r.Word(40);
    s.gate2Start = r.SignedLong(42);
    s.gate2Width = r.SignedLong(46);
    s.gate2MinDepth = r.SignedLong(50);
    s.gate2Level = r.Word(54);
    s.gateAlarms = r.Word(56);
    s.angle = r.Word(58);
    s.angleBeamThickness = r.SignedLong(60);
    s.xValue = r.SignedLong(64);
    s.bscanMaxThickness = r.SignedLong(setup::kFlawBScanRange);
    s.bscanFlags = r.Word(72);
    s.dacSelection = r.Word(74);
    s.dacGain = r.SignedWord(76);
    s.dacGainStep = r.Word(78);
    s.rlGain = r.SignedWord(80);
    s.slGain = r.SignedWord(82);
    s.elGain = r.SignedWord(84);
    // Each read is addressed by its own offset, so this field at byte 90 can come before the
    // fields at bytes 86 and 88.
    s.dacRectification = r.Word(90);
    s.flagsA = r.Word(86);
    s.flagsB = r.Word(88);
    s.inUse = r.Long(setup::kFlawInUse);
    s.pipeDiameter = r.SignedLong(96);
    // The K factor is stored as an integer in ten-thousandths, so a stored 12500 becomes 1.25. The
    // division is done in float and the result is then widened to double, so the value carries
    // only float precision.
    std::uint32_t kFactor = r.Long(100);
    s.apiKFactor = static_cast<double>(static_cast<float>(kFactor) / 10000.0f);
    s.userStep = r.Long24(104);
    return r.ok();
}

} // namespace nativefile
