#pragma once

// Value axes: where an axis starts and ends and where its ticks stand. Whatever the data
// (none, all zeros, negatives, NaN or infinities), an axis spans a positive extent and its
// tick step is positive, so a painter never divides by zero or loops without end.

#include <QList>

#include <span>

namespace toolkit::charts {

// A positive step for about `targetTicks` intervals across `span`: 1, 2 or 5 times a power of
// ten (0.5, 20, 5000). A span that is 0, negative or not finite gives 1; a target below 1
// counts as 1.
double niceStep(double span, int targetTicks = 5);

struct AxisScale {
    double min = 0.0;
    double max = 1.0;  // always above min
    double step = 0.2;  // always above 0

    // The multiples of `step` from `min` to `max` inclusive (a value within a millionth of a
    // step of either end counts as on it), -0 written as 0. At most kMaxTicks of them.
    QList<double> ticks() const;
    // 0 at min, 1 at max.
    double fraction(double value) const { return (value - min) / (max - min); }

    static constexpr int kMaxTicks = 1000;
    bool operator==(const AxisScale&) const = default;
};

// An axis over exactly [min, max] (swapped when given the wrong way round) with a nice step.
// Equal ends reach out to zero (5..5 is 0..5, -3..-3 is -3..0) and 0..0 is 0..1; ends that
// are not finite count as 0.
AxisScale fixedScale(double min, double max, int targetTicks = 5);

// The same, with both ends moved out to multiples of the step (3..47 is 0..50 by 10).
AxisScale niceScale(double min, double max, int targetTicks = 5);

// The largest finite value times `factor`, rounded up to a whole number; 0 when there are no
// finite values. Gives the top of a scale with room above its highest point.
double paddedTop(std::span<const double> values, double factor);

}  // namespace toolkit::charts
