/*
 * Writes the grid CSV of a multi-dimensional file, with one exporter per dimension count. Each
 * exporter builds a GridWriter that takes the session's four dimension sizes once. It then writes
 * heading lines and one line per row, fetching each cell's reading by its flat position, in which
 * dimension 0 varies fastest: position = j + i*s0 + k*s0*s1 + l*s0*s1*s2. Text gathers in the
 * writer's pending line and goes out only when a line end is written. The first failing read or
 * write ends the export.
 */
#include "GridExport.h"

#include <memory>
#include <string>
#include <string_view>

#include "GaugeFamilies.h"
#include "SessionTexts.h"
#include "nativefile/RecordIndex.h"

namespace converter {

using namespace nativefile;

namespace {

// The table is composed line by line; each cell fetches its reading.
class GridWriter {
  public:
    // One record is allocated here and reused by every Cell call. The sizes are copied once, so
    // every loop below walks a fixed grid.
    GridWriter(DataLoggerSession& session, CsvOutput& out)
        : session_(session), out_(out), record_(std::make_unique<ReadingRecord>()) {
        for (int d = 0; d < 4; ++d)
            size_[d] = static_cast<std::uint32_t>(session.ids.grid.size[d]);
    }
    GridWriter(const GridWriter&) = delete;
    GridWriter& operator=(const GridWriter&) = delete;
    // A failed export still leaves every cell it composed in the file.
    ~GridWriter() {
        if (!line_.empty())
            WriteOutputLine(line_, out_);
    }

    // Widened to 64 bits, so products such as s0*s1*s2 in the position arithmetic are formed in 64
    // bits.
    std::uint64_t s(int d) const { return size_[d]; }
    std::string Heading(std::uint64_t index, int dimension) {
        // Callers pass the flat position of the first cell of the slice a heading names, for
        // example i*s0 for row i of dimension 1.
        return HeadingText(session_, index, dimension, true);
    }
    // The cells of a line are collected and leave with its line end.
    bool Write(std::string_view text) {
        line_ += text;
        // Text that does not end in a line end, empty text included, only accumulates; a line is
        // written once, as a whole.
        if (text.empty() || text.back() != '\n')
            return true;
        const bool written = WriteOutputLine(line_, out_);
        line_.clear();
        return written;
    }

    // The value cell joins the pending line through WriteValueCell, not through Write.
    bool Cell(std::uint64_t position) {
        if (!ReadReadingRecord(session_, position, *record_, RecordDepth::Cells))
            return false;
        const PreparedReading reading = PrepareGridReading(session_, *record_);
        return WriteValueCell(session_, *record_, reading, line_, out_, true);
    }

    // A heading line whose groups each stand over 'span' columns.
    bool GroupLine(std::uint64_t groups, std::uint64_t span, std::uint64_t stride, int dimension) {
        std::string line;
        // Each heading is followed by span-1 empty cells. With 2 groups, span 3 and stride 12, the
        // line is ",H0,,,H12,,,", the leading comma leaving the row-heading column empty.
        for (std::uint64_t g = 0; g < groups; ++g) {
            line += "," + Heading(g * stride, dimension);
            if (span > 1)
                line.append(span - 1, ',');
        }
        return Write(line + ",\n");
    }
    // The column heading line: dimension 0 repeated in every group.
    bool ColumnLine(std::uint64_t groups) {
        std::string line;
        for (std::uint64_t g = 0; g < groups; ++g) {
            for (std::uint64_t j = 0; j < s(0); ++j)
                line += "," + Heading(j, 0);
        }
        return Write(line + ",\n");
    }

