// The data view window driven as the user drives it: opening files of every
// kind, clicking rows, arrow keys, sorting, the radios, MIN, the B-scan
// position bar, copying, printing and closing; the chart is checked through
// its recorded state.
#include "DataViewFixture.h"
#include "DetailedExportText.h"
#include "chart/Printer.h"
#include "dataview/DataFileLoader.h"
#include "testsupport/ScriptedPrintDialogs.h"

#include <QClipboard>
#include <QPushButton>
#include <QScrollBar>

using namespace dataview;

namespace {

// Every .csv under the three fixture folders except names containing _grid, sorted because
// directory_iterator gives no fixed order.
std::vector<std::string> FixtureFiles() {
    std::vector<std::string> files;
    for (const char* folder : {DATAVIEW_FIXTURES, DATAVIEW_WINDOW_FIXTURES, CONVERTER_GOLDEN})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".csv" && name.find("_grid") == std::string::npos)
                files.push_back(entry.path().string());
        }
    std::sort(files.begin(), files.end());
    return files;
}

// Pairs (k, MIN k), (k, MAX k) of a waveform.
std::vector<chart::Point> Envelope(const std::vector<int>& min, const std::vector<int>& max) {
    // Two points per sample k, MIN then MAX at the same x; max sets the length, so min must be at
    // least as long. Example: min {1, 2, 3} and max {7, 8, 9} give (0,1), (0,7), (1,2), (1,8),
    // (2,3), (2,9).
    std::vector<chart::Point> points;
    for (std::size_t k = 0; k < max.size(); ++k) {
        points.push_back({double(k), double(min[k])});
        points.push_back({double(k), double(max[k])});
    }
    return points;
}

} // namespace

TEST_F(DataViewTest, EveryKindOfFileOpensWithEveryStoredRowAndStepsThroughItsReadings) {
    const auto files = FixtureFiles();
    // Guards against a wrong folder turning the loop into a near-empty pass.
    ASSERT_GT(files.size(), 20u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        // The file is loaded again, apart from the window, to compare the list against what the
        // loader reads.
        const DataFileLoadResult loaded = LoadDataLoggerCsvFile(path);
        ASSERT_TRUE(loaded.Ok());
        dataview::CDataViewDlg* v = Open(path);
        ASSERT_NE(v, nullptr);
        const std::string name = ascii::Upper(std::filesystem::path(path).filename().string());
        EXPECT_EQ(v->GetWindowText(), "Data View - " + name);
        ASSERT_EQ(v->m_listReadings.GetItemCount(), loaded.file.ReadingRowCount());
        EXPECT_EQ(v->m_listReadings.GetHeaderCtrl()->GetItemCount(), int(loaded.file.columnNames.size()));
        // The list's first column, in the order it opens, must match the file's rows one for one.
        for (int row = 0; row < loaded.file.ReadingRowCount(); ++row)
            EXPECT_EQ(Cell(v, row, 0), std::string(loaded.file.readingRows[row][0]));
        // Every reading plots once, each plot ending in one refresh.
        const int refreshes = v->m_chart.Recording().RefreshCount();
        EXPECT_GE(refreshes, 1);
        // rfind from position 0 is a starts-with check on the title prefix.
        EXPECT_EQ(Title(v).rfind(name + " - ID # ", 0), 0u) << Title(v);
        for (int row = 1; row < loaded.file.ReadingRowCount(); ++row)
            Key(v, Qt::Key_Down);
        // Each Down from row 0 plots once more: a file of 8 rows takes 7 keys and 7 refreshes; max
        // keeps a file of 0 rows at no change.
        EXPECT_EQ(v->m_chart.Recording().RefreshCount(),
                  refreshes + std::max(0, loaded.file.ReadingRowCount() - 1));
        // Closed and events processed so the window frees itself; the OpenCount check after the
        // loop relies on each of these closes.
        v->GetSafeHwnd()->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(dataview::CDataViewDlg::OpenCount(), 0);
}

TEST_F(DataViewTest, ClassicReadingPlotsItsWaveformSetupAndNote) {
    dataview::CDataViewDlg* v = Open(LoaderFixture("classic_gauge.csv"));
    ASSERT_NE(v, nullptr);
    // Row 0: twelve samples, setup 1, note 1, STD mode without markers in its settings.
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).points,
              Envelope({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(Series(v, ChartSeries::kWaveform).visible);
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).color, PlotColor::kGreen);
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).name, "Bar Data");
    EXPECT_EQ(Series(v, ChartSeries::kMarker).points, Points({{1, -5}}));
    EXPECT_EQ(Series(v, ChartSeries::kMarker).markerColor, PlotColor::kWhite);
    EXPECT_FALSE(Series(v, ChartSeries::kMainBangBlank).visible);
    EXPECT_EQ(Axis(v, ChartAxis::kBottom).max, 180);
    EXPECT_EQ(Axis(v, ChartAxis::kLeft).min, -5);
    EXPECT_EQ(Axis(v, ChartAxis::kLeft).max, 100);
    EXPECT_EQ(Axis(v, ChartAxis::kRight).crossing, 180);
    EXPECT_EQ(Axis(v, ChartAxis::kTop).crossing, 100);
    // Delay label, 75 spaces, then the range end.
    EXPECT_EQ(Axis(v, ChartAxis::kBottom).title, "0.000IN" + std::string(75, ' ') + "1.000");
    EXPECT_EQ(Title(v), "CLASSIC_GAUGE.CSV - ID # 0001 THK 0.250 IN ");
    EXPECT_EQ(Chart(v).titles[0].color, PlotColor::kYellow);
    EXPECT_EQ(Column(v->m_listSetup, 0),
              (std::vector<std::string>{"Units", "Velocity", "Diff Ref", "Low Alarm", "High Alarm"}));
    EXPECT_EQ(Column(v->m_listSetup, 1),
              (std::vector<std::string>{"IN", "0.23300", "0.500", "0.100", "0.500"}));
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_EDIT_NOTES), "CORROSION\n");
    // The file has B-scan readings: the B-scan radio is chosen, MIN is offered, nothing sorts.
    EXPECT_TRUE(v->IsDlgButtonChecked(dataview::IDC_RADIO_BSCAN));
    EXPECT_FALSE(v->IsDlgButtonChecked(dataview::IDC_RADIO_ASCAN));
    EXPECT_TRUE(Control(v, dataview::IDC_BTN_MIN)->isVisibleTo(v->GetSafeHwnd()));
    EXPECT_EQ(v->m_header.m_nSortColumn, -1);
    // A header click on a file with B-scan readings leaves the order as it is: row 0 still holds
    // ID 0001.
    v->OnLvnColumnclickReadingsList(1);
    EXPECT_EQ(Cell(v, 0, 0), "0001");

    // A row stored with its short cells padded, and an empty cell shown as "-".
    EXPECT_EQ(Cell(v, 6, 1), "-");
    EXPECT_EQ(Cell(v, 6, 2), "  ");
    EXPECT_EQ(Cell(v, 6, 11), "-");
}

