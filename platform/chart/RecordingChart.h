#pragma once
// The chart as data: every operation changes the state it names, nothing is
// drawn. Tests read the state or its text dump; the rendering widget draws
// what this holds at each Refresh. Refused calls (an index outside 0..31, a
// negative count, missing arrays) change nothing.
#include <string>
#include <vector>

#include "chart/ChartControl.h"
#include "chart/ChartState.h"

namespace chart {

class RecordingChart : public ChartControl {
  public:
    const ChartState& State() const { return state_; }
    int RefreshCount() const { return refreshes_; }
    int PrintCount() const { return prints_; }
    int CopyCount() const { return copies_; }

    // Each call as text, e.g. "SetAxisMax(0, 180)", once logging is on (off by
    // default, so a long session does not grow a log).
    void LogCalls(bool on) { logging_ = on; }
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // Text dump of everything set so far: the chart line, then each touched
    // title, axis and series (with all its points), one block per line.
    std::string Dump() const;
    std::string DumpSeries(int series) const; // "" when out of range
    std::string DumpAxis(int axis) const;
    std::string DumpTitle(int title) const;
    std::string DumpProperties() const;

#define CHART_METHOD(result, name, id, parameters, arguments) result name parameters override;
#define CHART_SERIES(name, id, type, member) void name(int series, type value) override;
#define CHART_AXIS(name, id, type, member) void name(int axis, type value) override;
#define CHART_TITLE(name, id, type, member) void name(int title, type value) override;
#include "chart/ChartOperations.def"

  private:
    template <class Item, class Member, class Value>
    void Change(std::array<Item, kIndexCount>& items, const char* op, int index, const Value& value,
                Member Item::*member);
    void Log(std::string call);

    ChartState state_;
    int refreshes_ = 0;
    int prints_ = 0;
    int copies_ = 0;
    bool logging_ = false;
    std::vector<std::string> calls_;
};

} // namespace chart
