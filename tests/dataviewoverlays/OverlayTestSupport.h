/*
 * Helpers that drive the data view's reading plot without a window, onto a recording chart whose
 * state tests read back. PlotDriver owns one loaded file together with the chart, overlays,
 * caption, view, setup and reading that a plot needs. Select and Scroll update the reading and
 * PlotInput the way the window does on a row click or a scroll-bar move, and both then call Plot.
 * Plot builds a fresh ReadingPlot over these members. LoadText and LoadFixture give the file to
 * start from, and Points builds expected point lists.
 */
#pragma once
// The reading plot with the data view's overlays on a recording chart, driven
// the way the data view window selects readings and steps through B-scan
// positions.
#include "chart/RecordingChart.h"
#include "dataview/DataFileLoader.h"
#include "dataview/DataViewOverlays.h"
#include "dataview/PlotNumbering.h"
#include "dataview/ReadingList.h"
#include "dataview/ReadingPlot.h"
#include "dataview/SetupNotesPanes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::string OverlayFixture(const std::string& name) {
    return std::string(OVERLAY_FIXTURES) + "/" + name;
}

// Records the last caption shown; Hide clears only the flag, so the last text stays readable after
// the caption is hidden.
struct CaptionLine : dataview::LegsCaption {
    bool shown = false;
    std::string text;
    void Show(const std::string& t) override {
        shown = true;
        text = t;
    }
    void Hide() override { shown = false; }
};

class PlotDriver {
  public:
    explicit PlotDriver(dataview::DataLoggerCsvFile loaded) : file(std::move(loaded)) {
        // Every driver starts in the B-scan view; a test that wants another view sets view itself
        // before plotting.
        view.bScanView = true;
    }

    // A click on file row r.
    void Select(int row) {
        reading = dataview::ReadSelectedReading(file, row);
        input.selectedRow = row;
        input.bScanBlock = file.BScanTableOf(row);
        // When the row's table has positions, position 0 overwrites the reading and selectedRow
        // becomes an index into that table rather than a file row; plotRow keeps the file row for
        // Scroll.
        if (dataview::HasBScanPositions(file, input.bScanBlock)) {
            dataview::ReadBScanPosition(file, input.bScanBlock, 0, reading);
            input.selectedRow = 0;
        }
        input.plotRow = row;
        setup.units = reading.units;
        setup.measMode = reading.measMode;
        dataview::StoreSetupValues(file, reading.setupCell, setup);
        Plot();
    }
    // The B-scan position bar moved to position p of the selected table.
    void Scroll(int position) {
        // The row's reading is read again before the position is applied, so values from an
        // earlier position never carry over; only units are refreshed, and the setup values stored
        // by Select stay.
        reading = dataview::ReadSelectedReading(file, input.plotRow);
        dataview::ReadBScanPosition(file, input.bScanBlock, position, reading);
        input.selectedRow = position;
        setup.units = reading.units;
        Plot();
    }
    void Plot() {
        // The pointers are set again on every plot, so they always refer to this driver's own
        // members.
        input.file = &file;
        input.fileName = "F.CSV";
        input.reading = reading;
        input.setup = &setup;
        dataview::ReadingPlot(chart, overlays, caption).Plot(input, view);
    }

    // Both index the recorded lists with operator[], so n must lie within the list.
    const chart::Series& Series(int n) const { return chart.State().series[static_cast<std::size_t>(n)]; }
    const chart::Axis& Axis(int n) const { return chart.State().axes[static_cast<std::size_t>(n)]; }

    dataview::DataLoggerCsvFile file;
    chart::RecordingChart chart;
    dataview::DataViewOverlays overlays;
    CaptionLine caption;
    dataview::PlotViewState view;
    dataview::SetupValues setup;
    dataview::SelectedReading reading;
    dataview::PlotInput input;
};

inline dataview::DataLoggerCsvFile LoadText(const std::string& text) {
    dataview::DataFileLoadResult r = dataview::LoadDataLoggerCsvText(text);
    // EXPECT rather than ASSERT, so a failed load still returns whatever file the result holds and
    // the test goes on.
    EXPECT_TRUE(r.Ok());
    return std::move(r.file);
}
inline dataview::DataLoggerCsvFile LoadFixture(const std::string& path) {
    dataview::DataFileLoadResult r = dataview::LoadDataLoggerCsvFile(path);
    EXPECT_TRUE(r.Ok()) << path;
    return std::move(r.file);
}

inline std::vector<chart::Point> Points(std::initializer_list<std::pair<double, double>> xy) {
    std::vector<chart::Point> p;
    for (auto [x, y] : xy)
        p.push_back({x, y});
    return p;
}
