/*
 * A chart control that keeps its state as plain data and can write out what was done to it. While
 * logging_ is set, each operation is appended to calls_ as call text. Each operation is applied to
 * state_ only for an index that passes InRange. Refresh, print and copy only log the call and
 * count it. The per-property setters are expanded from ChartOperations.def through Change. Dump
 * lists the counters and every touched title, axis and series.
 */
#include "chart/RecordingChart.h"

#include <charconv>
#include <cstdio>

namespace chart {

namespace {

// Both ends are valid indices, so kMaxIndex itself is accepted.
bool InRange(int index) {
    return index >= 0 && index <= kMaxIndex;
}

// Shortest text that reads back as the same double, whatever the locale.
std::string Number(double value) {
    char buffer[32];
    // With no precision given, to_chars writes the shortest round-tripping form, for example 0.1
    // as "0.1" and 100 as "100". Its output has no terminator, so the string is built from the
    // range up to result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Color(COLORREF colour) {
    char buffer[16];
    // Six uppercase hex digits at least, so green 0x00FF00 prints as "0x00FF00".
    std::snprintf(buffer, sizeof buffer, "0x%06X", unsigned(colour));
    return buffer;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The overload is chosen by the type the member keeps, so colours log in hex, bools as 1 or 0,
// doubles as Number and text in quotes.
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

// The value as the member keeps it (a BOOL as a bool), logged the same way.
template <class Item, class Member, class Value>
void RecordingChart::Change(std::array<Item, kIndexCount>& items, const char* op, int index,
                            const Value& value, Member Item::*member) {
    // The value is converted before logging, so the log shows what is stored. For example, a BOOL
    // of 5 kept in a bool member logs as 1.
    const Member kept = Member(value);
    // The log is written before the range check, so calls with a bad index are still recorded but
    // change nothing.
    if (logging_)
        Log(std::string(op) + "(" + Arg(index) + ", " + Arg(kept) + ")");
    if (!InRange(index))
        return;
    Item& item = items[std::size_t(index)];
    // Marking the item touched is what makes Dump include it.
    item.touched = true;
    item.*member = kept;
}

void RecordingChart::SetSeriesData(int series, const std::string& name, const double* x, const double* y,
                                   int count) {
    if (logging_)
        Log("SetSeriesData(" + Arg(series) + ", " + Quoted(name) + ", " + Arg(count) + ")");
    // A count of zero may come with null arrays. It sets the name and clears the points. A
    // positive count needs both x and y, and each must hold at least count values.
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
    // The recording chart always reports success.
    return TRUE;
}

// Each entry in the .def file becomes a setter that logs under its own name (#name) and writes one
// member of the indexed item.
#define CHART_SERIES(name, id, type, member)                                                                 \
    void RecordingChart::name(int series, type value) {                                                      \
        Change(state_.series, #name, series, value, &Series::member);                                        \
    }
#define CHART_AXIS(name, id, type, member)                                                                   \
    void RecordingChart::name(int axis, type value) {                                                        \
        Change(state_.axes, #name, axis, value, &Axis::member);                                              \
    }
#define CHART_TITLE(name, id, type, member)                                                                  \
    void RecordingChart::name(int title, type value) {                                                       \
        Change(state_.titles, #name, title, value, &Title::member);                                          \
    }
#include "chart/ChartOperations.def"

std::string RecordingChart::DumpProperties() const {
    return "chart refreshes=" + Arg(refreshes_) + " prints=" + Arg(prints_) + " copies=" + Arg(copies_);
}

std::string RecordingChart::DumpTitle(int title) const {
    // An index outside the range gives an empty string rather than a line.
    if (!InRange(title))
        return "";
    const Title& t = state_.titles[std::size_t(title)];
    return "title " + Arg(title) + " text=" + Quoted(t.text) + " color=" + Color(t.color);
}

std::string RecordingChart::DumpAxis(int axis) const {
    if (!InRange(axis))
        return "";
    const Axis& a = state_.axes[std::size_t(axis)];
    // Doubles go through Number, so a dumped value reads back exactly.
    return "axis " + Arg(axis) + " min=" + Number(a.min) + " max=" + Number(a.max) +
           " span=" + Number(a.labelSpan) + " divisions=" + Arg(a.divisions) +
           " crossing=" + Number(a.crossing) + " visible=" + Arg(a.visible) + " color=" + Color(a.color) +
           " grid=" + Arg(a.grid) + " gridColor=" + Color(a.gridColor) + " title=" + Quoted(a.title) +
           " titleColor=" + Color(a.titleColor);
}

std::string RecordingChart::DumpSeries(int series) const {
    if (!InRange(series))
        return "";
    const Series& s = state_.series[std::size_t(series)];
    // The points follow the count as space-separated pairs, for example "(0,1) (2,3)".
    std::string text = "series " + Arg(series) + " name=" + Quoted(s.name) + " visible=" + Arg(s.visible) +
                       " color=" + Color(s.color) + " width=" + Arg(s.lineWidth) + " style=" + Arg(s.style) +
                       " markerColor=" + Color(s.markerColor) + " markerStyle=" + Arg(s.markerStyle) +
                       " markerSize=" + Arg(s.markerSize) + " p125=" + Arg(s.property125) +
                       " count=" + Arg(int(s.points.size())) + " points=";
    for (std::size_t i = 0; i < s.points.size(); ++i)
        text += (i ? " (" : "(") + Number(s.points[i].x) + "," + Number(s.points[i].y) + ")";
    return text;
}

// Items are listed by kind and then by index. Untouched items are left out, so a fresh chart dumps
// only the counters line, even though its constructor changed some axis defaults.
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
