#include "Cctwx.h"

#include "chart/ChartWidget.h"
#include "ui/CustomControl.h"

namespace dataview {

CCTWX::CCTWX() {
    // The data view's template names the chart class; its control must be a chart.
    ui::RegisterControlClass(kChartClassId, &chart::CreateChartWidget);
}

CCTWX::~CCTWX() = default;

void CCTWX::OnAttached() {
    widget_ = dynamic_cast<chart::ChartWidget*>(GetSafeHwnd());
}

chart::ChartWidget* CCTWX::BoundWidget() const {
    return widget_ && widget_ == GetSafeHwnd() ? widget_.data() : nullptr;
}

chart::RecordingChart& CCTWX::Target() {
    if (chart::ChartWidget* widget = BoundWidget())
        return *widget;
    return own_;
}

const chart::RecordingChart& CCTWX::Recording() const {
    if (chart::ChartWidget* widget = BoundWidget())
        return *widget;
    return own_;
}
chart::RecordingChart& CCTWX::Recording() {
    return Target();
}

// Every operation goes to the chart that holds the state now.
#define CHART_METHOD(result, name, id, parameters, arguments)                                                \
    result CCTWX::name parameters {                                                                          \
        return Target().name arguments;                                                                      \
    }
#define CHART_INDEXED(name, type)                                                                            \
    void CCTWX::name(int index, type value) {                                                                \
        Target().name(index, value);                                                                         \
    }
#define CHART_SERIES(name, id, type, member) CHART_INDEXED(name, type)
#define CHART_AXIS(name, id, type, member) CHART_INDEXED(name, type)
#define CHART_TITLE(name, id, type, member) CHART_INDEXED(name, type)
#define CHART_PROPERTY(name, id, type, member)                                                               \
    void CCTWX::name(type value) {                                                                           \
        Target().name(value);                                                                                \
    }
#include "chart/ChartOperations.def"
#undef CHART_INDEXED

} // namespace dataview
