#pragma once
// The export's own reading of a gauge data file: the header values, the
// reading rows and the setup values a legacy report needs. It expects the
// layout without identification line (header names on line 1) and the
// mixed-case keywords "Setup #", "Note #", "Max Data" and "Min Data".
#include <string>
#include <vector>

namespace transfer {

struct ReportSource {
    std::string filename, type, startCol, startRow, endCol, endRow, created, lastSaved, firstInc, secondInc;
    std::string idCountText; // the "# ID" value as written
    int idCount = 0;
    // Each row's fields; an empty field or a single blank reads "-".
    std::vector<std::vector<std::string>> rows;
    // Unit kinds met in the rows' Units fields.
    bool unitsIn = false, unitsMm = false, unitsUsec = false;
    // From the setups, a later one overwriting an earlier one.
    std::string velocity, units, transducer;
};

// The data file's cells of a line: every comma closes the text before it,
// and the text after the last comma is a cell too unless it is only blanks
// (a line written without its closing comma keeps its last cell).
std::vector<std::string> SplitReportFields(const std::string& line);

ReportSource ReadReportSource(const std::vector<std::string>& lines);

} // namespace transfer