TEST_F(DataViewTest, ArrowKeysClicksAndMinFollowTheSegments) {
    dataview::CDataViewDlg* v = Open(LoaderFixture("classic_gauge.csv"));
    ASSERT_NE(v, nullptr);
    // Up on the first row changes nothing but the controls.
    Key(v, Qt::Key_Up);
    // Row 0 has no reading above it, so the plotted row stays 0.
    EXPECT_EQ(v->m_nPlotRow, 0);
    // Down: the START MIN row without A-scan switches the first plot to the B-scan view.
    Key(v, Qt::Key_Down);
    EXPECT_EQ(v->m_nPlotRow, 1);
    EXPECT_TRUE(v->m_view.bScanView);
    // The waveform series is hidden, not emptied, in the B-scan view.
    EXPECT_FALSE(Series(v, ChartSeries::kWaveform).visible);
    EXPECT_EQ(Title(v), "CLASSIC_GAUGE.CSV - ID # 0002 THK 0.251 IN (MIN) DT -0.000");
    EXPECT_FALSE(Control(v, dataview::IDC_RADIO_ASCAN)->isEnabled());
    // A click on the reading after the segment: a classic file keeps no
    // waveform after a B-scan reading without one, so the chart is reset.
    ClickRow(v, 5);
    EXPECT_EQ(v->m_nPlotRow, 5);
    EXPECT_TRUE(Series(v, ChartSeries::kWaveform).points.empty());
    // No delay label is left before the 75 spaces, and the range end reads 0.000.
    EXPECT_EQ(Axis(v, ChartAxis::kBottom).title, std::string(75, ' ') + "0.000");
    // The reading's own unit, not its setup's (MM).
    EXPECT_EQ(Title(v), "CLASSIC_GAUGE.CSV - ID # 0006 THK 0.254 IN ");
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_EDIT_NOTES), "PITTING\n");
    // MIN outside every segment jumps to the file's first minimum.
    static_cast<QPushButton*>(Control(v, dataview::IDC_BTN_MIN))->click();
    EXPECT_EQ(SelectedRows(v), std::vector<int>{1});
    EXPECT_EQ(v->m_nPlotRow, 1);
    // MIN inside the segment jumps to the segment's minimum.
    ClickRow(v, 3);
    static_cast<QPushButton*>(Control(v, dataview::IDC_BTN_MIN))->click();
    EXPECT_EQ(SelectedRows(v), std::vector<int>{1});
    // The segment holding row 3 starts at row 1, which is also where its minimum lies.
    EXPECT_EQ(v->m_nSelSegmentStart, 1);
    // Down on the last row changes nothing.
    ClickRow(v, 7);
    // Taken after the click, so an unchanged count proves the key drew nothing.
    const int refreshes = v->m_chart.Recording().RefreshCount();
    Key(v, Qt::Key_Down);
    EXPECT_EQ(v->m_nPlotRow, 7);
    EXPECT_EQ(v->m_chart.Recording().RefreshCount(), refreshes);
}

TEST_F(DataViewTest, SortedListStillPlotsTheSelectedReadingsOwnWaveform) {
    dataview::CDataViewDlg* v = Open(WindowFixture("thickness_echo.csv"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_header.m_nSortColumn, 0);
    EXPECT_FALSE(v->m_header.m_bSortAscending);
    const auto& file = v->File();
    // Builds the expected envelope from the file's own MIN and MAX cells for a file row, whatever
    // place the row has in the sorted list.
    const auto waveformOf = [&](int fileRow) {
        std::vector<int> min, max;
        for (std::size_t k = 0; k < EntryAt(file.maxData, fileRow).size(); ++k) {
            min.push_back(std::stoi(std::string(EntryAt(file.minData, fileRow)[k])));
            max.push_back(std::stoi(std::string(EntryAt(file.maxData, fileRow)[k])));
        }
        return Envelope(min, max);
    };
    const auto header = [&](int column) {
        QTreeView* view = Readings(v);
        // Emits the header's signal directly instead of clicking its pixels.
        emit view->header()->sectionClicked(column);
    };
    header(0);
    // A second choice of the sorted column reverses its order.
    EXPECT_TRUE(v->m_header.m_bSortAscending);
    EXPECT_EQ(Column(v->m_listReadings, 0), (std::vector<std::string>{"P1", "P2", "P3", "P4"}));
    header(1);
    // A newly chosen column 1 sorts ascending; a second click on it gives the exact reverse.
    EXPECT_EQ(Column(v->m_listReadings, 0), (std::vector<std::string>{"P2", "P3", "P1", "P4"}));
    header(1);
    EXPECT_EQ(Column(v->m_listReadings, 0), (std::vector<std::string>{"P4", "P1", "P3", "P2"}));
    EXPECT_EQ(v->m_header.m_nSortColumn, 1);
    EXPECT_FALSE(v->m_header.m_bSortAscending);
    header(0);
    // Column 0 chosen afresh sorts descending, unlike column 1.
    EXPECT_FALSE(v->m_header.m_bSortAscending);
    header(1);
    // Column 1 afresh, then reversed: P4, P1, P3, P2, the order the clicks and keys below rely on.
    header(1);

    ClickRow(v, 0); // P4, file row 3
    // The plotted row is the file row, 3, not the list row, 0.
    EXPECT_EQ(v->m_nPlotRow, 3);
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).points, waveformOf(3));
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).color, PlotColor::kYellow); // HIGH WARNING
    EXPECT_EQ(Title(v), "THICKNESS_ECHO.CSV - ID # P4 THK 0.251 IN ");
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_EDIT_NOTES), "INLET ELBOW\n");
    Key(v, Qt::Key_Down); // P1, file row 0: STD marker, main-bang blank, window bracket
    EXPECT_EQ(v->m_nPlotRow, 0);
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).points, waveformOf(0));
    EXPECT_EQ(Series(v, ChartSeries::kMarker).points, Points({{59, -5}}));
    EXPECT_EQ(Series(v, ChartSeries::kMainBangBlank).points, Points({{1, -5}, {14, -5}}));
    EXPECT_EQ(Series(v, ChartSeries::kMainBangBlank).color, PlotColor::kOrange);
    EXPECT_EQ(Series(v, ChartSeries::kMainBangBlank).lineWidth, 3);
    EXPECT_EQ(Series(v, ChartSeries::kWindowBracket).points,
              Points({{14, 96}, {14, 99}, {150, 99}, {150, 96}}));
    EXPECT_EQ(Axis(v, ChartAxis::kLeft).min, -10); // a family gauge
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_EDIT_NOTES), "INLET ELBOW\nWELD SEAM\n");
    Key(v, Qt::Key_Down);
    // Two keys: P3, then P2.
    Key(v, Qt::Key_Down); // P2, file row 1: E TO E bracket and interface blank, LOW alarm
    EXPECT_EQ(v->m_nPlotRow, 1);
    EXPECT_EQ(Series(v, ChartSeries::kMarkerBracket).points,
              Points({{60, -2}, {60, -10}, {122, -10}, {122, -2}}));
    EXPECT_EQ(Series(v, ChartSeries::kMarkerBracket).color, PlotColor::kDarkGreen);
    EXPECT_FALSE(Series(v, ChartSeries::kMarker).visible);
    EXPECT_EQ(Series(v, ChartSeries::kInterfaceBlank).points, Points({{60, -3}, {60, -3}}));
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).color, PlotColor::kRed);
    EXPECT_EQ(Column(v->m_listSetup, 1),
              (std::vector<std::string>{"IN", "0.23300", "0.500", "0.001", "HIGH ", "D791"}));
}

