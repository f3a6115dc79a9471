/*
 * Builds and draws the DAC curves of one reading. ComputeDac fills a DacTable from the setup and
 * the reading's points, which InsertDacTablePoint keeps sorted by position. ComputeDacCurveSamples
 * then interpolates one amplitude per screen column, starting from the first visible column.
 * DrawDacCurves turns those samples into one to four stored curves at the standard's dB offsets.
 * The table's samples, step and firstColumn are written by the sample pass and read by the drawer,
 * and PlotDacCurves sends the stored curves to the chart afterwards.
 */
#include "dataview/DacOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/ChartState.h"
#include "core/CrtNumber.h"
#include "dataview/PlotNumbering.h"

namespace dataview {

namespace {

// Curve heights are capped at one above this value.
constexpr int kCurveHeight = 115;
// Highest amplitude a table point may have; 512 is reported separately.
constexpr unsigned kMaxAmplitude = 510;
// The curve is walked sample by sample across the DAC points; points far
// apart against a tiny step must not make that walk endless.
constexpr long kMaxDacWalk = 1L << 20;

constexpr std::array<unsigned char, 27> kPalette = {0x00, 0x40, 0x80, 0xE0, 0x08, 0x10, 0x1C, 0x01, 0x02,
                                                    0x03, 0x48, 0x90, 0xFC, 0x41, 0x82, 0xE3, 0x09, 0x12,
                                                    0x1F, 0x49, 0x92, 0xDB, 0xF0, 0x01, 0xFF, 0x05, 0x04};

// Any mode other than "ASME 3" or "JIS" counts as ASME.
int StandardOf(std::string_view mode) {
    if (mode == "ASME 3")
        return DacStandard::kAsme3;
    if (mode == "JIS")
        return DacStandard::kJis;
    return DacStandard::kAsme;
}

// These are tenths of a dB added to the gain for each curve; ASME draws only offset 0, and ASME 3
// draws only the first three.
std::array<int, 4> CurveOffsets(int standard) {
    if (standard == DacStandard::kAsme3)
        return {0, -60, -140, 0};
    if (standard == DacStandard::kJis)
        return {60, 0, -60, -120}; // the gauge's "-12DB" curve
    return {0, 0, 0, 0};
}

// Screen column of a sample position past the zero offset; before the delay reads 0.
int ColumnOf(double x, unsigned zeroSample, const GaugeScreen& s) {
    const double fromZero = x - zeroSample;
    if (fromZero < 0)
        return 0;
    return std::max(0, PositionToColumn(TruncToUnsigned(fromZero), s.startSample, s.width, s.scale));
}

// The first position on screen, from the first point on; false when the
// curve would start past the last point.
bool FindDacCurveStart(DacTable& t, unsigned zeroSample, const GaugeScreen& s, double& x) {
    x = t.points[0].position;
    const double last = t.points[t.count - 1].position;
    for (long walked = 0; walked < kMaxDacWalk; ++walked) {
        const int c = ColumnOf(x, zeroSample, s);
        if (c < s.width) {
            t.firstColumn = c;
            return true;
        }
        x += t.step;
        if (x >= last)
            break;
    }
    t.firstColumn = kNoDacCurve;
    return false;
}

class DacCurveDrawer {
  public:
    explicit DacCurveDrawer(DacCurves& curves) : curves_(curves) {}

    // Gain and offset are tenths of a dB, so the factor is 10^((gain + offset) / 200). With gain
    // 60 and offset -60 the factor is 1, and a sample of 511 gives a height of trunc(511 × 115 /
    // 511) = 115.
    void Draw(const DacTable& t, int offset, unsigned char colour, int width) {
        if (t.firstColumn == kNoDacCurve)
            return;
        const double factor = std::pow(10.0, (t.gain + offset) / 10.0 / 20.0);
        const auto height = [&](unsigned v) {
            return std::min(kCurveHeight + 1.0, std::trunc(factor * v * kCurveHeight / 511));
        };
        DacCurve capture;
        int x = t.firstColumn;
        double previous = height(t.Sample(0)), current = previous;
        int k = 0;
        // The loop stops at the width, past column width, or at the first zero sample, which marks
        // the end of the curve.
        for (; k < width && x <= width && t.Sample(k) != 0; ++k) {
            // A zero next sample keeps the last height, so the final column does not fall to 0.
            if (t.Sample(k + 1) != 0)
                current = height(t.Sample(k + 1));
            // Each column becomes a vertical stroke from the lower to the higher of the previous
            // and current heights; 636 points hold 318 columns.
            if (capture.x.size() + 2 <= kDacCapturePoints) {
                capture.x.insert(capture.x.end(), {double(x), double(x)});
                capture.height.insert(capture.height.end(),
                                      {std::min(previous, current), std::max(previous, current)});
            }
            previous = current;
            ++x;
        }
        capture.colour = colour;
        capture.last = k - 1;
        // Six curves fit; after that each new curve overwrites slot 0 while counter keeps
        // counting.
        curves_.stored[curves_.counter < kDacCurves ? curves_.counter : 0] = std::move(capture);
        ++curves_.counter;
    }

