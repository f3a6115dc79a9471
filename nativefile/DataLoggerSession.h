#pragma once
// The one in-memory record of the opened data-logger file: its header, notes,
// labels, setups and the grid ID generator. Filled once by the open, then
// read by the exporters; only the grid position moves while exporting.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "FileLayout.h"
#include "IdGenerator.h"
#include "InputFile.h"
#include "SetupRecord.h"

namespace nativefile {

enum GaugeType : std::int32_t { kCorrosionGauge = 5, kPrecisionGauge = 6, kFlawDetector = 7 };

struct DataLoggerSession {
    bool open = false;
    std::string description;
    std::string inspectorId;
    std::string location;
    std::array<std::string, kNoteCount> notes;
    IdGenerator ids;
    // The three places of header::kIncrementPlaces and the fourth.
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

    const SetupRecord& Setup(unsigned number) const { return setups[number % kSetupCount]; }
};

// Opens the file and reads its fixed areas into the session. onFailure hears
// every failed field read, of the open and of every later read of the session.
bool OpenDataLoggerSession(DataLoggerSession& session, const std::string& path,
                           InputFile::FailureListener onFailure = nullptr);
// The same open over bytes the caller keeps alive.
bool OpenDataLoggerSessionFromMemory(DataLoggerSession& session, std::span<const std::uint8_t> bytes,
                                     InputFile::FailureListener onFailure = nullptr);

bool ReadSetupTable(DataLoggerSession& session);

} // namespace nativefile
