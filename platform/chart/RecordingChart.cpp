#include "chart/RecordingChart.h"

#include <charconv>
#include <cstdio>

namespace chart {

namespace {

bool InRange(int index) {
    return index >= 0 && index <= kMaxIndex;
}

// Shortest text that reads back as the same double, whatever the locale.
std::string Number(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Color(COLORREF colour) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%06X", unsigned(colour));
    return buffer;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Arg(int value) {
    return std::to_string(value);
}
std::string Arg(bool value) {
    return value ? "1" : "0";
}
std::string Arg(COLORREF value) {
    return Color(value);
}
std::string Arg(double value) {
    return Number(value);
}
std::string Arg(const std::string& value) {
    return Quoted(value);
}

} // namespace

void RecordingChart::Log(std::string call) {
    if (logging_)
        calls_.push_back(std::move(call));
}

template <class Item, class Value, class Apply>
void RecordingChart::Change(std::array<Item, kIndexCount>& items, const char* op, int index,
                            const Value& value, Apply apply) {
    if (logging_)
        Log(std::string(op) + "(" + Arg(index) + ", " + Arg(value) + ")");
    if (!InRange(index))
        return;
    Item& item = items[std::size_t(index)];
    item.touched = true;
    apply(item);
}

template <class Value> void RecordingChart::ChangeChart(const char* op, const Value& value, Value& member) {
    if (logging_)
        Log(std::string(op) + "(" + Arg(value) + ")");
    member = value;
}

void RecordingChart::SetSeriesData(int series, const std::string& name, const double* x, const double* y,
                                   int count) {
    if (logging_)
        Log("SetSeriesData(" + Arg(series) + ", " + Quoted(name) + ", " + Arg(count) + ")");
    if (!InRange(series) || count < 0 || (count > 0 && (!x || !y)))
        return;
    Series& s = state_.series[std::size_t(series)];
    s.touched = true;
    s.name = name;
    s.points.resize(std::size_t(count));
    for (std::size_t i = 0; i < s.points.size(); ++i)
        s.points[i] = {x[i], y[i]};
}

void RecordingChart::Refresh() {
    Log("Refresh()");
    ++refreshes_;
}

void RecordingChart::PrintChart() {
    Log("PrintChart()");
    ++prints_;
}

BOOL RecordingChart::CopyToClipboard() {
    Log("CopyToClipboard()");
    ++copies_;
    return TRUE;
}

void RecordingChart::SetSeriesVisible(int series, BOOL shown) {
    Change(state_.series, "SetSeriesVisible", series, shown != FALSE, [&](Series& s) { s.visible = shown; });
}
void RecordingChart::SetSeriesColor(int series, COLORREF colour) {
    Change(state_.series, "SetSeriesColor", series, colour, [&](Series& s) { s.color = colour; });
}
void RecordingChart::SetSeriesLineWidth(int series, int width) {
    Change(state_.series, "SetSeriesLineWidth", series, width, [&](Series& s) { s.lineWidth = width; });
}
void RecordingChart::SetSeriesStyle(int series, int style) {
    Change(state_.series, "SetSeriesStyle", series, style, [&](Series& s) { s.style = style; });
}
void RecordingChart::SetSeriesMarkerColor(int series, COLORREF colour) {
    Change(state_.series, "SetSeriesMarkerColor", series, colour, [&](Series& s) { s.markerColor = colour; });
}
void RecordingChart::SetSeriesMarkerStyle(int series, int markerStyle) {
    Change(state_.series, "SetSeriesMarkerStyle", series, markerStyle,
           [&](Series& s) { s.markerStyle = markerStyle; });
}
void RecordingChart::SetSeriesMarkerSize(int series, int size) {
    Change(state_.series, "SetSeriesMarkerSize", series, size, [&](Series& s) { s.markerSize = size; });
}
void RecordingChart::SetSeriesProperty125(int series, int value) {
    Change(state_.series, "SetSeriesProperty125", series, value, [&](Series& s) { s.property125 = value; });
}
void RecordingChart::SetSeriesProperty128(int series, BOOL value) {
    Change(state_.series, "SetSeriesProperty128", series, value != FALSE,
           [&](Series& s) { s.property128 = value; });
}
void RecordingChart::SetSeriesProperty139(int series, int value) {
    Change(state_.series, "SetSeriesProperty139", series, value, [&](Series& s) { s.property139 = value; });
}
void RecordingChart::SetSeriesProperty153(int series, int value) {
    Change(state_.series, "SetSeriesProperty153", series, value, [&](Series& s) { s.property153 = value; });
}

void RecordingChart::SetAxisMin(int axis, double value) {
    Change(state_.axes, "SetAxisMin", axis, value, [&](Axis& a) { a.min = value; });
}
void RecordingChart::SetAxisMax(int axis, double value) {
    Change(state_.axes, "SetAxisMax", axis, value, [&](Axis& a) { a.max = value; });
}
void RecordingChart::SetAxisLabelSpan(int axis, double value) {
    Change(state_.axes, "SetAxisLabelSpan", axis, value, [&](Axis& a) { a.labelSpan = value; });
}
void RecordingChart::SetAxisDivisions(int axis, int count) {
    Change(state_.axes, "SetAxisDivisions", axis, count, [&](Axis& a) { a.divisions = count; });
}
void RecordingChart::SetAxisCrossing(int axis, double value) {
    Change(state_.axes, "SetAxisCrossing", axis, value, [&](Axis& a) { a.crossing = value; });
}
void RecordingChart::SetAxisVisible(int axis, BOOL shown) {
    Change(state_.axes, "SetAxisVisible", axis, shown != FALSE, [&](Axis& a) { a.visible = shown; });
}
void RecordingChart::SetAxisColor(int axis, COLORREF colour) {
    Change(state_.axes, "SetAxisColor", axis, colour, [&](Axis& a) { a.color = colour; });
}
void RecordingChart::SetAxisGrid(int axis, BOOL on) {
    Change(state_.axes, "SetAxisGrid", axis, on != FALSE, [&](Axis& a) { a.grid = on; });
}
void RecordingChart::SetAxisGridColor(int axis, COLORREF colour) {
    Change(state_.axes, "SetAxisGridColor", axis, colour, [&](Axis& a) { a.gridColor = colour; });
}
void RecordingChart::SetAxisTitle(int axis, const std::string& text) {
    Change(state_.axes, "SetAxisTitle", axis, text, [&](Axis& a) { a.title = text; });
}
void RecordingChart::SetAxisTitleColor(int axis, COLORREF colour) {
    Change(state_.axes, "SetAxisTitleColor", axis, colour, [&](Axis& a) { a.titleColor = colour; });
}
void RecordingChart::SetAxisProperty87(int axis, BOOL value) {
    Change(state_.axes, "SetAxisProperty87", axis, value != FALSE, [&](Axis& a) { a.property87 = value; });
}
void RecordingChart::SetAxisProperty98(int axis, int value) {
    Change(state_.axes, "SetAxisProperty98", axis, value, [&](Axis& a) { a.property98 = value; });
}
void RecordingChart::SetAxisProperty101(int axis, int value) {
    Change(state_.axes, "SetAxisProperty101", axis, value, [&](Axis& a) { a.property101 = value; });
}
void RecordingChart::SetAxisProperty102(int axis, int value) {
    Change(state_.axes, "SetAxisProperty102", axis, value, [&](Axis& a) { a.property102 = value; });
}
void RecordingChart::SetAxisProperty111(int axis, int value) {
    Change(state_.axes, "SetAxisProperty111", axis, value, [&](Axis& a) { a.property111 = value; });
}
void RecordingChart::SetAxisProperty112(int axis, int value) {
    Change(state_.axes, "SetAxisProperty112", axis, value, [&](Axis& a) { a.property112 = value; });
}
void RecordingChart::SetAxisProperty116(int axis, int value) {
    Change(state_.axes, "SetAxisProperty116", axis, value, [&](Axis& a) { a.property116 = value; });
}
void RecordingChart::SetAxisProperty117(int axis, int value) {
    Change(state_.axes, "SetAxisProperty117", axis, value, [&](Axis& a) { a.property117 = value; });
}
void RecordingChart::SetAxisProperty170(int axis, BOOL value) {
    Change(state_.axes, "SetAxisProperty170", axis, value != FALSE, [&](Axis& a) { a.property170 = value; });
}

void RecordingChart::SetTitleText(int title, const std::string& text) {
    Change(state_.titles, "SetTitleText", title, text, [&](Title& t) { t.text = text; });
}
void RecordingChart::SetTitleColor(int title, COLORREF colour) {
    Change(state_.titles, "SetTitleColor", title, colour, [&](Title& t) { t.color = colour; });
}

void RecordingChart::SetProperty1(int value) {
    ChangeChart("SetProperty1", value, state_.property1);
}
void RecordingChart::SetProperty9(int value) {
    ChangeChart("SetProperty9", value, state_.property9);
}
void RecordingChart::SetProperty25(int value) {
    ChangeChart("SetProperty25", value, state_.property25);
}
void RecordingChart::SetProperty50(int value) {
    ChangeChart("SetProperty50", value, state_.property50);
}
void RecordingChart::SetPrintOption26(BOOL value) {
    ChangeChart("SetPrintOption26", value != FALSE, state_.printOptions[0]);
}
void RecordingChart::SetPrintOption27(BOOL value) {
    ChangeChart("SetPrintOption27", value != FALSE, state_.printOptions[1]);
}
void RecordingChart::SetPrintOption28(BOOL value) {
    ChangeChart("SetPrintOption28", value != FALSE, state_.printOptions[2]);
}
void RecordingChart::SetPrintOption29(BOOL value) {
    ChangeChart("SetPrintOption29", value != FALSE, state_.printOptions[3]);
}

std::string RecordingChart::DumpProperties() const {
    std::string text = "chart property1=" + Arg(state_.property1) + " property9=" + Arg(state_.property9) +
                       " property25=" + Arg(state_.property25) + " property50=" + Arg(state_.property50) +
                       " print=";
    for (std::size_t i = 0; i < state_.printOptions.size(); ++i)
        text += (i ? "," : "") + Arg(state_.printOptions[i]);
    text += " refreshes=" + Arg(refreshes_) + " prints=" + Arg(prints_) + " copies=" + Arg(copies_);
    return text;
}

std::string RecordingChart::DumpTitle(int title) const {
    if (!InRange(title))
        return "";
    const Title& t = state_.titles[std::size_t(title)];
    return "title " + Arg(title) + " text=" + Quoted(t.text) + " color=" + Color(t.color);
}

std::string RecordingChart::DumpAxis(int axis) const {
    if (!InRange(axis))
        return "";
    const Axis& a = state_.axes[std::size_t(axis)];
    return "axis " + Arg(axis) + " min=" + Number(a.min) + " max=" + Number(a.max) +
           " span=" + Number(a.labelSpan) + " divisions=" + Arg(a.divisions) +
           " crossing=" + Number(a.crossing) + " visible=" + Arg(a.visible) + " color=" + Color(a.color) +
           " grid=" + Arg(a.grid) + " gridColor=" + Color(a.gridColor) + " title=" + Quoted(a.title) +
           " titleColor=" + Color(a.titleColor) + " p87=" + Arg(a.property87) + " p98=" + Arg(a.property98) +
           " p101=" + Arg(a.property101) + " p102=" + Arg(a.property102) + " p111=" + Arg(a.property111) +
           " p112=" + Arg(a.property112) + " p116=" + Arg(a.property116) + " p117=" + Arg(a.property117) +
           " p170=" + Arg(a.property170);
}

std::string RecordingChart::DumpSeries(int series) const {
    if (!InRange(series))
        return "";
    const Series& s = state_.series[std::size_t(series)];
    std::string text = "series " + Arg(series) + " name=" + Quoted(s.name) + " visible=" + Arg(s.visible) +
                       " color=" + Color(s.color) + " width=" + Arg(s.lineWidth) + " style=" + Arg(s.style) +
                       " markerColor=" + Color(s.markerColor) + " markerStyle=" + Arg(s.markerStyle) +
                       " markerSize=" + Arg(s.markerSize) + " p125=" + Arg(s.property125) +
                       " p128=" + Arg(s.property128) + " p139=" + Arg(s.property139) +
                       " p153=" + Arg(s.property153) + " count=" + Arg(int(s.points.size())) + " points=";
    for (std::size_t i = 0; i < s.points.size(); ++i)
        text += (i ? " (" : "(") + Number(s.points[i].x) + "," + Number(s.points[i].y) + ")";
    return text;
}

std::string RecordingChart::Dump() const {
    std::string text = DumpProperties() + "\n";
    for (int i = 0; i < kIndexCount; ++i)
        if (state_.titles[std::size_t(i)].touched)
            text += DumpTitle(i) + "\n";
    for (int i = 0; i < kIndexCount; ++i)
        if (state_.axes[std::size_t(i)].touched)
            text += DumpAxis(i) + "\n";
    for (int i = 0; i < kIndexCount; ++i)
        if (state_.series[std::size_t(i)].touched)
            text += DumpSeries(i) + "\n";
    return text;
}

} // namespace chart