  private:
    DacCurves& curves_;
};

// A disabled table draws nothing. ASME 3 draws three curves in three palette colours, JIS draws
// four in one colour, and any other standard draws one at offset 0.
void DrawDacCurves(const DacTable& t, int width, DacCurves& curves) {
    if (!t.enabled)
        return;
    DacCurveDrawer drawer(curves);
    if (t.standard == DacStandard::kAsme3) {
        drawer.Draw(t, t.offsets[0], GaugePaletteColor(3), width);
        drawer.Draw(t, t.offsets[1], GaugePaletteColor(15), width);
        drawer.Draw(t, t.offsets[2], GaugePaletteColor(12), width);
    } else if (t.standard == DacStandard::kJis) {
        for (int offset : t.offsets)
            drawer.Draw(t, offset, GaugePaletteColor(3), width);
    } else {
        drawer.Draw(t, 0, GaugePaletteColor(3), width);
    }
}

} // namespace

// Checks run in this order: a full table reports Full even for a position already present, and 512
// is reported before the range check. A negative amplitude becomes a large unsigned value and
// fails the range check. An equal position updates its amplitude; otherwise the later points shift
// up one place.
DacInsert InsertDacTablePoint(DacTable& table, int position, int amplitude) {
    // JIS puts a point of its own in front later.
    const int capacity = table.standard == DacStandard::kJis ? kDacTablePoints - 1 : kDacTablePoints;
    if (table.count >= capacity)
        return DacInsert::Full;
    if (amplitude == 512)
        return DacInsert::Amplitude512;
    if (static_cast<unsigned>(amplitude) > kMaxAmplitude)
        return DacInsert::AmplitudeOutOfRange;
    const unsigned p = static_cast<unsigned>(position), a = static_cast<unsigned>(amplitude);
    auto* begin = table.points.begin();
    auto* end = begin + table.count;
    auto* at =
        std::lower_bound(begin, end, p, [](const DacTable::Point& q, unsigned v) { return q.position < v; });
    if (at != end && at->position == p) {
        at->amplitude = a;
        return DacInsert::Updated;
    }
    std::move_backward(at, end, end + 1);
    *at = {p, a};
    ++table.count;
    return DacInsert::Inserted;
}

void ComputeDacCurveSamples(DacTable& t, const GaugeScreen& s) {
    // step stays 0 when nothing is computed, that is, with no width or fewer than two points.
    t.step = 0;
    if (s.width <= 0 || t.count < 2)
        return;
    const unsigned zeroSample = DistanceToSample(s.zero, 0, s.velocity, s.units);
    t.samples.fill(0);
    std::array<double, kDacTablePoints> slopes{};
    if (t.standard == DacStandard::kJis) {
        // JIS adds a point at position 0 with the first point's amplitude when there is room; this
        // first segment is held flat below.
        if (t.points[0].position != 0 && t.count < kDacTablePoints) {
            std::move_backward(t.points.begin(), t.points.begin() + t.count, t.points.begin() + t.count + 1);
            t.points[0] = {0, t.points[1].amplitude};
            ++t.count;
        }
    } else {
        // For the other standards, each segment is an exponential through both ends, with slope =
        // ln(a_i / a_i+1) / (p_i − p_i+1). With 400 at 100 and 200 at 200 the slope is −0.00693,
        // and x = 150 gives 400 · e^(−0.3466) ≈ 282.8, stored as 282.
        for (int i = 0; i + 1 < t.count; ++i) {
            const auto& a = t.points[i];
            const auto& b = t.points[i + 1];
            slopes[i] = std::log(double(a.amplitude) / double(b.amplitude)) /
                        (double(a.position) - double(b.position));
        }
    }
    // The step spreads 1.1 times the range across the width: 1100 samples over 318 columns give a
    // step of about 3.46.
    const unsigned rangeSamples = DistanceToSample(TruncToUnsigned(s.range * 1.1), 0, s.velocity, s.units);
    t.step = double(rangeSamples) / s.width;
    double x = 0;
    if (!(t.step > 0) || !FindDacCurveStart(t, zeroSample, s, x))
        return;

    int written = 0;
    long walked = 0;
    for (int i = 0; i + 1 < t.count; ++i) {
        const double pi = t.points[i].position, ai = t.points[i].amplitude;
        const double next = t.points[i + 1].position, aNext = t.points[i + 1].amplitude;
        // JIS interpolates linearly, but its first segment is flat (m = 0).
        const double m = i == 0 ? 0.0 : (aNext - ai) / (next - pi);
        const double b = ai - pi * m;
        // x carries on from one segment into the next, so each column is sampled once. Positions
        // before the zero offset or left of the screen write nothing, and a column past the width
        // ends the pass.
        for (; x < next; x += t.step) {
            if (++walked > kMaxDacWalk || written >= kDacSamples)
                return;
            if (x - zeroSample < 0)
                continue;
            const int c = PositionToColumn(TruncToUnsigned(x - zeroSample), s.startSample, s.width, s.scale);
            if (c > s.width)
                return;
            if (c < 0)
                continue;
            const double value =
                t.standard == DacStandard::kJis ? m * x + b : ai * std::exp(slopes[i] * (x - pi));
            t.samples[written++] = TruncToUnsigned(value);
        }
    }
}

// unitsCode is passed on to MakeGaugeScreen. Rejected points are left out without notice, and an
// unusable screen returns a table with no samples and no curves.
DacResult ComputeDac(const DacTablePoints& points, const SetupValues& setup, int width, int& unitsCode) {
    DacResult r;
    DacTable& t = r.table;
    t.enabled = setup.dac == "ON";
    t.standard = StandardOf(setup.dacMode);
    // Tenths of a dB; a gain past any screen is held at the edge of int.
    const float gain = static_cast<float>(crt::Atof(setup.dacGain)) * 10.0f;
    // A NaN gain counts as 0.
    t.gain = std::isnan(gain) ? 0 : static_cast<int>(std::clamp(std::trunc(double(gain)), -1e9, 1e9));
    t.offsets = CurveOffsets(t.standard);
    for (int i = 0; i < points.Count(); ++i)
        InsertDacTablePoint(t, points.positions[i], points.amplitudes[i]);
    const GaugeScreen screen = MakeGaugeScreen(setup, width, unitsCode);
    if (!screen.Usable())
        return r;
    ComputeDacCurveSamples(t, screen);
    DrawDacCurves(t, width, r.curves);
    return r;
}

unsigned char GaugePaletteColor(int index) {
    return index >= 0 && index < static_cast<int>(kPalette.size()) ? kPalette[index] : 0;
}

COLORREF MapOverlayColor(unsigned char rgb332) {
    if (rgb332 == 0xE3)
        return 0xFF00FF; // magenta
    if (rgb332 == 0xFC)
        return PlotColor::kYellow;
    return PlotColor::kRed;
}

void PlotDacCurves(chart::ChartControl& chart, const DacCurves& curves, std::string_view curveSelected,
                   int yEnd) {
    // The curve area spans the chart's height: 2.21 and at most 249 on a Y end of 255.
    const double toChart = yEnd / 255.0;
    // Curve 0 is always sent, even when empty; curve k from 1 to 5 is sent only once more than k
    // curves have been stored. Curve k goes to series kDacFirst + 1 + k, so kDacFirst + 1 is not
    // used here.
    for (int k = 0; k < kDacCurves; ++k) {
        if (k > 0 && curves.counter <= k)
            continue;
        const DacCurve& curve = curves.stored[k];
        std::vector<double> y;
        for (double h : curve.height)
            y.push_back(std::min(249.0, h * 2.21) * toChart);
        const int series = k == 0 ? ChartSeries::kDacFirst : ChartSeries::kDacFirst + 1 + k;
        chart.SetSeriesData(series, "DAC data", curve.x.data(), y.data(), static_cast<int>(y.size()));
        chart.SetSeriesVisible(series, TRUE);
        chart.SetSeriesStyle(series, chart::kStyleLine);
        // The selected curve, named by its index as text, is drawn twice as wide.
        chart.SetSeriesLineWidth(series, curveSelected == std::to_string(k) ? 2 : 1);
        chart.SetSeriesColor(series, MapOverlayColor(curve.colour));
        chart.SetSeriesProperty125(series, 0);
    }
}

} // namespace dataview
