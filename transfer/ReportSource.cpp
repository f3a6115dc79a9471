#include "ReportSource.h"

#include "core/Ascii.h"
#include "core/CrtNumber.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace transfer {

namespace {

// A line of at most one character (an empty line, a lone ",") counts as
// blank wherever the reader looks for the next section; blanks after the
// last comma are no cell, so they count for nothing here either. Nor does a
// line that holds no text: a blank line as a spreadsheet saves it (",,,,").
bool IsShortLine(const std::string& line) {
    return datafile::WithoutBlankTail(line).size() <= 1 || datafile::HoldsNoText(line);
}

// The lines one by one, remembering the last one handed out. A CR left
// before the line end belongs to the line end: the blank line of an imported
// LINEAR file is CR CR LF, and it must read as blank.
class ReportLines {
  public:
    explicit ReportLines(const std::vector<std::string>& lines) : text_(Joined(lines)), cursor_(text_) {}
    std::optional<std::string> Next() {
        if (!cursor_.Next())
            return std::nullopt;
        last_ = cursor_.Current();
        return last_;
    }
    // A line, with one short line before it passed over.
    std::optional<std::string> NextSkippingShort() {
        auto line = Next();
        if (line && IsShortLine(*line))
            line = Next();
        return line;
    }
    const std::string& Last() const { return last_; }

  private:
    // Every line with its LF, so the cursor drops the CR left before it.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text.append(line).push_back('\n');
        return text;
    }

    std::string text_;
    datafile::LineCursor cursor_;
    std::string last_;
};

bool StartsWith(const std::string& line, const char* prefix) {
    return line.rfind(prefix, 0) == 0;
}
bool Contains(const std::string& line, const char* word) {
    return line.find(word) != std::string::npos;
}
// Title lines carry their keyword after the first character.
bool ContainsAfterFirst(const std::string& line, const char* word) {
    return line.find(word, 1) != std::string::npos;
}

std::string FieldAt(const std::vector<std::string>& fields, int column) {
    return column >= 0 && std::size_t(column) < fields.size() ? fields[std::size_t(column)] : std::string();
}

// The last field equal to the name, or -1.
int FindColumn(const std::vector<std::string>& fields, const char* name, bool ignoreCase) {
    int found = -1;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (ignoreCase ? ascii::EqualsNoCase(fields[i], name) : fields[i] == name)
            found = int(i);
    return found;
}

int SampleCount(const std::string& titleLine) {
    const auto fields = SplitReportFields(titleLine);
    const std::int64_t count = std::int64_t(crt::Atoi(FieldAt(fields, 2))) * crt::Atoi(FieldAt(fields, 3));
    return count > 0 && count <= INT32_MAX ? int(count) : datafile::kDefaultPointCount;
}

class TableReader {
  public:
    TableReader(ReportLines& cursor, ReportSource& source) : in_(cursor), out_(source) {}

    // Reads at most passes rows; returns the "Setup #" line that ended the table, if one did.
    std::optional<std::string> Read(int passes) {
        bool searching = true; // pass 0, and the passes after an A-scan row, begin with a search line
        for (int pass = 0; pass < passes; ++pass) {
            if (searching) {
                auto line = in_.NextSkippingShort();
                if (line && StartsWith(*line, "Setup #"))
                    return line;
                if (line && StartsWith(*line, "Note #"))
                    return std::nullopt;
                if (line && Contains(*line, "ID,")) {
                    if (!columnsFound_)
                        TakeColumnNames(*line);
                } else if (line && !IsShortLine(*line)) {
                    continue; // the pass ends without a row
                }
                searching = false;
            }
            auto line = in_.Next();
            if (!line || IsShortLine(*line))
                return std::nullopt;
            if (!columnsFound_)
                continue;
            if (TakeRow(*line))
                searching = true;
        }
        return std::nullopt;
    }

  private:
    void TakeColumnNames(const std::string& line) {
        const auto fields = SplitReportFields(line);
        bScanCol_ = FindColumn(fields, "B Scan", false);
        unitsCol_ = FindColumn(fields, "Units", false);
        aScanCol_ = FindColumn(fields, "A Scan", false);
        columnsFound_ = true;
    }

