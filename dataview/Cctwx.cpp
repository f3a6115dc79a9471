#include "Cctwx.h"

#include <utility>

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

chart::ChartControl& CCTWX::Chart() {
    return const_cast<chart::RecordingChart&>(std::as_const(*this).Recording());
}

const chart::RecordingChart& CCTWX::Recording() const {
    if (chart::ChartWidget* widget = BoundWidget())
        return *widget;
    return own_;
}

} // namespace dataview
