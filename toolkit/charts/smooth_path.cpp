#include "toolkit/charts/smooth_path.h"

#include <algorithm>
#include <cmath>

namespace toolkit::charts {

namespace {

double slopeBetween(const QPointF& a, const QPointF& b) {
    return (b.y() - a.y()) / (b.x() - a.x());
}

bool rises(const QPointF& a, const QPointF& b) {
    return b.x() > a.x();
}

}  // namespace

double curveSlope(std::span<const QPointF> points, qsizetype i) {
    const qsizetype count = qsizetype(points.size());
    if (count < 2 || i < 0 || i >= count)
        return 0.0;
    const bool hasLeft = i > 0 && rises(points[i - 1], points[i]);
    const bool hasRight = i + 1 < count && rises(points[i], points[i + 1]);
    if (!hasLeft && !hasRight)
        return 0.0;
    if (!hasLeft)
        return slopeBetween(points[i], points[i + 1]);
    if (!hasRight)
        return slopeBetween(points[i - 1], points[i]);
    const double left = slopeBetween(points[i - 1], points[i]);
    const double right = slopeBetween(points[i], points[i + 1]);
    if (left * right <= 0)
        return 0.0;  // a peak, a trough or a flat run: a level tangent keeps the curve inside
    // A weighted harmonic mean of the two slopes (the neighbours' widths as weights), which
    // never exceeds three times the smaller one and so keeps each piece monotone.
    const double h0 = points[i].x() - points[i - 1].x();
    const double h1 = points[i + 1].x() - points[i].x();
    return 3 * (h0 + h1) / ((2 * h1 + h0) / left + (h1 + 2 * h0) / right);
}

QPainterPath smoothPath(std::span<const QPointF> points, qsizetype first, qsizetype last) {
    QPainterPath path;
    const qsizetype count = qsizetype(points.size());
    first = std::max<qsizetype>(first, 0);
    last = std::min(last, count - 1);
    if (first > last)
        return path;
    path.moveTo(points[first]);
    for (qsizetype i = first; i < last; ++i) {
        const QPointF& a = points[i];
        const QPointF& b = points[i + 1];
        if (!rises(a, b)) {
            path.lineTo(b);
            continue;
        }
        const double third = (b.x() - a.x()) / 3;
        const double slopeA = curveSlope(points, i);
        const double slopeB = curveSlope(points, i + 1);
        path.cubicTo(QPointF(a.x() + third, a.y() + slopeA * third), QPointF(b.x() - third, b.y() - slopeB * third),
                     b);
    }
    return path;
}

QPainterPath areaUnder(std::span<const QPointF> points, qsizetype first, qsizetype last, double baseY) {
    QPainterPath area = smoothPath(points, first, last);
    if (area.isEmpty())
        return area;
    const QPointF end = area.currentPosition();
    area.lineTo(end.x(), baseY);
    area.lineTo(points[std::max<qsizetype>(first, 0)].x(), baseY);
    area.closeSubpath();
    return area;
}

}  // namespace toolkit::charts
