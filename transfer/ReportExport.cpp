/*
 * Turns a saved data file into a fixed-layout text report with a .DAT name beside it.
 * ExportLegacyReport reads the file within a size limit and parses it. It then checks
 * CanExportReport, asks about overwriting and writes BuildReportText's text. That text is header
 * lines, then either a grid of readings or a numbered location list between rule lines.
 */
#include "ReportExport.h"

#include "FileLimits.h"
#include "LegacyReport.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/CrtNumber.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstdint>

namespace transfer {

namespace {

bool IsIncrement(const std::string& value) {
    return value == "ROW" || value == "COL";
}

bool IsGridReport(const ReportSource& source) {
    // A 2D file whose first increment is ROW or COL, or a file of any type whose second increment
    // is; && binds before ||.
    return (source.type == "2D" && IsIncrement(source.firstInc)) || IsIncrement(source.secondInc);
}

// A date written "%m/%d/%Y %I:%M %p" comes out with a two-digit year.
std::string ShortYearDate(const std::string& value) {
    auto left = [](const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); };
    auto right = [](const std::string& s, std::size_t n) {
        return s.substr(s.size() - std::min(n, s.size()));
    };
    // "03/14/2024 09:30 AM" gives "03/14/" plus the year's last two digits "24" plus the text
    // after index 11: "03/14/24 09:30 AM".
    const std::string date = left(value, 10);
    return left(date, 6) + right(right(date, 4), 2) + " " + (value.size() > 11 ? value.substr(11) : "");
}

std::string ReadingOf(const std::vector<std::string>& row) {
    return row.size() > 1 ? row[1] : std::string();
}

bool IsEmptyReading(const std::string& reading) {
    return reading.empty() || reading == "-" || reading == "--.---";
}

std::string ReadingOr(const std::vector<std::string>& row, const char* empty) {
    const std::string reading = ReadingOf(row);
    return IsEmptyReading(reading) ? empty : reading;
}

char LastChar(const std::string& id) {
    return id.empty() ? '\0' : id.back();
}

// Rows in reading order; a new line starts where the last character of the ID changes.
void AppendColumnOrderedGrid(const ReportSource& source, std::string& text) {
    std::string line;
    const auto& rows = source.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        line += ReadingOr(rows[i], report::kBlankReading);
        line += ' ';
        // Each reading is followed by a space. IDs A1, B1, A2, B2 end in 1, 1, 2, 2 and give two
        // lines: A1 B1, then A2 B2.
        if (i + 1 == rows.size() || LastChar(rows[i][0]) != LastChar(rows[i + 1][0])) {
            text += line + "\n";
            line.clear();
        }
    }
}

// Grid row k holds the rows k, k+R, k+2R, ...; the lines past the last
// reading are written empty up to End Row. No template has more rows than the
// validator's largest row number, which bounds the lines a huge End Row asks
// for (every line that holds a reading is still written).
void AppendRowOrderedGrid(const ReportSource& source, std::string& text) {
    const std::int64_t gridRows = std::int64_t(crt::Atoi(source.endRow)) - crt::Atoi(source.startRow) + 1;
    if (gridRows < 1)
        return;
    // The bound is never below the row count, so capping the lines never drops a row that holds a
    // reading.
    const std::int64_t bound =
        std::max<std::int64_t>(app::CLumaqAppApp::kLargestStartEndValue, std::int64_t(source.rows.size()));
    const std::size_t lines = std::size_t(std::min(gridRows, bound));
    for (std::size_t k = 0; k < lines; ++k) {
        std::string line;
        for (std::size_t i = k; i < source.rows.size(); i += std::size_t(gridRows))
            line += ReadingOr(source.rows[i], "0.000") + " ";
        text += line + "\n";
    }
}

void AppendLocationList(const ReportSource& source, std::string& text) {
    for (const auto& row : source.rows) {
        const int id = crt::Atoi(row[0]);
        // IDs print through %03d, so ID 7 gives "007.00", and the list stops at the first ID past
        // 999.
        if (id > 999)
            break;
        text += report::Printf("%03d.00\t\t%s\n", id, ReadingOr(row, report::kBlankReading).c_str());
    }
}

} // namespace

