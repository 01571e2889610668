#include "toolkit/charts/chart_mapping.h"

#include <algorithm>
#include <cmath>

namespace toolkit::charts {

double LinearMap::map(double value) const {
    const double span = from1 - from0;
    if (span == 0.0 || !std::isfinite(span))
        return (to0 + to1) / 2;
    return to0 + (value - from0) / span * (to1 - to0);
}

double LinearMap::unmap(double pixel) const {
    const double span = to1 - to0;
    if (span == 0.0 || from1 == from0)
        return from0;
    return from0 + (pixel - to0) / span * (from1 - from0);
}

IndexRange visibleIndexes(const PlotMapping& plot, int count, double left, double right, int margin) {
    if (count <= 0 || right < left)
        return {};
    const LinearMap x = plot.xMap();
    double low = x.unmap(left);
    double high = x.unmap(right);
    if (low > high)
        std::swap(low, high);
    // With a single x position every pixel maps back to it.
    if (plot.xMax == plot.xMin) {
        const double at = x.map(plot.xMin);
        low = high = at >= left && at <= right ? plot.xMin : plot.xMin - 1 - margin;
    }
    margin = std::max(margin, 0);
    const double first = std::ceil(low) - margin;
    const double last = std::floor(high) + margin;
    IndexRange range;
    range.first = int(std::clamp(first, 0.0, double(count - 1) + 1));
    range.last = int(std::clamp(last, -1.0, double(count - 1)));
    return range;
}

}  // namespace toolkit::charts
