#pragma once

// Smooth curves through points, for line charts.

#include <QList>
#include <QPainterPath>
#include <QPointF>

#include <span>

namespace toolkit::charts {

// A curve through every point, left to right, of cubic pieces whose slopes follow the
// neighbouring points (monotone: between two points the curve never rises above the higher
// or falls below the lower, so an area under it never dips below its base line). Points
// whose x does not increase are joined by straight lines. Only the pieces from point
// `first` to point `last` are built, each from its own neighbours alone, so a part of a long
// series costs what that part holds and matches the whole curve there.
QPainterPath smoothPath(std::span<const QPointF> points, qsizetype first, qsizetype last);
inline QPainterPath smoothPath(std::span<const QPointF> points) {
    return smoothPath(points, 0, qsizetype(points.size()) - 1);
}

// The region between that curve and the horizontal line at `baseY`.
QPainterPath areaUnder(std::span<const QPointF> points, qsizetype first, qsizetype last, double baseY);

// The slope the curve takes at point i.
double curveSlope(std::span<const QPointF> points, qsizetype i);

}  // namespace toolkit::charts