TEST_F(DataViewTest, FlawDetectorReadingDrawsGatesRejectPeakAndScaledWaveform) {
    struct DacSpy : PlotOverlays {
        // Keeps each DAC table the plot hands over, in place of drawing it.
        std::vector<DacTablePoints> calls;
        void PlotDacCurves(chart::ChartControl&, const DacTablePoints& dac, const PlotInput&,
                           const PlotExtent&) override {
            calls.push_back(dac);
        }
    } spy;
    dataview::CDataViewDlg* v = Open(WindowFixture("flaw_echo.csv"));
    ASSERT_NE(v, nullptr);
    v->SetOverlays(&spy);
    ClickRow(v, 0);
    // One row click draws the DAC curves once.
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls[0].names, (std::vector<std::string>{" 0.29 IN", " 0.87 IN", " 1.45 IN"}));
    EXPECT_EQ(spy.calls[0].amplitudes, (std::vector<int>{400, 300, 180}));
    EXPECT_EQ(spy.calls[0].positions, (std::vector<int>{200, 600, 1000}));

    // Gate 1 from 0.80 IN, 0.40 IN wide, at 40 % of the screen, alarm POS: only upper prongs.
    const auto& gate1 = Series(v, ChartSeries::kInterfaceBlank).points;
    ASSERT_EQ(gate1.size(), 31u);
    // Worked through: x0 = 0.8 × 180 / 2.2 ≈ 65.45 and x1 = 0.4 × 180 / 2.2 + x0 ≈ 98.18. Point 1
    // sits 6 left of x0, point 17 sits 6 right of x1, and point 1 is 5 above the 40 level of point
    // 2.
    const double x0 = 0.8 * 180 / 2.2, x1 = 0.4 * 180 / 2.2 + x0;
    EXPECT_DOUBLE_EQ(gate1[0].x, x0);
    EXPECT_DOUBLE_EQ(gate1[1].x, x0 - 6);
    EXPECT_DOUBLE_EQ(gate1[1].y, 45);
    EXPECT_DOUBLE_EQ(gate1[2].y, 40);
    EXPECT_DOUBLE_EQ(gate1[16].x, x1);
    EXPECT_DOUBLE_EQ(gate1[17].x, x1 + 6);
    EXPECT_EQ(Series(v, ChartSeries::kInterfaceBlank).color, PlotColor::kCyan);
    // Gate 2 at 60 %, both prongs.
    const auto& gate2 = Series(v, ChartSeries::kC3Blank).points;
    ASSERT_EQ(gate2.size(), 31u);
    // Point 2 lies at 55, 5 below the 60 level, where gate 1's point 2 lies on its own level.
    EXPECT_DOUBLE_EQ(gate2[2].y, 55);
    EXPECT_EQ(Series(v, ChartSeries::kC3Blank).color, PlotColor::kOrange);
    // Reject 10 % of Y end 100.
    EXPECT_EQ(Series(v, ChartSeries::kRejectMark).points, Points({{0, 10}}));
    EXPECT_FALSE(Series(v, ChartSeries::kRejectMarkRf).visible);
    // The peak trace and the scaled waveform; the raw samples stay hidden.
    EXPECT_EQ(Series(v, ChartSeries::kPeak).points.size(), 360u);
    EXPECT_EQ(Series(v, ChartSeries::kPeak).color, PlotColor::kBlue);
    const auto& scaled = Series(v, ChartSeries::kScaledWaveform);
    ASSERT_EQ(scaled.points.size(), 360u);
    const int max0 = std::stoi(std::string(v->File().maxData[0][0]));
    // The expected value is made in float first, so it carries the same single-precision rounding
    // as the plotted point.
    EXPECT_DOUBLE_EQ(scaled.points[1].y, double(float(max0) * FlawSampleScale()));
    EXPECT_TRUE(scaled.visible);
    EXPECT_FALSE(Series(v, ChartSeries::kWaveform).visible);
    // The flaw reading's title carries only its ID.
    EXPECT_EQ(Title(v), "FLAW_ECHO.CSV - ID # W1");
    EXPECT_FALSE(Control(v, dataview::IDC_STATIC_LEGS_CAPTION)->isVisibleTo(v->GetSafeHwnd()));

    // Setup 1: RF, reject 30 %, gate 2 off.
    Key(v, Qt::Key_Down);
    EXPECT_EQ(Series(v, ChartSeries::kRejectMark).points, Points({{0, 66}}));
    EXPECT_EQ(Series(v, ChartSeries::kRejectMarkRf).points, Points({{0, 99}}));
    EXPECT_DOUBLE_EQ(Series(v, ChartSeries::kInterfaceBlank).points[0].y, 70);
    EXPECT_FALSE(Series(v, ChartSeries::kC3Blank).visible);
    const int max1 = std::stoi(std::string(v->File().maxData[1][0]));
    // RF: the trace stays where the axis shows it.
    EXPECT_DOUBLE_EQ(Series(v, ChartSeries::kScaledWaveform).points[1].y,
                     double(float(max1) * FlawSampleScale()));
    EXPECT_TRUE(Series(v, ChartSeries::kScaledWaveform).visible);
    // Checked over all points, not only point 1, since the RF trace must stay within the left
    // axis.
    for (const chart::Point& p : Series(v, ChartSeries::kScaledWaveform).points)
        EXPECT_TRUE(p.y >= Axis(v, ChartAxis::kLeft).min && p.y <= Axis(v, ChartAxis::kLeft).max) << p.y;
    // This file's setup labels stay as stored, in capitals, unlike the classic file's Units.
    EXPECT_EQ(Column(v->m_listSetup, 0).at(0), "UNITS");
}

