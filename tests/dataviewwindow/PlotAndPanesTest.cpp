// The data view's plot computations and panes without a window: the cases
// the window tests do not reach, on small files and on a recording chart.
#include "chart/RecordingChart.h"
#include "dataview/DataFileLoader.h"
#include "dataview/PlotNumbering.h"
#include "dataview/PlotShapes.h"
#include "dataview/ReadingPlot.h"
#include "dataview/SetupNotesPanes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dataview;

namespace {

// Records a test failure without stopping if loading fails, and returns the parsed file either way
// so later expectations still show what was read.
DataLoggerCsvFile Load(const std::string& text) {
    DataFileLoadResult result = LoadDataLoggerCsvText(text);
    EXPECT_TRUE(result.Ok());
    return result.file;
}

// A flaw-detector file whose one reading uses setup 3. Setups 0 to 2 give only units. Setup 3 has
// a percent level, an empty ENABLE GATE 2 cell and a two-word alarm, so the cutting rules can be
// checked.
const char* kFlawSetups =
    "ZOD: 1,PRODUCT: 47-312,VERSION: V3.03.03\n"
    "FILENAME,TYPE,# ID,# SETUP,# NOTES\nF.CSV,LINEAR,1,4,0\n\n"
    "ID,UNITS,SETUP,A SCAN,B SCAN\nF1,IN,3,OFF,OFF\n\n"
    "SETUP,0\nUNITS,IN\nSETUP,1\nUNITS,IN\nSETUP,2\nUNITS,IN\n"
    "SETUP,3\nDELAY,12.5 US\nGATE 1 LEVEL,40 %\nENABLE GATE 2,\nGATE 1 ALARM,NEG ONLY\n";

} // namespace

TEST(DataViewPanes, FlawSetupValuesAreCutAsTheGaugeWritesThem) {
    const DataLoggerCsvFile file = Load(kFlawSetups);
    SetupValues values;
    // Storing keeps the gate level only up to the percent sign and the alarm only up to its first
    // blank, while SetupListRows below shows the cells as written.
    StoreSetupValues(file, "3", values);
    EXPECT_EQ(values.delay, "12.5 US");
    EXPECT_EQ(values.gate1Level, "40 ");
    EXPECT_EQ(values.enableGate2, "ON"); // an empty value keeps the default
    EXPECT_EQ(values.gate1Alarm, "NEG");
    // Setup 3 holds four name/value lines, listed in file order.
    const auto rows = SetupListRows(file, "3");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"DELAY", "12.5 US"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"GATE 1 LEVEL", "40 %"}));
    // A new setup resets what it replaces and keeps what a setup may leave out.
    values.units = "MM";
    // Setup 0 writes UNITS, so the MM set above is replaced. It has no B-scan range, so 2.0
    // survives, while delay and alarm fall back to "" and OFF.
    values.bScanRange = "2.0";
    StoreSetupValues(file, "0", values);
    EXPECT_EQ(values.delay, "");
    EXPECT_EQ(values.gate1Alarm, "OFF");
    EXPECT_EQ(values.units, "IN");
    EXPECT_EQ(values.bScanRange, "2.0");
    // A dash or a setup number the file lacks lists nothing.
    EXPECT_TRUE(SetupListRows(file, "-").empty());
    EXPECT_TRUE(SetupListRows(file, "77").empty());
}

TEST(DataViewPanes, ClassicSetupAndNoteCellsSelectTheirLines) {
    // A classic file puts setups and notes in tables, with a header line naming the columns.
    const DataLoggerCsvFile file = Load("Filename,Type,# ID,# Setup,# Notes,\nC.CSV,LINEAR,1,2,2,\n\n"
                                        "ID,Thickness,Note #,Setup #,\n0001,0.250,1,2,\n\n"
                                        "Setup #,Units,Velocity,\n1,IN,0.233,\n2,MM,5918,\n\n"
                                        "Note #,Note Text,Where,\n1,CORROSION,ELBOW,\n2,PITTING,,\n");
    // Each column name pairs with setup 2's cell under it, and the leading setup number is left
    // out.
    EXPECT_EQ(SetupListRows(file, "2"),
              (std::vector<std::pair<std::string, std::string>>{{"Units", "MM"}, {"Velocity", "5918"}}));
    // Setup 0 is the header line itself: listed, but its names are no values for the plot.
    EXPECT_EQ(SetupListRows(file, "0")[0], (std::pair<std::string, std::string>{"Units", "Units"}));
    SetupValues values;
    values.units = "IN";
    // Cells 0, dash and empty must all leave the stored units untouched.
    for (const char* cell : {"0", "-", ""}) {
        StoreSetupValues(file, cell, values);
        EXPECT_EQ(values.units, "IN") << cell;
    }
    StoreSetupValues(file, "2", values);
    EXPECT_EQ(values.units, "MM");
    // Each non-empty cell after the note number becomes a line ending in CRLF, so note 2's empty
    // Where cell adds nothing, and an unknown note gives "".
    EXPECT_EQ(NotesText(file, "1"), "CORROSION\r\nELBOW\r\n");
    EXPECT_EQ(NotesText(file, "2"), "PITTING\r\n");
    EXPECT_EQ(NotesText(file, "9"), "");
}

