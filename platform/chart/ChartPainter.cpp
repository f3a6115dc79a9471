/*
 * Paints a ChartState with Qt, onto a caller's painter or into a new image. PaintChart sets the
 * order of the layers: a black fill, then Metrics sized from the area's height, the plot rectangle
 * built from those metrics, grids, series, axes with their ticks and labels, the titles of the two
 * horizontal axes and last the chart title. Each layer is painted over the ones before it. Frame
 * maps values to pixels through the same UsableRange that AxisTicks uses and pulls far-off pixels
 * back within kFarOut plot sizes. PlotArea returns the same plot rectangle without painting
 * anything.
 */
#include "chart/ChartPainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "chart/ChartColor.h"
#include "chart/ChartLayout.h"

namespace chart {

namespace {

constexpr QRgb kBackground = 0xFF000000;
constexpr int kGridAlpha = 150;
// Points far outside the plot are pulled in to this many plot sizes, so the
// rasteriser never sees huge coordinates.
constexpr double kFarOut = 50;

// Where values land: the plot rectangle and the axis ranges across it.
class Frame {
  public:
    Frame(const QRectF& plot, const ChartState& state) : plot_(plot), state_(state) {}
    const QRectF& Plot() const { return plot_; }
    // The range's start maps to the plot's left edge and its end to the right edge. For a reversed
    // axis the divisor is negative, which mirrors the mapping. For example, with a range of 0..10,
    // a plot left of 50 and a width of 200, the value 5 maps to 150, and the value 1000 is clamped
    // to 50 + 200 + 10000 = 10250.
    double X(int axis, double value) const {
        AxisRange r = UsableRange(state_.axes[std::size_t(axis)]);
        return Clamp(plot_.left() + (value - r.start) / (r.end - r.start) * plot_.width(), plot_.left(),
                     plot_.width());
    }
    // Pixel y grows downward, so values are measured up from the plot's bottom edge.
    double Y(int axis, double value) const {
        AxisRange r = UsableRange(state_.axes[std::size_t(axis)]);
        return Clamp(plot_.bottom() - (value - r.start) / (r.end - r.start) * plot_.height(), plot_.top(),
                     plot_.height());
    }
    QPointF Map(const Point& p) const { return {X(kAxisBottom, p.x), Y(kAxisLeft, p.y)}; }

  private:
    static double Clamp(double pixel, double origin, double size) {
        double margin = kFarOut * std::max(size, 1.0);
        return std::clamp(pixel, origin - margin, origin + size + margin);
    }
    QRectF plot_;
    // Frame holds only a reference to the state. It must not outlive the ChartState it maps;
    // PaintChart keeps both on its stack.
    const ChartState& state_;
};

// The sizes of one drawing, from the height of the area.
struct Metrics {
    // The font size is the area's height divided by 24, rounded and then clamped to 10..16. For
    // example, a height of 300 gives 12.5, which rounds to 13, and a height of 600 gives 25, which
    // is held at 16. The members are initialised in declaration order, and each one uses
    // fontPixels or a font declared before it, so reordering the declarations would make them read
    // values that are not yet set.
    explicit Metrics(const QRectF& area, QPaintDevice* device)
        : fontPixels(int(std::clamp(std::round(area.height() / 24), 10.0, 16.0))),
          label(Font(fontPixels, false)), title(Font(fontPixels + 2, true)), labelMetrics(label, device),
          titleMetrics(title, device), pad(fontPixels * 0.5), tick(fontPixels * 0.4) {}
    static QFont Font(int pixels, bool bold) {
        QFont font = QGuiApplication::font();
        font.setPixelSize(pixels);
        font.setBold(bold);
        return font;
    }
    int fontPixels;
    QFont label;
    QFont title;
    QFontMetricsF labelMetrics;
    QFontMetricsF titleMetrics;
    double pad;
    double tick;
};

const Axis& AxisOf(const ChartState& state, int axis) {
    return state.axes[std::size_t(axis)];
}

bool HasTitle(const Axis& axis) {
    // A title made only of blanks counts as no title, because SplitSpacedTitle returns no parts
    // for it.
    return axis.visible && !SplitSpacedTitle(axis.title).empty();
}

double WidestLabel(const Axis& axis, const QFontMetricsF& metrics) {
    double widest = 0;
    for (double value : AxisTicks(axis))
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(TickLabel(value))));
    return widest;
}

// Half of the widest label of the horizontal axes: room at the plot's sides
// so the labels at the ends are not cut.
double HalfXLabel(const ChartState& state, const QFontMetricsF& metrics) {
    double widest = 0;
    for (int axis : {kAxisBottom, kAxisTop})
        if (AxisOf(state, axis).visible)
            widest = std::max(widest, WidestLabel(AxisOf(state, axis), metrics));
    return widest / 2;
}

