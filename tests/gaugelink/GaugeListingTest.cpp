// The listing parser and the command texts: pure functions, tables of cases.
#include "gaugelink/GaugeListing.h"
#include "gaugelink/GaugeCommands.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Builds the expected time as local time with mktime: months count from 0, years from 1900, and
// tm_isdst = -1 lets mktime settle daylight saving.
std::int64_t Local(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::int64_t(std::mktime(&tm));
}

} // namespace

TEST(GaugeListing, LinesBecomeRecords) {
    struct Case {
        const char* line;
        const char* name;
        const char* type;
        std::int64_t time;
    };
    // Each case gives the line, then the expected name, type and time. 12 AM maps to hour 0 and
    // 12:30 pm to 12:30. A time may lack seconds, use lower-case pm, be in 24-hour form without
    // AM/PM, or be missing, which means midnight. With no comma the name is empty too, and with
    // one comma the type stays empty. Commas past the second stay in the date, which then reads as
    // 0.
    const Case cases[] = {
        {"A.CSV,2D,1/2/2020 10:00:00 AM\r", "A.CSV", "2D", Local(2020, 1, 2, 10, 0, 0)},
        {"B.CSV,,12/31/2021 11:59:59 PM\r", "B.CSV", "", Local(2021, 12, 31, 23, 59, 59)},
        {"C.BIN,X,1/1/2022 12:00:00 AM", "C.BIN", "X", Local(2022, 1, 1, 0, 0, 0)},
        {"D.CSV,3D,1/1/2022 12:30 pm\r", "D.CSV", "3D", Local(2022, 1, 1, 12, 30, 0)},
        {"E.CSV,3D,2/29/2024 13:05:00\r", "E.CSV", "3D", Local(2024, 2, 29, 13, 5, 0)},
        {"F.CSV,3D,2/29/2024\r", "F.CSV", "3D", Local(2024, 2, 29, 0, 0, 0)},
        // The date loses its last character only when that is a CR.
        {"G.CSV,2D,1/2/2020 10:00:00 AMX", "G.CSV", "2D", 0},
        {"H.CSV,2D,1/2/2020 10:00:05", "H.CSV", "2D", Local(2020, 1, 2, 10, 0, 5)},
        // Out of range or unreadable: the record with time 0.
        {"OLD.CSV,2D,12/31/1969 11:00:00 PM\r", "OLD.CSV", "2D", 0},
        {"M13.CSV,2D,13/1/2020 10:00:00 AM\r", "M13.CSV", "2D", 0},
        {"FEB.CSV,2D,2/30/2021 10:00:00 AM\r", "FEB.CSV", "2D", 0},
        {"H25.CSV,2D,1/2/2020 25:00:00\r", "H25.CSV", "2D", 0},
        {"PM13.CSV,2D,1/2/2020 13:00:00 PM\r", "PM13.CSV", "2D", 0},
        {"MIN.CSV,2D,1/2/2020 10:60:00\r", "MIN.CSV", "2D", 0},
        {"TXT.CSV,2D,yesterday\r", "TXT.CSV", "2D", 0},
        {"NODATE.CSV,2D,\r", "NODATE.CSV", "2D", 0},
        // Fields: no comma, one comma, commas in the date part.
        {"NOCOMMA\r", "", "", 0},
        {"\r", "", "", 0},
        {"", "", "", 0},
        {"ONE.CSV,2D", "ONE.CSV", "", 0},
        {"A,B,C,D\r", "A", "B", 0},
    };
    // Each expectation streams the line, so a failure names its case.
    for (const Case& c : cases) {
        const gaugelink::FileListItem item = gaugelink::ParseGaugeListingLine(c.line);
        EXPECT_EQ(item.m_strName, c.name) << c.line;
        EXPECT_EQ(item.m_strType, c.type) << c.line;
        EXPECT_EQ(item.m_timeModified, c.time) << c.line;
    }
}

