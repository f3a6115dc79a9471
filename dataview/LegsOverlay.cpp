/*
 * Reproduces where the gauge marks angle-beam legs. ComputeLegs turns the setup's thickness and
 * whole-degree angle into a skip distance. It walks multiples of that distance through the gauge's
 * screen arithmetic and keeps one line and one "L<n>" label per leg that lands on the screen.
 * PlotLegs sends the lines to the first legs series and builds the caption with LegCaption.
 * LegCaption either places labels near their columns or packs them, writing into a CaptionLine of
 * at most 122 characters that is cut to 120.
 */
#include "dataview/LegsOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/ChartState.h"
#include "core/CrtNumber.h"
#include "dataview/PlotNumbering.h"

namespace dataview {

namespace {

// These become each line's y1 and y2; PlotLegs uses only y1 to set the line's height.
constexpr int kLegTop = 19, kLegBottom = 184;
constexpr int kGlyphWidth = 6; // the gauge's smallest font
// Legs before the screen are skipped one by one; a thin part under a long
// delay must not make that walk endless.
constexpr std::uint64_t kMaxLegWalk = 1u << 20;
// Put stops at kCaptionBuffer characters; Text pads to one less than that, then keeps the first
// kCaptionLength.
constexpr std::size_t kCaptionBuffer = 122;
constexpr std::size_t kCaptionLength = 120;

class CaptionLine {
  public:
    void Blanks(int count) {
        for (int i = 0; i < count; ++i)
            Put(' ');
    }
    void BlanksUpTo(int column) {
        // Only pads, never trims: a column the text has already passed adds nothing, so colliding
        // labels simply follow one another.
        while (static_cast<int>(text_.size()) < column && text_.size() < kCaptionBuffer)
            text_ += ' ';
    }
    void Label(const std::string& label, bool third) {
        // The caller decides whether a third character shows; with two, a label such as "L12"
        // reads "L1".
        const std::size_t shown = third ? 3 : 2;
        for (std::size_t i = 0; i < shown && i < label.size(); ++i)
            Put(label[i]);
    }
    std::string Text() {
        BlanksUpTo(static_cast<int>(kCaptionBuffer) - 1);
        return text_.substr(0, kCaptionLength);
    }