// Builds the margins from the outside in. Each side starts with the padding. The top adds the
// chart title when its text has a non-blank part. Each visible horizontal axis adds a label line
// plus the tick length, and a further line when the axis has a title. These same amounts place the
// labels and titles when they are drawn.
QRectF PlotRect(const QRectF& area, const ChartState& state, const Metrics& m) {
    double line = m.labelMetrics.height();
    double top = m.pad;
    if (!SplitSpacedTitle(state.titles[0].text).empty())
        top += m.titleMetrics.height() + m.pad;
    if (AxisOf(state, kAxisTop).visible)
        top += line + m.tick;
    if (HasTitle(AxisOf(state, kAxisTop)))
        top += line;
    double bottom = m.pad;
    if (AxisOf(state, kAxisBottom).visible)
        bottom += line + m.tick;
    if (HasTitle(AxisOf(state, kAxisBottom)))
        bottom += line;
    double halfX = HalfXLabel(state, m.labelMetrics);
    // Each vertical side takes the larger of two widths: half the widest label of the horizontal
    // axes, or the widest label of its own axis plus the tick. For example, a half-label of 20 and
    // left labels 35 wide with a tick of 5 give a left margin of 40 plus the padding.
    double left = m.pad + std::max(halfX, AxisOf(state, kAxisLeft).visible
                                              ? WidestLabel(AxisOf(state, kAxisLeft), m.labelMetrics) + m.tick
                                              : 0.0);
    double right =
        m.pad + std::max(halfX, AxisOf(state, kAxisRight).visible
                                    ? WidestLabel(AxisOf(state, kAxisRight), m.labelMetrics) + m.tick
                                    : 0.0);
    QRectF plot = area.adjusted(left, top, -right, -bottom);
    // In a small area the margins can exceed the area itself. The plot is kept at least one pixel
    // wide and high so that it always has a positive size.
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    return plot;
}

// The bottom and top axes draw vertical grid lines at their ticks, and the left and right axes
// draw horizontal ones. kGridAlpha keeps the dotted lines partly see-through against the black
// background.
void DrawGrids(QPainter& painter, const Frame& frame, const ChartState& state) {
    const QRectF& plot = frame.Plot();
    for (int axis : {kAxisBottom, kAxisLeft, kAxisTop, kAxisRight}) {
        const Axis& a = AxisOf(state, axis);
        if (!a.visible || !a.grid)
            continue;
        QColor colour = ToQColor(a.gridColor);
        colour.setAlpha(kGridAlpha);
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        bool vertical = axis == kAxisBottom || axis == kAxisTop;
        for (double value : AxisTicks(a)) {
            if (vertical) {
                double x = frame.X(axis, value);
                painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            } else {
                double y = frame.Y(axis, value);
                painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            }
        }
    }
}

