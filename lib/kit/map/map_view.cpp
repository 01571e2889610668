#include "kit/map/map_view.h"

#include "kit/style/app_style.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavsar {

namespace {

constexpr int kTileSize = 256;
constexpr int kTileTimeoutMs = 30000;
constexpr int kDragThreshold = 4;
constexpr int kStandardPinSize = 40;

}  // namespace

MapView::MapView(QUrl tilesBase, GeoPoint center, int zoom, bool interactive, QWidget* parent)
    : QWidget(parent),
      m_tilesBase(std::move(tilesBase)),
      m_center(center),
      m_zoom(zoom),
      m_interactive(interactive),
      m_network(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("mapView"));
    if (interactive)
        setCursor(Qt::CrossCursor);
}

void MapView::setMarker(std::optional<GeoPoint> point) {
    m_marker = point;
    update();
}

void MapView::moveTo(GeoPoint point, int zoom) {
    m_center = point;
    if (zoom != m_zoom) {
        // Tiles of another zoom are other tiles.
        m_zoom = zoom;
        m_tiles.clear();
        m_requested.clear();
        projectPolygons();
    }
    update();
    Q_EMIT centerMoved(m_center);
}

void MapView::setPins(QList<Pin> pins, QPixmap image) {
    m_pins = std::move(pins);
    m_pinImage = std::move(image);
    update();
}

QPixmap MapView::standardPin() {
    return AppStyle::icon(QStringLiteral("location_on"), QColor(0xE5, 0x39, 0x35), kStandardPinSize)
        .pixmap(kStandardPinSize, kStandardPinSize);
}

void MapView::setPinBadge(PinBadge badge) {
    m_pinBadge = std::move(badge);
    update();
}

void MapView::setMarkers(QList<Marker> markers) {
    m_markers = std::move(markers);
    update();
}

void MapView::setPolygons(QList<Polygon> polygons) {
    m_polygons = std::move(polygons);
    projectPolygons();
    update();
}

void MapView::projectPolygons() {
    m_outlines.clear();
    m_outlines.reserve(m_polygons.size());
    for (const Polygon& polygon : std::as_const(m_polygons)) {
        QPolygonF outline;
        outline.reserve(polygon.points.size());
        for (const GeoPoint& point : polygon.points)
            outline.append(worldPixel(point));
        m_outlines.append(std::move(outline));
    }
}

void MapView::showBounds(GeoPoint southWest, GeoPoint northEast, int maxZoom) {
    const GeoPoint middle{(southWest.latitude + northEast.latitude) / 2.0,
                          (southWest.longitude + northEast.longitude) / 2.0};
    const QPointF extent = worldPixel(northEast) - worldPixel(southWest);
    int zoom = std::max(maxZoom, 0);
    // World pixels double with each zoom step, so the first zoom down whose box fits is the
    // deepest one that shows all of it.
    for (; zoom > 0; --zoom) {
        const double scale = std::pow(2.0, zoom - m_zoom);
        if (std::abs(extent.x()) * scale <= width() && std::abs(extent.y()) * scale <= height())
            break;
    }
    moveTo(middle, zoom);
}

QPointF MapView::positionOf(GeoPoint point) const {
    return worldPixel(point) - worldPixel(m_center) + QPointF(width() / 2.0, height() / 2.0);
}

QUrl MapView::tileUrl(int column, int row) const {
    QString base = m_tilesBase.toString();
    if (!base.endsWith(u'/'))
        base += u'/';
    return QUrl(base + QStringLiteral("%1/%2/%3.png").arg(m_zoom).arg(column).arg(row));
}

QPointF MapView::worldPixel(GeoPoint point) const {
    const double scale = kTileSize * std::pow(2.0, m_zoom);
    // The square map ends where the projection does: a pole lies infinitely far away.
    constexpr double kMercatorLimit = 85.05112878;
    const double latitude = std::clamp(point.latitude, -kMercatorLimit, kMercatorLimit) * std::numbers::pi / 180.0;
    const double x = (point.longitude + 180.0) / 360.0 * scale;
    const double y = (1.0 - std::log(std::tan(latitude) + 1.0 / std::cos(latitude)) / std::numbers::pi) / 2.0 * scale;
    return {x, y};
}

GeoPoint MapView::pointAt(QPointF position) const {
    const double scale = kTileSize * std::pow(2.0, m_zoom);
    const QPointF world = worldPixel(m_center) + position - QPointF(width() / 2.0, height() / 2.0);
    const double longitude = world.x() / scale * 360.0 - 180.0;
    const double n = std::numbers::pi - 2.0 * std::numbers::pi * world.y() / scale;
    const double latitude = 180.0 / std::numbers::pi * std::atan(std::sinh(n));
    return {latitude, longitude};
}

