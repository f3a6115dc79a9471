#include "chart/ChartState.h"

namespace chart {

// The look before the first plot: the bottom and left axes shown, the top and
// right axes drawn at the far ends of the range once they are shown.
ChartState::ChartState() {
    axes[kAxisBottom].visible = true;
    axes[kAxisLeft].visible = true;
    axes[kAxisTop].crossing = axes[kAxisLeft].max;
    axes[kAxisRight].crossing = axes[kAxisBottom].max;
}

} // namespace chart