// The runs of finite points of a series in pixels; a non-finite point breaks the line.
std::vector<QPolygonF> PixelRuns(const Series& series, const Frame& frame) {
    // Starts with one empty run. A non-finite point opens a new run only when the current run
    // holds points, so a stretch of bad points makes no empty runs, and an empty run left at the
    // end is dropped. For example, (1,1), (NaN,0), (2,2), (3,3) gives two runs, one of one point
    // and one of two.
    std::vector<QPolygonF> runs(1);
    for (const Point& p : series.points) {
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            runs.back() << frame.Map(p);
        } else if (!runs.back().isEmpty()) {
            runs.emplace_back();
        }
    }
    if (runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

void DrawMarker(QPainter& painter, QPointF at, int style, double size) {
    // Any marker style other than kStyleMarkers draws a square of side size centred on the point.
    if (style == kStyleMarkers) {
        // A triangle standing on the point, pointing up at what it marks.
        QPolygonF triangle;
        triangle << QPointF(at.x() - size, at.y()) << QPointF(at.x() + size, at.y())
                 << QPointF(at.x(), at.y() - 1.6 * size);
        painter.drawPolygon(triangle);
    } else {
        painter.drawRect(QRectF(at.x() - size / 2, at.y() - size / 2, size, size));
    }
}

// A bar per point from y = 0 to the point, one X unit wide to the right of
// it, so the bar at the axis's start shows beside the axis line.
void DrawBars(QPainter& painter, const Frame& frame, const Series& series, const QColor& colour) {
    // y = 0 is mapped once, and the bars of negative values run down from it. normalized() puts
    // the rectangle the right way up whichever corner is higher. Antialiasing is turned off so the
    // bar edges are not blended, then turned back on for the series drawn after.
    const double zero = frame.Y(kAxisLeft, 0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Point& p : series.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        const double left = frame.X(kAxisBottom, p.x), right = frame.X(kAxisBottom, p.x + 1);
        painter.fillRect(QRectF(QPointF(left, zero), QPointF(right, frame.Y(kAxisLeft, p.y))).normalized(),
                         colour);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void DrawSeries(QPainter& painter, const Frame& frame, const ChartState& state) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Series& series : state.series) {
        if (!series.visible || series.points.empty())
            continue;
        std::vector<QPolygonF> runs = PixelRuns(series, frame);
        if (series.style == kStyleMarkers) {
            // The marker size is held to 1..20. The clip is widened by twice that size so that
            // markers on the plot's edge are drawn whole, since a triangle stands only 1.6 sizes
            // tall.
            double size = std::clamp(series.markerSize, 1, 20);
            painter.setClipRect(frame.Plot().adjusted(-2 * size, -2 * size, 2 * size, 2 * size));
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQColor(series.markerColor));
            for (const QPolygonF& run : runs)
                for (QPointF at : run)
                    DrawMarker(painter, at, series.markerStyle, size);
            // A marker series draws only markers, with no line and no bars.
            continue;
        }
        painter.setClipRect(frame.Plot());
        QColor colour = ToQColor(series.color);
        // Bars are drawn from the raw points of the series, skipping the non-finite ones on their
        // own, and not from the runs.
        if (series.property125 == kFillToZero) {
            DrawBars(painter, frame, series, colour);
            continue;
        }
        painter.setPen(QPen(colour, std::clamp(series.lineWidth, 1, 10)));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& run : runs)
            painter.drawPolyline(run);
    }
    // Clipping is turned off so that the axes and labels drawn next, which lie outside the plot,
    // are not cut.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// A text whose box is placed by one of its points, kept inside the area.