TEST(DataViewPanes, ADesignatorsNoteEndsBeforeTheCommasAndBlanksAfterIt) {
    DataLoggerCsvFile file;
    file.familyGauge = true;
    // These family-gauge notes are keyed by a letter. The lines test trailing commas, blanks and
    // tabs, a note of only blanks, a leading blank before the letter, and a comma inside the text.
    for (const char* line : {"A,INLET,", "B,NOZZLE HOT, ", "C,ELBOW,,,,\t", "D,   ", " E,WELD, SEAM"})
        file.noteRows.push_back(datafile::CellList{line});
    EXPECT_EQ(NotesText(file, "AB"), "INLET\r\nNOZZLE HOT\r\n");
    // The blank between C and D adds no line, and D's all-blank note still adds an empty line.
    EXPECT_EQ(NotesText(file, "C D"), "ELBOW\r\n\r\n");
    EXPECT_EQ(NotesText(file, "E"), "WELD, SEAM\r\n");
}

TEST(DataViewPlotShapes, ExtentsSettingsAndTitles) {
    // 181 points get a 0 to 255 height and 180 points a 0 to 100 height, with the x end equal to
    // the count.
    EXPECT_EQ(ExtentOf(181).xEnd, 181);
    EXPECT_EQ(ExtentOf(181).yEnd, 255);
    EXPECT_EQ(ExtentOf(180).xEnd, 180);
    EXPECT_EQ(ExtentOf(180).yEnd, 100);
    AScanSettings settings;
    // Each cell splits at its first '=', so DELAY keeps "1=2". "X MARKER1" does not match MARKER1,
    // and the empty cell is skipped.
    ReadAScanSettings(datafile::CellList{"X MARKER1=12", "DELAY=1=2", "", "ECHO WIND=150", "MARKER1=14"},
                      settings);
    EXPECT_EQ(settings.marker1, "14"); // the later cell wins
    EXPECT_EQ(settings.delay, "1=2");
    EXPECT_EQ(settings.window, "150");
    EXPECT_EQ(XAxisTitle("", ""), std::string(75, ' ') + "0.000");
    EXPECT_EQ(PlotTitle("F1", "12", "0.250", "IN", "BODY MIN"), "F1 - ID # 12 THK 0.250 IN (MIN)");
    // With no thickness, the THK, unit and MIN parts are all dropped.
    EXPECT_EQ(PlotTitle("F1", "12", "", "IN", "BODY MIN"), "F1 - ID # 12");
    // The distance follows after one blank, with or without the MIN suffix.
    EXPECT_EQ(PlotTitle("F1", "12", "0.250", "IN", "BODY MIN", "DT +0.500"),
              "F1 - ID # 12 THK 0.250 IN (MIN) DT +0.500");
    EXPECT_EQ(PlotTitle("F1", "12", "0.250", "IN", "BODY", "DT +0.500"),
              "F1 - ID # 12 THK 0.250 IN DT +0.500");
    EXPECT_EQ(PlotTitle("F1", "12", "", "IN", "BODY", "DT +0.500"), "F1 - ID # 12 DT +0.500");
    // A bare B-scan range gets the unit; one that carries it keeps it once.
    EXPECT_EQ(BScanRangeTitle("1.000", "IN"), "1.000IN");
    EXPECT_EQ(BScanRangeTitle("5.00 IN", "IN"), "5.00 IN");
    // Five readings after the segment's BODY ZERO row, 0.5 per reading.
    DataLoggerCsvFile file;
    file.segments = {{.start = 2, .end = 20, .zeroRow = 4}};
    // Row 9 is five rows after zero row 4, so 5 × 0.5 gives +2.500. Row 3 gives −0.500, and row 30
    // lies outside the 2 to 20 segment, so it gives no text.
    EXPECT_EQ(SegmentDistanceText(file, 9, "0.5"), "DT +2.500");
    EXPECT_EQ(SegmentDistanceText(file, 3, "0.5"), "DT -0.500");
    EXPECT_EQ(SegmentDistanceText(file, 30, "0.5"), "");
}

