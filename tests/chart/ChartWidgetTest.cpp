/*
 * Draws chart::ChartWidget into images and checks the result by counting pixels of exact colours.
 * The tests cover axis direction, the rule that only the last Refresh is drawn, non-finite data,
 * bars and markers, and colour conversion; they also save screenshots, print one page to a PDF
 * through scripted print dialogs, and copy a PNG to the clipboard. The helpers Axes, Line and
 * InstrumentTrace set the chart up through the ChartControl interface only, so the same setup
 * serves any control.
 */
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "QtTestSupport.h"
#include "chart/ChartColor.h"
#include "chart/ChartWidget.h"
#include "chart/Printer.h"
#include "testsupport/ScriptedPrintDialogs.h"

namespace {

// Colours are Windows COLORREF values laid out 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is
// blue, as the ToQColor test confirms.
constexpr COLORREF kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kGreen = 0x00FF00, kRed = 0x0000FF,
                   kOrange = 0x00A5FF, kCyan = 0xFFFF00, kBlue = 0xFF0000;

struct Rows {
    int count = 0;
    double meanRow = 0;
};

// The pixels of exactly that colour in the image, and their mean row.
Rows PixelsOf(const QImage& image, COLORREF colour) {
    // Only pixels equal to this exact RGB value count, so any blended pixel at a line's edge is
    // left out, and the counts are only lower bounds.
    const QRgb wanted = chart::ToQColor(colour).rgb();
    Rows rows;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                ++rows.count, sum += y;
    // A mean row of -1 marks "none found"; the callers assert counts above a floor first, so a -1
    // is never compared.
    rows.meanRow = rows.count ? sum / rows.count : -1;
    return rows;
}

// Sets up a visible series drawn as a line (style 0). Style 2, as used below, draws markers with
// no line.
void Line(chart::ChartControl& c, int series, std::vector<double> x, std::vector<double> y, COLORREF colour,
          int width = 1) {
    c.SetSeriesData(series, "Scatter Data", x.data(), y.data(), int(x.size()));
    c.SetSeriesVisible(series, TRUE);
    c.SetSeriesStyle(series, 0);
    c.SetSeriesLineWidth(series, width);
    c.SetSeriesColor(series, colour);
}

// Axes 0 and 2 are the X axes, running from 0 to xEnd, and axes 1 and 3 are the Y axes from yStart
// to yEnd. Each axis gets 4 divisions and white axis and grid colours, and axis 2 crosses at yEnd
// and axis 3 at xEnd.
void Axes(chart::ChartControl& c, double xEnd, double yStart, double yEnd) {
    for (int axis : {0, 2}) {
        c.SetAxisVisible(axis, TRUE);
        c.SetAxisMax(axis, xEnd);
        c.SetAxisLabelSpan(axis, xEnd);
        c.SetAxisDivisions(axis, 4);
        c.SetAxisGrid(axis, TRUE);
        c.SetAxisGridColor(axis, kWhite);
        c.SetAxisColor(axis, kWhite);
    }
    c.SetAxisCrossing(2, yEnd);
    for (int axis : {1, 3}) {
        c.SetAxisVisible(axis, TRUE);
        c.SetAxisMax(axis, yEnd);
        c.SetAxisMin(axis, yStart);
        // For -5..100 and 102..-5 the range exceeds 100 (105 and 107), so the label span is 100;
        // for a range of 100 or less it is yEnd.
        c.SetAxisLabelSpan(axis, std::fabs(yEnd - yStart) > 100 ? 100 : yEnd);
        c.SetAxisDivisions(axis, 4);
        c.SetAxisGrid(axis, TRUE);
        c.SetAxisGridColor(axis, kWhite);
        c.SetAxisColor(axis, kWhite);
    }
    c.SetAxisCrossing(3, xEnd);
}

// With min 102 and max -5 the Y axis is reversed, so y = 90 is drawn lower in the image (a larger
// row) than y = 10, and below the middle; the normal axis gives the opposite.
TEST(ChartWidget, AReversedAxisDrawsItsMinimumAtTheBottom) {
    struct Case {
        double min, max;
        bool ninetyBelowTen;
    } cases[] = {{102, -5, true}, {-5, 102, false}};
    for (const Case& c : cases) {
        chart::ChartWidget chart;
        chart.resize(400, 300);
        Axes(chart, 180, c.min, c.max);
        Line(chart, 0, {10, 170}, {90, 90}, kRed, 2);
        Line(chart, 1, {10, 170}, {10, 10}, kBlue, 2);
        chart.Refresh();
        QImage image = chart.RenderImage();
        Rows ninety = PixelsOf(image, kRed), ten = PixelsOf(image, kBlue);
        // More than 100 pixels of each colour shows that both lines were drawn, so the comparison
        // of mean rows means something.
        ASSERT_GT(ninety.count, 100);
        ASSERT_GT(ten.count, 100);
        EXPECT_EQ(ninety.meanRow > ten.meanRow, c.ninetyBelowTen) << c.min << ".." << c.max;
        EXPECT_EQ(ninety.meanRow > image.height() / 2, c.ninetyBelowTen);
    }
}

// The widget draws a snapshot taken at Refresh. Setting a series before the first Refresh draws
// nothing, and hiding it afterwards keeps it drawn until the next Refresh.
TEST(ChartWidget, DrawsWhatTheLastRefreshHeldAndOnlyVisibleSeries) {
    chart::ChartWidget chart;
    chart.resize(300, 200);
    Axes(chart, 180, -5, 100);
    Line(chart, 0, {0, 180}, {50, 50}, kRed, 3);
    EXPECT_EQ(PixelsOf(chart.RenderImage(), kRed).count, 0); // not refreshed yet
    chart.Refresh();
    EXPECT_GT(PixelsOf(chart.RenderImage(), kRed).count, 100);
    chart.SetSeriesVisible(0, FALSE);
    EXPECT_GT(PixelsOf(chart.RenderImage(), kRed).count, 100);
    chart.Refresh();
    EXPECT_EQ(PixelsOf(chart.RenderImage(), kRed).count, 0);
}

TEST(ChartWidget, NonFiniteAndFarPointsBreakTheLineWithoutHarm) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    chart::ChartWidget chart;
    chart.resize(300, 200);
    Axes(chart, 180, -5, 100);
    // NaN, infinities and points near 1e300 lie among finite points; the finite segments must
    // still give more than 50 red pixels.
    Line(chart, 0, {0, 60, nan, 120, 180, 1e300, -1e300}, {20, 20, 5, 20, 20, inf, 1e308}, kRed, 2);
    chart.SetAxisMax(3, nan); // and an axis without a usable range
    chart.Refresh();
    EXPECT_GT(PixelsOf(chart.RenderImage(), kRed).count, 50);
}

