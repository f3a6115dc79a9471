#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TextFile.h"
#include "dataview/DataFileLoader.h"

namespace dataview_test {

inline std::string Fixture(const std::string& name) {
    return textfile::ReadAll(std::string(DATAVIEW_FIXTURES) + "/" + name).value_or("");
}

inline std::vector<std::string> Cells(const datafile::CellList& cells) {
    return cells.ToVector();
}

// Loads a text as stored on disk (CR LF) and checks that the LF form reads the same.
inline dataview::DataLoggerCsvFile LoadBothLineEnds(const std::string& lfText) {
    dataview::DataFileLoadResult crlf = dataview::LoadDataLoggerCsvText(textfile::ToCrLf(lfText));
    dataview::DataFileLoadResult lf = dataview::LoadDataLoggerCsvText(lfText);
    EXPECT_TRUE(crlf.Ok());
    EXPECT_TRUE(crlf.file == lf.file) << "CR LF and LF line ends read differently";
    return crlf.file;
}

} // namespace dataview_test
