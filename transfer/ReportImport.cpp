#include "ReportImport.h"

#include "LegacyReport.h"

#include "app/core/StringIds.h"
#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "core/MessageBox.h"
#include "core/TextFile.h"

#include <algorithm>
#include <cstdint>

namespace transfer {

namespace {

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

LegacyReport::Table HeadingOf(const std::string& line, const std::string& fileType) {
    if (line.compare(0, 8, "LOCATION") == 0 && line.find("READING") != std::string::npos &&
        ascii::EqualsNoCase(fileType, report::kCustomType))
        return LegacyReport::Table::Locations;
    if (ascii::EqualsNoCase(line, report::kGridTitle) && ascii::EqualsNoCase(fileType, report::kGridType))
        return LegacyReport::Table::Grid;
    return LegacyReport::Table::None;
}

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
    if (!text.empty() && crt::Atoi(std::string_view(text).substr(1)) > 0)
        return {Cell(text.substr(0, 1)), Cell(text.substr(1))};
    Corner corner{Cell(text.substr(0, std::min<std::size_t>(2, text.size()))), ""};
    if (text.size() > 2 && ascii::IsDigit(text[2]))
        corner.row = Cell(text.substr(2));
    return corner;
}

const char* const kColumnNames =
    "ID,Thickness,Units,Alarm,Diff,Gain,Fast,Note #,Setup #,Meas Mode,B Scan,A Scan,\n";

std::string ReadingRow(const std::string& id, float reading, const std::string& units) {
    return report::Printf("%s,%.3f,%s,OFF,OFF,STD,OFF,%s,%s,STD,OFF,OFF,\n", id.c_str(), double(reading),
                          units.c_str(), "0", "1");
}

std::string SetupTail(const LegacyReport& report, const std::string& units) {
    return "\nSetup #,Units,Velocity,Diff Ref,Low Alarm,High Alarm,Alarm %,BS "
           "Range,Gain,Transducer,MB_Blank,IF_Blank,\n" +
           report::Printf("%s,%s,%s,0.5,0.1,0.5,20,1,61,%s,0,0\n", "1", units.c_str(),
                          Cell(report.velocity).c_str(), Cell(report.probeId).c_str()) +
           "\xFF\xFF";
}

} // namespace

std::vector<float> ParseGridLine(const std::string& line) {
    std::vector<float> values;
    std::size_t pos = 0;
    auto blankRun = [&] {
        std::size_t run = 0;
        for (; pos < line.size() && line[pos] == ' '; ++pos)
            ++run;
        return run;
    };
    values.resize(blankRun() / 6, 0.0f);
    while (pos < line.size()) {
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ')
            ++pos;
        values.push_back(float(crt::Atof(std::string_view(line).substr(start, pos - start))));
        if (const std::size_t run = blankRun(); run > 0)
            values.resize(values.size() + (run - 1) / 6, 0.0f);
    }
    return values;
}

std::string NextColumnLabel(const std::string& label) {
    std::string next = label;
    if (!std::all_of(label.begin(), label.end(), ascii::IsUpper)) {
        ++next[0];
        return next;
    }
    std::size_t i = next.size();
    while (i > 0 && next[i - 1] == 'Z')
        next[--i] = 'A';
    if (i == 0)
        next.insert(next.begin(), 'A');
    else
        ++next[i - 1];
    return next;
}

LegacyReport ParseLegacyReport(const std::vector<std::string>& lines) {
    LegacyReport report;
    std::size_t i = 0;
    for (; i < lines.size() && report.table == LegacyReport::Table::None; ++i) {
        const std::string line = ascii::Trim(lines[i]);
        if (line.empty())
            continue;
        TakeKeyLine(line, report);
        report.table = HeadingOf(line, report.fileType);
    }
    if (report.table == LegacyReport::Table::None)
        return report;
    for (++i; i < lines.size(); ++i) { // the rule line under the heading is passed over
        const std::string& line = lines[i];
        if (line.find(report::kRuleMark) != std::string::npos)
            continue;
        if (report.table == LegacyReport::Table::Locations)
            report.locations.push_back(ParseLocationLine(line));
        else
            report.grid.push_back(ParseGridLine(line));
    }
    return report;
}

