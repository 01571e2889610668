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

// A numbered marker's picture: the photo clipped to a circle as wide as its smaller side, and
// a blue pointer under the circle.
QImage drawMarkerPicture(const QImage& photo);
// The marker's sizes are counted in a phone screen's pixels, about three to a desktop
// pixel; drawn one to one, a day's markers cover the map and each other. The map shows the
// picture made this much smaller, its badge with it.
inline constexpr int kMarkerShownDivisor = 3;
// The picture as the map shows it.
QPixmap shownMarker(const QImage& drawn);
// Its number: white on a green badge at the upper right of the shown picture of a marker
// drawn `side` wide, drawn whole.
MapView::PinBadge markerBadge(int side);

// What a day's markers are drawn with: one picture for all, and the badge their numbers go
// on (none for the map's standard pin).
struct RouteMarkerIcon {
    QPixmap image;
    std::optional<MapView::PinBadge> badge;
};

// The pictures the route markers are drawn on, each address downloaded with a plain request
// (the bearer token is for the server's own requests) and kept drawn, so a day of many
// points, or the same car on another day, costs one download per address, and every marker
// of a day shares one picture with its number drawn on it.
class RouteMarkerPictures : public QObject {
    Q_OBJECT

public:
    explicit RouteMarkerPictures(std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                 QObject* parent = nullptr);

    // The marker picture of `address` with its badge, or the map's standard pin, after a
    // console line, when the picture cannot be had. A failure is not kept: the next build of
    // the map asks again.
    QCoro::Task<RouteMarkerIcon> getNetworkImageMarker(QString address);

private:
    // The picture at `address` decoded at 150 x 150; none when it cannot be had.
    QCoro::Task<std::optional<QImage>> picture(QString address);

    std::chrono::milliseconds m_timeout;
    QNetworkAccessManager* m_network;
    struct KeptMarker {
        QPixmap shown;
        int side = 0;  // the drawn picture's width, which places the badge
    };
    QHash<QString, KeptMarker> m_kept;
};

}  // namespace kavsar::orders
