#pragma once

// A branch's delivery area as the market keeps it: a GeoJSON MultiPolygon of outer rings,
// positions as [longitude, latitude], each ring closed by its first corner again.

#include "kit/map/position_provider.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar::online_market {

// Polygons' corners in drawing order, the closing corner not repeated.
using DeliveryPolygons = QList<QList<GeoPoint>>;

// What can be read of a stored area: only a MultiPolygon; positions that do not read and
// rings of fewer than 3 corners are left out. Nothing is reported.
DeliveryPolygons readDeliveryArea(const std::optional<QString>& text);
// Compact GeoJSON text of the polygons.
QString writeDeliveryArea(const DeliveryPolygons& polygons);

}  // namespace kavsar::online_market