TEST_F(DataViewTest, AFamilyBScanReadingWithoutItsTableShowsItsOwnCells) {
    // B-scan bits on without a B-scan block: the converter writes no table.
    dataview::CDataViewDlg* v =
        OpenText("NOTABLE.CSV", "ZOD: 1,PRODUCT: 47-310,VERSION: V3.03.03\n"
                                "FILENAME,TYPE,# ID,# SETUP,# NOTES\nNOTABLE.CSV,LINEAR,3,1,0\n\n"
                                "ID,THICKNESS,UNITS,ALARM,NOTE #,SETUP #,MEAS MODE,B SCAN,A SCAN\n"
                                "001,0.250,IN,OFF,,0,STD,ON,OFF\n002,0.260,IN,OFF,,0,STD,OFF,OFF\n"
                                "003,0.270,IN,OFF,,0,STD,ON,OFF\n\nSETUP #,UNITS,VELOCITY\n0,IN,0.23300\n");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_listReadings.GetItemCount(), 3);
    // Row 2, 003, is ON but has no table: the bar stays hidden and the title uses the row's own
    // thickness.
    ClickRow(v, 2);
    EXPECT_FALSE(v->m_scrollBScan.IsWindowVisible());
    EXPECT_EQ(Title(v), "NOTABLE.CSV - ID # 003 THK 0.270 IN ");
    EXPECT_EQ(Column(v->m_listSetup, 0), (std::vector<std::string>{"UNITS", "VELOCITY"}));
}

TEST_F(DataViewTest, AVelocityReadingIsTitledWithItsOwnUnit) {
    dataview::CDataViewDlg* v =
        OpenText("VELO.CSV", "ZOD: 1,PRODUCT: 47-310,VERSION: V3.03.03\n"
                             "FILENAME,TYPE,# ID,# SETUP,# NOTES\nVELO.CSV,LINEAR,2,1,0\n\n"
                             "ID,THICKNESS,UNITS,ALARM,NOTE #,SETUP #,MEAS MODE,B SCAN,A SCAN\n"
                             "V1, 5918,M/S,OFF,,0,STD,OFF,OFF\nV2,2.50,MM,OFF,,0,STD,OFF,OFF\n\n"
                             "SETUP #,UNITS,VELOCITY\n0,MM,5918\n");
    ASSERT_NE(v, nullptr);
    ClickRow(v, 0);
    // The thickness cell keeps its leading space, so two spaces follow THK; the unit is the
    // reading's M/S, not the setup's MM.
    EXPECT_EQ(Title(v), "VELO.CSV - ID # V1 THK  5918 M/S ");
    ClickRow(v, 1);
    EXPECT_EQ(Title(v), "VELO.CSV - ID # V2 THK 2.50 MM ");
}

TEST_F(DataViewTest, RadiosSwitchBetweenTheViewsOfAReadingWithBoth) {
    dataview::CDataViewDlg* v =
        OpenText("BOTH.CSV", "Product:47-306,Version:v1.09A,\n"
                             "Filename,Type,# ID,# Setup,# Notes,\nBOTH.CSV,LINEAR,2,0,0,\n\n"
                             "ID,Thickness,Units,Alarm,Meas Mode,B Scan,A Scan,\n"
                             "0001,0.250,IN,OFF,STD,START,ON,\n"
                             ",MAX DATA [3][0][0]\n,7,8,9,\n,MIN DATA [3][0][0]\n,1,2,3,\n"
                             ",DELAY=0.000IN,RANGE=1.000IN,\n"
                             "ID,Thickness,Units,Alarm,Meas Mode,B Scan,A Scan,\n"
                             "0002,0.240,IN,OFF,STD,STOP,OFF,\n");
    ASSERT_NE(v, nullptr);
    // Both radios are enabled for reading 0001, a START reading that holds a waveform.
    EXPECT_TRUE(Control(v, dataview::IDC_RADIO_ASCAN)->isEnabled());
    EXPECT_TRUE(Control(v, dataview::IDC_RADIO_BSCAN)->isEnabled());
    // The first plot of a START reading goes to the B-scan view.
    EXPECT_TRUE(v->m_view.bScanView);
    EXPECT_FALSE(Series(v, ChartSeries::kWaveform).visible);
    // Clicking the A-scan radio replots the same reading with its waveform.
    static_cast<QAbstractButton*>(Control(v, dataview::IDC_RADIO_ASCAN))->click();
    EXPECT_TRUE(v->m_view.aScanView);
    EXPECT_TRUE(Series(v, ChartSeries::kWaveform).visible);
    // Three samples: MIN 1, 2, 3 and MAX 7, 8, 9 from the file text above.
    EXPECT_EQ(Series(v, ChartSeries::kWaveform).points, Envelope({1, 2, 3}, {7, 8, 9}));
    EXPECT_EQ(Title(v), "BOTH.CSV - ID # 0001 THK 0.250 IN ");
    static_cast<QAbstractButton*>(Control(v, dataview::IDC_RADIO_BSCAN))->click();
    EXPECT_FALSE(v->m_view.aScanView);
    EXPECT_FALSE(Series(v, ChartSeries::kWaveform).visible);
    // A reading without A-scan disables both.
    Key(v, Qt::Key_Down);
    // Reading 0002 has A SCAN OFF.
    EXPECT_FALSE(Control(v, dataview::IDC_RADIO_ASCAN)->isEnabled());
}

