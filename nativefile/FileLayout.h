#pragma once
// Where everything lies in a data-logger file: its areas, the header's fields,
// the record index entries and the layouts of the A-scan and B-scan blocks,
// as byte offsets. The reader reads by these names, and files are built by
// them for the tests. Multi-byte values are big-endian except the B-scan
// samples.
#include <cstddef>
#include <cstdint>

namespace nativefile {

// The areas. The manual grid types (10 to 12) carry a label area after the
// header, and every later area of theirs lies kManualShift bytes further on.
inline constexpr std::uint64_t kHeaderSize = 768;
inline constexpr std::uint64_t kManualShift = 8000;
inline constexpr std::uint64_t kSetupArea = kHeaderSize;
inline constexpr std::uint64_t kNotesArea = 4864;
inline constexpr std::uint64_t kIndexArea = 5376;
inline constexpr std::uint64_t kLabelArea = kHeaderSize; // manual grid types only

inline constexpr int kSetupCount = 32;
inline constexpr std::uint64_t kSetupBlockSize = 128;
inline constexpr int kNoteCount = 16;
inline constexpr std::size_t kNoteFieldSize = 32;
inline constexpr int kMaxLabels = 100; // per dimension
inline constexpr std::size_t kLabelFieldSize = 20;
inline constexpr std::size_t kCustomPointCount = 20;

// The header's fields (texts: the size of their field, terminator included).
namespace header {
inline constexpr std::uint64_t kFileVersion = 0x02;
inline constexpr std::uint64_t kFileType = 0x04;
inline constexpr std::uint64_t kUnused06 = 0x06;
inline constexpr std::uint64_t kIdPartLength0 = 0x08;
inline constexpr std::uint64_t kIdPartLength1 = 0x0A;
inline constexpr std::uint64_t kIdPartLength2 = 0x0C;
inline constexpr std::uint64_t kPrefix = 0x0E;
inline constexpr std::size_t kPrefixField = 20;
inline constexpr std::uint64_t kStartId = 0x22;
inline constexpr std::uint64_t kEndId = 0x38;
inline constexpr std::size_t kIdField = 21;
inline constexpr std::uint64_t kNumberOfIds = 0x4E;
inline constexpr std::uint64_t kUnused58 = 0x58;      // 5 bytes
inline constexpr std::uint64_t kPositionIndex = 0x5E; // 5 bytes
// The steps of dimensions 0 to 3, 5 bytes each (dimension 3 lies among the custom points).
inline constexpr std::uint64_t kSteps[4] = {0x64, 0x6A, 0x70, 0xFC};
inline constexpr std::uint64_t kNumberOfSetups = 0x76;
inline constexpr std::uint64_t kDescription = 0x78;
inline constexpr std::uint64_t kInspectorId = 0x9A;
inline constexpr std::uint64_t kLocation = 0xBC;
inline constexpr std::size_t kDescriptionField = 33; // each of the three
inline constexpr std::uint64_t kGaugeType = 0xDE;
inline constexpr std::uint64_t kUnusedE0 = 0xE0;
// Custom point name i at kCustomPointNames + i x kLabelFieldSize (file types 1, 3 and 5).
inline constexpr std::uint64_t kCustomPointNames = 0xE2;
// The manual grid types' fields inside the custom point area.
inline constexpr std::uint64_t kIdPartLength3 = 0xFA;
inline constexpr std::uint64_t kFourthIncrementPlace = 0x102;
inline constexpr std::uint64_t kLabelCounts = 0x104; // 4 x 2 bytes, dimensions 0 to 3
inline constexpr std::uint64_t kPattern = 0x272;
// The first three places of the increment order, a byte each.
inline constexpr std::uint64_t kIncrementPlaces[3] = {0x274, 0x276, 0x278};
inline constexpr std::uint64_t kElevationUnits = 0x27A;
inline constexpr std::uint64_t kUnused27E = 0x27E; // 5 bytes
inline constexpr std::uint64_t kUnused284 = 0x284; // 4 bytes
inline constexpr std::uint64_t kUnused288 = 0x288;
} // namespace header

// The setup blocks' fields that more than their parser names. A setup is in
// use when its in-use long is not 0.
namespace setup {
inline constexpr std::uint64_t kThicknessInUse = 0;
inline constexpr std::uint64_t kFlawInUse = 92;
inline constexpr std::uint64_t kThicknessBScanRange = 18;
inline constexpr std::uint64_t kThicknessName = 48;
inline constexpr std::size_t kThicknessNameField = 33;
inline constexpr std::uint64_t kFlawBScanRange = 68;
} // namespace setup

// One record index entry per position: a kind word and three longs; MANUAL
// and INCREMENTAL files (types 8 and 9) follow it with the reading's ID.
inline constexpr std::uint64_t kIndexEntrySize = 16;
inline constexpr std::uint64_t kManualIndexEntrySize = 37;
inline constexpr std::uint64_t kManualIdOffset = 16;
inline constexpr std::size_t kManualIdField = 21;

inline constexpr std::size_t kMaxAScanSamples = 318;
inline constexpr std::size_t kPeakPairs = kMaxAScanSamples / 2;
inline constexpr std::size_t kDacPoints = 25;
inline constexpr std::size_t kBScanSamples = 20000;
inline constexpr std::size_t kMaxBScanPoints = kBScanSamples / 2;

// A thickness gauge's A-scan block: its own entry, the sample arrays, then
// its settings.
namespace thickness_ascan {
inline constexpr std::uint64_t kMinSamples = 16;
inline constexpr std::uint64_t kMaxSamples = 652;
inline constexpr std::uint64_t kCount = 1288;
inline constexpr std::uint64_t kDelay = 1290;
inline constexpr std::uint64_t kRangeLow = 1292;
inline constexpr std::uint64_t kDisplayFlags = 1294;
inline constexpr std::uint64_t kWindowWidth = 1296;
inline constexpr std::uint64_t kMarker1 = 1298;
inline constexpr std::uint64_t kMarker2 = 1300;
inline constexpr std::uint64_t kMarker3 = 1302;
inline constexpr std::uint64_t kMbBlank = 1304;
inline constexpr std::uint64_t kIfBlankEnd = 1306;
inline constexpr std::uint64_t kC3Blank = 1308;
inline constexpr std::uint64_t kUnused1310 = 1310;
inline constexpr std::uint64_t kSecondIndex = 1312;
inline constexpr std::uint64_t kRangeHigh = 1314;
inline constexpr std::uint64_t kSize = 1316;
} // namespace thickness_ascan

// The flaw detector's A-scan block: its kind word, values, samples, the DAC
// table and the peak bytes each where the flags say, the gate detections.
namespace flaw_ascan {
inline constexpr std::uint64_t kFlags = 16;
inline constexpr std::uint64_t kValue1 = 18;
inline constexpr std::uint64_t kValue2 = 22;
inline constexpr std::uint64_t kValue3 = 26;
inline constexpr std::uint64_t kCount = 30;
inline constexpr std::uint64_t kSecondIndex = 32;
inline constexpr std::uint64_t kSamples = 34;
inline constexpr std::uint64_t kDac = 670;
// With a DAC table the peak bytes begin at its 13th point, over the rest of it.
inline constexpr std::uint64_t kPeaksAfterDac = 720;
inline constexpr std::uint64_t kGate1Amplitude = 1038;
inline constexpr std::uint64_t kGate1Mti = 1040;
inline constexpr std::uint64_t kGate2Amplitude = 1042;
inline constexpr std::uint64_t kGate2Mti = 1044;
inline constexpr std::uint64_t kSize = 1046;
// Flag bits: the DAC table and the peak bytes are saved.
inline constexpr unsigned kDacSavedBit = 9;
inline constexpr unsigned kPeaksSavedBit = 3;
} // namespace flaw_ascan

// A B-scan block: its own entry, its counts, an A-scan of the gauge's layout
// when its flag is 1, then the samples (little-endian, two per point).
namespace bscan {
inline constexpr std::uint64_t kPoints = 20;
inline constexpr std::uint64_t kUnused22 = 22;
inline constexpr std::uint64_t kUnused24 = 24;
inline constexpr std::uint64_t kAScanFlag = 34;
inline constexpr std::uint64_t kUnused36 = 36;
inline constexpr std::uint64_t kCountMode = 38;
inline constexpr std::uint64_t kAScan = 76;
inline constexpr std::uint64_t kSamples = 3164;
} // namespace bscan

// Where the areas of a file type lie.
constexpr bool IsManualGridType(std::int32_t fileType) {
    return fileType >= 10 && fileType <= 12;
}
// MANUAL and INCREMENTAL files store an ID with every entry.
constexpr bool StoresIdsInIndex(std::int32_t fileType) {
    return fileType == 8 || fileType == 9;
}
constexpr std::uint64_t AreaShift(std::int32_t fileType) {
    return IsManualGridType(fileType) ? kManualShift : 0;
}
constexpr std::uint64_t SetupAreaOffset(std::int32_t fileType) {
    return kSetupArea + AreaShift(fileType);
}
constexpr std::uint64_t NotesAreaOffset(std::int32_t fileType) {
    return kNotesArea + AreaShift(fileType);
}
constexpr std::uint64_t RecordIndexStart(std::int32_t fileType) {
    return kIndexArea + AreaShift(fileType);
}
constexpr std::uint64_t IndexEntrySize(std::int32_t fileType) {
    return StoresIdsInIndex(fileType) ? kManualIndexEntrySize : kIndexEntrySize;
}
// Where the entry of a position (or of reading i of a MANUAL or INCREMENTAL file) lies.
constexpr std::uint64_t IndexEntryOffset(std::int32_t fileType, std::uint64_t position) {
    return RecordIndexStart(fileType) + IndexEntrySize(fileType) * position;
}
constexpr std::uint64_t SetupBlockOffset(std::int32_t fileType, unsigned setup) {
    return SetupAreaOffset(fileType) + setup * kSetupBlockSize;
}
constexpr std::uint64_t NoteOffset(std::int32_t fileType, int note) {
    return NotesAreaOffset(fileType) + static_cast<std::uint64_t>(note) * kNoteFieldSize;
}
constexpr std::uint64_t DimensionLabelOffset(int dimension, int label) {
    return kLabelArea + (static_cast<std::uint64_t>(dimension) * kMaxLabels + label) * kLabelFieldSize;
}
constexpr std::uint64_t CustomPointNameOffset(std::uint64_t index) {
    return header::kCustomPointNames + kLabelFieldSize * index;
}

} // namespace nativefile
