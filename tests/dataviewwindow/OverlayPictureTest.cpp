// Pictures of the data view's overlays, rendered offscreen into the build
// tree's screenshots folder: a flaw-detector reading with its angle-beam legs
// and DAC curves, and a family B-scan table while its position bar scrolls.
#include "DataViewFixture.h"

#include <QFontMetricsF>
#include <QScrollBar>

#include "chart/ChartPainter.h"
#include "chart/ChartWidget.h"
#include "dataview/LegsCaptionStrip.h"
#include <sstream>

namespace {

// One "ON" reading with a B-scan table of n positions: a wall thinning in
// two places, HIGH and WARNING where it is thinnest.
std::string FamilyBScanFile(int n) {
    std::ostringstream f;
    f << "ZOD: 1,Product: 47-311,Version: V1.03,\n"
         "Filename,Type,# ID,# Setup,# Notes,\nPIPE.CSV,LINEAR,1,1,0,\n\n"
         "ID,THICKNESS,UNITS,ALARM,NOTE #,SETUP #,B SCAN,A SCAN,\n"
         "1,0.300,IN,OFF,,0,ON,OFF,\n,BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX\n";
    for (int p = 0; p < n; ++p) {
        const double pit =
            0.12 * std::exp(-std::pow((p - 300) / 25.0, 2)) + 0.06 * std::exp(-std::pow((p - 420) / 12.0, 2));
        const double wall = 0.400 - pit - 0.004 * ((p * 7) % 5);
        const char* alarm = wall < 0.30 ? "LOW" : wall < 0.34 ? "LOW WARNING" : "OFF";
        f << "," << p + 1 << "," << wall << ",IN," << alarm << ", \n";
    }
    f << "\nSETUP #,UNITS,VELOCITY,BS RANGE,\n0,IN,0.23300,0.500,\n";
    return f.str();
}

} // namespace

TEST_F(DataViewTest, PicturesOfLegsAndDacCurvesAndOfAScrollingBScan) {
    dataview::CDataViewDlg* flaw = Open(std::string(OVERLAY_FIXTURES) + "/flaw_angle_beam.csv");
    ASSERT_NE(flaw, nullptr);
    // The first plot shows the legs' caption at once.
    QApplication::processEvents();
    EXPECT_EQ(flaw->GetDlgItemText(dataview::IDC_STATIC_LEGS_CAPTION).find("L1"), 47u);
    // The JIS reading: four curves from position 0.
    ClickRow(flaw, 1);
    QApplication::processEvents();
    EXPECT_TRUE(testing_ui::SaveScreenshot(flaw->GetSafeHwnd(), "dataview-dac-jis.png"));
    ClickRow(flaw, 0);
    QApplication::processEvents();
    EXPECT_EQ(Series(flaw, dataview::ChartSeries::kLegsFirst).points.size(), 9u);
    EXPECT_EQ(Series(flaw, 15).points.size(), 186u);
    const std::string caption = flaw->GetDlgItemText(dataview::IDC_STATIC_LEGS_CAPTION);
    EXPECT_EQ(caption.find("L1"), 47u);
    EXPECT_EQ(caption.find("L2"), 94u);
    QWidget* strip = Control(flaw, dataview::IDC_STATIC_LEGS_CAPTION);
    EXPECT_TRUE(strip->isVisible());
    // Each label stands at its leg line, in letters of a readable size (the
    // caption moves each later label a character further left).
    auto* shown = dynamic_cast<chart::ChartWidget*>(flaw->m_chart.GetSafeHwnd());
    ASSERT_NE(shown, nullptr);
    const QRectF plot = chart::PlotArea(QRectF(shown->rect()), shown->State(), shown);
    const QFontMetricsF letters(strip->font());
    EXPECT_GE(letters.height(), 9);
    const auto& legs = Series(flaw, dataview::ChartSeries::kLegsFirst).points;
    const double cell = dataview::kLegColumnsPerCharacter * plot.width() / Axis(flaw, 0).max;
    for (const auto& [label, point, cells] : {std::tuple{"L1", 0, 2}, std::tuple{"L2", 3, 4}}) {
        const double line = shown->x() - strip->x() + plot.left() +
                            legs[std::size_t(point)].x / Axis(flaw, 0).max * plot.width();
        const double text =
            strip->contentsMargins().left() +
            letters.horizontalAdvance(QString::fromStdString(caption.substr(0, caption.find(label))));
        EXPECT_NEAR(text + cell, line, cells * cell) << label;
    }
    EXPECT_TRUE(testing_ui::SaveScreenshot(flaw->GetSafeHwnd(), "dataview-legs-dac.png"));

    dataview::CDataViewDlg* bscan = OpenText("PIPE.CSV", FamilyBScanFile(600));
    ASSERT_NE(bscan, nullptr);
    auto* bar = static_cast<QScrollBar*>(bscan->m_scrollBScan.GetSafeHwnd());
    for (int step = 0; step < 120; ++step)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(bscan->m_nSelectedRow, 120);
    EXPECT_EQ(Series(bscan, dataview::ChartSeries::kRejectMark).points[0], (chart::Point{120, 102}));
    EXPECT_TRUE(testing_ui::SaveScreenshot(bscan->GetSafeHwnd(), "dataview-bscan-start.png"));
    for (int step = 0; step < 330; ++step)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(bscan->m_nSelectedRow, 450);
    EXPECT_EQ(Series(bscan, dataview::ChartSeries::kRejectMark).points[0], (chart::Point{179, 102}));
    EXPECT_TRUE(testing_ui::SaveScreenshot(bscan->GetSafeHwnd(), "dataview-bscan-scrolling.png"));
}
