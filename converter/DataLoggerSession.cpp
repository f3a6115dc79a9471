/*
 * Opens a data-logger file, from a path or from bytes in memory, and fills a DataLoggerSession
 * from fixed header offsets: version and type, ID part lengths and ID texts, steps, notes,
 * increment order, label counts, the labels of the manual types and the setup table. A FieldReader
 * carries the read state, so several fields are read before one ok() check, and any failed read or
 * out-of-range value refuses the file. The grid ID generator is then built, from the labels for
 * the manual types or from the split start and end IDs for the others, and moved to the stored
 * position index. A refused open closes the input, and every open starts from a freshly reset
 * session.
 */
#include "DataLoggerSession.h"

#include "ReadPrimitives.h"

namespace converter {

namespace {

constexpr std::uint64_t kNotesArea = 4864;
constexpr std::uint64_t kManualShift = 8000;
constexpr std::size_t kMaxPartLength[3] = {20, 19, 18};

// Types 10 to 12 also take their dimension count as the type minus 8, so 2, 3 or 4 dimensions.
bool IsManualType(std::int32_t fileType) {
    return fileType >= 10 && fileType <= 12;
}

// Splits a starting or ending ID into its dimension-2, -1 and -0 parts.
std::array<std::string, 3> SplitId(const std::string& id, const std::array<std::size_t, 3>& lengths) {
    // Parts are cut from the front of the ID, dimension 2 first, and a zero length or a used-up ID
    // leaves that part empty. Example: "A0105" with lengths {2, 2, 1} for dimensions 0, 1, 2 gives
    // "A" for dimension 2, "01" for dimension 1 and "05" for dimension 0. A short ID gives a short
    // last part, since substr stops at the end.
    std::array<std::string, 3> parts;
    std::size_t at = 0;
    for (int d = 2; d >= 0; --d) {
        std::size_t length = lengths[d];
        if (length == 0 || at >= id.size())
            continue;
        parts[d] = id.substr(at, length);
        at += length;
    }
    return parts;
}

bool OpenSession(DataLoggerSession& session) {
    FieldReader r(session.input);
    session.fileVersion = r.Word(2);
    session.fileType = r.Word(4);
    if (!r.ok())
        return false;
    // These types and versions are refused before any other header field is read.
    if (session.fileType >= 6 && (session.fileVersion >= 21 && session.fileVersion <= 23))
        return false;

    r.Byte(6);
    std::array<std::size_t, 3> partLengths{r.Byte(8), r.Byte(10), r.Byte(12)};
    std::string prefix = r.Text(14, 20);
    std::string startId = r.Text(34, 21);
    std::string endId = r.Text(56, 21);
    session.numberOfIds = r.Long(78);
    r.Long40(0x58);
    session.positionIndex = r.Long40(0x5E);
    r.Long40(0x27E);
    std::array<std::int32_t, 4> steps{};
    const std::uint64_t stepOffsets[4] = {100, 106, 112, 252};
    for (int d = 0; d < 4; ++d)
        steps[d] = static_cast<std::int32_t>(r.Long40(stepOffsets[d]));
    session.numberOfSetups = r.Byte(118);
    session.description = r.Text(120, 33);
    session.inspectorId = r.Text(154, 33);
    session.location = r.Text(188, 33);
    session.gaugeType = r.Byte(222);
    r.Long(0x284);
    r.Byte(0xE0);
    if (!r.ok())
        return false;
    // Lengths are checked only once all the header reads have succeeded; each bound matches the
    // size of the part within the 21-byte start and end IDs.
    for (int d = 0; d < 3; ++d) {
        if (partLengths[d] > kMaxPartLength[d])
            return false;
    }

    // Each note is read within its own slot; a slot without a zero byte is a
    // note of 32 characters.
    std::uint64_t notesArea = session.NotesAreaOffset();
    // Example: note k = 2 is read from notesArea + 64 up to notesArea + 95 and stops at its first
    // zero byte.
    for (int k = 0; k < kNoteCount; ++k) {
        std::string& note = session.notes[k];
        note.clear();
        for (std::size_t i = 0; i < kNoteFieldSize; ++i) {
            std::uint8_t byte = r.Byte(notesArea + k * kNoteFieldSize + i);
            if (!r.ok())
                return false;
            if (byte == 0)
                break;
            note.push_back(static_cast<char>(byte));
        }
    }

    session.pattern = r.Byte(0x272);
    session.incrementOrder[0] = r.Byte(0x274);
    session.incrementOrder[1] = r.Byte(0x276);
    session.incrementOrder[2] = r.Byte(0x278);
    session.incrementOrder[3] = r.Byte(0x102);
    for (int d = 0; d < 4; ++d)
        session.labelCounts[d] = r.Word(0x104 + 2 * d);
    if (!r.ok())
        return false;

    // Labels are read from the highest dimension down, and a count above kMaxLabels refuses the
    // file, because each dimension holds only kMaxLabels label slots.
    if (IsManualType(session.fileType)) {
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

    session.elevationUnits = r.Byte(0x27A);
    r.Byte(0x288);
    // The setup table is parsed only after gaugeType and fileType are known, since both choose how
    // each setup is read.
    if (!r.ok() || !ReadSetupTable(session))
        return false;

    if (IsManualType(session.fileType)) {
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
    // The generator must be fully set up before it can be moved to the stored position and before
    // the dimension IDs are refreshed from it.
    GridIndexToPosition(session.ids.grid, session.positionIndex);
    RefreshDimensionIds(session.ids, session.fileType);
    session.open = true;
    return true;
}

bool Finish(DataLoggerSession& session) {
    // A refused open closes the input, so a failed session holds no open file and open stays
    // false.
    if (!OpenSession(session)) {
        session.input.Close();
        return false;
    }
    return true;
}

} // namespace

std::uint64_t DataLoggerSession::NotesAreaOffset() const {
    // Gives 4864 for the other types and 12864 for types 10 to 12.
    return IsManualType(fileType) ? kNotesArea + kManualShift : kNotesArea;
}

std::uint64_t DimensionLabelOffset(int dimension, int label) {
    // Example: dimension 1, label 3 lies at 768 + (1 × 100 + 3) × 20 = 2828.
    return header_offset::kLabelArea +
           (static_cast<std::uint64_t>(dimension) * kMaxLabels + label) * kLabelFieldSize;
}

bool ReadSetupTable(DataLoggerSession& session) {
    // Every slot is reset first, so when a parse fails, the slots after it keep their default
    // values.
    for (SetupRecord& record : session.setups)
        record = SetupRecord{};
    for (int s = 0; s < kSetupCount; ++s) {
        // Flaw-detector files use the flaw layout; every other gauge type uses the thickness
        // layout.
        bool ok = session.gaugeType == kFlawDetector
                      ? ParseFlawSetup(session.input, s, session.setups[s], session.fileType)
                      : ParseThicknessSetup(session.input, s, session.setups[s], session.fileType);
        if (!ok)
            return false;
    }
    return true;
}

bool OpenDataLoggerSession(DataLoggerSession& session, const std::string& path) {
    // Resetting the whole session keeps nothing from an earlier open.
    session = DataLoggerSession{};
    if (!session.input.OpenPath(path))
        return false;
    return Finish(session);
}

bool OpenDataLoggerSessionFromMemory(DataLoggerSession& session, std::span<const std::uint8_t> bytes) {
    session = DataLoggerSession{};
    // Only a view of the bytes is kept, so the bytes must outlive the session.
    session.input.OpenMemory(bytes);
    return Finish(session);
}

} // namespace converter
