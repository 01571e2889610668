#pragma once

#include "kit/map/map_view.h"

#include <chrono>

namespace kavsar::delivery_regions {

// How long the region pages' notices stay.
inline constexpr std::chrono::milliseconds kRegionNoticeTime{3000};

// A boundary as the region pages draw it: outlined in blue 2 wide, filled with blue at 10 %.
inline MapView::Polygon boundaryPolygon(const QString& id, const QList<GeoPoint>& points) {
    QColor fill(Qt::blue);
    fill.setAlphaF(0.1);
    return {id, points, QColor(Qt::blue), 2, fill};
}

}  // namespace kavsar::delivery_regions
