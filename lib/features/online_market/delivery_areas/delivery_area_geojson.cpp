#include "features/online_market/delivery_areas/delivery_area_geojson.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::online_market {

namespace {

constexpr double kClosingTolerance = 1e-7;

// A coordinate stored as a number, or as a number's text.
std::optional<double> _number(const boost::json::value& value) {
    if (value.is_number()) {
        const double number = value.to_number<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value.is_string())
        return toolkit::numbers::read(toolkit::json::toQString(value.get_string()));
    return std::nullopt;
}

QList<GeoPoint> ringOf(const boost::json::array& ring) {
    QList<GeoPoint> points;
    points.reserve(static_cast<qsizetype>(ring.size()));
    for (const boost::json::value& element : ring) {
        const boost::json::array* position = element.if_array();
        if (!position || position->size() < 2)
            continue;
        const std::optional<double> longitude = _number((*position)[0]);
        const std::optional<double> latitude = _number((*position)[1]);
        if (longitude && latitude)
            points.append({*latitude, *longitude});
    }
    if (points.size() >= 4 && std::abs(points.last().latitude - points.first().latitude) <= kClosingTolerance &&
        std::abs(points.last().longitude - points.first().longitude) <= kClosingTolerance)
        points.removeLast();
    return points;
}

}  // namespace

DeliveryPolygons readDeliveryArea(const std::optional<QString>& text) {
    DeliveryPolygons polygons;
    if (!text || text->trimmed().isEmpty())
        return polygons;
    boost::json::value area;
    try {
        area = toolkit::json::parse(text->trimmed().toUtf8());
    } catch (const std::exception&) {
        return polygons;
    }
    const boost::json::object* geometry = area.if_object();
    const boost::json::value* type = geometry ? geometry->if_contains("type") : nullptr;
    const boost::json::value* coordinates = geometry ? geometry->if_contains("coordinates") : nullptr;
    if (!type || !type->is_string() || type->get_string() != "MultiPolygon" || !coordinates || !coordinates->is_array())
        return polygons;
    for (const boost::json::value& polygon : coordinates->get_array()) {
        const boost::json::array* rings = polygon.if_array();
        if (!rings || rings->empty() || !rings->front().is_array())
            continue;
        QList<GeoPoint> ring = ringOf(rings->front().get_array());
        if (ring.size() >= 3)
            polygons.append(std::move(ring));
    }
    return polygons;
}

QString writeDeliveryArea(const DeliveryPolygons& polygons) {
    boost::json::array coordinates;
    coordinates.reserve(static_cast<std::size_t>(polygons.size()));
    for (const QList<GeoPoint>& polygon : polygons) {
        boost::json::array ring;
        ring.reserve(static_cast<std::size_t>(polygon.size()) + 1);
        for (const GeoPoint& point : polygon)
            ring.push_back(boost::json::array{point.longitude, point.latitude});
        if (!polygon.isEmpty())
            ring.push_back(boost::json::array{polygon.first().longitude, polygon.first().latitude});
        coordinates.push_back(boost::json::array{std::move(ring)});
    }
    boost::json::object geometry;
    geometry["type"] = "MultiPolygon";
    geometry["coordinates"] = std::move(coordinates);
    return QString::fromUtf8(toolkit::json::toBytes(geometry));
}

}  // namespace kavsar::online_market