void MapView::requestTile(int column, int row) {
    const QPoint key(column, row);
    if (m_requested.contains(key))
        return;
    m_requested.insert(key);
    QNetworkRequest request(tileUrl(column, row));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    request.setTransferTimeout(kTileTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, zoom = m_zoom] {
        reply->deleteLater();
        // A tile of the zoom the map has left is no tile of this one.
        if (zoom != m_zoom)
            return;
        QPixmap tile;
        if (reply->error() == QNetworkReply::NoError && tile.loadFromData(reply->readAll(), "PNG")) {
            m_tiles.insert(key, tile);
            update();
        } else {
            m_requested.remove(key);  // tried again at the next paint
        }
    });
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xE5, 0xE3, 0xDF));
    const QPointF origin = worldPixel(m_center) - QPointF(width() / 2.0, height() / 2.0);
    const int tiles = 1 << m_zoom;
    const int firstColumn = static_cast<int>(std::floor(origin.x() / kTileSize));
    const int firstRow = static_cast<int>(std::floor(origin.y() / kTileSize));
    const int lastColumn = static_cast<int>(std::floor((origin.x() + width()) / kTileSize));
    const int lastRow = static_cast<int>(std::floor((origin.y() + height()) / kTileSize));
    for (int row = std::max(0, firstRow); row <= std::min(tiles - 1, lastRow); ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int wrapped = ((column % tiles) + tiles) % tiles;
            const QPointF at = QPointF(column * kTileSize, row * kTileSize) - origin;
            if (const auto found = m_tiles.constFind(QPoint(wrapped, row)); found != m_tiles.constEnd())
                painter.drawPixmap(at, *found);
            else
                requestTile(wrapped, row);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(-origin);
    for (qsizetype i = 0; i < m_polygons.size(); ++i) {
        const Polygon& polygon = m_polygons[i];
        painter.setPen(QPen(polygon.outline, polygon.outlineWidth));
        painter.setBrush(polygon.fill);
        painter.drawPolygon(m_outlines[i]);
    }
    painter.restore();
    for (const Marker& marker : std::as_const(m_markers)) {
        const QPointF at = worldPixel(marker.point) - origin;
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::red);
        painter.drawEllipse(at, 6, 6);
        if (marker.info.isEmpty())
            continue;
        const QRectF text = painter.fontMetrics().boundingRect(marker.info).toRectF().adjusted(-6, -4, 6, 4);
        const QRectF box(at.x() - text.width() / 2.0, at.y() - 12 - text.height(), text.width(), text.height());
        painter.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, marker.info);
    }
    QFont badgeFont = painter.font();
    badgeFont.setPixelSize(m_pinBadge.pixelSize);
    badgeFont.setBold(m_pinBadge.bold);
    for (const Pin& pin : std::as_const(m_pins)) {
        const QPixmap& image = imageOf(pin);
        const QPointF corner = worldPixel(pin.point) - origin - QPointF(image.width() / 2.0, image.height());
        // A day of many pins draws only those in sight.
        if (!QRectF(corner, image.size()).intersects(rect()))
            continue;
        painter.drawPixmap(corner, image);
        if (pin.badge.isEmpty() || m_pinBadge.radius <= 0)
            continue;
        const QPointF centre = corner + m_pinBadge.centre;
        const QRectF box(centre.x() - m_pinBadge.radius, centre.y() - m_pinBadge.radius, 2 * m_pinBadge.radius,
                         2 * m_pinBadge.radius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_pinBadge.fill);
        painter.drawEllipse(box);
        painter.setPen(m_pinBadge.textColor);
        painter.setFont(badgeFont);
        painter.drawText(box, Qt::AlignCenter, pin.badge);
    }
    if (m_marker) {
        const QPointF at = worldPixel(*m_marker) - origin;
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::red);
        painter.drawEllipse(at, 8, 8);
    }
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (!m_interactive || event->button() != Qt::LeftButton)
        return;
    m_pressAt = event->position().toPoint();
    m_dragged = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressAt)
        return;
    const QPoint now = event->position().toPoint();
    const QPoint delta = now - *m_pressAt;
    if (!m_dragged && delta.manhattanLength() < kDragThreshold)
        return;
    m_dragged = true;
    m_center = pointAt(QPointF(width() / 2.0, height() / 2.0) - delta);
    m_pressAt = now;
    update();
    Q_EMIT centerMoved(m_center);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressAt)
        return;
    m_pressAt.reset();
    if (m_dragged)
        return;
    // The pin drawn last is the one on top.
    for (auto pin = m_pins.crbegin(); pin != m_pins.crend(); ++pin) {
        const QPointF foot = positionOf(pin->point);
        const QSizeF size = imageOf(*pin).size();
        const QRectF image(foot - QPointF(size.width() / 2.0, size.height()), size);
        if (image.contains(event->position())) {
            Q_EMIT pinClicked(pin->id);
            return;
        }
    }
    const GeoPoint point = pointAt(event->position());
    if (m_markPickedPoint)
        setMarker(point);
    Q_EMIT pointPicked(point);
}

}  // namespace kavsar
