#pragma once
// Draws a chart state as an instrument screen: black background, the four
// axes at their crossing values with their labels beside the plot, dotted
// grids at the divisions, the series as lines or markers, the chart title on
// top and the bottom axis title under its labels.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "chart/ChartState.h"

namespace chart {

void PaintChart(QPainter& painter, const QRectF& area, const ChartState& state);

// Where PaintChart puts the plot (the rectangle inside the axes) in that area.
QRectF PlotArea(const QRectF& area, const ChartState& state, QPaintDevice* device);

// The chart in an image of that size in logical pixels, drawn with `scale`
// device pixels to each (sharper prints). A null image for an empty size.
QImage RenderChart(const ChartState& state, QSize size, qreal scale = 1.0);

} // namespace chart
