/*
 * Reads a legacy report into a LegacyReport and writes it out as a gauge data file.
 * LegacyReportReader takes "KEY: value" lines until it meets a table heading that fits the file
 * type. From then on it treats every later line as a table line, building a location list or grid
 * lines. ImportLegacyReport reads through a size-capped reader and refuses a report with no table
 * or with too large a grid. It then checks the target and streams the LINEAR or 2D text through a
 * TextSink into the writer.
 */
#include "ReportImport.h"

#include "LegacyReport.h"

#include "app/core/StringIds.h"
#include "core/Ascii.h"
#include "core/BoundedRead.h"
#include "core/CrtNumber.h"
#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace transfer {

namespace {

// Only the first colon splits the line, so a value may hold colons of its own. A line without a
// colon, or with an unknown key, changes nothing.
void TakeKeyLine(const std::string& line, LegacyReport& report) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return;
    const std::string key = ascii::Trim(std::string_view(line).substr(0, colon));
    std::string value = ascii::Trim(std::string_view(line).substr(colon + 1));
    struct Field {
        const char* key;
        std::string LegacyReport::*member;
    };
    static const Field kFields[] = {
        {"FILE TYPE", &LegacyReport::fileType},
        {"DATE & TIME CREATED", &LegacyReport::created},
        {"DATE & TIME LAST MODIFIED", &LegacyReport::lastSaved},
        {"UPPER LEFT LOCATION", &LegacyReport::upperLeft},
        {"LOWER RIGHT LOCATION", &LegacyReport::lowerRight},
        {"PROBE ID", &LegacyReport::probeId},
        {"MATERIAL VELOCITY", &LegacyReport::velocity},
        {"INCHES OR MM", &LegacyReport::inchesOrMm},
    };
    for (const auto& field : kFields)
        if (ascii::EqualsNoCase(key, field.key))
            report.*field.member = std::move(value);
}

// The FILE TYPE line must come before the heading, because a heading counts only for its own type:
// a location heading in a grid report leaves the table None. The LOCATION prefix is
// case-sensitive; the grid title and both types compare without case.
LegacyReport::Table HeadingOf(const std::string& line, const std::string& fileType) {
    if (line.compare(0, 8, "LOCATION") == 0 && line.find("READING") != std::string::npos &&
        ascii::EqualsNoCase(fileType, report::kCustomType))
        return LegacyReport::Table::Locations;
    if (ascii::EqualsNoCase(line, report::kGridTitle) && ascii::EqualsNoCase(fileType, report::kGridType))
        return LegacyReport::Table::Grid;
    return LegacyReport::Table::None;
}

// The location comes first, then the reading, parted by blanks or tabs. A missing word reads 0 and
// a third word is ignored, so "12.5  0.250" gives {12.5, 0.25}.
LegacyReport::Location ParseLocationLine(const std::string& line) {
    float numbers[2] = {0, 0};
    std::size_t pos = 0;
    for (float& number : numbers) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
        number = float(crt::Atof(std::string_view(line).substr(pos, end - pos)));
        pos = end;
    }
    return {numbers[0], numbers[1]};
}

// A value copied into a cell must not add a cell or a line.
std::string Cell(std::string text) {
    for (char& c : text)
        if (c == ',' || ascii::IsControl(c))
            c = ' ';
    return text;
}

// "%f", cut before the "." and read as an integer.
int CutToInt(float value) {
    // 12.9 prints as "12.900000" and reads 12: the fraction is cut, not rounded.
    return crt::Atoi(report::Printf("%f", double(value)));
}

std::string UnitsOf(const LegacyReport& report) {
    if (report.inchesOrMm == "I")
        return "IN";
    if (report.inchesOrMm == "M")
        return "MM";
    return "";
}

struct Corner {
    std::string col, row;
};

// A1 gives A and 1; AB12 gives AB and 12.
Corner CornerOf(const std::string& text) {
    // A positive number from the second character on means a one-letter column, as in "A1".
    // Otherwise the first two characters are the column, with a row only if a digit follows:
    // "AB12" gives AB and 12, and "AB" gives AB alone.
    if (!text.empty() && crt::Atoi(std::string_view(text).substr(1)) > 0)
        return {Cell(text.substr(0, 1)), Cell(text.substr(1))};
    Corner corner{Cell(text.substr(0, std::min<std::size_t>(2, text.size()))), ""};
    if (text.size() > 2 && ascii::IsDigit(text[2]))
        corner.row = Cell(text.substr(2));
    return corner;
}

const char* const kColumnNames =
    "ID,Thickness,Units,Alarm,Diff,Gain,Fast,Note #,Setup #,Meas Mode,B Scan,A Scan,\n";

// Every row names note 0 and setup 1, the one setup that SetupTail writes.
std::string ReadingRow(const std::string& id, float reading, const std::string& units) {
    return report::Printf("%s,%.3f,%s,OFF,OFF,STD,OFF,%s,%s,STD,OFF,OFF,\n", id.c_str(), double(reading),
                          units.c_str(), "0", "1");
}

