// The gauge's screen conversions and the angle-beam legs: columns, lines,
// labels and the caption line, worked out by hand from the gauge's integer
// units, and the setups that give no legs.
#include "dataview/LegsOverlay.h"
#include "OverlayTestSupport.h"
#include "dataview/GaugeScreen.h"

#include <cmath>

using namespace dataview;
using namespace dataview::GaugeUnits;

namespace {

// Velocity 0.128 in/us, range 2 in, no delay, 318 columns: 0.125 samples per
// 0.0001 in of sound path and 8.64 samples per column (scale 864).
SetupValues AngleBeamSetup() {
    SetupValues s;
    s.units = "IN";
    s.velocity = "0.12800 IN/US";
    s.delay = " 0.00 IN";
    s.range = " 2.00 IN";
    s.zero = " 0.00 IN";
    s.angle = "45";
    s.angleBeamThickness = " 0.50 IN";
    return s;
}

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string Padded(std::string text) {
    text.resize(120, ' ');
    return text;
}

} // namespace

TEST(GaugeScreen, ConvertsDistancesToSamplesAndColumnsAsTheGaugeDoes) {
    // 1 in of steel at 0.2330 in/us there and back is 687 samples at 80 MHz.
    EXPECT_EQ(DistanceToSample(10000, 0, 23300, kInch), 686u);
    EXPECT_EQ(DistanceToSample(7071, 0, 12800, kInch), 883u);
    EXPECT_EQ(DistanceToSample(254000, 0, 23300, kMillimetre), 686u);
    EXPECT_EQ(DistanceToSample(10000, 0, 0, kMicrosecond), 80u); // 1 us
    EXPECT_FLOAT_EQ(DistanceToScreenX(0, 5, 12800, kInch), 10.0f);

    EXPECT_EQ(ScaleLegDistance(22000, 12800, kInch, 180), 1527u);
    EXPECT_EQ(ScaleLegDistance(22000, 12800, kInch, 318), 864u);
    EXPECT_EQ(ScaleLegDistance(558800, 12800, kMillimetre, 318), 864u);
    EXPECT_EQ(ScaleLegDistance(22000, 12800, kMicrosecond, 318), 62u);

    EXPECT_EQ(PositionToColumn(100, 200, 318, 864), -1);
    EXPECT_EQ(PositionToColumn(200, 200, 318, 864), 0);
    EXPECT_EQ(PositionToColumn(2792, 200, 318, 864), 300);
    EXPECT_EQ(PositionToColumn(2948, 200, 318, 864), 318); // the last column is on screen
    EXPECT_EQ(PositionToColumn(2957, 200, 318, 864), 319); // past it

    EXPECT_EQ(UnitsCodeOf("MM", kInch), kMillimetre);
    EXPECT_EQ(UnitsCodeOf("US", kInch), kMicrosecond);
    EXPECT_EQ(UnitsCodeOf("FT", kMillimetre), kMillimetre);
    EXPECT_EQ(TruncToUnsigned(-3.5), 0u);
    EXPECT_EQ(TruncToUnsigned(1e300), 4294967295u);
    EXPECT_EQ(TruncToUnsigned(std::nan("")), 0u);
}

TEST(GaugeScreen, SineTableHoldsFourDecimals) {
    EXPECT_FLOAT_EQ(SineTableEntry(0), 0.0f);
    EXPECT_FLOAT_EQ(SineTableEntry(1), 0.0175f);
    EXPECT_FLOAT_EQ(SineTableEntry(45), 0.7071f);
    EXPECT_FLOAT_EQ(SineTableEntry(89), 0.9998f);
}

