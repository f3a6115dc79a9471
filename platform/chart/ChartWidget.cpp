/*
 * A chart widget that records every call through RecordingChart and draws only what was last
 * refreshed. Setters change the recorded state without touching the screen. Refresh copies that
 * state into shown_ and schedules a repaint. Painting, printing and copying all draw shown_, so
 * they agree with each other until the next Refresh.
 */
#include "chart/ChartWidget.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include "chart/ChartPainter.h"
#include "chart/Printer.h"

namespace chart {

namespace {
// A chart that was never laid out (hidden) is printed and copied at this size.
constexpr QSize kFallbackSize(800, 500);
// Device pixels per chart pixel on paper.
constexpr qreal kPrintScale = 4;
} // namespace

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    // PaintChart fills the whole area with its black background, so Qt need not erase the widget
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage ChartWidget::RenderImage(QSize size, qreal scale) const {
    // The size falls back in order: the requested size, then the widget's own size, then
    // kFallbackSize for a widget never laid out.
    if (size.isEmpty())
        size = this->size();
    if (size.isEmpty())
        size = kFallbackSize;
    return RenderChart(shown_, size, scale);
}

void ChartWidget::Refresh() {
    // The base logs and counts the call first; only then is the state copied, so setters made
    // after this stay off screen until the next Refresh.
    RecordingChart::Refresh();
    shown_ = State();
    update();
}

void ChartWidget::PrintChart() {
    RecordingChart::PrintChart();
    // The empty size takes the widget's size, drawn at four device pixels per chart pixel.
    PrintImage("Chart", RenderImage({}, kPrintScale));
}

BOOL ChartWidget::CopyToClipboard() {
    // The base counts the copy even when it fails below for want of a clipboard or of PNG data.
    RecordingChart::CopyToClipboard();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return FALSE;
    QImage image = RenderImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return FALSE;
    auto mime = std::make_unique<QMimeData>();
    mime->setData("image/png", png);
    // The clipboard gets the PNG bytes and the image itself, for readers of either form.
    mime->setImageData(image);
    clipboard->setMimeData(mime.release()); // the clipboard owns it
    return TRUE;
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintChart(painter, QRectF(rect()), shown_);
}

QWidget* CreateChartWidget(QWidget* parent) {
    return new ChartWidget(parent);
}

} // namespace chart