TEST(ChartWidget, MarkersAndFilledBarsUseTheirOwnColours) {
    chart::ChartWidget chart;
    chart.resize(300, 200);
    Axes(chart, 180, 102, -5);
    // A bar per point, one X unit wide.
    std::vector<double> x, y;
    for (int k = 0; k < 60; ++k)
        x.push_back(k), y.push_back(60);
    // Sixty bars, each one X unit wide and 60 units high, should cover more than 60 * 60 green
    // pixels at this size.
    chart.SetSeriesData(19, "Bar Data", x.data(), y.data(), 60);
    chart.SetSeriesProperty125(19, 1);
    chart.SetSeriesColor(19, kGreen);
    double mx[] = {90}, my[] = {102};
    chart.SetSeriesData(10, "Scatter Data", mx, my, 1);
    chart.SetSeriesStyle(10, 2);
    chart.SetSeriesMarkerColor(10, kYellow);
    // Series 10 has a red line colour but style 2, so no red may appear, only the yellow marker.
    chart.SetSeriesColor(10, kRed); // a marker series draws no line
    chart.Refresh();
    QImage image = chart.RenderImage();
    EXPECT_GT(PixelsOf(image, kGreen).count, 60 * 60);
    EXPECT_GT(PixelsOf(image, kYellow).count, 20);
    EXPECT_EQ(PixelsOf(image, kRed).count, 0);
}

