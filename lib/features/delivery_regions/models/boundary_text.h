#pragma once

#include "kit/map/position_provider.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar::delivery_regions {

// A point as the map holds it: the latitude clamped to -90..90, the longitude wrapped into
// -180 (inclusive) .. 180 (exclusive).
GeoPoint mapPoint(double latitude, double longitude);

// A sub-region's boundary as well-known text: "POLYGON ((" + "lon lat" pairs joined by ", " +
// ", " + the first pair again + "))", each coordinate in its shortest round-trip form with
// ".0" on whole numbers. The ring is closed whatever the list holds, so an outline that
// already ends with its first point writes it twice. Throws std::invalid_argument for fewer
// than 3 points (no area) and for a coordinate that is not a finite number.
QString boundaryText(const QList<GeoPoint>& points);

// The points of a boundary text: every "POLYGON ((" and "))" removed, the rest split at ", "
// and each piece at its blanks into longitude and latitude. The closing point stays as the
// last point. None when any piece does not read as two numbers (text without the blank
// after "POLYGON" among them).
std::optional<QList<GeoPoint>> parseBoundary(const QString& text);

}  // namespace kavsar::delivery_regions
