#pragma once

// From values to pixels and back.

#include <QPointF>
#include <QRectF>

namespace toolkit::charts {

// A straight map of [from0, from1] onto [to0, to1]; the ends may run either way (a value
// axis maps its bottom to the larger pixel). A range of no extent maps everything to the
// middle of the target, and the middle back to from0.
struct LinearMap {
    double from0 = 0.0;
    double from1 = 1.0;
    double to0 = 0.0;
    double to1 = 1.0;

    double map(double value) const;
    double unmap(double pixel) const;
};

// A plot: x values over [xMin, xMax] left to right across `area`, y values over [yMin, yMax]
// bottom to top.
struct PlotMapping {
    QRectF area;
    double xMin = 0.0;
    double xMax = 1.0;
    double yMin = 0.0;
    double yMax = 1.0;

    LinearMap xMap() const { return {xMin, xMax, area.left(), area.right()}; }
    LinearMap yMap() const { return {yMin, yMax, area.bottom(), area.top()}; }
    QPointF map(double x, double y) const { return {xMap().map(x), yMap().map(y)}; }
};

// The whole indexes i in [0, count) whose x = i lies within [left, right] pixels of `plot`,
// widened by `margin` indexes each side (and clamped), for drawing only what is exposed.
// {first, last} inclusive; first > last when none.
struct IndexRange {
    int first = 0;
    int last = -1;
    bool isEmpty() const { return first > last; }
    bool operator==(const IndexRange&) const = default;
};
IndexRange visibleIndexes(const PlotMapping& plot, int count, double left, double right, int margin = 1);

}  // namespace toolkit::charts