TEST_F(DataViewTest, FamilyBScanReadingStepsThroughItsTableWithTheScrollBar) {
    dataview::CDataViewDlg* v = Open(LoaderFixture("family_gauge.csv"));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->m_scrollBScan.IsWindowVisible());
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_EDIT_NOTES), "INLET\n");
    EXPECT_EQ(Column(v->m_listSetup, 0), (std::vector<std::string>{"UNITS", "VELOCITY"}));
    ClickRow(v, 1);
    EXPECT_TRUE(v->m_scrollBScan.IsWindowVisible());
    int low = 0, high = 0;
    v->m_scrollBScan.GetScrollRange(&low, &high);
    // Three positions, 0 to 2.
    EXPECT_EQ(high, 2);
    // Position 0 is shown first, with ID 1, and m_nSelectedRow counts table positions, not file
    // rows.
    EXPECT_EQ(v->m_selected.id, "1");
    EXPECT_EQ(v->m_selected.thickness, "0.301");
    EXPECT_EQ(v->m_nSelectedRow, 0);
    auto* bar = static_cast<QScrollBar*>(v->m_scrollBScan.GetSafeHwnd());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v->m_nSelectedRow, 1);
    EXPECT_EQ(v->m_selected.thickness, "0.290");
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v->m_nSelectedRow, 2);
    EXPECT_EQ(v->m_selected.thickness, "0.305");
    EXPECT_EQ(Title(v), "FAMILY_GAUGE.CSV - ID # 3 THK 0.305 IN ");
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v->m_nSelectedRow, 2);
    // A step past the last position keeps position 2.
    EXPECT_EQ(bar->value(), 2);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(v->m_nSelectedRow, 1);
    EXPECT_EQ(v->m_selected.thickness, "0.290");
    // The reading of the second table shows its own one position.
    ClickRow(v, 3);
    v->m_scrollBScan.GetScrollRange(&low, &high);
    // One position: range 0 to 0.
    EXPECT_EQ(high, 0);
    EXPECT_EQ(v->m_selected.thickness, "0.321");
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_EDIT_NOTES), "INLET\nOUTLET\n");
    ClickRow(v, 2);
    // The bar hides again for row 2.
    EXPECT_FALSE(v->m_scrollBScan.IsWindowVisible());
}

TEST_F(DataViewTest, TheWindowShowsWhatTheFileHoldsWhateverItsHeaderCounts) {
    // A manual grid output whose labels read "ID" and "OD", "# ID" 0 and
    // "# SETUP" 1 over two setups; 105 B-scan readings, table k of k % 7 + 1
    // positions, the last after a B SCAN cell that reads OFF.
    using namespace dataview_test;
    std::string text =
        "ZOD: 1,PRODUCT: 47-310,VERSION: V3.03.03\n"
        "FILENAME,TYPE,FILE VERSION,DIM1 LEN,DIM1 # LABELS,DIM2 LEN,DIM2 # LABELS,1ST INC,"
        "PATTERN,# ID,# SETUP,# NOTES,CREATED,LAST SAVED\n"
        "FILE-NAME.CSV,2D-MANUAL,29,2,2,3,53,DIM2,STANDARD,0,1,16,0/0/65516 0:0,0/0/65516 0:0\n\n"
        "DIM1 LABELS:\nID,\nOD,\n\nDESCRIPTION:,\nLOCATION:,\nINSPECTOR ID:,\n" +
        NotesSection({"PIT"}) + ReadingHeader(kCorrosionHeader);
    for (int k = 0; k < 105; ++k) {
        // IDs ID0 to ID52, then OD53 to OD104; only k = 104 reads OFF.
        std::string row =
            CorrosionRow((k < 53 ? "ID" : "OD") + std::to_string(k), k == 104 ? "OFF" : "ON", false);
        // On odd k the first ,0,STD, of the row becomes ,1,STD, so odd rows use setup 1.
        row.replace(row.find(",0,STD,"), 7, k % 2 ? ",1,STD," : ",0,STD,");
        // k % 7 + 1 positions: k = 100 gives 100 % 7 + 1 = 3 positions, scroll range 0 to 2.
        text += row + BScanTableLines(k % 7 + 1, kCorrosionHeader, false);
    }
    // One more reading, LAST, with B SCAN OFF and no table, then two setups.
    text += CorrosionRow("LAST", "OFF", false) + CorrosionSetups(2);
    // rfind reaches the last setup line starting 1,IN,0.23300, which is setup 1's; its 14
    // characters, the line break included, are replaced so that setup 1 reads MM.
    text.replace(text.rfind("\n1,IN,0.23300,"), 14, "\n1,MM, 5918,");
    dataview::CDataViewDlg* v = OpenText("HELD.CSV", text);
    ASSERT_NE(v, nullptr);
    // 105 rows and LAST, though the header counts 0 IDs.
    ASSERT_EQ(v->m_listReadings.GetItemCount(), 106);
    EXPECT_EQ(Cell(v, 0, 0), "ID0");
    // Reading 101 and every other one shows its own table, never another's.
    for (int k = 0; k < 105; ++k) {
        SCOPED_TRACE(k);
        ClickRow(v, k);
        int low = 0, high = 0;
        v->m_scrollBScan.GetScrollRange(&low, &high);
        EXPECT_TRUE(v->m_scrollBScan.IsWindowVisible());
        // Each table's own size: high is k % 7.
        EXPECT_EQ(high, k % 7);
    }
    ClickRow(v, 100);
    EXPECT_TRUE(testing_ui::SaveScreenshot(v->GetSafeHwnd(), "dataview-bscan-reading-101.png"));
    // The table after the OFF cell is its reading's, drawn as an ON reading's is.
    ClickRow(v, 104);
    EXPECT_EQ(v->m_selected.bScan, "OFF");
    EXPECT_TRUE(Series(v, ChartSeries::kBScanNormal).visible);
    EXPECT_TRUE(testing_ui::SaveScreenshot(v->GetSafeHwnd(), "dataview-bscan-after-off.png"));
    // The second setup, past the header's count, has its values.
    ClickRow(v, 1);
    // Row 1 is k = 1, odd, so it uses setup 1, which was rewritten to MM.
    EXPECT_EQ(Column(v->m_listSetup, 1).at(0), "MM");
    EXPECT_TRUE(testing_ui::SaveScreenshot(v->GetSafeHwnd(), "dataview-setup-past-count.png"));
    ClickRow(v, 105);
    // Row 105 is LAST, without a table.
    EXPECT_FALSE(v->m_scrollBScan.IsWindowVisible());
}

TEST_F(DataViewTest, CopyGivesTheSelectedRowsAndATwoRowClickChangesNothing) {
    dataview::CDataViewDlg* v = Open(WindowFixture("thickness_echo.csv"));
    ASSERT_NE(v, nullptr);
    ClickRow(v, 0);
    const std::string title = Title(v);
    // Control-click adds row 2; with two rows selected nothing is replotted, so the title stays.
    ClickRow(v, 2, true);
    EXPECT_EQ(SelectedRows(v), (std::vector<int>{0, 2}));
    EXPECT_EQ(Title(v), title);
    static_cast<QPushButton*>(Control(v, dataview::IDC_BTN_COPY_ID_RECORDS))->click();
    // Each row's cells are joined by commas with a trailing comma, and rows are split by CR LF
    // with none after the last.
    EXPECT_EQ(
        QGuiApplication::clipboard()->text().toStdString(),
        "P1,0.250,IN,OFF,OFF,STD ,OFF,AB,0,STD,OFF,ON,\r\nP3,0.247,IN,OFF,OFF,STD ,OFF,-,0,STD,OFF,ON,");
    // With both rows deselected there is nothing to copy, and CopySelectedRows returns false.
    v->m_listReadings.SetItemState(0, 0, LVIS_SELECTED);
    v->m_listReadings.SetItemState(2, 0, LVIS_SELECTED);
    EXPECT_FALSE(v->CopySelectedRows());
}