// Velocity and probe id go in as written, with commas and control characters blanked. The other
// setup values are fixed, and the closing bytes are the end mark.
std::string SetupTail(const LegacyReport& report, const std::string& units) {
    return "\nSetup #,Units,Velocity,Diff Ref,Low Alarm,High Alarm,Alarm %,BS "
           "Range,Gain,Transducer,MB_Blank,IF_Blank,\n" +
           report::Printf("%s,%s,%s,0.5,0.1,0.5,20,1,61,%s,0,0\n", "1", units.c_str(),
                          Cell(report.velocity).c_str(), Cell(report.probeId).c_str()) +
           "\xFF\xFF";
}

} // namespace

std::vector<float> ParseGridLine(const std::string& line) {
    // A tab or CR (what an editor or a second line-end conversion leaves)
    // parts words as a blank does, but only blanks hold empty values.
    constexpr std::string_view kSeparators = " \t\r";
    std::vector<float> values;
    std::size_t pos = 0;
    auto blankRun = [&] {
        std::size_t run = 0;
        for (; pos < line.size() && kSeparators.find(line[pos]) != std::string_view::npos; ++pos)
            run += line[pos] == ' ';
        return run;
    };
    // Trace six blanks, "2.0", seven blanks, "3.0": the six leading blanks give one empty value,
    // then comes 2.0, then the seven blanks give (7 - 1) / 6 = 1, then 3.0. The result is {0, 2.0,
    // 0, 3.0}.
    values.resize(blankRun() / 6, 0.0f);
    while (pos < line.size()) {
        const std::size_t start = pos;
        while (pos < line.size() && kSeparators.find(line[pos]) == std::string_view::npos)
            ++pos;
        values.push_back(float(crt::Atof(std::string_view(line).substr(start, pos - start))));
        if (const std::size_t run = blankRun(); run > 0)
            values.resize(values.size() + (run - 1) / 6, 0.0f);
    }
    return values;
}

std::string NextColumnLabel(const std::string& label) {
    std::string next = label;
    // An empty label counts as all capitals and gives "A". A label with any other character only
    // has its first character raised by one.
    if (!std::all_of(label.begin(), label.end(), ascii::IsUpper)) {
        ++next[0];
        return next;
    }
    // Trailing Zs roll over to A and carry left: "AZ" gives "BA", and "ZZ" gives "AAA".
    std::size_t i = next.size();
    while (i > 0 && next[i - 1] == 'Z')
        next[--i] = 'A';
    if (i == 0)
        next.insert(next.begin(), 'A');
    else
        ++next[i - 1];
    return next;
}

float LegacyReport::GridValue(std::size_t j, std::size_t k) const {
    const std::size_t begin = j == 0 ? 0 : gridLineEnds[j - 1];
    return begin + k < gridLineEnds[j] ? gridValues[begin + k] : 0.0f;
}

void LegacyReportReader::Take(const std::string& line) {
    if (Done())
        return;
    // After a heading every line is a table line and is not trimmed; key lines after the table are
    // never read.
    if (report_.table != LegacyReport::Table::None) {
        TakeTableLine(line);
        return;
    }
    const std::string trimmed = ascii::Trim(line);
    if (trimmed.empty())
        return;
    TakeKeyLine(trimmed, report_);
    report_.table = HeadingOf(trimmed, report_.fileType);
    ruleLinePending_ = report_.table != LegacyReport::Table::None;
}

void LegacyReportReader::TakeTableLine(const std::string& line) {
    // The line right after the heading is dropped, whatever it holds.
    if (ruleLinePending_) {
        ruleLinePending_ = false;
        return;
    }
    if (line.find(report::kRuleMark) != std::string::npos)
        return;
    if (report_.table == LegacyReport::Table::Locations) {
        report_.locations.push_back(ParseLocationLine(line));
        return;
    }
    const std::vector<float> values = ParseGridLine(line);
    const std::size_t columns = std::max(report_.gridColumns, values.size());
    // Tests columns * (lines + 1) against the limit without a product that could overflow. With
    // 999 lines stored, 1000000 / 1000 = 1000, so a line that widens the grid to 1001 columns
    // stops reading and is not stored.
    if (columns > kLargestImportGrid / (report_.GridLines() + 1)) {
        report_.gridTooLarge = true;
        return;
    }
    report_.gridColumns = columns;
    report_.gridValues.insert(report_.gridValues.end(), values.begin(), values.end());
    report_.gridLineEnds.push_back(report_.gridValues.size());
}

LegacyReport ParseLegacyReport(const std::vector<std::string>& lines) {
    LegacyReportReader reader;
    for (const std::string& line : lines)
        reader.Take(line);
    return reader.Report();
}

