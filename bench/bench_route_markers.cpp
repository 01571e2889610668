// A delivery car's day of 2,000 reported positions made into numbered route markers on the
// one picture the day downloads (kept decoded), and the map drawn with them.

#include "features/orders/cars/service/route_markers.h"
#include "kit/map/map_view.h"

#include <QImage>
#include <QUrl>

#include <boost/json/object.hpp>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace kavsar;
using namespace kavsar::orders;

namespace {

constexpr int kPositions = 2000;

// A day around Tashkent, one position every 20 seconds from 08:00, each time a text of its own.
QList<boost::json::object> dayOfPositions() {
    QList<boost::json::object> points;
    points.reserve(kPositions);
    for (int i = 0; i < kPositions; ++i) {
        const double step = i / 40.0;
        const int seconds = 8 * 3600 + 20 * i;
        const QString time = QStringLiteral("2026-12-17T%1:%2:%3")
                                 .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(seconds % 60, 2, 10, QLatin1Char('0'));
        points.append(boost::json::object{{"latitude", 41.3111 + 0.03 * std::sin(step)},
                                          {"longitude", 69.2797 + 0.04 * std::cos(step)},
                                          {"createdAt", time.toStdString()}});
    }
    return points;
}

// The car's picture as the download keeps it: decoded at 150 x 150.
QImage keptPicture() {
    QImage picture(kMarkerPhotoSize, kMarkerPhotoSize, QImage::Format_RGB32);
    picture.fill(QColor(0x1E, 0x88, 0xE5));
    return picture;
}

// The day's pins on the kept picture, each with its number, as the car map makes them.
QList<MapView::Pin> dayPins(const QList<boost::json::object>& points) {
    const QList<RouteStop> stops = routeStops(points);
    QList<MapView::Pin> pins;
    pins.reserve(stops.size());
    for (const RouteStop& stop : stops)
        pins.append({stop.id, stop.position, QPixmap(), QString::number(stop.number)});
    return pins;
}

void BM_RouteMarkersMade(benchmark::State& state) {
    const QList<boost::json::object> points = dayOfPositions();
    for (auto _ : state)
        benchmark::DoNotOptimize(dayPins(points));
}
BENCHMARK(BM_RouteMarkersMade)->Unit(benchmark::kMillisecond);

// One frame of the day's map (its tiles not yet come) with every marker and its number on it.
void BM_RouteMapDrawn(benchmark::State& state) {
    const QList<MapView::Pin> pins = dayPins(dayOfPositions());
    const QPixmap picture = QPixmap::fromImage(drawMarkerPicture(keptPicture()));
    MapView map(QUrl(QStringLiteral("http://127.0.0.1:9/tiles/")), pins.first().point, 12, true);
    map.resize(1280, 400);
    map.setPins(pins, picture);
    map.setPinBadge(markerBadge(picture.width()));
    QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_RouteMapDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