TEST(ChartWidget, TheBarAtTheStartOfTheAxisShowsBesideTheAxisLine) {
    chart::ChartWidget chart;
    chart.resize(400, 250);
    Axes(chart, 180, 102, -5);
    // Both points sit at x = 0, on the Y axis line, with heights 0 and 50; the bar between them
    // must still show green.
    double x[] = {0, 0}, y[] = {0, 50};
    chart.SetSeriesData(19, "Bar Data", x, y, 2);
    chart.SetSeriesProperty125(19, 1);
    chart.SetSeriesColor(19, kGreen);
    chart.Refresh();
    // One column of 180 across the plot (about 2 pixels), half the depth.
    EXPECT_GT(PixelsOf(chart.RenderImage(), kGreen).count, 50);
}

TEST(ChartWidget, ColoursAreWindowsBlueGreenRedValues) {
    EXPECT_EQ(chart::ToQColor(kRed), QColor(255, 0, 0));
    EXPECT_EQ(chart::ToQColor(kBlue), QColor(0, 0, 255));
    EXPECT_EQ(chart::ToQColor(kOrange), QColor(255, 165, 0));
    // ToQColor swaps the red and blue bytes and ignores the top byte.
    EXPECT_EQ(chart::ToQColor(0xFF123456), QColor(0x56, 0x34, 0x12)); // the top byte is not a colour
}

// A flaw-detector screen as the data view draws it: MIN/MAX waveform, gates,
// marker, blanks, window bracket, reject mark, axis and chart titles.
void InstrumentTrace(chart::ChartControl& c) {
    Axes(c, 180, -5, 100);
    c.SetAxisVisible(2, TRUE);
    c.SetAxisTitle(0, "0.000" + std::string(75, ' ') + "10.000");
    c.SetAxisTitleColor(0, kYellow);
    std::vector<double> x, y;
    // Each X gets two points, -0.6 * echo and echo, so the bar series draws a column spanning the
    // MIN and MAX of the trace. Echo has peaks at 12, 70 and 128 on a base of 3 plus a small
    // ripple from k * 7 % 5.
    for (int k = 0; k < 180; ++k) {
        double echo = 85 * std::exp(-std::pow((k - 12) / 3.0, 2)) +
                      60 * std::exp(-std::pow((k - 70) / 4.0, 2)) +
                      35 * std::exp(-std::pow((k - 128) / 5.0, 2)) + 3 + (k * 7 % 5);
        x.insert(x.end(), {double(k), double(k)});
        y.insert(y.end(), {-echo * 0.6, echo});
    }
    c.SetSeriesData(0, "Bar Data", x.data(), y.data(), int(x.size()));
    c.SetSeriesVisible(0, TRUE);
    c.SetSeriesColor(0, kGreen);
    Line(c, 5, {50, 50, 55, 55, 95, 95, 100, 100}, {44, 40, 40, 40, 40, 40, 40, 36}, kCyan);
    Line(c, 6, {115, 115, 118, 150, 153, 153}, {28, 25, 25, 25, 25, 22}, kOrange);
    Line(c, 4, {1, 8}, {-5, -5}, kOrange, 3);
    Line(c, 7, {8, 8, 160, 160}, {96, 99, 99, 96}, kOrange, 2);
    double mx[] = {71}, my[] = {-5};
    c.SetSeriesData(2, "Scatter Data", mx, my, 1);
    c.SetSeriesVisible(2, TRUE);
    c.SetSeriesStyle(2, 2);
    c.SetSeriesMarkerColor(2, kWhite);
    double rx[] = {0}, ry[] = {33};
    c.SetSeriesData(10, "Scatter Data", rx, ry, 1);
    c.SetSeriesVisible(10, TRUE);
    c.SetSeriesStyle(10, 2);
    c.SetSeriesMarkerColor(10, kRed);
    c.SetTitleText(0, "F1.CSV - ID # 12 THK 0.250 IN (MIN)");
    c.SetTitleColor(0, kYellow);
    c.Refresh();
}

