#include "features/orders/cars/service/route_markers.h"

#include "toolkit/json/json.h"

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QImageReader>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcRouteMarkers, "kavsar.orders.cars.route")

const QColor kRoutePointerBlue = QColor::fromRgba(0xFF4285F4);
const QColor kRouteBadgeGreen = QColor::fromRgba(0xFF4CAF50);
constexpr double kRoutePointerHalfWidth = 10;
constexpr int kRoutePointerHeight = 20;
constexpr double kRouteBadgeRadius = 40;
constexpr int kRouteBadgeFontSize = 40;

std::optional<double> routeCoordinate(const boost::json::object& point, std::string_view key) {
    const boost::json::value* value = point.if_contains(key);
    if (!value || !value->is_number())
        return std::nullopt;
    const double number = value->to_number<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

double routeLongitude(double longitude) {
    // Wrapping moves the last digits of a longitude that needs none.
    if (longitude >= -180.0 && longitude <= 180.0)
        return longitude;
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0)
        wrapped += 360.0;
    return wrapped - 180.0;
}

QString routeTime(const boost::json::object& point) {
    const boost::json::value* time = point.if_contains("createdAt");
    return toolkit::json::anyAsText(time ? *time : boost::json::value(nullptr), "createdAt");
}

}  // namespace

QList<RouteStop> routeStops(const QList<boost::json::object>& points) {
    QList<RouteStop> stops;
    QStringList times;
    for (const boost::json::object& point : points) {
        const std::optional<double> latitude = routeCoordinate(point, "latitude");
        const std::optional<double> longitude = routeCoordinate(point, "longitude");
        if (!latitude || !longitude)
            continue;
        const GeoPoint position{std::clamp(*latitude, -90.0, 90.0), routeLongitude(*longitude)};
        stops.append({QString::number(position.latitude, 'g', QLocale::FloatingPointShortest) + u',' +
                          QString::number(position.longitude, 'g', QLocale::FloatingPointShortest),
                      position, 0});
        times.append(routeTime(point));
    }
    QStringList sorted = times;
    std::sort(sorted.begin(), sorted.end());
    for (qsizetype i = 0; i < stops.size(); ++i)
        stops[i].number = int(std::lower_bound(sorted.cbegin(), sorted.cend(), times[i]) - sorted.cbegin()) + 1;
    return stops;
}

QImage drawMarkerPicture(const QImage& photo) {
    const int side = std::min(photo.width(), photo.height());
    const double middle = side / 2.0;
    QImage marker(side, side + kRoutePointerHeight, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    QPainterPath circle;
    circle.addEllipse(QPointF(middle, middle), middle, middle);
    painter.setClipPath(circle);
    painter.drawImage(QPointF(0, 0), photo);
    painter.restore();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRoutePointerBlue);
    const QPointF pointer[] = {{middle - kRoutePointerHalfWidth, double(side)},
                               {middle + kRoutePointerHalfWidth, double(side)},
                               {middle, double(side + kRoutePointerHeight)}};
    painter.drawPolygon(pointer, 3);
    return marker;
}

QPixmap shownMarker(const QImage& drawn) {
    const auto shown = [](int length) { return std::max(1, int(std::lround(double(length) / kMarkerShownDivisor))); };
    return QPixmap::fromImage(drawn.scaled(shown(drawn.width()), shown(drawn.height()), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
}

MapView::PinBadge markerBadge(int side) {
    const double shown = double(side) / kMarkerShownDivisor;
    return {QPointF(0.8 * shown, 0.2 * shown),
            kRouteBadgeRadius / kMarkerShownDivisor,
            kRouteBadgeGreen,
            Qt::white,
            int(std::lround(double(kRouteBadgeFontSize) / kMarkerShownDivisor)),
            true};
}

RouteMarkerPictures::RouteMarkerPictures(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_timeout(timeout), m_network(new QNetworkAccessManager(this)) {}

QCoro::Task<RouteMarkerIcon> RouteMarkerPictures::getNetworkImageMarker(QString address) {
    if (const auto kept = m_kept.constFind(address); kept != m_kept.cend())
        co_return RouteMarkerIcon{kept->shown, markerBadge(kept->side)};
    QPointer<RouteMarkerPictures> self(this);
    QCoro::Task<std::optional<QImage>> loading = picture(address);
    const std::optional<QImage> photo = co_await loading;
    if (!self || !photo) {
        qCWarning(lcRouteMarkers).noquote() << QStringLiteral("⚠️ Marker yuklashda xatolik: ") +
                                                   QStringLiteral("no picture, the standard markers are shown");
        co_return RouteMarkerIcon{MapView::standardPin(), std::nullopt};
    }
    const QImage drawn = drawMarkerPicture(*photo);
    const KeptMarker kept{shownMarker(drawn), drawn.width()};
    m_kept.insert(address, kept);
    co_return RouteMarkerIcon{kept.shown, markerBadge(kept.side)};
}

QCoro::Task<std::optional<QImage>> RouteMarkerPictures::picture(QString address) {
    QPointer<RouteMarkerPictures> self(this);
    // A plain request: the address is the server's, but only its own requests carry the token.
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(static_cast<int>(m_timeout.count()));
    std::unique_ptr<QNetworkReply> reply(m_network->get(request));
    co_await qCoro(reply.get()).waitForFinished();
    if (!self)
        co_return std::nullopt;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        qCWarning(lcRouteMarkers).noquote() << QStringLiteral("❌ Xatolik: ") + reply->errorString();
        co_return std::nullopt;
    }
    if (status != 200) {
        qCWarning(lcRouteMarkers).noquote() << QStringLiteral("⚠️ Rasm yuklab bo‘lmadi: Status %1").arg(status);
        co_return std::nullopt;
    }
    QByteArray body = reply->readAll();
    // A connection closed mid-body may still end as a complete answer, and a cut picture
    // would decode half drawn.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->error() != QNetworkReply::NoError || (announced.isValid() && body.size() < announced.toLongLong())) {
        qCWarning(lcRouteMarkers).noquote() << QStringLiteral("❌ Xatolik: the answer ended early");
        co_return std::nullopt;
    }
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setScaledSize(QSize(kMarkerPhotoSize, kMarkerPhotoSize));
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        qCWarning(lcRouteMarkers).noquote() << QStringLiteral("❌ Xatolik: ") + reader.errorString();
        co_return std::nullopt;
    }
    co_return decoded;
}

}  // namespace kavsar::orders