    // Stores the row; true when it is an A-scan row.
    bool TakeRow(const std::string& line) {
        auto fields = SplitReportFields(line);
        if (fields.empty())
            return false;
        for (auto& field : fields)
            field = std::string(datafile::ShownCell(field));
        const std::string units = FieldAt(fields, unitsCol_);
        out_.unitsIn |= Contains(units, "IN");
        out_.unitsMm |= Contains(units, "MM");
        out_.unitsUsec |= Contains(units, "USEC");
        const bool segment = datafile::IsSegmentKeyword(FieldAt(fields, bScanCol_));
        const bool aScan = FieldAt(fields, aScanCol_) == "ON";
        out_.rows.push_back(std::move(fields));
        if (segment && !aScan)
            skipWaveforms_ = false;
        if (aScan && skipWaveforms_)
            SkipWaveformBlock();
        return aScan;
    }

    void SkipWaveformBlock() {
        auto title = in_.NextSkippingShort();
        if (!title || !ContainsAfterFirst(*title, "Max Data"))
            return;
        std::optional<std::string> minTitle = SkipSamples(SampleCount(*title));
        if (!minTitle) {
            auto line = in_.Next();
            if (line && ContainsAfterFirst(*line, "Min Data"))
                minTitle = line;
        }
        if (!minTitle)
            return;
        SkipSamples(SampleCount(*minTitle));
        in_.Next(); // the block's closing line
    }

    // Counts the non-empty fields of the sample lines up to count; returns the
    // "Min Data" line when one comes first.
    std::optional<std::string> SkipSamples(int count) {
        int counted = 0;
        while (counted < count) {
            auto line = in_.NextSkippingShort();
            if (!line)
                return std::nullopt;
            if (ContainsAfterFirst(*line, "Min Data"))
                return line;
            for (const auto& field : SplitReportFields(*line))
                if (!field.empty())
                    ++counted;
        }
        return std::nullopt;
    }

    ReportLines& in_;
    ReportSource& out_;
    bool columnsFound_ = false;
    bool skipWaveforms_ = true;
    int bScanCol_ = -1, unitsCol_ = -1, aScanCol_ = -1;
};

void ReadSetups(ReportLines& in, std::optional<std::string> namesLine, int setupCount, ReportSource& out) {
    if (!namesLine) {
        namesLine = in.NextSkippingShort();
        if (!namesLine)
            namesLine = in.Last();
    }
    const auto names = SplitReportFields(*namesLine);
    const int velocityCol = FindColumn(names, "Velocity", false);
    const int unitsCol = FindColumn(names, "Units", false);
    const int transducerCol = FindColumn(names, "Transducer", false);
    for (int k = 0; k < setupCount; ++k) {
        auto line = in.Next();
        if (!line || StartsWith(*line, "Note #"))
            return;
        if (IsShortLine(*line))
            continue;
        const auto fields = SplitReportFields(*line);
        out.velocity = FieldAt(fields, velocityCol);
        out.units = FieldAt(fields, unitsCol);
        out.transducer = FieldAt(fields, transducerCol);
    }
}

} // namespace

std::vector<std::string> SplitReportFields(const std::string& line) {
    const std::vector<std::string_view> cells = datafile::SplitCells(line);
    return {cells.begin(), cells.end()};
}

ReportSource ReadReportSource(const std::vector<std::string>& lines) {
    ReportSource source;
    ReportLines in(lines);
    const auto namesLine = in.Next();
    if (!namesLine)
        return source;
    const auto names = SplitReportFields(*namesLine);
    const int idCol = std::max(FindColumn(names, "# ID", true), 0);
    const int setupCol = std::max(FindColumn(names, "# Setup", true), 0);

    std::vector<std::string> values;
    if (auto valuesLine = in.Next(); valuesLine && !IsShortLine(*valuesLine))
        values = SplitReportFields(*valuesLine);
    auto value = [&](const char* name) { return FieldAt(values, FindColumn(names, name, true)); };
    source.filename = value("Filename");
    source.type = value("Type");
    source.startCol = value("Start Col");
    source.startRow = value("Start Row");
    source.endCol = value("End Col");
    source.endRow = value("End Row");
    source.created = value("Created");
    source.lastSaved = value("Last Saved");
    source.firstInc = value("1st Inc");
    source.secondInc = value("2nd Inc");
    source.idCountText = FieldAt(values, idCol);
    source.idCount = values.empty() ? 0 : crt::Atoi(source.idCountText);

    TableReader table(in, source);
    auto setupNames = table.Read(source.idCount);
    ReadSetups(in, std::move(setupNames), crt::Atoi(FieldAt(values, setupCol)), source);
    return source;
}

} // namespace transfer
