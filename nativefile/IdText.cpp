/*
 * Rebuilds a grid position's ID text and reads the stored IDs of manual files. RefreshDimensionIds
 * walks the four dimensions and skips those whose offset (step × index) and file type have not
 * changed. For the others it first tries an ID cached by index, and otherwise calls
 * FormatDimensionId and caches the result. FormatDimensionId measures end minus start once and
 * keeps that distance's numeric part as a template. It writes the offset in the template's mixed
 * radix of letters (base 26) and digits (base 10), then adds it to the matching tail of the start
 * ID. AppendId joins the current IDs from the top dimension down, adding prefix, labels and units
 * where they apply.
 */
#include "IdText.h"

#include "IdArithmetic.h"
#include "ReadPrimitives.h"
#include "RecordIndex.h"

namespace nativefile {

namespace {

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// How many IDs of a dimension are kept: enough for the rows of a large grid.
constexpr std::uint64_t kKnownIds = 2048;

// A cached ID counts only when it was kept for the same file type and its slot was filled; on a
// hit, current is overwritten and formatting is skipped.
bool RecallKnownId(DimensionRecord& record, std::int32_t fileType, std::uint64_t index) {
    const FormattedDimension& formatted = record.formatted;
    if (formatted.knownType != fileType || index >= formatted.known.size() || !formatted.known[index])
        return false;
    record.current = *formatted.known[index];
    return true;
}

// Only an ID formatted from the distance is kept; without one, current is
// left as it was.
void KeepKnownId(DimensionRecord& record, std::int32_t fileType, std::uint64_t index) {
    FormattedDimension& formatted = record.formatted;
    // Indices at kKnownIds or above are never cached, so the vector holds at most 2048 entries.
    if (!formatted.measured || !formatted.pattern || index >= kKnownIds)
        return;
    // IDs formatted for another file type are all dropped before any new one is stored.
    if (formatted.knownType != fileType) {
        formatted.known.clear();
        formatted.knownType = fileType;
    }
    // Growing fills the gap with empty optionals, which RecallKnownId treats as misses.
    if (index >= formatted.known.size())
        formatted.known.resize(index + 1);
    formatted.known[index] = record.current;
}

} // namespace

void FormatDimensionId(DimensionRecord& record, std::int32_t fileType, std::int64_t offset) {
    // A step of 0 marks an unused dimension; its empty ID makes AppendId skip it.
    if (record.step == 0) {
        record.current.clear();
        return;
    }
    // Manual types keep only the offset's decimal text; the text AppendId writes for them comes
    // from labels.
    if (IsManualGridType(fileType)) {
        record.current = std::to_string(offset);
        return;
    }
    FormattedDimension& formatted = record.formatted;
    // The distance is measured once, until formatted is cleared. When SubtractIds fails, pattern
    // stays empty, and every later call returns below with current unchanged.
    if (!formatted.measured) {
        auto distance = SubtractIds(record.end, record.start);
        formatted.pattern =
            distance ? std::optional<std::string>(IdNumericPart(distance->text)) : std::nullopt;
        formatted.measured = true;
    }
    if (!formatted.pattern)
        return;
    // The offset is written over the whole numeric part, so that a carry
    // reaches every character of the start ID (A98 + 2 gives B00).
    std::string_view pattern = *formatted.pattern;

    // The offset written in the template's mixed radix.
    std::string written(pattern.size(), '0');
    // A negative offset is written as 0.
    std::uint64_t remaining = offset < 0 ? 0 : static_cast<std::uint64_t>(offset);
    // Example: pattern "A9" and offset 12. At i=0 the weight is 10, the digit is 1 and the written
    // character is 'B'; at i=1 the weight is 1 and the digit is 2, giving "B2".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::uint64_t weight = 1;
        for (std::size_t j = i + 1; j < pattern.size(); ++j)
            weight = SaturatingMultiply(weight, IsLetter(pattern[j]) ? 26 : 10);
        std::uint64_t digit = remaining / weight;
        remaining -= digit * weight;
        char base = IsLetter(pattern[i]) ? 'A' : '0';
        // An offset beyond the distance cannot be written in the template.
        if (digit > static_cast<std::uint64_t>(IsLetter(pattern[i]) ? 25 : 9)) {
            record.current.clear();
            return;
        }
        written[i] = static_cast<char>(base + digit);
    }
    // The template must fit under the start ID. Example: start "XA00" with a two-character
    // template keeps "XA" and adds written to "00".
    if (pattern.size() > record.start.size()) {
        record.current.clear();
        return;
    }
    std::size_t keep = record.start.size() - pattern.size();
    auto sum = AddIds(std::string_view(record.start).substr(keep), written);
    // A failed addition leaves current empty, so the dimension drops out of AppendId.
    record.current = sum ? record.start.substr(0, keep) + sum->text : std::string();
}

