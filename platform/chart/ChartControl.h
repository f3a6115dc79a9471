#pragma once
// The operations the data view calls on its 2-D chart control, one member per
// dispatch operation of the hosted control (listed in ChartOperations.def).
// The program only writes to the chart and never reads a value back. Indexes
// outside 0..kMaxIndex are refused without effect.
#include <cstdint>
#include <string>

#include "core/WinTypes.h"

// A Windows colour: 0x00BBGGRR.
using COLORREF = DWORD;

namespace chart {

constexpr int kMaxIndex = 31;
constexpr int kIndexCount = kMaxIndex + 1;

class ChartControl {
  public:
    virtual ~ChartControl() = default;

#define CHART_METHOD(result, name, id, parameters, arguments) virtual result name parameters = 0;
#define CHART_SERIES(name, id, type, member) virtual void name(int series, type value) = 0;
#define CHART_AXIS(name, id, type, member) virtual void name(int axis, type value) = 0;
#define CHART_TITLE(name, id, type, member) virtual void name(int title, type value) = 0;
#include "chart/ChartOperations.def"
};

} // namespace chart