TEST(ChartWidget, PicturesOfAnAScanAndABScan) {
    chart::ChartWidget ascan;
    ascan.resize(560, 330);
    InstrumentTrace(ascan);
    // This only checks that the image was saved; what it shows is for people to judge.
    EXPECT_TRUE(testing_ui::SaveScreenshot(&ascan, "chart_ascan.png"));
    // Much smaller than the data view's chart: the texts stay whole.
    ascan.resize(300, 180);
    EXPECT_TRUE(testing_ui::SaveScreenshot(&ascan, "chart_ascan_small.png"));

    chart::ChartWidget bscan;
    bscan.resize(560, 330);
    // The B-scan uses the reversed 102..-5 Y axis. Each column k adds (k, 0), (k, wall) and (k +
    // 1, wall), a step drawn as bars one X unit wide, with the wall raised by 25 between 91 and
    // 104.
    Axes(bscan, 180, 102, -5);
    bscan.SetAxisColor(0, 0x000000);
    bscan.SetAxisCrossing(0, 100);
    bscan.SetAxisCrossing(2, 0);
    bscan.SetAxisTitle(0, "1.000IN" + std::string(76, ' '));
    bscan.SetAxisTitleColor(0, kYellow);
    std::vector<double> x, y;
    for (int k = 0; k < 150; ++k) {
        double wall = 40 + 12 * std::sin(k / 14.0) + (k > 90 && k < 105 ? 25 : 0);
        x.insert(x.end(), {double(k), double(k), double(k + 1)});
        y.insert(y.end(), {0, wall, wall});
    }
    bscan.SetSeriesData(19, "Bar Data", x.data(), y.data(), int(x.size()));
    bscan.SetSeriesProperty125(19, 1);
    bscan.SetSeriesColor(19, kGreen);
    double mx[] = {60}, my[] = {102};
    bscan.SetSeriesData(10, "Scatter Data", mx, my, 1);
    bscan.SetSeriesStyle(10, 2);
    bscan.SetSeriesMarkerColor(10, kWhite);
    bscan.SetTitleText(0, "F2.CSV - ID # 7 THK 0.512 IN ");
    bscan.SetTitleColor(0, kYellow);
    bscan.Refresh();
    EXPECT_TRUE(testing_ui::SaveScreenshot(&bscan, "chart_bscan.png"));
}

TEST(ChartWidget, PrintsOnePageToThePrinterAndCopiesAPngToTheClipboard) {
    const std::string folder = testing_ui::MakeTempFolder("chart-print");
    const std::string pdf = folder + "/chart.pdf";
    chart::ScriptedPrintDialogs dialogs;
    // The scripted dialog answers with this PDF path. Calls() records each dialog's title, so
    // exactly one dialog titled "Chart" must appear.
    dialogs.AnswerPdf(pdf);
    chart::ChartWidget chart;
    chart.resize(400, 250);
    InstrumentTrace(chart);
    chart.PrintChart();
    EXPECT_EQ(dialogs.Calls(), std::vector<std::string>{"Chart"});
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must start with the PDF signature and be larger than 10000 bytes, so an empty or
    // header-only file fails.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 10000);
    EXPECT_EQ(chart.PrintCount(), 1);
    file.close();
    std::filesystem::remove_all(folder);

    ASSERT_EQ(chart.CopyToClipboard(), TRUE);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    QImage copied = QImage::fromData(mime->data("image/png"), "PNG");
    // The copied PNG keeps the widget's own 400 by 250 pixel size and contains the green trace.
    EXPECT_EQ(copied.size(), QSize(400, 250));
    EXPECT_GT(PixelsOf(copied, kGreen).count, 100);
}

} // namespace