bool CanExportReport(const ReportSource& source) {
    // Refused when more than one unit flag is set, when the start row reads as 0 or less, or for
    // types other than LINEAR and 2D.
    if (int(source.unitsIn) + int(source.unitsMm) + int(source.unitsUsec) > 1)
        return false;
    if (crt::Atoi(source.startRow) <= 0)
        return false;
    if (source.type == "LINEAR")
        return true;
    // A 2D file also needs a start column that reads as 0 or less as a number.
    return source.type == "2D" && crt::Atoi(source.startCol) <= 0;
}

std::string BuildReportText(const ReportSource& source) {
    const bool grid = IsGridReport(source);
    std::string text;
    auto line = [&text](const std::string& content) { text += content + "\n"; };
    line("FILE NAME: " + source.filename);
    line("DOS FILE NAME: " + ReplaceExtension(source.filename, ".DAT"));
    line(std::string("FILE TYPE: ") + (grid ? report::kGridType : report::kCustomType));
    line("DATE & TIME CREATED: " + ShortYearDate(source.created));
    line("DATE & TIME LAST MODIFIED: " + ShortYearDate(source.lastSaved));
    line("FILE DESCRIPTION: ");
    line("ALLOW MANUAL READINGS: Y");
    if (grid) {
        line("UPPER LEFT LOCATION: " + source.startCol + source.startRow);
        line("LOWER RIGHT LOCATION: " + source.endCol + source.endRow);
    } else {
        line("NUMBER OF LOCATIONS: " + source.idCountText);
        line("CHARACTERS FOR LOCATION CODE: ");
        line("READINGS/LOCATION: 1");
    }
    line("OPERATOR ID: ");
    line("INSTRUMENT ID: ");
    line("PROBE ID: " + source.transducer);
    line("MATERIAL VELOCITY: " + source.velocity);
    line(std::string("INCHES OR MM: ") + (source.units == "IN" ? "I" : source.units == "MM" ? "M" : ""));
    line(report::kRuleLine);
    // A 2D file that is not a grid report still gets the grid title. It gets no readings when its
    // first increment is neither COL nor ROW.
    if (grid || source.type == "2D") {
        line(report::kGridTitle);
        line(report::kRuleLine);
        if (source.firstInc == "COL")
            AppendColumnOrderedGrid(source, text);
        else if (source.firstInc == "ROW")
            AppendRowOrderedGrid(source, text);
    } else {
        line(report::kLocationTitle);
        line(report::kRuleLine);
        AppendLocationList(source, text);
    }
    line(report::kRuleLine);
    return text;
}

Outcome ExportLegacyReport(const std::string& folder, const std::string& name,
                           const OverwriteQuestion& overwrite) {
    const std::string dataPath = name.empty() ? std::string() : folder + "/" + name;
    const platform::BoundedBytes text =
        platform::ReadBounded(dataPath, kMaxDataFileBytes, platform::AtLink::Follow);
    // A file that is unreadable or larger than kMaxDataFileBytes returns ReadFailed's outcome.
    if (!text.Ok())
        return ReadFailed(name, text.failure, kMaxDataFileBytes);
    const ReportSource source = ReadReportSource(textfile::SplitLines(text.bytes));
    if (!CanExportReport(source))
        return {Result::Refused,
                "IDS_STATUS_FILE_EXPORT_NOTSUPPORTED",
                app::IDS_STATUS_FILE_EXPORT_NOTSUPPORTED,
                "",
                "",
                MB_OK | MB_ICONERROR};
    const std::string reportPath = folder + "/" + ReplaceExtension(name, ".DAT");
    // Asked only after the source passes CanExportReport, so a refused file never prompts. A stop
    // is returned as it is.
    if (auto stop = StopBeforeWriting(reportPath, overwrite))
        return *stop;
    if (!textfile::WriteTextFileAtomic(reportPath, BuildReportText(source)))
        return OpenFailed(reportPath);
    return {Result::Done,
            "IDS_STATUS_FILE_EXPORT_COMPLETE",
            app::IDS_STATUS_FILE_EXPORT_COMPLETE,
            reportPath,
            " ",
            MB_OK};
}

} // namespace transfer