// "\r\n\r\n" yields an empty record between the two, a trailing "\r\n" adds no record, and empty
// input yields none.
TEST(GaugeListing, SplitsAtLineFeedsAndKeepsALastLineWithoutOne) {
    const auto items =
        gaugelink::ParseGaugeListing("A.CSV,2D,1/2/2020 10:00:00 AM\r\n\r\nB.CSV,3D,1/3/2020 10:00:00 AM");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strName, "A.CSV");
    EXPECT_EQ(items[1].m_strName, "");
    EXPECT_EQ(items[2].m_strName, "B.CSV");
    EXPECT_EQ(items[2].m_timeModified, Local(2020, 1, 3, 10, 0, 0));
    EXPECT_EQ(gaugelink::ParseGaugeListing("A.CSV,2D,1/2/2020\r\n").size(), 1u);
    EXPECT_TRUE(gaugelink::ParseGaugeListing("").empty());
}

TEST(GaugeCommands, DirectoryReadAndWriteTexts) {
    const gaugelink::GaugeSelection older{false, "sd", "notes", "sd"};
    const gaugelink::GaugeSelection newerEmpty{true, "", "datalog", ""};
    const gaugelink::GaugeSelection newerEmptySd{true, "", "", "SD"};
    const gaugelink::GaugeSelection sdNotes{true, "sd", "notes", ""};
    const gaugelink::GaugeSelection gageExport{true, "Gage", "export", "sd"};
    const gaugelink::GaugeSelection sdUpper{true, "SD", "datalog", ""};

    // An older selection always lists /dev/datalog. A newer one lists /sd when its second text is
    // "sd" in either case and /dev otherwise, and an empty folder means datalog; the last text
    // does not change the listing.
    EXPECT_EQ(gaugelink::DirectoryCommand(older), "dir /dev/datalog");
    EXPECT_EQ(gaugelink::DirectoryCommand(newerEmpty), "dir /dev/datalog");
    EXPECT_EQ(gaugelink::DirectoryCommand(newerEmptySd), "dir /dev/datalog");
    EXPECT_EQ(gaugelink::DirectoryCommand(sdNotes), "dir /sd/notes");
    EXPECT_EQ(gaugelink::DirectoryCommand(gageExport), "dir /dev/export");
    EXPECT_EQ(gaugelink::DirectoryCommand(sdUpper), "dir /sd/datalog");

    // Read names are upper-cased and lose a last .CSV, .BMP or .TXT, so A.BIN.CSV keeps .BIN,
    // while ".CSV" and D.ZEN stay whole. For a newer selection whose last text is "SD", reads go
    // to /sd even though its listing used /dev.
    EXPECT_EQ(gaugelink::ReadCommand(older, "grid1.csv"), "read /dev/datalog/GRID1");
    EXPECT_EQ(gaugelink::ReadCommand(newerEmpty, "grid1.csv"), "read /dev/datalog/GRID1");
    EXPECT_EQ(gaugelink::ReadCommand(newerEmptySd, "grid1.csv"), "read /sd/datalog/GRID1");
    EXPECT_EQ(gaugelink::ReadCommand(sdNotes, "N1.TXT"), "read /sd/notes/N1");
    EXPECT_EQ(gaugelink::ReadCommand(gageExport, "LOG"), "read /dev/export/LOG");
    EXPECT_EQ(gaugelink::ReadCommand(older, "A.BIN.CSV"), "read /dev/datalog/A.BIN");
    EXPECT_EQ(gaugelink::ReadCommand(older, "A.TXT.BMP"), "read /dev/datalog/A.TXT");
    EXPECT_EQ(gaugelink::ReadCommand(older, ".CSV"), "read /dev/datalog/.CSV");
    EXPECT_EQ(gaugelink::ReadCommand(older, "D.ZEN"), "read /dev/datalog/D.ZEN");
    // The screen capture takes no selection and always reads /sd/datalog/SCREEN.
    EXPECT_EQ(gaugelink::ScreenCaptureCommand(), "read /sd/datalog/SCREEN");

    // Writes drop .csv the same way but keep .TXT.
    EXPECT_EQ(gaugelink::WriteCommand(older, "t2.csv"), "write /dev/datalog/T2");
    EXPECT_EQ(gaugelink::WriteCommand(newerEmptySd, "t2.csv"), "write /sd/datalog/T2");
    EXPECT_EQ(gaugelink::WriteCommand(sdUpper, "t2.csv"), "write /sd/datalog/T2");
    EXPECT_EQ(gaugelink::WriteCommand(gageExport, "T2.TXT"), "write /dev/export/T2.TXT");
}
