/*
 * Tests that a dialog's CCTWX members, once bound by DDX_Control to controls of the dialog
 * template, reach the chart widget that the template holds, and that without one they record
 * operations and never fail. Settings made through Chart() reach the widget's shown state only on
 * Refresh, and Recording() gives the same recorded state in both cases.
 */
#include <gtest/gtest.h>

#include "chart/ChartWidget.h"
#include "dataview/Cctwx.h"
#include "ui/DataExchange.h"
#include "ui/Dialog.h"

namespace {

// A dialog built from template 9801 whose DoDataExchange binds m_chart to control 1040 and m_other
// to control 1041, so both are bound by the time Create returns.
class ChartHost : public CDialog {
  public:
    ChartHost() : CDialog(9801) {}
    dataview::CCTWX m_chart;
    dataview::CCTWX m_other;

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 1040, m_chart);
        DDX_Control(pDX, 1041, m_other);
    }
};

TEST(Cctwx, TheTemplatesChartControlIsTheWidgetItsOperationsReach) {
    ChartHost host;
    ASSERT_TRUE(host.Create());
    auto* widget = dynamic_cast<chart::ChartWidget*>(host.m_chart.GetSafeHwnd());
    ASSERT_NE(widget, nullptr);
    // For a bound chart widget, Recording() is the widget itself, seen through its RecordingChart
    // base.
    EXPECT_EQ(&host.m_chart.Recording(), static_cast<chart::RecordingChart*>(widget));

    double x[] = {0, 1}, y[] = {5, 6};
    host.m_chart.Chart().SetSeriesData(0, "Bar Data", x, y, 2);
    host.m_chart.Chart().SetAxisMax(1, -5);
    host.m_chart.Chart().SetTitleText(0, "T");
    // The shown state is still empty after three setters, so each change waits for Refresh; a test
    // that reads ShownState before Refresh sees the old picture.
    EXPECT_TRUE(widget->ShownState().series[0].points.empty());
    host.m_chart.Chart().Refresh();
    EXPECT_EQ(widget->ShownState().series[0].points.size(), 2u);
    EXPECT_EQ(widget->ShownState().axes[1].max, -5);
    EXPECT_EQ(widget->ShownState().titles[0].text, "T");
    host.DestroyWindow();
}

TEST(Cctwx, WithoutAChartWidgetTheOperationsAreRecordedAndNothingFails) {
    ChartHost host;
    ASSERT_TRUE(host.Create());
    ASSERT_NE(host.m_other.GetSafeHwnd(), nullptr); // an empty window for an unknown class
    host.m_other.Chart().SetSeriesColor(3, 0x0000FF);
    host.m_other.Chart().Refresh();
    host.m_other.Chart().PrintChart();
    // Printing and copying with no widget still report success, and the recording keeps the colour
    // and counts the single Refresh.
    EXPECT_EQ(host.m_other.Chart().CopyToClipboard(), TRUE);
    EXPECT_EQ(host.m_other.Recording().State().series[3].color, 0x0000FFu);
    EXPECT_EQ(host.m_other.Recording().RefreshCount(), 1);
    host.DestroyWindow();

    // A CCTWX never bound to any window records too, so its operations are usable before the
    // dialog exists.
    dataview::CCTWX unbound;
    unbound.Chart().SetAxisMax(0, 180);
    EXPECT_EQ(unbound.Recording().State().axes[0].max, 180);
}

} // namespace