TEST_F(DataViewTest, PrintPageAndPrintGraphAskThePrintDialogAndSayWhenPrintingFails) {
    dataview::CDataViewDlg* v = Open(WindowFixture("thickness_echo.csv"));
    ASSERT_NE(v, nullptr);
    chart::ScriptedPrintDialogs dialogs;
    const std::string page = root + "/page.pdf", graph = root + "/graph.pdf";
    // Answers are used in order: the page print takes the first, the graph print the second.
    dialogs.AnswerPdf(page);
    dialogs.AnswerPdf(graph);
    static_cast<QPushButton*>(Control(v, dataview::IDC_BTN_PRINT))->click();
    // exists is checked first because file_size throws on a missing file; a missing file then
    // counts as 0 and fails the check.
    EXPECT_GT(std::filesystem::exists(page) ? std::filesystem::file_size(page) : 0u, 1000u);
    static_cast<QPushButton*>(Control(v, dataview::IDC_BTN_PRINT_GRAPH))->click();
    // After both prints the chart records one print, the graph's.
    EXPECT_EQ(v->m_chart.Recording().PrintCount(), 1);
    EXPECT_GT(std::filesystem::exists(graph) ? std::filesystem::file_size(graph) : 0u, 1000u);
    EXPECT_EQ(dialogs.Calls(), (std::vector<std::string>{"Window Contents", "Chart"}));
    // Both prints succeeded without any message box.
    EXPECT_TRUE(boxes.Texts().empty());

    // Cancelled: nothing printed, nothing said. A file that cannot be written whole: a message.
    dialogs.AnswerCancel();
    EXPECT_EQ(dataview::PrintWindowContents(v), 0);
    EXPECT_TRUE(boxes.Texts().empty());
    // A file in a folder that does not exist cannot be written: 0 and a message.
    dialogs.AnswerPdf(root + "/no such folder/page.pdf");
    EXPECT_EQ(dataview::PrintWindowContents(v), 0);
    dialogs.AnswerPdf(root + "/no such folder/graph.pdf");
    static_cast<QPushButton*>(Control(v, dataview::IDC_BTN_PRINT_GRAPH))->click();
    const std::string why = ": its folder does not exist";
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{"Printing failed - " + root + "/no such folder/page.pdf" + why,
                                        "Printing failed - " + root + "/no such folder/graph.pdf" + why}));
    // A null window gives 0 too.
    EXPECT_EQ(dataview::PrintWindowContents(nullptr), 0);
}

TEST_F(DataViewTest, LoadFailureShowsItsMessageAndLeavesTheWindowMinimisedAndEmpty) {
    const std::string missing = root + "/GONE.CSV";
    dataview::CDataViewDlg* v = Open(missing);
    ASSERT_NE(v, nullptr);
    // The window is still made, so the test can check its state after the error.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error opening file - " + missing});
    // Minimised once shown, so a window manager keeps it so.
    EXPECT_TRUE(v->IsWindowVisible());
    QApplication::processEvents();
    EXPECT_TRUE(v->IsIconic());
    EXPECT_EQ(v->m_listReadings.GetItemCount(), 0);
    boxes.Clear();
    // The header counts 4 setups where 2 are given; this file gets the corrupted message and shows
    // no rows.
    dataview::CDataViewDlg* partial =
        OpenText("PART.CSV", "Filename,Type,# ID,# Setup,# Notes,\nPART.CSV,LINEAR,1,4,0,\n\n"
                             "ID,Thickness,\n0001,0.250,\n\nSetup #,Units,\n1,IN,\n2,IN,\n"
                             "NOTE #,Note Text,\n");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"File may be corrupted or information missing from file"});
    EXPECT_EQ(partial->m_listReadings.GetItemCount(), 0);
}

TEST_F(DataViewTest, AFileThatHoldsNoReadingSaysSoAndStaysOpen) {
    std::string binary;
    // 37 is odd, so i * 37 % 256 runs through all 256 byte values in each block of 256.
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 37 % 256);
    const std::pair<const char*, std::string> files[] = {
        {"BINARY.CSV", binary},
        {"CR ONLY.CSV", "Filename,Type,# ID,\rF.CSV,LINEAR,1,\r\rID,THICKNESS,\r1,0.250,\r"},
        {"GRID.CSV", "A,B,C\n1,2,3\n4,5,6\n"},
        {"LONG.CSV", std::string(1 << 20, '7')},
        {"EMPTY.CSV", ""},
    };
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        boxes.Clear();
        const std::string path = root + "/" + name;
        ASSERT_TRUE(textfile::WriteFileAtomic(path, text));
        dataview::CDataViewDlg* v = Open(path);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        // One warning box naming the path, for every kind of text the loop writes.
        EXPECT_EQ(boxes.Calls()[0].text, "The file holds no readings that the data view can show - " + path);
        EXPECT_EQ(boxes.Calls()[0].Icon(), unsigned(MB_ICONWARNING));
        QApplication::processEvents();
        // Unlike a load failure, the window is not minimised.
        EXPECT_FALSE(v->IsIconic());
        EXPECT_EQ(v->m_listReadings.GetItemCount(), 0);
    }
    // An empty template says so too; a file with readings shows no box.
    boxes.Clear();
    // The template holds no readings, so it gets one box as well.
    Open(LoaderFixture("classic_linear_template.csv"));
    EXPECT_EQ(boxes.Calls().size(), 1u);
    boxes.Clear();
    Open(LoaderFixture("classic_gauge.csv"));
    EXPECT_TRUE(boxes.Texts().empty());
}

