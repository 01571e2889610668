#pragma once

#include "kit/map/map_view.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace kavsar::orders {

// One reported position of a car's day.
struct RouteStop {
    QString id;  // the position's text form: latitude and longitude
    GeoPoint position;
    int number = 0;  // its place in time order, from 1

    bool operator==(const RouteStop&) const = default;
};

// The points in list order, the latitude limited to -90..90 and the longitude brought into
// -180..180. A point's number is the place of its "createdAt" text among the points' times
// sorted as texts, so equal times share the first of their places. A point without numeric
// "latitude" and "longitude" is left out, its time with it. Throws JsonTypeError for a time
// that has no text form.
QList<RouteStop> routeStops(const QList<boost::json::object>& points);

// The side of the square a marker's photo is decoded to.
inline constexpr int kMarkerPhotoSize = 150;

// A numbered marker: the photo clipped to a circle as wide as its smaller side, a blue pointer
// under the circle and the number in white on a green badge at the upper right.
QImage drawNumberedMarker(const QImage& photo, int number);

// The icons for `numbers`, in their order, on one decoded picture; each distinct number is
// drawn once.
QList<QPixmap> numberedMarkers(const QImage& photo, const QList<int>& numbers);

// The pictures the route markers are drawn on, each address downloaded with a plain request
// (the bearer token is for the server's own requests) and kept decoded, so a day of many
// points, or the same car on another day, costs one download per address.
class RouteMarkerPictures : public QObject {
    Q_OBJECT

public:
    explicit RouteMarkerPictures(std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                 QObject* parent = nullptr);

    // The marker icons for `numbers` on the picture at `address`, or the map's standard pin
    // for each, after a console line, when the picture cannot be had. A failure is not kept:
    // the next build of the map asks again.
    QCoro::Task<QList<QPixmap>> getNetworkImageMarker(QString address, QList<int> numbers);

    // The picture at `address` decoded at 150 x 150; none when it cannot be had.
    QCoro::Task<std::optional<QImage>> picture(QString address);

private:
    std::chrono::milliseconds m_timeout;
    QNetworkAccessManager* m_network;
    QHash<QString, QImage> m_kept;
};

}  // namespace kavsar::orders