void RefreshDimensionIds(IdGenerator& generator, std::int32_t fileType) {
    for (int d = 0; d < 4; ++d) {
        DimensionRecord& record = generator.dimensions[d];
        const std::uint64_t index = generator.grid.index[d];
        // Example: step 2 at index 5 gives offset 10. An unused dimension's offset is always 0, so
        // it is handled once per file type.
        const std::int64_t offset = static_cast<std::int64_t>(record.step) * static_cast<std::int64_t>(index);
        FormattedDimension& formatted = record.formatted;
        // Only dimensions whose offset or type changed are redone, so a step along dimension 0
        // usually reformats that dimension alone.
        if (formatted.valid && formatted.offset == offset && formatted.fileType == fileType)
            continue;
        if (!RecallKnownId(record, fileType, index)) {
            FormatDimensionId(record, fileType, offset);
            KeepKnownId(record, fileType, index);
        }
        formatted.valid = true;
        formatted.offset = offset;
        formatted.fileType = fileType;
    }
}

// Without labels, non-manual types give the dimension's current ID and manual types give nothing;
// with labels, the label of the dimension's index is used for any type.
std::string ComposeIdPart(const IdGenerator& generator, int dimension, const LabelSource& labels,
                          std::int32_t fileType) {
    if (!labels && !IsManualGridType(fileType))
        return generator.dimensions[dimension].current;
    if (!labels)
        return std::string();
    return labels(generator.grid.index[dimension], dimension);
}

void AppendId(std::string& id, const IdGenerator& generator, bool withPrefix, const LabelSource& labels,
              const std::string* unitsText, int unitsDimension, std::int32_t fileType) {
    // Dimensions 2 down to 0 are joined highest first, so dimension 0 ends the ID. File type 12
    // adds dimension 3, writes no prefix and drops the units text.
    int top = 2;
    if (fileType == 12) {
        top = 3;
        unitsText = nullptr;
    } else if (withPrefix) {
        id += generator.prefix;
    }
    for (int d = top; d >= 0; --d) {
        const DimensionRecord& record = generator.dimensions[d];
        // An empty current adds nothing for the dimension, not even its units text.
        if (record.current.empty())
            continue;
        // Manual types take a label for every dimension; other types take one only for dimension
        // 0.
        if (IsManualGridType(fileType)) {
            if (labels)
                id += labels(generator.grid.index[d], d);
        } else if (d == 0 && labels) {
            id += labels(generator.grid.index[0], 0);
        } else {
            id += record.current;
        }
        if (unitsText != nullptr && d == unitsDimension)
            id += *unitsText;
    }
}

// Codes other than 1 to 4 give empty units text.
std::string ElevationUnitsText(std::int32_t code) {
    switch (code) {
    case 1:
        return "IN";
    case 2:
        return "FT";
    case 3:
        return "MM";
    case 4:
        return "M";
    default:
        return std::string();
    }
}

// The index entry is read first, then a zero-terminated text at kManualIdOffset from the entry's
// start within kManualIdField bytes; any failure gives an empty ID.
std::string ReadManualRecordId(DataLoggerSession& session, std::uint64_t reading) {
    const std::uint64_t at = IndexEntryOffset(session.fileType, reading);
    IndexEntry entry;
    std::string id;
    if (!ReadIndexEntry(session, entry, at) ||
        !ReadFileString(session.input, at + kManualIdOffset, id, kManualIdField))
        return std::string();
    if (id.size() > kManualIdField - 1)
        id.resize(kManualIdField - 1);
    return id;
}

} // namespace nativefile