TEST(DataViewPlotShapes, AlarmColours) {
    const std::pair<const char*, COLORREF> cases[] = {
        {"OFF", PlotColor::kGreen},           {"-", PlotColor::kGreen},  {"", PlotColor::kGreen},
        {" HIGH ", PlotColor::kRed},          {"LOW", PlotColor::kRed},  {"LOW WARNING", PlotColor::kYellow},
        {"HIGH WARNING", PlotColor::kYellow}, {"ON", PlotColor::kGreen},
    };
    // Blanks around the alarm are ignored. OFF, dash, empty and ON are green, and plain HIGH or
    // LOW is red.
    for (const auto& [alarm, colour] : cases)
        EXPECT_EQ(AlarmColour(alarm), colour) << alarm;
}

TEST(DataViewPlotShapes, GateMarksAndRejectLevelsStayFinite) {
    // A gate starting at the delay is drawn from x = 5; NEG keeps only the lower prongs.
    const auto neg = GateMarkPoints({2.0, 1.0, 50, "NEG"}, 2.0, 2.2, 180, 100);
    ASSERT_TRUE(neg);
    ASSERT_EQ(neg->Count(), 31);
    EXPECT_EQ(neg->x[0], 5);
    EXPECT_EQ(neg->y[1], 50);
    EXPECT_EQ(neg->y[2], 45);
    // The end is worked out from the start before its move.
    EXPECT_DOUBLE_EQ(neg->x[16], 1.0 * 180 / 2.2);
    // An end at the screen's right edge moves 5 in.
    const auto wide = GateMarkPoints({0, 3.0, 50, ""}, 0, 2.2, 180, 100);
    EXPECT_DOUBLE_EQ(wide->x[16], 3.0 * 180 / 2.2 - 5);
    // A zero or negative range yields no marks.
    EXPECT_FALSE(GateMarkPoints({1, 1, 50, ""}, 0, 0, 180, 100));
    EXPECT_FALSE(GateMarkPoints({1, 1, 50, ""}, 0, -1, 180, 100));
    // Overflowing inputs must still give finite points.
    const auto huge = GateMarkPoints({1e308, 1e308, 1e308, ""}, -1e308, 1e-300, 180, 100);
    ASSERT_TRUE(huge);
    for (int i = 0; i < huge->Count(); ++i)
        EXPECT_TRUE(std::isfinite(huge->x[i]) && std::isfinite(huge->y[i]));

    EXPECT_EQ(RejectMarkLevels("30", 100, false), std::vector<int>{33});
    // With the flag set, the single mark gives way to two at two and three times its height.
    EXPECT_EQ(RejectMarkLevels("30", 100, true), (std::vector<int>{66, 99}));
    // Zero, negative, above 100, empty and non-numeric levels give no marks.
    for (const char* none : {"0", "-5", "101", "", "X"})
        EXPECT_TRUE(RejectMarkLevels(none, 100, false).empty()) << none;
}

TEST(DataViewPlot, ReadingWithoutWaveformResetsTheChart) {
    const DataLoggerCsvFile file =
        Load("Filename,Type,# ID,\nN.CSV,LINEAR,1,\n\nID,Thickness,Meas Mode,A Scan,\n"
             "0001,0.250,STD,OFF,\n");
    chart::RecordingChart chart;
    PlotOverlays overlays;
    // A caption stub that ignores Show and Hide, since this reading has no legs to label.
    struct : LegsCaption {
        void Show(const std::string&) override {}
        void Hide() override {}
    } caption;
    SetupValues setup;
    setup.measMode = "STD";
    PlotInput input;
    input.file = &file;
    input.fileName = "N.CSV";
    input.reading.id = "0001";
    input.reading.thickness = "0.250";
    input.setup = &setup;
    PlotViewState view;
    // With A SCAN OFF there is no waveform, so Plot must still reset the axes and leave series 0
    // visible but empty.
    ReadingPlot(chart, overlays, caption).Plot(input, view);
    const chart::ChartState& s = chart.State();
    EXPECT_EQ(s.axes[0].max, 180);
    EXPECT_EQ(s.axes[1].min, -5);
    EXPECT_EQ(s.axes[1].max, 100);
    EXPECT_EQ(s.axes[0].title, std::string(75, ' ') + "0.000");
    EXPECT_TRUE(s.series[0].visible);
    EXPECT_TRUE(s.series[0].points.empty());
    // STD with MARKER1 0 marks x = 1; no main-bang blank without MB BLANK.
    EXPECT_EQ(s.series[2].points, (std::vector<chart::Point>{{1, -5}}));
    EXPECT_FALSE(s.series[4].visible);
    // setup.units is left empty, and the expected title keeps the blanks around where the unit
    // would stand.
    EXPECT_EQ(s.titles[0].text, "N.CSV - ID # 0001 THK 0.250  ");
    // One Plot call refreshes the chart exactly once.
    EXPECT_EQ(chart.RefreshCount(), 1);
}
