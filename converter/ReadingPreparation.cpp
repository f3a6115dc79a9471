// Making a fetched reading ready for its row or cell.
#include "ReadingCells.h"

#include "ValueFormat.h"

namespace converter {

using namespace nativefile;

namespace {

// Bits 24 to 28 of an entry word; a flaw reading receives its setup here from its block word.
constexpr std::uint32_t kFlawSetupBits = 0x1Fu << 24;

// Later calls overwrite the text, so the last velocity entry set is the one the row shows.
void SetVelocity(PreparedReading& reading, const IndexEntry& entry) {
    reading.velocity = true;
    reading.velocityText = VelocityText(entry);
}

} // namespace

// Outside a grid, a velocity comes first from the index entry itself. An A-scan block's own entry
// can then replace it, while a B-scan reading keeps the index entry's velocity. In a grid, only
// the entry that stands for the reading after the switch is checked.
PreparedReading PrepareThicknessReading(const ReadingRecord& record, bool grid) {
    PreparedReading reading;
    reading.entry = record.entry;
    if (!grid && record.entry.IsVelocityReading())
        SetVelocity(reading, record.entry);
    switch (record.entry.Kind()) {
    case kReadingWithAScan:
        reading.entry = record.ascan.own;
        reading.aScan = true;
        // Also checked in grid exports, where the check after the switch sets the same text again.
        if (reading.entry.IsVelocityReading())
            SetVelocity(reading, reading.entry);
        break;
    case kBScanReading:
        reading.entry = record.bscan.own;
        reading.bScan = true;
        break;
    default:
        break;
    }
    if (grid && reading.entry.IsVelocityReading())
        SetVelocity(reading, reading.entry);
    return reading;
}

// The block word keeps its setup in bits 17-21 (bits 24-28 hold its gate-1
// alarm), and a B-scan's "no value" codes become the value the box texts blank.
PreparedReading PrepareFlawReading(const DataLoggerSession& session, const ReadingRecord& record) {
    PreparedReading reading;
    reading.entry = record.entry;
    std::uint32_t& w = reading.entry.word;
    switch (record.entry.Kind()) {
    case kReadingWithAScan: {
        const std::uint32_t block = record.ascan.own.word;
        // The low 16 bits of the block word replace the reading's own low 16 bits.
        w = (w & ~0xFFFFu) | (block & 0xFFFFu);
        // Block bits 17 to 21 move to bits 24 to 28: a block whose bits 17-21 hold 3 gives a
        // reading whose bits 24-28 hold 3.
        w = (w & ~kFlawSetupBits) | (((block >> 17) & 0x1Fu) << 24);
        // An A-scan reading gets bit 20 set and bit 19 cleared; a B-scan reading gets the opposite
        // pair.
        w = (w & ~(1u << 19)) | (1u << 20);
        reading.entry.at4 = record.ascan.value1;
        reading.entry.at8 = record.ascan.value2;
        reading.entry.at12 = record.ascan.value3;
        reading.aScan = true;
        break;
    }
    case kBScanReading: {
        const IndexEntry& header = record.bscan.own;
        w &= ~0xFFFFu;
        // The setup bits must be copied before the reject lookup below, which reads the setup
        // number from this rewritten word.
        w = (w & ~kFlawSetupBits) | (header.word & kFlawSetupBits);
        w = (w & ~(1u << 20)) | (1u << 19);
        reading.entry.at8 = header.at8;
        reading.entry.at12 = header.at12;
        std::uint32_t value = header.at4;
        // Two codes always become 0x1FFFFFFF. Two others become it only when the setup's reject
        // field, in its low seven bits, equals 28, and become 0 otherwise. Any other value passes
        // through unchanged.
        if (value == 0x7FFFFFFDu || value == 0xFFFFFFFFu) {
            value = 0x1FFFFFFFu;
        } else if (value == 0x000FFFFFu || value == 0x7FFFFFFEu) {
            bool rejectMode = (session.Setup(reading.entry.FlawSetupNumber()).flaw.reject & 0x7Fu) == 28;
            value = rejectMode ? 0x1FFFFFFFu : 0;
        }
        reading.entry.at4 = value;
        reading.bScan = true;
        break;
    }
    default:
        break;
    }
    return reading;
}

// For units 0 the value is divided by 100000 with four decimals: 23300 gives "0.2330". For other
// units it is multiplied by 0.254, truncated and printed five wide: 23300 gives 5918.2, then "
// 5918". Either text is cut to six characters.
std::string VelocityText(const IndexEntry& entry) {
    std::uint32_t v = entry.VelocityValue();
    std::string text =
        entry.UnitsCode() == 0
            ? FormatFixed(static_cast<float>(v) / 100000.0f, 4)
            : PrintfText("%5ld", static_cast<long>(TruncateToInt32(static_cast<double>(v) * 0.254)));
    if (text.size() > 6)
        text.resize(6);
    return text;
}

} // namespace converter
