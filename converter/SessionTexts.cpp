/*
 * Builds the ID and heading texts of file positions. AppendRecordId, RecordIdText and HeadingText
 * first move the session's grid to the given index and refresh its dimension IDs, so each call
 * changes the session. Custom point names are read from the file, manual labels come from the
 * session's label table, and every other text comes from the ID generator. CustomPointName and
 * ManualLabelText read without moving the grid.
 */
#include "SessionTexts.h"

#include "nativefile/IdText.h"
#include "nativefile/ReadPrimitives.h"
#include "nativefile/RecordIndex.h"

namespace converter {

using namespace nativefile;

namespace {

bool HasCustomPoints(std::int32_t fileType) {
    return fileType == 1 || fileType == 3 || fileType == 5;
}
constexpr std::int32_t kBoiler = 5;

void PlaceAt(DataLoggerSession& session, std::uint64_t index) {
    // The grid position must be set before the dimension IDs are refreshed from it.
    GridIndexToPosition(session.ids.grid, index);
    RefreshDimensionIds(session.ids, session.fileType);
}

} // namespace

std::optional<std::string> CustomPointName(DataLoggerSession& session, std::uint64_t index) {
    // An index at or above kCustomPointCount returns nothing without reading the file.
    if (index >= kCustomPointCount)
        return std::nullopt;
    std::string name;
    if (!ReadFileString(session.input, CustomPointNameOffset(index), name, kLabelFieldSize))
        return std::nullopt;
    return name;
}

std::string ManualLabelText(const DataLoggerSession& session, std::uint64_t index, int dimension) {
    // Only dimensions 0 to 3 have labels; anything out of range gives an empty text.
    if (dimension < 0 || dimension > 3 || index >= kMaxLabels)
        return std::string();
    return session.labels[dimension][index];
}

void AppendRecordId(std::string& text, DataLoggerSession& session, std::uint64_t index, bool withPrefix) {
    PlaceAt(session, index);
    // Types 8 and 9 use the stored ID, although the grid has already been placed.
    if (session.fileType == 8 || session.fileType == 9) {
        text += ReadManualRecordId(session, index);
        return;
    }
    std::string units;
    const std::string* unitsText = nullptr;
    if (session.fileType == kBoiler) {
        units = ElevationUnitsText(session.elevationUnits);
        unitsText = &units;
    }
    LabelSource labels;
    if (HasCustomPoints(session.fileType)) {
        labels = [&session](std::uint64_t i, int) {
            // An unreadable name becomes an empty label rather than ending the ID.
            return CustomPointName(session, i).value_or(std::string());
        };
    } else if (IsManualGridType(session.fileType)) {
        labels = [&session](std::uint64_t i, int d) { return ManualLabelText(session, i, d); };
    }
    AppendId(text, session.ids, withPrefix, labels, unitsText, 1, session.fileType);
}

std::string RecordIdText(DataLoggerSession& session, std::uint64_t index, bool withPrefix) {
    std::string text;
    AppendRecordId(text, session, index, withPrefix);
    return text;
}

std::string HeadingText(DataLoggerSession& session, std::uint64_t index, int dimension, bool withUnits) {
    PlaceAt(session, index);
    // The position along that one dimension after placing, not the flat index.
    const std::uint64_t current = session.ids.grid.index[dimension];
    std::string text;
    if (HasCustomPoints(session.fileType) && dimension == 0) {
        text = CustomPointName(session, current).value_or(std::string());
    } else if (session.fileType == 10 && dimension >= 2) {
        text.clear();
    } else if (IsManualGridType(session.fileType)) {
        text = ManualLabelText(session, current, dimension);
    } else {
        text = ComposeIdPart(session.ids, dimension, nullptr, session.fileType);
    }
    if (session.fileType == kBoiler && dimension == 1 && withUnits)
        text += ElevationUnitsText(session.elevationUnits);
    return text;
}

} // namespace converter