TEST(LegsOverlay, AngleBeamReadingDrawsItsLegsAndCaption) {
    PlotDriver d(LoadFixture(OverlayFixture("flaw_angle_beam.csv")));
    d.Select(0);
    // A 0.5 in thick plate at 45 degrees: 7071 per leg (0.5 / 0.7071), 883.875 samples;
    // columns 102, 204, 306 (the fourth, 409, is past 318).
    EXPECT_EQ(d.Series(ChartSeries::kLegsFirst).name, "Leg data");
    EXPECT_EQ(d.Series(ChartSeries::kLegsFirst).points, Points({{103, 1},
                                                                {103, 250},
                                                                {103, 1},
                                                                {205, 1},
                                                                {205, 250},
                                                                {205, 1},
                                                                {307, 1},
                                                                {307, 250},
                                                                {307, 1}}));
    EXPECT_TRUE(d.Series(ChartSeries::kLegsFirst).visible);
    EXPECT_EQ(d.Series(ChartSeries::kLegsFirst).color, PlotColor::kYellow);
    EXPECT_FALSE(d.Axis(ChartAxis::kBottom).grid);
    EXPECT_FALSE(d.Axis(ChartAxis::kTop).grid);
    EXPECT_EQ(d.Axis(ChartAxis::kBottom).divisions, 0);
    // Labels at 99, 201 and 303: columns 47 and 95 - 1; the third, 144 - 2 - 1,
    // lies past the caption's 122 columns and ends the line.
    EXPECT_TRUE(d.caption.shown);
    EXPECT_EQ(d.caption.text, Padded(Blanks(47) + "L1" + Blanks(45) + "L2"));

    // A replot without a new setup (a radio button) draws no legs.
    d.Plot();
    EXPECT_FALSE(d.Series(ChartSeries::kLegsFirst).visible);
    EXPECT_FALSE(d.caption.shown);
}

TEST(LegsOverlay, LegsWalkFromTheFirstOnScreenAndLabelsStayInside) {
    int units = kInch;
    Legs legs = ComputeLegs(AngleBeamSetup(), 318, units);
    ASSERT_EQ(legs.labels.size(), 3u);
    EXPECT_EQ(legs.labels[0].x, 99);
    EXPECT_EQ(legs.labels[2].text, "L3");
    // A delay of 0.9 in puts leg 1 (0.707 in of sound path) before the screen.
    SetupValues delayed = AngleBeamSetup();
    delayed.delay = "0.9";
    legs = ComputeLegs(delayed, 318, units);
    ASSERT_FALSE(legs.labels.empty());
    EXPECT_EQ(legs.labels[0].text, "L2");

    struct Case {
        int column, width;
        const char* label;
        int x;
    };
    for (const Case& c : {Case{300, 310, "L12", 293}, Case{2, 318, "L1", 1}, Case{102, 318, "L1", 99},
                          Case{318, 318, "L3", 307}})
        EXPECT_EQ(LegLabelX(c.column, c.width, c.label), c.x) << c.label << " at " << c.column;
}

TEST(LegsOverlay, UnknownUnitsKeepTheMillimetresOfTheLastPlot) {
    const auto columns = [](const Legs& legs) {
        std::vector<unsigned> x;
        for (const LegLine& line : legs.lines)
            x.push_back(line.x);
        return x;
    };
    // The same numbers in millimetres: scale 34, legs at samples 34, 69 and 104.
    SetupValues s = AngleBeamSetup();
    s.units = "MM";
    int units = kInch;
    EXPECT_EQ(columns(ComputeLegs(s, 318, units)), (std::vector<unsigned>{101, 203, 306}));
    s.units = "FT";
    EXPECT_EQ(columns(ComputeLegs(s, 318, units)), (std::vector<unsigned>{101, 203, 306}));
    s.units = "IN";
    EXPECT_EQ(columns(ComputeLegs(s, 318, units)), (std::vector<unsigned>{103, 205, 307}));
}