void DrawText(QPainter& painter, const QRectF& area, const QFontMetricsF& metrics, const QString& text,
              QPointF anchor, Qt::Alignment align) {
    // The text is first cut with an ellipsis to the area's width. Its box is then placed against
    // the anchor by the alignment flags, and finally shifted to lie inside the area. When the box
    // is larger than the area, the max() keeps each clamp's bounds in order and pins the box to
    // the left or top edge.
    QString shown = metrics.elidedText(text, Qt::ElideRight, area.width());
    QSizeF size(metrics.horizontalAdvance(shown), metrics.height());
    double x = anchor.x();
    if (align & Qt::AlignHCenter)
        x -= size.width() / 2;
    else if (align & Qt::AlignRight)
        x -= size.width();
    double y = anchor.y();
    if (align & Qt::AlignVCenter)
        y -= size.height() / 2;
    else if (align & Qt::AlignBottom)
        y -= size.height();
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - size.height()));
    painter.drawText(QRectF(QPointF(x, y), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

// One axis: its line at the crossing value, ticks, and labels beside the plot.
void DrawAxis(QPainter& painter, const QRectF& area, const Frame& frame, const ChartState& state,
              const Metrics& m, int axis) {
    const Axis& a = AxisOf(state, axis);
    if (!a.visible)
        return;
    const QRectF& plot = frame.Plot();
    QColor colour = ToQColor(a.color);
    painter.setPen(QPen(colour, 1));
    painter.setFont(m.label);
    bool horizontal = axis == kAxisBottom || axis == kAxisTop;
    int across = horizontal ? kAxisLeft : kAxisBottom;
    // The crossing is always measured on the bottom or left axis, even for the top and right axes,
    // and is held to the plot's edges. For example, a left axis crossing at 0 on a bottom range of
    // 2..10 maps left of the plot and is drawn on the plot's left edge.
    double at = horizontal ? frame.Y(across, a.crossing) : frame.X(across, a.crossing);
    if (horizontal) {
        at = std::clamp(at, plot.top(), plot.bottom());
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
    } else {
        at = std::clamp(at, plot.left(), plot.right());
        painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    }
    for (double value : AxisTicks(a)) {
        QString label = QString::fromStdString(TickLabel(value));
        if (axis == kAxisBottom || axis == kAxisTop) {
            double x = frame.X(axis, value);
            double down = axis == kAxisBottom ? m.tick : -m.tick;
            painter.drawLine(QPointF(x, at), QPointF(x, at + down));
            // Labels are placed at tick distance from the plot's edge, not from the axis line. A
            // crossing inside the plot therefore moves only the line and its ticks.
            double y = axis == kAxisBottom ? plot.bottom() + m.tick : plot.top() - m.tick;
            DrawText(painter, area, m.labelMetrics, label, {x, y},
                     Qt::AlignHCenter | (axis == kAxisBottom ? Qt::AlignTop : Qt::AlignBottom));
        } else {
            double y = frame.Y(axis, value);
            double out = axis == kAxisLeft ? -m.tick : m.tick;
            painter.drawLine(QPointF(at, y), QPointF(at + out, y));
            double x = axis == kAxisLeft ? plot.left() - m.tick : plot.right() + m.tick;
            DrawText(painter, area, m.labelMetrics, label, {x, y},
                     Qt::AlignVCenter | (axis == kAxisLeft ? Qt::AlignRight : Qt::AlignLeft));
        }
    }
}

// The title of a horizontal axis, its parts spread along the axis.
void DrawAxisTitle(QPainter& painter, const QRectF& area, const Frame& frame, const ChartState& state,
                   const Metrics& m, int axis) {
    const Axis& a = AxisOf(state, axis);
    if (!HasTitle(a))
        return;
    const QRectF& plot = frame.Plot();
    double line = m.labelMetrics.height();
    // The title sits one label line beyond the tick labels, which is the extra line PlotRect
    // reserved for an axis with a title.
    double y = axis == kAxisBottom ? plot.bottom() + m.tick + line : plot.top() - m.tick - line;
    painter.setPen(ToQColor(a.titleColor));
    painter.setFont(m.label);
    for (const TitleField& field : SplitSpacedTitle(a.title)) {
        // The field's position from 0 to 1 maps across the plot's width. A Start anchor puts the
        // text's left side on that point, and an End anchor its right side.
        double x = plot.left() + field.position * plot.width();
        Qt::Alignment align = field.anchor == Anchor::Start ? Qt::AlignLeft
                              : field.anchor == Anchor::End ? Qt::AlignRight
                                                            : Qt::AlignHCenter;
        DrawText(painter, area, m.labelMetrics, QString::fromStdString(field.text), {x, y},
                 align | (axis == kAxisBottom ? Qt::AlignTop : Qt::AlignBottom));
    }
}

// The chart title, made smaller before it is cut when the area is narrow.
void DrawChartTitle(QPainter& painter, const QRectF& area, const ChartState& state, const Metrics& m) {
    const Title& title = state.titles[0];
    QString text = QString::fromStdString(title.text).trimmed();
    if (text.isEmpty())
        return;
    QRectF room = area.adjusted(m.pad, m.pad, -m.pad, 0);
    QFont font = m.title;
    // The font shrinks one pixel at a time from the title size for as long as the text is wider
    // than the room, and stops above three quarters of the label size. For example, with
    // fontPixels 12 the title starts at 14 and can go down to 10, and text still too wide is then
    // cut by DrawText's ellipsis.
    for (int pixels = font.pixelSize(); pixels > m.fontPixels * 3 / 4; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font, painter.device()).horizontalAdvance(text) <= room.width())
            break;
    }
    painter.setFont(font);
    painter.setPen(ToQColor(title.color));
    DrawText(painter, room, QFontMetricsF(font, painter.device()), text, {room.center().x(), room.top()},
             Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace

void PaintChart(QPainter& painter, const QRectF& area, const ChartState& state) {
    // save() and restore() wrap the whole drawing, so the caller's pen, brush, font, clip and
    // render hints come back as they were.
    painter.save();
    painter.fillRect(area, QColor::fromRgb(kBackground));
    Metrics m(area, painter.device());
    Frame frame(PlotRect(area, state, m), state);
    DrawGrids(painter, frame, state);
    DrawSeries(painter, frame, state);
    for (int axis : {kAxisBottom, kAxisLeft, kAxisTop, kAxisRight})
        DrawAxis(painter, area, frame, state, m, axis);
    DrawAxisTitle(painter, area, frame, state, m, kAxisBottom);
    DrawAxisTitle(painter, area, frame, state, m, kAxisTop);
    DrawChartTitle(painter, area, state, m);
    painter.restore();
}

QRectF PlotArea(const QRectF& area, const ChartState& state, QPaintDevice* device) {
    // Builds its own Metrics on the given device, so for the same area, state and device it
    // returns the rectangle PaintChart draws into.
    return PlotRect(area, state, Metrics(area, device));
}

QImage RenderChart(const ChartState& state, QSize size, qreal scale) {
    // An empty size, or a scale that is not positive, returns a null image; the negated comparison
    // also rejects a NaN scale. The image has size × scale pixels, but painting uses logical units
    // of size because the device pixel ratio scales the painter.
    if (size.isEmpty() || !(scale > 0))
        return {};
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), state);
    return image;
}

} // namespace chart