std::string BuildLinearFileText(const LegacyReport& report, const std::string& fileName) {
    const auto& rows = report.locations;
    const int startRow = rows.empty() ? 0 : CutToInt(rows.front().location);
    const int endRow = rows.empty() ? 0 : CutToInt(rows.back().location);
    const std::string units = UnitsOf(report);
    std::string text = "Filename,Type,Start Row,End Row,# ID,# Setup,# Notes,Created,Last Saved,\n";
    text += report::Printf("%s,%s,%04d,%04d,%s,%s,%s,%s,%s,\n", Cell(fileName).c_str(), "LINEAR", startRow,
                           endRow, std::to_string(rows.size()).c_str(), "1", "0",
                           Cell(report.created).c_str(), Cell(report.lastSaved).c_str());
    text += "\r\n"; // through text mode this is CR CR LF, as the gauge's files have it
    text += kColumnNames;
    for (const auto& row : rows)
        if (row.location > 0)
            text += ReadingRow(report::Printf("%04d", CutToInt(row.location)), row.reading, units);
    return text + SetupTail(report, units);
}

std::string BuildGridFileText(const LegacyReport& report, const std::string& fileName) {
    std::size_t columns = 0;
    for (const auto& line : report.grid)
        columns = std::max(columns, line.size());
    const Corner start = CornerOf(report.upperLeft);
    const Corner end = CornerOf(report.lowerRight);
    const std::int64_t firstRow = crt::Atoi(start.row);
    const std::string units = UnitsOf(report);
    std::string text = "Filename,Type,Start Col,Start Row,End Col,End Row,1st Inc,# ID,# Setup,# "
                       "Notes,Created,Last Saved,\n";
    text += Cell(fileName) + ",2D," + start.col + "," + start.row + "," + end.col + "," + end.row + ",ROW," +
            std::to_string(columns * report.grid.size()) + ",1,0," + Cell(report.created) + "," +
            Cell(report.lastSaved) + ",\n";
    text += "\n";
    text += kColumnNames;
    std::string label = start.col;
    for (std::size_t k = 0; k < columns; ++k, label = NextColumnLabel(label))
        for (std::size_t j = 0; j < report.grid.size(); ++j) {
            const auto& line = report.grid[j];
            const std::string id =
                label + report::Printf("%04lld", static_cast<long long>(firstRow + std::int64_t(j)));
            text += ReadingRow(id, k < line.size() ? line[k] : 0.0f, units);
        }
    return text + SetupTail(report, units);
}

Outcome ImportLegacyReport(const std::string& folder, const std::string& name,
                           const OverwriteQuestion& overwrite) {
    const auto lines = textfile::ReadLines(name.empty() ? std::string() : folder + "/" + name);
    if (!lines)
        return OpenFailed(name);
    const LegacyReport report = ParseLegacyReport(*lines);
    if (report.table == LegacyReport::Table::None)
        return {Result::Refused,
                "IDS_STATUS_FILE_IMPORT_NOTSUPPORTED",
                IDS_STATUS_FILE_IMPORT_NOTSUPPORTED,
                "",
                "",
                MB_OK};
    const std::string dataName = ReplaceExtension(name, ".CSV");
    const std::string dataPath = folder + "/" + dataName;
    if (NeedsOverwriteQuestion(dataPath) && !overwrite(dataPath))
        return DeclinedOverwrite();
    const std::string text = report.table == LegacyReport::Table::Locations
                                 ? BuildLinearFileText(report, dataName)
                                 : BuildGridFileText(report, dataName);
    if (!textfile::WriteTextFileAtomic(dataPath, text))
        return OpenFailed(dataPath);
    return {Result::Done, "IDS_STATUS_FILE_IMPORT_COMPLETE", IDS_STATUS_FILE_IMPORT_COMPLETE, dataPath, " ",
            MB_OK};
}

} // namespace transfer