// Lines the loader could not read are said when the file opens: how many,
// the first one's number and the line, cut when long; the readings show.
TEST_F(DataViewTest, LinesThatCouldNotBeReadAreSaidWhenTheFileOpens) {
    using namespace dataview_test;
    // A damaged MAX DATA title, 110 characters long, so the message cuts it at 80.
    const std::string damaged = ",MAX DATQ [21][1][2]" + std::string(90, '7');
    std::string text = DetailedHead("47-310", 3, 1) + NotesSection({}) + ReadingHeader(kCorrosionHeader) +
                       CorrosionRow("A1", "OFF", true) + Waveform3D(21, 1, false) +
                       CorrosionRow("A2", "OFF", true) + Waveform3D(21, 2, false) +
                       CorrosionRow("A3", "OFF", false) + CorrosionSetups(1);
    // The MAX DATA title after reading A2, so A1's waveform stays readable.
    const std::size_t title = text.find(",MAX DATA", text.find("\nA2,"));
    text.replace(title, text.find('\n', title) - title, damaged);
    // Line numbers start at 1: the count of line breaks before the title, plus one.
    const std::size_t lineNumber = std::count(text.begin(), text.begin() + title, '\n') + 1;
    dataview::CDataViewDlg* v = OpenText("DAMAGED.CSV", text);
    ASSERT_NE(v, nullptr);
    // All three readings still show despite the unread lines.
    EXPECT_EQ(v->m_listReadings.GetItemCount(), 3);
    // The title, the six sample lines, the MIN DATA title and the settings line.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text,
              "Lines that could not be read: 9. The view does not show what they hold. "
              "The first is line " +
                  std::to_string(lineNumber) + ":\n" + damaged.substr(0, 80) + "...");
    EXPECT_EQ(boxes.Calls()[0].Icon(), unsigned(MB_ICONWARNING));
    // Without readings, both in one box.
    boxes.Clear();
    // No reading rows, and the damaged line as the only line under the header.
    OpenText("NO ROW.CSV", DetailedHead("47-310", 0, 0) + ReadingHeader(kCorrosionHeader) + damaged + "\n");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(
        boxes.Calls()[0].text.starts_with("The file holds no readings that the data view can show - "));
    // The unread-lines text follows the no-readings text after a blank line, in the same box.
    EXPECT_NE(boxes.Calls()[0].text.find("\n\nLines that could not be read: 1."), std::string::npos);
}

TEST_F(DataViewTest, SeveralWindowsOpenAtOnceAndEachFreesItselfWhenClosed) {
    dataview::CDataViewDlg* first = Open(LoaderFixture("classic_gauge.csv"));
    dataview::CDataViewDlg* second = Open(LoaderFixture("classic_gauge.csv"));
    ASSERT_TRUE(first && second);
    // Two windows on the same file are counted separately.
    EXPECT_EQ(dataview::CDataViewDlg::OpenCount(), 2);
    QPointer<QWidget> one = first->GetSafeHwnd(), two = second->GetSafeHwnd();
    // One closed by its OK button, the other by Escape.
    static_cast<QPushButton*>(Control(first, IDOK))->click();
    QTest::keyClick(two, Qt::Key_Escape);
    // Deferred deletes are flushed so the freed windows' QPointers turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(one.isNull());
    EXPECT_TRUE(two.isNull());
    EXPECT_EQ(dataview::CDataViewDlg::OpenCount(), 0);
}

TEST_F(DataViewTest, FileTextIsShownAsWindows1252UnlessItIsUtf8) {
    // A\xB0 is not valid UTF-8 and B\xC2\xB0 is; both show U+00B0. The note literal is split after
    // \xB0 because a C right after it would be read as part of the hex escape.
    dataview::CDataViewDlg* v =
        OpenText("TEMP.CSV", "Filename,Type,# ID,# Setup,# Notes,\nTEMP.CSV,LINEAR,2,0,1,\n\n"
                             "ID,Thickness,Units,Note #,\nA\xB0,0.250,IN,1,\nB\xC2\xB0,0.260,IN,1,\n\n"
                             "Setup #,Units,\n\nNote #,Note Text,\n1,50\xB0"
                             "C,\n");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Cell(v, 0, 0), "A\u00B0");
    EXPECT_EQ(Cell(v, 1, 0), "B\u00B0");
    EXPECT_EQ(Title(v), "TEMP.CSV - ID # A\u00B0 THK 0.250 IN ");
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_EDIT_NOTES), "50\u00B0C\n");
}

TEST_F(DataViewTest, OverlayHooksDrawLegsOncePerSetupAndTheBScanViewGivesItsThickness) {
    struct Spy : PlotOverlays {
        int legs = 0, bScans = 0;
        std::string PlotLegs(chart::ChartControl&, const DacTablePoints&, const PlotInput&,
                             const PlotExtent& extent) override {
            // Counts each legs call and captions it with the extent's right end.
            ++legs;
            return "L1 at " + std::to_string(extent.xEnd);
        }
        std::string PlotBScanView(chart::ChartControl&, const PlotInput& input, PlotViewState& view,
                                  const PlotExtent&) override {
            ++bScans;
            // Marks the B-scan as drawn and returns a thickness, which the title uses.
            view.plottedBScan = input.reading.bScan;
            return "0.290";
        }
    } spy;
    std::string text = *textfile::ReadAll(WindowFixture("flaw_echo.csv"));
    const std::string standard = "X-AXIS GRID MODE,STANDARD";
    // The grid mode is switched to LEGS so the legs hook is called.
    text.replace(text.find(standard), standard.size(), "X-AXIS GRID MODE,LEGS");
    dataview::CDataViewDlg* v = OpenText("LEGS.CSV", text);
    ASSERT_NE(v, nullptr);
    v->SetOverlays(&spy);
    ClickRow(v, 0);
    EXPECT_EQ(spy.legs, 1);
    // The caption is the hook's return: 180 is extent.xEnd.
    EXPECT_EQ(v->GetDlgItemText(dataview::IDC_STATIC_LEGS_CAPTION), "L1 at 180");
    EXPECT_TRUE(Control(v, dataview::IDC_STATIC_LEGS_CAPTION)->isVisibleTo(v->GetSafeHwnd()));
    // A replot without a new setup draws no legs.
    v->OnBnClickedRadioAscan();
    // The A-scan radio replots with the same setup, so legs are not drawn again and the caption
    // hides.
    EXPECT_EQ(spy.legs, 1);
    EXPECT_FALSE(Control(v, dataview::IDC_STATIC_LEGS_CAPTION)->isVisibleTo(v->GetSafeHwnd()));

    dataview::CDataViewDlg* family = Open(LoaderFixture("family_gauge.csv"));
    ASSERT_NE(family, nullptr);
    family->SetOverlays(&spy);
    ClickRow(family, 1);
    EXPECT_EQ(spy.bScans, 1);
    EXPECT_EQ(family->m_view.plottedBScan, "ON");
    // 0.290 is the hook's return; the reading's own thickness at position 0 is 0.301.
    EXPECT_EQ(Title(family), "FAMILY_GAUGE.CSV - ID # 1 THK 0.290 IN ");
}