  private:
    DataLoggerSession& session_;
    CsvOutput& out_;
    std::unique_ptr<ReadingRecord> record_;
    std::string line_;
    std::uint32_t size_[4]{};
};

} // namespace

bool ExportGridLinearPoints(DataLoggerSession& session, CsvOutput& out) {
    GridWriter grid(session, out);
    // With one group, each dimension-0 heading appears once after an empty corner cell.
    if (!grid.ColumnLine(1))
        return false;
    for (std::uint64_t i = 0; i < grid.s(1); ++i) {
        if (!grid.Write(grid.Heading(i * grid.s(0), 1) + ","))
            return false;
        for (std::uint64_t j = 0; j < grid.s(0); ++j) {
            // Row i covers positions i*s0 to i*s0+s0-1, so with s0=4 row 2 reads positions 8 to
            // 11.
            if (!grid.Cell(i * grid.s(0) + j))
                return false;
        }
        if (!grid.Write(",\n"))
            return false;
    }
    return true;
}

// Transposed against the other exporters: dimension 1 gives the columns and dimension 0 the rows,
// and lines end in a bare line end with no trailing empty cell.
bool ExportGrid2D(DataLoggerSession& session, CsvOutput& out) {
    GridWriter grid(session, out);
    std::string line = ",";
    for (std::uint64_t c = 0; c < grid.s(1); ++c)
        line += grid.Heading(c * grid.s(0), 1) + ",";
    if (!grid.Write(line + "\n"))
        return false;
    for (std::uint64_t r = 0; r < grid.s(0); ++r) {
        if (!grid.Write(grid.Heading(r, 0) + ","))
            return false;
        for (std::uint64_t c = 0; c < grid.s(1); ++c) {
            // Each step of c skips a whole dimension-0 run: with s0=2 and s1=3, row 1 reads
            // positions 1, 3 and 5.
            if (!grid.Cell(c * grid.s(0) + r))
                return false;
        }
        if (!grid.Write("\n"))
            return false;
    }
    return true;
}

bool ExportGrid3D(DataLoggerSession& session, CsvOutput& out) {
    GridWriter grid(session, out);
    const std::uint64_t s0 = grid.s(0), s1 = grid.s(1), s2 = grid.s(2);
    // Each dimension-2 group spans s0 columns and is named by position k*s0*s1; the column line
    // repeats the dimension-0 headings once per group.
    if (!grid.GroupLine(s2, s0, s0 * s1, 2) || !grid.ColumnLine(s2))
        return false;
    for (std::uint64_t i = 0; i < s1; ++i) {
        if (!grid.Write(grid.Heading(i * s0, 1) + ","))
            return false;
        for (std::uint64_t k = 0; k < s2; ++k) {
            for (std::uint64_t j = 0; j < s0; ++j) {
                // With s0=2, s1=3 and s2=2, row 1 reads positions 2 and 3, then 8 and 9.
                if (!grid.Cell(i * s0 + k * s0 * s1 + j))
                    return false;
            }
        }
        if (!grid.Write(",\n"))
            return false;
    }
    return true;
}

bool ExportGrid4D(DataLoggerSession& session, CsvOutput& out) {
    GridWriter grid(session, out);
    const std::uint64_t s0 = grid.s(0), s1 = grid.s(1), s2 = grid.s(2), s3 = grid.s(3);
    // The top line names the dimension-3 groups, each spanning s0*s2 columns.
    if (!grid.GroupLine(s3, s0 * s2, s0 * s1 * s2, 3))
        return false;
    std::string line;
    for (std::uint64_t l = 0; l < s3; ++l) {
        for (std::uint64_t k = 0; k < s2; ++k) {
            // Dimension-2 headings depend only on k, so the same s2 headings repeat under every
            // dimension-3 group, each over s0 columns.
            line += "," + grid.Heading(k * s0 * s1, 2);
            if (s0 > 1)
                line.append(s0 - 1, ',');
        }
    }
    if (!grid.Write(line + ",\n") || !grid.ColumnLine(s3 * s2))
        return false;
    for (std::uint64_t i = 0; i < s1; ++i) {
        if (!grid.Write(grid.Heading(i * s0, 1) + ","))
            return false;
        for (std::uint64_t l = 0; l < s3; ++l) {
            for (std::uint64_t k = 0; k < s2; ++k) {
                for (std::uint64_t j = 0; j < s0; ++j) {
                    // This is j + i*s0 + k*s0*s1 + l*s0*s1*s2. With all sizes 2 and i=1, k=0, l=1,
                    // j=1: ((0+2)*2+1)*2+1 = 11.
                    if (!grid.Cell(((k + l * s2) * s1 + i) * s0 + j))
                        return false;
                }
            }
        }
        if (!grid.Write(",\n"))
            return false;
    }
    return true;
}

} // namespace converter
