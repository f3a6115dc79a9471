// DAC curves: the table's rules, the curves of ASME 3 and JIS on a flaw
// detector file worked out from its points, and the tables and setups that
// would divide by zero or walk without end.
#include "dataview/DacOverlay.h"
#include "OverlayTestSupport.h"

#include <cmath>

using namespace dataview;

namespace {

SetupValues DacSetup() {
    SetupValues s;
    s.units = "IN";
    s.velocity = "0.12800 IN/US";
    s.delay = "0";
    s.range = "2";
    s.zero = "0";
    s.dac = "ON";
    s.dacMode = "ASME";
    s.dacGain = "+00.0 DB";
    return s;
}

DacTablePoints Table(std::initializer_list<std::pair<int, int>> positionAmplitude) {
    DacTablePoints t;
    for (auto [p, a] : positionAmplitude) {
        t.names.push_back("P");
        t.positions.push_back(p);
        t.amplitudes.push_back(a);
    }
    return t;
}

double Chart(int height) {
    return height * 2.21;
}

bool AllFinite(const chart::Series& s) {
    for (const chart::Point& p : s.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return true;
}

} // namespace

TEST(DacOverlay, TableKeepsPositionsInOrderAndRefusesWhatDoesNotFit) {
    DacTable t;
    EXPECT_EQ(InsertDacTablePoint(t, 600, 300), DacInsert::Inserted);
    EXPECT_EQ(InsertDacTablePoint(t, 200, 400), DacInsert::Inserted);
    EXPECT_EQ(InsertDacTablePoint(t, 200, 380), DacInsert::Updated);
    EXPECT_EQ(InsertDacTablePoint(t, 300, 512), DacInsert::Amplitude512);
    EXPECT_EQ(InsertDacTablePoint(t, 300, 511), DacInsert::AmplitudeOutOfRange);
    EXPECT_EQ(InsertDacTablePoint(t, 300, -1), DacInsert::AmplitudeOutOfRange);
    EXPECT_EQ(InsertDacTablePoint(t, 300, 510), DacInsert::Inserted);
    ASSERT_EQ(t.count, 3);
    EXPECT_EQ(t.points[0].position, 200u);
    EXPECT_EQ(t.points[0].amplitude, 380u);
    EXPECT_EQ(t.points[1].position, 300u);
    EXPECT_EQ(t.points[2].position, 600u);
    for (int p = 1; t.count < kDacTablePoints; ++p)
        InsertDacTablePoint(t, 1000 + p, 100);
    EXPECT_EQ(InsertDacTablePoint(t, 5000, 100), DacInsert::Full);
    // JIS keeps a place for the point it puts in front.
    DacTable jis;
    jis.standard = DacStandard::kJis;
    for (int p = 0; p < 24; ++p)
        EXPECT_EQ(InsertDacTablePoint(jis, 100 + p, 100), DacInsert::Inserted);
    EXPECT_EQ(InsertDacTablePoint(jis, 500, 100), DacInsert::Full);
}

TEST(DacOverlay, Asme3ReadingDrawsThreeCurvesFromItsPoints) {
    PlotDriver d(LoadFixture(OverlayFixture("flaw_angle_beam.csv")));
    d.Select(0);
    // Points (200, 400), (600, 300), (1000, 180); 2750 samples over 318
    // columns, scale 864: the curve starts at column 200 * 100 / 864 = 23 and
    // has one sample per 8.648 samples up to 1000, 93 columns.
    const chart::Series& asme = d.Series(ChartSeries::kDacFirst);
    EXPECT_EQ(asme.name, "DAC data");
    ASSERT_EQ(asme.points.size(), 186u);
    // Sample 0 is 400 (height 400 * 115 / 511 = 90), sample 1
    // 400 * exp(ln(4/3) / -400 * 8.648) = 397 (height 89).
    EXPECT_DOUBLE_EQ(asme.points[0].x, 23);
    EXPECT_DOUBLE_EQ(asme.points[0].y, Chart(89));
    EXPECT_DOUBLE_EQ(asme.points[1].y, Chart(90));
    // The last column, 115, at sample 300 * exp(ln(5/3) / -400 * 395.6) = 181.
    EXPECT_DOUBLE_EQ(asme.points.back().x, 115);
    EXPECT_DOUBLE_EQ(asme.points.back().y, Chart(181 * 115 / 511));
    EXPECT_EQ(asme.color, PlotColor::kRed);
    EXPECT_EQ(asme.lineWidth, 1);

    // -6 dB and -14 dB: factors 10^-0.3 and 10^-0.7.
    const chart::Series& second = d.Series(ChartSeries::kDacFirst + 2);
    EXPECT_EQ(second.points.size(), 186u);
    EXPECT_DOUBLE_EQ(second.points[0].y, Chart(44));
    EXPECT_DOUBLE_EQ(second.points[1].y, Chart(45));
    EXPECT_EQ(second.color, 0xFF00FFu);
    EXPECT_EQ(second.lineWidth, 2); // DAC CURVE SELECTED 1
    const chart::Series& third = d.Series(ChartSeries::kDacFirst + 3);
    EXPECT_DOUBLE_EQ(third.points[1].y, Chart(17));
    EXPECT_EQ(third.color, PlotColor::kYellow);
    EXPECT_FALSE(d.Series(ChartSeries::kDacFirst + 4).visible);
}

TEST(DacOverlay, JisReadingStartsFlatFromPositionZeroWithFourCurves) {
    PlotDriver d(LoadFixture(OverlayFixture("flaw_angle_beam.csv")));
    d.Select(1);
    // (500, 300) is copied to position 0; the first segment is flat, then the
    // straight line 300 - (x - 500) / 3 to 100 at 1100: 128 columns from 0.
    for (int series : {12, 14, 15, 16}) {
        EXPECT_EQ(d.Series(series).points.size(), 256u) << series;
        EXPECT_EQ(d.Series(series).color, PlotColor::kRed) << series;
    }
    EXPECT_EQ(d.Series(12).lineWidth, 2); // DAC CURVE SELECTED 0
    // +6 dB reaches the top of the curve area (116, at most 249 on the chart).
    EXPECT_EQ(d.Series(12).points[0], (chart::Point{0, 249}));
    const auto& flat = d.Series(14).points;
    EXPECT_EQ(flat[0], (chart::Point{0, Chart(67)}));
    EXPECT_EQ(flat[2 * 57 + 1], (chart::Point{57, Chart(67)}));
    // At 501.6 the line gives 299 (height 67), then falls.
    EXPECT_EQ(flat.back().x, 127);
    EXPECT_DOUBLE_EQ(flat.back().y, Chart(100 * 115 / 511));
    EXPECT_DOUBLE_EQ(d.Series(15).points[0].y, Chart(33));
    // The fourth curve at -12 dB: 300 * 10^-0.6 * 115 / 511 = 16.96.
    EXPECT_DOUBLE_EQ(d.Series(16).points[0].y, Chart(16));
}

TEST(DacOverlay, CurvesOfA180SampleReadingLieOnItsChartOfYEnd100) {
    SetupValues s = DacSetup();
    s.dacMode = "JIS";
    int units = 0;
    const DacResult r = ComputeDac(Table({{200, 400}, {600, 300}, {1000, 180}}), s, 180, units);
    ASSERT_EQ(r.curves.counter, 4);
    chart::RecordingChart chart;
    PlotDacCurves(chart, r.curves, "0", 100);
    for (int series : {12, 14, 15, 16}) {
        const chart::Series& curve = chart.State().series[std::size_t(series)];
        ASSERT_FALSE(curve.points.empty()) << series;
        for (const chart::Point& p : curve.points)
            EXPECT_TRUE(p.y >= 0 && p.y < 100) << series << " " << p.y;
    }
    // The curve area's height 115 is the chart's 100 less a sliver: 2.21 * 100 / 255 per row.
    const chart::Series& zeroDb = chart.State().series[14];
    EXPECT_DOUBLE_EQ(zeroDb.points[1].y, r.curves.stored[1].height[1] * 2.21 * 100 / 255);
}

TEST(DacOverlay, DacOffAndUnplaceableSetupsSendAnEmptyFirstCurve) {
    const DacTablePoints points = Table({{200, 400}, {600, 300}, {1000, 180}});
    struct Case {
        const char* what;
        const char* dac;
        const char* velocity;
        const char* range;
        int width;
        DacTablePoints table;
    };
    for (const Case& c :
         {Case{"DAC OFF", "OFF", "0.128", "2", 318, points}, Case{"no velocity", "ON", "0", "2", 318, points},
          Case{"no range (scale and step 0)", "ON", "0.128", "0", 318, points},
          Case{"no waveform", "ON", "0.128", "2", 0, points},
          Case{"one point", "ON", "0.128", "2", 318, Table({{200, 400}})},
          Case{"amplitude 0 after a point", "ON", "0.128", "2", 318, Table({{200, 400}, {600, 0}})},
          Case{"amplitude 0 first", "ON", "0.128", "2", 318, Table({{200, 0}, {600, 300}})},
          Case{"start past the screen", "ON", "0.128", "2", 318, Table({{4000, 400}, {9000, 300}})}}) {
        SetupValues s = DacSetup();
        s.dac = c.dac;
        s.velocity = c.velocity;
        s.range = c.range;
        int units = 0;
        const DacResult r = ComputeDac(c.table, s, c.width, units);
        chart::RecordingChart chart;
        PlotDacCurves(chart, r.curves, "0", 100);
        const chart::Series& first = chart.State().series[ChartSeries::kDacFirst];
        EXPECT_TRUE(first.touched) << c.what;
        EXPECT_TRUE(first.visible) << c.what;
        EXPECT_TRUE(first.points.empty()) << c.what;
        EXPECT_FALSE(chart.State().series[14].touched) << c.what;
    }
}

TEST(DacOverlay, TinyStepsBehindALongDelayEndAndACaptureHoldsAtMost636Points) {
    // 3 samples over 318 columns (a step of 0.0094) and points two billion
    // samples apart, all behind a delay of 400,000 in.
    SetupValues s = DacSetup();
    s.range = "0.0024";
    s.delay = "400000";
    int units = 0;
    const DacResult far = ComputeDac(Table({{0, 400}, {2000000000, 300}}), s, 318, units);
    EXPECT_GT(far.table.step, 0);
    EXPECT_LT(far.table.step, 0.01);
    EXPECT_EQ(far.table.samples[0], 0u);

    // 2000 columns: the 318 samples of the table make 636 points.
    const DacResult wide = ComputeDac(Table({{0, 400}, {2700, 100}}), DacSetup(), 2000, units);
    EXPECT_EQ(wide.curves.counter, 1);
    EXPECT_EQ(wide.curves.stored[0].x.size(), static_cast<std::size_t>(kDacCapturePoints));
    chart::RecordingChart chart;
    PlotDacCurves(chart, wide.curves, "", 255);
    EXPECT_TRUE(AllFinite(chart.State().series[ChartSeries::kDacFirst]));
}