TEST(LegsOverlay, CaptionSpacesManyLegsRelativelyAndDropsLabelsPastThirty) {
    const auto evenly = [](int n) {
        std::vector<LegLabel> labels;
        for (int l = 0; l < n; ++l)
            labels.push_back({30 * l + 5, "L" + std::to_string(l + 1)});
        return labels;
    };
    std::string twenty = Blanks(4) + "L1" + Blanks(2) + "L2" + Blanks(2) + "L3";
    for (int l = 4; l <= 9; ++l)
        twenty += " L" + std::to_string(l);
    for (int l = 10; l <= 20; ++l)
        twenty += "L" + std::to_string(l);
    EXPECT_EQ(LegCaption(evenly(20)), Padded(twenty));

    std::string twentyFive = "L1L2L3L4L5L6L7L8L9";
    for (int l = 10; l <= 25; ++l)
        twentyFive += "L" + std::to_string(l / 10);
    EXPECT_EQ(LegCaption(evenly(25)), Padded(twentyFive));
    EXPECT_EQ(LegCaption(evenly(31)), Blanks(120));
}

TEST(LegsOverlay, NoGeometryGivesNoLegsAndAnEmptyCaption) {
    struct Case {
        const char* what;
        const char* angle;
        const char* thickness;
        const char* velocity;
        const char* range;
    };
    for (const Case& c :
         {Case{"no thickness", "45", "", "0.128", "2"}, Case{"thickness 0", "45", "0", "0.128", "2"},
          Case{"angle 0", "0", "0.5", "0.128", "2"}, Case{"angle 90", "90", "0.5", "0.128", "2"},
          Case{"negative angle", "-30", "0.5", "0.128", "2"}, Case{"no velocity", "45", "0.5", "0", "2"},
          Case{"no range (scale 0)", "45", "0.5", "0.128", "0"}}) {
        SetupValues s = AngleBeamSetup();
        s.angle = c.angle;
        s.angleBeamThickness = c.thickness;
        s.velocity = c.velocity;
        s.range = c.range;
        int units = kInch;
        const Legs legs = ComputeLegs(s, 318, units);
        EXPECT_FALSE(legs.drawn) << c.what;
        chart::RecordingChart chart;
        EXPECT_EQ(PlotLegs(chart, legs), "") << c.what;
        EXPECT_TRUE(chart.State().series[ChartSeries::kLegsFirst].points.empty()) << c.what;
    }
    int units = kInch;
    EXPECT_FALSE(ComputeLegs(AngleBeamSetup(), 0, units).drawn);

    // The converter writes angle 0 and no part thickness: a legs plot of its
    // flaw-detector reading shows an empty caption.
    PlotDriver d(LoadFixture(std::string(CONVERTER_GOLDEN) + "/flaw_linear_waves_detailed.csv"));
    d.input.plotRow = 1;
    d.reading = ReadSelectedReading(d.file, 1);
    StoreSetupValues(d.file, d.reading.setupCell, d.setup);
    d.setup.xAxisGridMode = "LEGS";
    d.Plot();
    EXPECT_TRUE(d.caption.shown);
    EXPECT_EQ(d.caption.text, "");
    EXPECT_TRUE(d.Series(ChartSeries::kLegsFirst).points.empty());
}

TEST(LegsOverlay, ThinPartsAndLongDelaysEndTheWalk) {
    // 0.0001 in at 1 degree: a leg every 0.125 samples, some 22,000 on screen.
    SetupValues thin = AngleBeamSetup();
    thin.angle = "1";
    thin.angleBeamThickness = "0.0001";
    int units = kInch;
    const Legs many = ComputeLegs(thin, 318, units);
    EXPECT_EQ(many.lines.size(), static_cast<std::size_t>(kMaxLegLines));
    chart::RecordingChart chart;
    EXPECT_EQ(PlotLegs(chart, many), Blanks(120));
    EXPECT_EQ(chart.State().series[ChartSeries::kLegsFirst].points.size(), 3u * kMaxLegLines);

    // Behind a delay of 400,000 in ten million legs come before the screen.
    thin.delay = "400000";
    EXPECT_TRUE(ComputeLegs(thin, 318, units).lines.empty());
    // A delay past the longest sound path the gauge can hold.
    thin.delay = "429496";
    thin.angleBeamThickness = "200000";
    thin.angle = "45";
    EXPECT_TRUE(ComputeLegs(thin, 318, units).lines.empty());
}
