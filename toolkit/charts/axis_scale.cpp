#include "toolkit/charts/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace toolkit::charts {

namespace {

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// The ends of an axis that spans a positive extent.
std::pair<double, double> widened(double min, double max) {
    min = finiteOrZero(min);
    max = finiteOrZero(max);
    if (min > max)
        std::swap(min, max);
    if (min < max)
        return {min, max};
    if (min > 0)
        return {0.0, min};
    if (min < 0)
        return {min, 0.0};
    return {0.0, 1.0};
}

}  // namespace

double niceStep(double span, int targetTicks) {
    if (!std::isfinite(span) || span <= 0)
        return 1.0;
    const double raw = span / std::max(targetTicks, 1);
    if (raw < std::numeric_limits<double>::min())
        return span;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normal = raw / magnitude;
    const double factor = normal <= 1.0 ? 1.0 : normal <= 2.0 ? 2.0 : normal <= 5.0 ? 5.0 : 10.0;
    const double step = factor * magnitude;
    return std::isfinite(step) && step > 0 ? step : raw;
}

QList<double> AxisScale::ticks() const {
    QList<double> found;
    if (!(step > 0) || !(max > min) || !std::isfinite(min) || !std::isfinite(max))
        return found;
    const double slack = step * 1e-6;
    const double first = std::ceil((min - slack) / step);
    for (int i = 0; i < kMaxTicks; ++i) {
        double tick = (first + i) * step;
        if (tick > max + slack)
            break;
        if (std::abs(tick) < slack)
            tick = 0.0;
        found.append(tick);
    }
    return found;
}

AxisScale fixedScale(double min, double max, int targetTicks) {
    const auto [low, high] = widened(min, max);
    // A span beyond a double's range (-1e308..1e308) is stepped at half scale.
    const double span = high - low;
    const double step = std::isfinite(span) ? niceStep(span, targetTicks) : 2 * niceStep(high / 2 - low / 2, targetTicks);
    AxisScale scale{low, high, std::isfinite(step) ? step : high / 2 - low / 2};
    // A step too fine for the ends' precision (1e300..1e300 + 1) would give one tick many
    // times over; the whole span as one step keeps the ticks apart.
    if (low + scale.step == low || high - scale.step == high)
        scale.step = high - low;
    return scale;
}

AxisScale niceScale(double min, double max, int targetTicks) {
    AxisScale scale = fixedScale(min, max, targetTicks);
    const double low = std::floor(scale.min / scale.step) * scale.step;
    const double high = std::ceil(scale.max / scale.step) * scale.step;
    if (std::isfinite(low) && std::isfinite(high) && low < high) {
        scale.min = low == 0.0 ? 0.0 : low;
        scale.max = high == 0.0 ? 0.0 : high;
    }
    return scale;
}

double paddedTop(std::span<const double> values, double factor) {
    bool any = false;
    double largest = 0.0;
    for (const double value : values) {
        if (!std::isfinite(value))
            continue;
        largest = any ? std::max(largest, value) : value;
        any = true;
    }
    if (!any)
        return 0.0;
    const double top = std::ceil(largest * factor);
    return std::isfinite(top) ? top : largest;
}

}  // namespace toolkit::charts
