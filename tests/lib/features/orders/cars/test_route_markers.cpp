#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "features/orders/cars/service/route_markers.h"
#include "features/orders/cars/widgets/car_map_widget.h"
#include "kit/map/map_view.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

QList<boost::json::object> pointsOf(const char* json) {
    QList<boost::json::object> points;
    const boost::json::value list = toolkit::json::parse(std::string_view(json));
    for (const boost::json::value& point : list.as_array())
        points.append(point.as_object());
    return points;
}

QByteArray pngOf(QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const char* const kThreePoints = R"json([
    {"latitude": 41.31, "longitude": 69.24, "createdAt": 30},
    {"latitude": 41.32, "longitude": 69.25, "createdAt": 10},
    {"latitude": 41.33, "longitude": 69.26, "createdAt": 20}])json";

}  // namespace

class TestRouteMarkers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_server = std::make_unique<FakeHttpServer>();
        QVERIFY(m_server->listen());
        m_server->on("GET", QStringLiteral("/api/attachment/download/car-photo"),
                     FakeResponse::text(200, pngOf({200, 120}, Qt::red), "image/png"));
        m_server->on("GET", QStringLiteral("/api/attachment/download/gone"),
                     FakeResponse::json(404, QByteArray(R"({"message":"not found"})")));
    }
    void cleanup() { m_server.reset(); }

    void pointsAreNumberedByTheirTimesAsTexts_data() {
        QTest::addColumn<QByteArray>("points");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("30, 10, 20") << QByteArray(kThreePoints) << QList<int>{3, 1, 2};
        // As texts "10" comes before "9".
        QTest::newRow("9 and 10") << QByteArray(R"json([{"latitude": 1, "longitude": 2, "createdAt": 9},
            {"latitude": 1, "longitude": 3, "createdAt": 10}])json")
                                  << QList<int>{2, 1};
        QTest::newRow("equal times share the first place")
            << QByteArray(R"json([{"latitude": 1, "longitude": 2, "createdAt": "2026-12-17T09:00"},
            {"latitude": 1, "longitude": 3, "createdAt": "2026-12-17T08:00"},
            {"latitude": 1, "longitude": 4, "createdAt": "2026-12-17T09:00"}])json")
            << QList<int>{2, 1, 2};
        // A point without a readable place is no marker and takes no number.
        QTest::newRow("point without a place")
            << QByteArray(R"json([{"latitude": "41.3", "longitude": 69.2, "createdAt": 1},
            {"latitude": 41.3, "longitude": 69.2, "createdAt": 5},
            {"longitude": 69.2, "createdAt": 2}])json")
            << QList<int>{1};
    }
    void pointsAreNumberedByTheirTimesAsTexts() {
        QFETCH(QByteArray, points);
        QFETCH(QList<int>, numbers);
        QList<int> got;
        for (const RouteStop& stop : routeStops(pointsOf(points.constData())))
            got.append(stop.number);
        QCOMPARE(got, numbers);
    }

    void positionsAreKeptOnTheMap() {
        const QList<RouteStop> stops = routeStops(pointsOf(R"json([
            {"latitude": 95.5, "longitude": 190, "createdAt": 1},
            {"latitude": -41.25, "longitude": -540.5, "createdAt": 2}])json"));
        QCOMPARE(stops.size(), 2);
        QCOMPARE(stops[0].position, (GeoPoint{90.0, -170.0}));
        QCOMPARE(stops[1].position, (GeoPoint{-41.25, 179.5}));
        QCOMPARE(stops[1].id, QStringLiteral("-41.25,179.5"));
    }

    void markerPictureGeometry_data() {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("marker");
        QTest::newRow("decoded square") << QSize(150, 150) << QSize(150, 170);
        QTest::newRow("smaller side wins") << QSize(200, 100) << QSize(100, 120);
    }
    void markerPictureGeometry() {
        QFETCH(QSize, photo);
        QFETCH(QSize, marker);
        QImage picture(photo, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QImage drawn = drawMarkerPicture(picture);
        QCOMPARE(drawn.size(), marker);
        const int s = marker.width();
        const double d = s / 2.0;
        const auto at = [&drawn](double x, double y) { return drawn.pixelColor(int(x), int(y)); };
        // The photo inside its circle, nothing outside it.
        QCOMPARE(at(d, d), QColor(Qt::red));
        QCOMPARE(at(s - 3, 2).alpha(), 0);
        QCOMPARE(at(2, s - 3).alpha(), 0);
        // The pointer hangs under the circle, drawn whole.
        QCOMPARE(at(d, s + 5), QColor::fromRgba(0xFF4285F4));
        QCOMPARE(at(d - 15, s + 2).alpha(), 0);
    }

    // The number is drawn on the map over the shared picture: green badge, white number,
    // whole even where the photo's circle leaves the corner empty. The map shows the picture
    // at a third of its pixels, so a day's markers stay small beside each other.
    void theNumberSitsOnItsBadge() {
        QImage picture(150, 150, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QPixmap shown = shownMarker(drawMarkerPicture(picture));
        QCOMPARE(shown.size(), QSize(50, 57));
        MapView map(m_server->url(QStringLiteral("/tiles/")), GeoPoint{41.3, 69.2}, 12, false);
        map.resize(400, 400);
        map.setPins({{QStringLiteral("a"), GeoPoint{41.3, 69.2}, QPixmap(), QStringLiteral("7")}}, shown);
        map.setPinBadge(markerBadge(150));
        QImage frame(map.size(), QImage::Format_ARGB32_Premultiplied);
        map.render(&frame);
        // The picture's top left corner: its foot is the map's centre.
        const QPointF corner = QPointF(200, 200) - QPointF(25, 57);
        const auto at = [&](double x, double y) { return frame.pixelColor((corner + QPointF(x, y)).toPoint()); };
        QCOMPARE(at(25, 30), QColor(Qt::red));
        QCOMPARE(at(49, 2), QColor::fromRgba(0xFF4CAF50));
        QCOMPARE(at(40 - 10, 10 + 7), QColor::fromRgba(0xFF4CAF50));
        // Outside the badge the photo shows again.
        QCOMPARE(at(25, 45), QColor(Qt::red));
        bool white = false;
        for (int x = 40 - 5; x <= 40 + 5 && !white; ++x) {
            for (int y = 10 - 6; y <= 10 + 6 && !white; ++y)
                white = at(x, y) == QColor(Qt::white);
        }
        QVERIFY(white);
    }

    void aPictureIsDownloadedOnceWithoutTheToken() {
        RouteMarkerPictures pictures;
        const QString address = m_server->apiBase().toString() + QStringLiteral("attachment/download/car-photo");
        const RouteMarkerIcon first = runTask(pictures.getNetworkImageMarker(address));
        const RouteMarkerIcon again = runTask(pictures.getNetworkImageMarker(address));
        // Decoded at 150 x 150 whatever its proportions, then the pointer under it, shown at
        // a third.
        QCOMPARE(first.image.size(), QSize(50, 57));
        QVERIFY(first.badge);
        QCOMPARE(first.badge->centre, QPointF(40, 10));
        QCOMPARE(again.image.cacheKey(), first.image.cacheKey());
        QCOMPARE(m_server->requestCount(), 1);
        QVERIFY(!m_server->requests().first().hasHeader("Authorization"));
    }

    void aPictureThatCannotBeHadGivesTheStandardPin_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("404") << QStringLiteral("attachment/download/gone");
        QTest::newRow("not a picture") << QStringLiteral("attachment/download/text");
    }
    void aPictureThatCannotBeHadGivesTheStandardPin() {
        QFETCH(QString, path);
        m_server->on("GET", QStringLiteral("/api/attachment/download/text"),
                     FakeResponse::text(200, "no picture here", "image/png"));
        RouteMarkerPictures pictures;
        const RouteMarkerIcon icon = runTask(pictures.getNetworkImageMarker(m_server->apiBase().toString() + path));
        QCOMPARE(icon.image.toImage(), MapView::standardPin().toImage());
        QVERIFY(!icon.badge);
        QCOMPARE(m_server->requestCount(), 1);
    }

    void anEmptyDayShowsItsTextAndDownloadsNothing() {
        RouteMarkerPictures pictures;
        CarMapWidget map({}, m_server->apiBase().toString() + QStringLiteral("attachment/download/car-photo"), pictures,
                         m_server->url(QStringLiteral("/tiles/")));
        auto* text = map.findChild<QLabel*>(QStringLiteral("carMapEmpty"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Mashina yo‘nalishlari mavjud emas"));
        QVERIFY(!map.map());
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 0);
    }

    void markersByPictureAddress_data() {
        QTest::addColumn<QString>("path");  // empty: no picture address
        QTest::addColumn<QSize>("icon");
        QTest::addColumn<bool>("numbered");
        QTest::addColumn<int>("downloads");
        QTest::newRow("no picture: the asset at 48 x 48") << QString() << QSize(48, 48) << false << 0;
        QTest::newRow("the car's picture")
            << QStringLiteral("attachment/download/car-photo") << QSize(50, 57) << true << 1;
        QTest::newRow("404: standard pins")
            << QStringLiteral("attachment/download/gone") << MapView::standardPin().size() << false << 1;
    }
    void markersByPictureAddress() {
        QFETCH(QString, path);
        QFETCH(QSize, icon);
        QFETCH(bool, numbered);
        QFETCH(int, downloads);
        RouteMarkerPictures pictures;
        std::optional<QString> address;
        if (!path.isEmpty())
            address = m_server->apiBase().toString() + path;
        CarMapWidget widget(pointsOf(kThreePoints), address, pictures, m_server->url(QStringLiteral("/tiles/")));
        QTRY_VERIFY(widget.map());
        const QList<MapView::Pin>& pins = widget.map()->pins();
        QCOMPARE(pins.size(), 3);
        QCOMPARE(widget.map()->pinImage().size(), icon);
        QStringList badges;
        for (const MapView::Pin& pin : pins)
            badges.append(pin.badge);
        const QStringList expected = numbered ? QStringList{"3", "1", "2"} : QStringList{"", "", ""};
        QCOMPARE(badges, expected);
        QCOMPARE(pins[0].id, QStringLiteral("41.31,69.24"));
        // The camera on the first point.
        QCOMPARE(widget.map()->center(), (GeoPoint{41.31, 69.24}));
        QCOMPARE(widget.map()->zoom(), 12);
        QCOMPARE(widget.map()->height(), 400);
        qsizetype pictureRequests = 0;
        for (const RecordedRequest& request : m_server->requests())
            pictureRequests += request.path.startsWith(u"/api/attachment/");
        QCOMPARE(pictureRequests, downloads);
    }

    void aTimeWithoutTextFormSaysSo() {
        RouteMarkerPictures pictures;
        CarMapWidget widget(pointsOf(R"json([{"latitude": 1, "longitude": 2, "createdAt": 1e400}])json"), {}, pictures,
                            m_server->url(QStringLiteral("/tiles/")));
        auto* text = widget.findChild<QLabel*>(QStringLiteral("carMapError"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Xatolik yuz berdi"));
    }

private:
    std::unique_ptr<FakeHttpServer> m_server;
};

KAVSAR_TEST_MAIN(TestRouteMarkers)
#include "test_route_markers.moc"
