/*
 * Opens a data-logger session from a path or from memory. The session is reset and its input
 * opened, then the header, notes, labels and setup table are read through a field reader. After
 * that the ID generator is set up and the grid placed at the stored position index. A failed read
 * or an out-of-range field fails the open and closes the input, with open left false.
 */
#include "DataLoggerSession.h"

#include "ReadPrimitives.h"

#include <utility>

namespace nativefile {

namespace {

// These are the bounds of the ID part lengths for dimensions 0, 1 and 2, in that order.
constexpr std::size_t kMaxPartLength[3] = {20, 19, 18};

// Splits a starting or ending ID into its dimension-2, -1 and -0 parts.
std::array<std::string, 3> SplitId(const std::string& id, const std::array<std::size_t, 3>& lengths) {
    std::array<std::string, 3> parts;
    std::size_t at = 0;
    // Parts are cut from the front of the ID, highest dimension first. With lengths 3, 2 and 4 for
    // dimensions 0, 1 and 2, "ABCDEFGHIJ" gives "ABCD" to dimension 2, "EF" to 1 and "GHI" to 0.
    for (int d = 2; d >= 0; --d) {
        std::size_t length = lengths[d];
        // A zero length, or an ID already used up, leaves that part empty. substr also shortens a
        // part the ID cannot fill.
        if (length == 0 || at >= id.size())
            continue;
        parts[d] = id.substr(at, length);
        at += length;
    }
    return parts;
}

bool OpenSession(DataLoggerSession& session) {
    FieldReader r(session.input);
    session.fileVersion = r.Word(header::kFileVersion);
    session.fileType = r.Word(header::kFileType);
    // r.ok() is checked once after each run of reads and decides for the whole run.
    if (!r.ok())
        return false;
    // Types of 6 and above with file versions 21 to 23 are turned down.
    if (session.fileType >= 6 && (session.fileVersion >= 21 && session.fileVersion <= 23))
        return false;

    r.Byte(header::kUnused06);
    std::array<std::size_t, 3> partLengths{r.Byte(header::kIdPartLength0), r.Byte(header::kIdPartLength1),
                                           r.Byte(header::kIdPartLength2)};
    std::string prefix = r.Text(header::kPrefix, header::kPrefixField);
    std::string startId = r.Text(header::kStartId, header::kIdField);
    std::string endId = r.Text(header::kEndId, header::kIdField);
    session.numberOfIds = r.Long(header::kNumberOfIds);
    r.Long40(header::kUnused58);
    session.positionIndex = r.Long40(header::kPositionIndex);
    r.Long40(header::kUnused27E);
    std::array<std::int32_t, 4> steps{};
    for (int d = 0; d < 4; ++d)
        steps[d] = static_cast<std::int32_t>(r.Long40(header::kSteps[d]));
    session.numberOfSetups = r.Byte(header::kNumberOfSetups);
    session.description = r.Text(header::kDescription, header::kDescriptionField);
    session.inspectorId = r.Text(header::kInspectorId, header::kDescriptionField);
    session.location = r.Text(header::kLocation, header::kDescriptionField);
    session.gaugeType = r.Byte(header::kGaugeType);
    r.Long(header::kUnused284);
    r.Byte(header::kUnusedE0);
    if (!r.ok())
        return false;
    // Each dimension's length has its own bound in kMaxPartLength, checked only once the reads
    // have succeeded.
    for (int d = 0; d < 3; ++d) {
        if (partLengths[d] > kMaxPartLength[d])
            return false;
    }

    // Each note is read within its own slot; a slot without a zero byte is a
    // note of 32 characters.
    for (int k = 0; k < kNoteCount; ++k) {
        std::string& note = session.notes[k];
        note.clear();
        for (std::size_t i = 0; i < kNoteFieldSize; ++i) {
            // ok is checked for each byte here, because the byte's value decides whether the note
            // stops.
            std::uint8_t byte = r.Byte(NoteOffset(session.fileType, k) + i);
            if (!r.ok())
                return false;
            if (byte == 0)
                break;
            note.push_back(static_cast<char>(byte));
        }
    }

    session.pattern = r.Byte(header::kPattern);
    for (int place = 0; place < 3; ++place)
        session.incrementOrder[place] = r.Byte(header::kIncrementPlaces[place]);
    session.incrementOrder[3] = r.Byte(header::kFourthIncrementPlace);
    for (int d = 0; d < 4; ++d)
        session.labelCounts[d] = r.Word(header::kLabelCounts + 2 * d);
    if (!r.ok())
        return false;

    if (IsManualGridType(session.fileType)) {
        // A type n gives n - 8 labelled dimensions, read from the highest down. Each count is held
        // to kMaxLabels before its labels are read.
        int dimensions = session.fileType - 8;
        for (int d = dimensions - 1; d >= 0; --d) {
            if (session.labelCounts[d] > kMaxLabels)
                return false;
            for (int i = 0; i < session.labelCounts[d]; ++i) {
                if (!ReadFileString(session.input, DimensionLabelOffset(d, i), session.labels[d][i],
                                    kLabelFieldSize))
                    return false;
            }
        }
    }

    session.elevationUnits = r.Byte(header::kElevationUnits);
    r.Byte(header::kUnused288);
    if (!r.ok() || !ReadSetupTable(session))
        return false;

    if (IsManualGridType(session.fileType)) {
        SetupManualIdGenerator(session.ids, session.labelCounts, steps, session.fileType);
    } else {
        std::array<std::string, 3> starts = SplitId(startId, partLengths);
        std::array<std::string, 3> ends = SplitId(endId, partLengths);
        std::array<DimensionSetup, 3> dimensions;
        for (int d = 0; d < 3; ++d)
            dimensions[d] = DimensionSetup{starts[d], ends[d], steps[d]};
        if (!SetupIdGenerator(session.ids, prefix, dimensions))
            return false;
    }
    // This comes after the generator is set up, since the stored index is turned into a place on
    // the generator's grid.
    GridIndexToPosition(session.ids.grid, session.positionIndex);
    session.open = true;
    return true;
}

bool Finish(DataLoggerSession& session) {
    if (!OpenSession(session)) {
        // A failed open leaves no input open, whichever of the two open functions was used.
        session.input.Close();
        return false;
    }
    return true;
}

} // namespace

bool ReadSetupTable(DataLoggerSession& session) {
    for (SetupRecord& record : session.setups)
        record = SetupRecord{};
    for (int s = 0; s < kSetupCount; ++s) {
        // The gauge type read in OpenSession picks the parser for every slot. The first slot that
        // fails stops the table, and the slots before it stay filled.
        bool ok = session.gaugeType == kFlawDetector
                      ? ParseFlawSetup(session.input, s, session.setups[s], session.fileType)
                      : ParseThicknessSetup(session.input, s, session.setups[s], session.fileType);
        if (!ok)
            return false;
    }
    return true;
}

bool OpenDataLoggerSession(DataLoggerSession& session, const std::string& path,
                           InputFile::FailureListener onFailure) {
    // The reset means no field of an earlier session survives a failed open.
    session = DataLoggerSession{};
    session.input.SetFailureListener(std::move(onFailure));
    if (!session.input.OpenPath(path))
        return false;
    return Finish(session);
}

bool OpenDataLoggerSessionFromMemory(DataLoggerSession& session, std::span<const std::uint8_t> bytes,
                                     InputFile::FailureListener onFailure) {
    session = DataLoggerSession{};
    session.input.SetFailureListener(std::move(onFailure));
    session.input.OpenMemory(bytes);
    return Finish(session);
}

} // namespace nativefile
