// The readers of files a user picks: a data file for export, a report for
// import, and files to merge (the input cut in two at its first NUL).
#include "GridMerge.h"
#include "ReportExport.h"
#include "ReportImport.h"

#include "core/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = textfile::SplitLines(bytes);

    const auto source = transfer::ReadReportSource(lines);
    if (transfer::CanExportReport(source))
        transfer::BuildReportText(source);

    const auto report = transfer::ParseLegacyReport(lines);
    const transfer::TextSink discard = [](std::string_view) {};
    if (report.table == transfer::LegacyReport::Table::Locations)
        transfer::WriteLinearFileText(report, "F.CSV", discard);
    if (report.table == transfer::LegacyReport::Table::Grid)
        transfer::WriteGridFileText(report, "F.CSV", discard);

    const std::size_t cut = std::min(bytes.find('\0'), bytes.size());
    const std::vector<transfer::CsvFileLines> files = {
        transfer::KeyCsvLines(textfile::SplitLines(bytes.substr(0, cut))),
        transfer::KeyCsvLines(textfile::SplitLines(bytes.substr(std::min(cut + 1, bytes.size()))))};
    transfer::MergedGrid(files).Write(discard);
    return 0;
}
