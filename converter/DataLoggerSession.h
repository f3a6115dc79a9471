#pragma once
// The one in-memory record of the opened data-logger file: its header, notes,
// labels, setups and the grid ID generator. Filled once by the open, then
// read by the exporters; only the grid position moves while exporting.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "IdGenerator.h"
#include "InputFile.h"
#include "SetupRecord.h"

namespace converter {

inline constexpr int kNoteCount = 16;
inline constexpr int kSetupCount = 32;
inline constexpr int kMaxLabels = 100;

enum GaugeType : std::int32_t { kCorrosionGauge = 5, kPrecisionGauge = 6, kFlawDetector = 7 };

struct DataLoggerSession {
    bool open = false;
    std::string description;
    std::string inspectorId;
    std::string location;
    std::array<std::string, kNoteCount> notes;
    IdGenerator ids;
    // The three places of the header (0x274, 0x276, 0x278) and the fourth (0x102).
    std::array<std::uint8_t, 4> incrementOrder{};
    std::int32_t pattern = 0;
    std::int32_t elevationUnits = 0;
    std::int32_t gaugeType = 0;
    std::uint16_t fileVersion = 0;
    std::int32_t fileType = 0;
    std::uint32_t numberOfIds = 0;
    std::uint64_t positionIndex = 0;
    std::uint8_t numberOfSetups = 0;
    std::array<SetupRecord, kSetupCount> setups;
    std::array<std::uint16_t, 4> labelCounts{};
    std::array<std::array<std::string, kMaxLabels>, 4> labels;
    InputFile input;

    // Offsets of the areas, which lie 8000 bytes further on in the manual types.
    std::uint64_t NotesAreaOffset() const;
    const SetupRecord& Setup(unsigned number) const { return setups[number % kSetupCount]; }
};

// Header offsets the exporters read at export time.
namespace header_offset {
inline constexpr std::uint64_t kIdPartLength0 = 0x08;
inline constexpr std::uint64_t kIdPartLength1 = 0x0A;
inline constexpr std::uint64_t kIdPartLength2 = 0x0C;
inline constexpr std::uint64_t kIdPartLength3 = 0xFA;
inline constexpr std::uint64_t kCustomPointNames = 226;
inline constexpr std::uint64_t kLabelArea = 768;
} // namespace header_offset
inline constexpr std::size_t kCustomPointCount = 20;
inline constexpr std::size_t kLabelFieldSize = 20;
inline constexpr std::size_t kNoteFieldSize = 32;

bool OpenDataLoggerSession(DataLoggerSession& session, const std::string& path);
// The same open over bytes the caller keeps alive.
bool OpenDataLoggerSessionFromMemory(DataLoggerSession& session, std::span<const std::uint8_t> bytes);

bool ReadSetupTable(DataLoggerSession& session);
std::uint64_t DimensionLabelOffset(int dimension, int label);

} // namespace converter