  private:
    void Put(char c) {
        if (text_.size() < kCaptionBuffer)
            text_ += c;
    }
    std::string text_;
};

int Columns(int x) {
    // Chart column to caption character, truncating: x = 50 gives 23.
    return static_cast<int>(std::trunc(x / 2.1));
}

// Few legs: each label near its own column, nudged apart as the gauge does.
void PlaceLabels(const std::vector<LegLabel>& labels, CaptionLine& line) {
    const int n = static_cast<int>(labels.size());
    for (int l = 0; l < n; ++l) {
        const int x = labels[l].x;
        // Example with four labels: index 2 at x = 100 starts at 47 - 2 = 45, then the l == 2 rule
        // moves it to 44.
        int t = Columns(x) - l;
        if (n > 5 && l > 2)
            t = Columns(x) - 3 - l;
        if (n > 9 && l > 9)
            t = Columns(x) - 2 - l;
        if (l == 2)
            t -= 1;
        if (l == 3)
            t += 1;
        if (n >= 9) {
            if (l >= 5 && x > 70)
                t -= 2;
            if (l >= 9 && x > 80)
                t -= 1;
        }
        // A start past the buffer ends placement, so that label and all later ones are dropped.
        if (t >= static_cast<int>(kCaptionBuffer))
            return;
        line.BlanksUpTo(t);
        line.Label(labels[l].text, l >= 9);
    }
}

// Many legs: labels one after the other with small gaps, none past 20 legs.
void PackLabels(const std::vector<LegLabel>& labels, CaptionLine& line) {
    const int n = static_cast<int>(labels.size());
    int x0 = 0, x1 = 0, x2 = 0;
    for (int l = 0; l < n; ++l) {
        // The triple is refreshed only while two labels follow, so the last two labels reuse the x
        // values read for label n - 3.
        if (l + 2 < n) {
            x0 = labels[l].x;
            x1 = labels[l + 1].x;
            x2 = labels[l + 2].x;
        }
        int blanks = Columns(x0) - l;
        // With more than 10 labels and wide spacing around this one, fixed gaps of 4, 2, 1 or 0
        // blanks replace the column estimate.
        if (x1 - x0 >= 12 && x2 - x1 >= 12 && n > 10)
            blanks = l == 0 ? 4 : l <= 2 ? 2 : l <= 8 ? 1 : 0;
        // Past 20 labels no blanks are written and every label shows two characters, so the labels
        // run together.
        if (n <= 20)
            line.Blanks(blanks);
        line.Label(labels[l].text, l >= 9 && n <= 20);
    }
}

} // namespace

int LegLabelX(int column, int width, const std::string& label) {
    const int w = kGlyphWidth * static_cast<int>(label.size());
    // Example: width 200, "L1" (w = 12) at column 195 gives 12 - 4 + 195 > 200, so column 192,
    // returning 189; a column below 4 returns 1.
    if (w - 4 + column > width)
        column = width - w + 4;
    return column - 4 < 0 ? 1 : 1 + column - 4;
}

float SineTableEntry(int degrees) {
    if (degrees < 0 || degrees > 89)
        return 0.0f;
    constexpr double kPi = 3.14159265358979323846;
    // Rounded to 4 decimals in double before narrowing to float.
    return static_cast<float>(std::round(std::sin(degrees * kPi / 180.0) * 10000.0) / 10000.0);
}

Legs ComputeLegs(const SetupValues& setup, int width, int& unitsCode) {
    const GaugeScreen screen = MakeGaugeScreen(setup, width, unitsCode);
    const unsigned thickness =
        TruncToUnsigned(static_cast<float>(crt::Atof(setup.angleBeamThickness)) * 10000.0f);
    const float angle = static_cast<float>(crt::Atof(setup.angle));
    Legs legs;
    // The angle test is written so that NaN also fails it.
    if (!screen.Usable() || thickness == 0 || !(angle >= 1.0f && angle < 90.0f))
        return legs;
    // The angle is truncated to whole degrees, and the skip is thickness / sin(90 - angle).
    // Example: thickness 5000 at 45 degrees gives 5000 / 0.7071 ≈ 7071.
    const int degrees = static_cast<int>(angle);
    const float skip = static_cast<float>(thickness) / SineTableEntry(90 - degrees);
    const std::uint64_t legLength = TruncToUnsigned(skip);
    if (legLength == 0)
        return legs;
    legs.drawn = true;

    const auto columnOf = [&](std::uint64_t distance) {
        return PositionToColumn(
            DistanceToSample(static_cast<unsigned>(distance), screen.zero, screen.velocity, screen.units),
            screen.startSample, width, screen.scale);
    };
    constexpr std::uint64_t kLongest = std::numeric_limits<unsigned>::max();
    std::uint64_t n = 1;
    int c = columnOf(legLength);
    // Legs ending before the delayed screen start are skipped. The walk gives up, with no lines,
    // after kMaxLegWalk steps or when the next distance would exceed unsigned.
    while (c < 0) {
        if (n >= kMaxLegWalk || (n + 1) * legLength > kLongest)
            return legs;
        ++n;
        c = columnOf(n * legLength);
    }
    // Stops at the first leg past the right edge or at kMaxLegLines lines.
    while (c >= 0 && c <= width && legs.lines.size() < static_cast<std::size_t>(kMaxLegLines)) {
        // Lines sit one column to the right of the computed column, at 1 + c.
        legs.lines.push_back({static_cast<unsigned>(1 + c), kLegTop, kLegBottom});
        const std::string label = "L" + std::to_string(n);
        legs.labels.push_back({LegLabelX(c, width, label), label});
        if ((n + 1) * legLength > kLongest)
            break;
        ++n;
        c = columnOf(n * legLength);
    }
    return legs;
}

std::string LegCaption(const std::vector<LegLabel>& labels) {
    CaptionLine line;
    if (labels.size() <= 16)
        PlaceLabels(labels, line);
    else if (labels.size() <= 30)
        PackLabels(labels, line);
    return line.Text();
}

std::string PlotLegs(chart::ChartControl& chart, const Legs& legs) {
    using namespace ChartAxis;
    constexpr int series = ChartSeries::kLegsFirst;
    if (!legs.lines.empty()) {
        // Grids and divisions are turned off only when legs exist; an empty Legs leaves the axes
        // as they were.
        chart.SetAxisGrid(kBottom, FALSE);
        chart.SetAxisGrid(kTop, FALSE);
        chart.SetAxisDivisions(kBottom, 0);
        chart.SetAxisDivisions(kTop, 0);
    }
    std::vector<double> x, y;
    for (const LegLine& line : legs.lines) {
        // (250 - 19) * 2.21 exceeds 250, so each line rises to 250. Each leg gives three points
        // (1, top, 1), so consecutive legs in the one series are joined along y = 1.
        const double top = std::min(250.0, (250.0 - line.y1) * 2.21);
        for (double py : {1.0, top, 1.0}) {
            x.push_back(line.x);
            y.push_back(py);
        }
    }
    // The series is set even with no lines, which replaces any legs from the previous reading with
    // empty data.
    chart.SetSeriesVisible(series, TRUE);
    chart.SetSeriesData(series, "Leg data", x.data(), y.data(), static_cast<int>(x.size()));
    chart.SetSeriesVisible(series, TRUE);
    chart.SetSeriesStyle(series, chart::kStyleLine);
    chart.SetSeriesLineWidth(series, 1);
    chart.SetSeriesColor(series, PlotColor::kYellow);
    chart.SetSeriesProperty125(series, 0);
    return legs.drawn ? LegCaption(legs.labels) : std::string();
}

} // namespace dataview