TEST_F(DataViewTest, CopyGraphPutsThePictureOfTheChartOnTheClipboard) {
    dataview::CDataViewDlg* v = Open(WindowFixture("flaw_echo.csv"));
    ASSERT_NE(v, nullptr);
    // Cleared first, so a non-null image can only come from this copy.
    QGuiApplication::clipboard()->clear();
    static_cast<QPushButton*>(Control(v, dataview::IDC_BTN_COPY_GRAPH))->click();
    EXPECT_EQ(v->m_chart.Recording().CopyCount(), 1);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(DataViewTest, AnEmptyColumnNameKeepsAnUntitledColumnSoCellsStayUnderTheirNames) {
    dataview::CDataViewDlg* v =
        OpenText("GAP.CSV", "Filename,Type,# ID,\nGAP.CSV,LINEAR,1,\n\nID,,Units,\nA1,0.250,IN,\n");
    ASSERT_NE(v, nullptr);
    CHeaderCtrl* header = v->m_listReadings.GetHeaderCtrl();
    // Three columns: the empty name keeps its own column between ID and UNITS.
    ASSERT_EQ(header->GetItemCount(), 3);
    HDITEM item;
    item.mask = HDI_TEXT;
    header->GetItem(2, &item);
    // Header names show upper-cased: Units in the file reads UNITS.
    EXPECT_EQ(item.text, "UNITS");
    // IN stays under UNITS instead of shifting left into the untitled column.
    EXPECT_EQ(Cell(v, 0, 2), "IN");
}

TEST_F(DataViewTest, ThePlotFollowsTheRowTheListHighlightsAfterEveryKey) {
    std::string text = "Filename,Type,# ID,\nKEYS.CSV,LINEAR,250,\n\nID,Thickness,Units,\n";
    for (int id = 1; id <= 250; ++id)
        text += std::to_string(id) + ",0.250,IN,\n";
    dataview::CDataViewDlg* v = OpenText("KEYS.CSV", text);
    ASSERT_NE(v, nullptr);
    const auto plotted = [&] {
        QApplication::processEvents();
        // Events are processed first so a queued replot has run. The three characters after the
        // prefix are the ID, and a short ID runs into THK, as in 1 T.
        return Title(v).substr(std::string("KEYS.CSV - ID # ").size(), 3);
    };
    const auto highlighted = [&] { return Cell(v, SelectedRows(v).at(0), 0); };
    Key(v, Qt::Key_End);
    EXPECT_EQ(plotted(), "250");
    Key(v, Qt::Key_Home);
    EXPECT_EQ(plotted(), "1 T");
    Key(v, Qt::Key_PageDown);
    // How far PageDown moves depends on the view's height, so the plotted ID is compared with
    // whatever row is highlighted.
    EXPECT_EQ(plotted().substr(0, highlighted().size()), highlighted());
    EXPECT_NE(highlighted(), "1");
    Key(v, Qt::Key_Home);
    // Typing 2, 0, 1 finds ID 201, list row 200.
    for (Qt::Key digit : {Qt::Key_2, Qt::Key_0, Qt::Key_1})
        Key(v, digit);
    EXPECT_EQ(highlighted(), "201");
    EXPECT_EQ(plotted(), "201");
    EXPECT_EQ(v->m_nPlotRow, 200);
    // The arrow keys still plot once per step.
    const int refreshes = v->m_chart.Recording().RefreshCount();
    Key(v, Qt::Key_Down);
    EXPECT_EQ(plotted(), "202");
    EXPECT_EQ(v->m_chart.Recording().RefreshCount(), refreshes + 1);
}

TEST_F(DataViewTest, GatesOfASetupWithoutGateValuesAreNotDrawn) {
    std::string text = *textfile::ReadAll(WindowFixture("flaw_echo.csv"));
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        // With no line break left, find gives npos and end becomes the text's size; end + 1 then
        // takes the rest and ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end + 1 - at);
        // Drops every line that starts with GATE and a space.
        if (line.rfind("GATE ", 0) != 0)
            kept += line;
        at = end + 1;
    }
    dataview::CDataViewDlg* v = OpenText("NOGATES.CSV", kept);
    ASSERT_NE(v, nullptr);
    ClickRow(v, 0);
    // The waveform is still drawn while neither gate is.
    EXPECT_TRUE(Series(v, ChartSeries::kScaledWaveform).visible);
    EXPECT_FALSE(Series(v, ChartSeries::kInterfaceBlank).visible);
    EXPECT_FALSE(Series(v, ChartSeries::kC3Blank).visible);
}

TEST_F(DataViewTest, FlawDetectorBScanReadingDrawsItsBarsOverTheSetupsBScanRange) {
    std::string text = *textfile::ReadAll(std::string(CONVERTER_GOLDEN) + "/flaw_linear_waves_detailed.csv");
    const std::string range = "BSCAN MAX THICK, 0.00 IN";
    // BSCAN MAX THICK is raised from 0.00 IN to 2.00 IN to give the bars a range.
    text.replace(text.find(range), range.size(), "BSCAN MAX THICK, 2.00 IN");
    dataview::CDataViewDlg* v = OpenText("FLAWB.CSV", text);
    ASSERT_NE(v, nullptr);
    ClickRow(v, 2); // F3 and its table: 1.23 IN OFF, 0.50 IN HIGH
    EXPECT_EQ(v->m_setup.bScanRange, "2.00 IN");
    // The range carries its unit: the axis shows it once.
    EXPECT_EQ(Axis(v, ChartAxis::kBottom).title, "2.00 IN" + std::string(76, ' '));
    const auto& normal = Series(v, ChartSeries::kBScanNormal);
    ASSERT_FALSE(normal.points.empty());
    EXPECT_TRUE(normal.visible);
    // 1.23 IN of 2.00 IN is 61.5 %, and 0.50 IN is 25 %: the heights of the normal and high bars.
    EXPECT_FLOAT_EQ(normal.points[1].y, 61.5f);
    const auto& high = Series(v, ChartSeries::kBScanHighLow);
    ASSERT_FALSE(high.points.empty());
    EXPECT_FLOAT_EQ(high.points.back().y, 25.0f);
}

TEST_F(DataViewTest, TheShippedLanguageFileKeepsCloseAndAltCClosesTheWindow) {
    // Language strings are read from the resources folder, with settings in the test's own folder.
    app.m_strAppFolder = QUORIX_RESOURCES_DIR;
    app.m_strSettingsFolder = root;
    app.LoadLanguageStrings();
    dataview::CDataViewDlg* v = Open(LoaderFixture("classic_gauge.csv"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetDlgItemText(IDOK), "&Close");
    // The & in &Close gives the button Alt+C.
    EXPECT_EQ(static_cast<QPushButton*>(Control(v, IDOK))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    QPointer<QWidget> window = v->GetSafeHwnd();
    QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    // A shortcut clicks its button after the button's pressed look has shown.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.isNull();
        },
        30000))
        << "Alt+C did not close the data view within 30 s";
}