void WriteLinearFileText(const LegacyReport& report, const std::string& fileName, const TextSink& out) {
    const auto& rows = report.locations;
    // Start and End Row come from the first and last locations in file order; an empty list writes
    // 0000 for both.
    const int startRow = rows.empty() ? 0 : CutToInt(rows.front().location);
    const int endRow = rows.empty() ? 0 : CutToInt(rows.back().location);
    const std::string units = UnitsOf(report);
    out("Filename,Type,Start Row,End Row,# ID,# Setup,# Notes,Created,Last Saved,\n");
    out(report::Printf("%s,%s,%04d,%04d,%s,%s,%s,%s,%s,\n", Cell(fileName).c_str(), "LINEAR", startRow,
                       endRow, std::to_string(rows.size()).c_str(), "1", "0", Cell(report.created).c_str(),
                       Cell(report.lastSaved).c_str()));
    out("\r\n"); // through text mode this is CR CR LF, as the gauge's files have it
    out(kColumnNames);
    // Locations of 0 or below get no row; a location of 7 gives the ID 0007.
    for (const auto& row : rows)
        if (row.location > 0)
            out(ReadingRow(report::Printf("%04d", CutToInt(row.location)), row.reading, units));
    out(SetupTail(report, units));
}

void WriteGridFileText(const LegacyReport& report, const std::string& fileName, const TextSink& out) {
    const std::size_t columns = report.gridColumns;
    const std::size_t lines = report.GridLines();
    const Corner start = CornerOf(report.upperLeft);
    const Corner end = CornerOf(report.lowerRight);
    const std::int64_t firstRow = crt::Atoi(start.row);
    const std::string units = UnitsOf(report);
    out("Filename,Type,Start Col,Start Row,End Col,End Row,1st Inc,# ID,# Setup,# Notes,Created,Last "
        "Saved,\n");
    // End Col and End Row are copied from the lower right location, not derived from the grid; #
    // ID is columns times lines.
    out(Cell(fileName) + ",2D," + start.col + "," + start.row + "," + end.col + "," + end.row + ",ROW," +
        std::to_string(columns * lines) + ",1,0," + Cell(report.created) + "," + Cell(report.lastSaved) +
        ",\n");
    out("\n");
    out(kColumnNames);
    std::string label = start.col;
    // Rows are written column by column, each column's lines in order: from B3, two columns and
    // two lines give B0003, B0004, C0003, C0004. Each reading is value k of line j.
    for (std::size_t k = 0; k < columns; ++k, label = NextColumnLabel(label))
        for (std::size_t j = 0; j < lines; ++j) {
            const std::string id =
                label + report::Printf("%04lld", static_cast<long long>(firstRow + std::int64_t(j)));
            out(ReadingRow(id, report.GridValue(j, k), units));
        }
    out(SetupTail(report, units));
}

namespace {

// Reads the report line by line, as the other readers split lines: LF ends a
// line and a CR before it is dropped. The report, or why there is none.
struct ReportRead {
    std::optional<LegacyReport> report;
    platform::ReadFailure failure = platform::ReadFailure::None;
};

ReportRead ReadLegacyReport(const std::string& path) {
    if (path.empty() || platform::IsDirectory(path))
        return {std::nullopt, platform::ReadFailure::Open};
    platform::BoundedReader file(path, kMaxReportBytes, platform::AtLink::Follow);
    LegacyReportReader reader;
    // Reading stops once the grid is known to be too large; the rest of the file stays unread.
    for (std::string line; !reader.Done() && file.NextLine(line);)
        reader.Take(line);
    // A failed read, such as one past kMaxReportBytes, discards whatever was parsed.
    if (file.Failure() != platform::ReadFailure::None)
        return {std::nullopt, file.Failure()};
    return {reader.Report()};
}

} // namespace

Outcome ImportLegacyReport(const std::string& folder, const std::string& name,
                           const OverwriteQuestion& overwrite) {
    const ReportRead read = ReadLegacyReport(name.empty() ? std::string() : platform::JoinPath(folder, name));
    if (!read.report)
        return ReadFailed(name, read.failure, kMaxReportBytes);
    const auto& report = read.report;
    // This is decided before the target is examined, so no overwrite question is asked for a
    // report that cannot be imported.
    if (report->table == LegacyReport::Table::None || report->gridTooLarge)
        return {Result::Refused,
                "IDS_STATUS_FILE_IMPORT_NOTSUPPORTED",
                app::IDS_STATUS_FILE_IMPORT_NOTSUPPORTED,
                "",
                "",
                MB_OK};
    const std::string dataName = ReplaceExtension(name, ".CSV");
    const std::string dataPath = platform::JoinPath(folder, dataName);
    if (auto stop = StopBeforeWriting(dataPath, overwrite))
        return *stop;
    textfile::AtomicWriter file(dataPath);
    // When Open fails nothing is written; Commit decides the outcome either way, and its failure
    // names the data path.
    if (file.Open()) {
        const TextSink out = [&file](std::string_view text) { file.WriteText(text); };
        if (report->table == LegacyReport::Table::Locations)
            WriteLinearFileText(*report, dataName, out);
        else
            WriteGridFileText(*report, dataName, out);
    }
    if (!file.Commit())
        return OpenFailed(dataPath);
    return {
        Result::Done, "IDS_STATUS_FILE_IMPORT_COMPLETE", app::IDS_STATUS_FILE_IMPORT_COMPLETE, dataPath, " ",
        MB_OK};
}

} // namespace transfer
