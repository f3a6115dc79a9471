// Which files the export refuses before it writes a line.
#include <gtest/gtest.h>

#include "ConsoleCapture.h"
#include "ExportDispatcher.h"
#include "SessionTexts.h"
#include "ZenFileBuilder.h"
#include "nativefile/DataLoggerSession.h"

using namespace converter;
using namespace nativefile;

namespace {

// Opens a session from the builder's bytes in memory and exports in the given mode into a string.
// The return of ExportDataLoggerFile goes to *result and the written text is returned. A failed
// open is recorded as a failure, but the export still runs.
std::string Export(const ZenFileBuilder& file, int mode, int* result) {
    DataLoggerSession session;
    EXPECT_TRUE(OpenDataLoggerSessionFromMemory(session, file.Bytes()));
    std::string sink;
    CsvOutput out;
    out.CollectInto(&sink);
    *result = ExportDataLoggerFile(session, mode, out);
    return sink;
}

TEST(ExportDispatch, TypesWithoutExportFailWithoutALine) {
    // File types 6, 7, 9, 13 and 300 get no export. In both modes the result is 0 and nothing is
    // written, not even a header.
    for (int type : {6, 7, 9, 13, 300}) {
        ZenFileBuilder file(2);
        file.FileType(static_cast<std::uint16_t>(type))
            .PartLengths(1, 0, 0)
            .StartId("1")
            .EndId("2")
            .Step(0, 1);
        file.Entry(1, 0);
        for (int mode : {0, 1}) {
            int result = -1;
            EXPECT_EQ(Export(file, mode, &result), "") << type;
            EXPECT_EQ(result, 0) << type;
        }
    }
}

TEST(ExportDispatch, AnIndexTooShortForThePositionsFailsFirst) {
    // 900 x 900 positions, but an index of ten entries.
    ZenFileBuilder file(2);
    file.PartLengths(3, 3, 0).StartId("001001").EndId("900900").Step(0, 1).Step(1, 1).IncrementOrder(1, 2);
    // Only entry 9 exists, so the index has ten entries against 810000 positions. The export
    // refuses before writing any line.
    file.Entry(9, 0);
    for (int mode : {0, 1}) {
        int result = -1;
        EXPECT_EQ(Export(file, mode, &result), "");
        EXPECT_EQ(result, 0);
    }
    // Adding the entry for the last position, 900 × 900 − 1, makes the index long enough. Mode 0
    // then writes lines and returns 1.
    file.Entry(900 * 900 - 1, 0);
    int result = -1;
    EXPECT_FALSE(Export(file, 0, &result).empty());
    EXPECT_EQ(result, 1);
}

TEST(ExportDispatch, AReadErrorStopsTheExportAndKeepsWhatWasWritten) {
    // A 2D+CPT file whose custom point area runs into a name without its terminator.
    ZenFileBuilder file(3);
    file.PartLengths(1, 1, 1).StartId("A11").EndId("A11").Step(0, 1).Step(1, 1).Step(2, 1).IncrementOrder(
        1, 2, 3);
    // Fills 20 bytes with X and no terminator.
    file.Text(226 + 20 * 4, std::string(20, 'X'), 20);
    file.Entry(0, 0);
    int result = -1;
    // The description line is still written before the read error. The result is 0 and no custom
    // point line follows.
    std::string written = Export(file, 1, &result);
    EXPECT_EQ(result, 0);
    EXPECT_NE(written.find("DESCRIPTION:,"), std::string::npos);
    EXPECT_EQ(written.find("CUSTOM POINT #"), std::string::npos);
}

TEST(SessionTexts, CustomPointNamesAboveNineteenAreNone) {
    ZenFileBuilder file(1);
    file.PartLengths(1, 1, 0)
        .StartId("A1")
        .EndId("A2")
        .Step(0, 1)
        .Step(1, 1)
        .CustomPoint(19, "LAST")
        .Entry(1, 0);
    DataLoggerSession session;
    ASSERT_TRUE(OpenDataLoggerSessionFromMemory(session, file.Bytes()));
    // Point 19 holds a name, point 20 gives none, and the manual label lookup at 100 gives an
    // empty text.
    EXPECT_EQ(CustomPointName(session, 19).value_or("none"), "LAST");
    EXPECT_FALSE(CustomPointName(session, 20));
    EXPECT_EQ(ManualLabelText(session, 100, 0), "");
}

} // namespace
