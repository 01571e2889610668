#include "features/orders/cars/widgets/car_map_widget.h"

#include "features/orders/cars/service/route_markers.h"
#include "kit/map/map_view.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

#include <boost/json/object.hpp>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcCarMap, "kavsar.orders.cars.map")

}  // namespace

CarMapWidget::CarMapWidget(QList<boost::json::object> pointList, std::optional<QString> pictureAddress,
                           RouteMarkerPictures& pictures, QUrl tilesBase, QWidget* parent)
    : QWidget(parent),
      m_points(std::move(pointList)),
      m_pictureAddress(std::move(pictureAddress)),
      m_pictures(pictures),
      m_tilesBase(std::move(tilesBase)),
      m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("carMapWidget"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    showMarkers();
}

CarMapWidget::~CarMapWidget() = default;

void CarMapWidget::showText(const QString& text, const QString& objectName) {
    QLabel* label = plainLabel(text, this, objectName, LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(80);
    delete m_shown;
    m_shown = label;
    m_layout->addWidget(label);
}

QCoro::Task<void> CarMapWidget::showMarkers() {
    QList<RouteStop> stops;
    try {
        stops = routeStops(m_points);
    } catch (const std::exception& error) {
        qCWarning(lcCarMap).noquote() << "route not read:" << error.what();
        showText(QStringLiteral("Xatolik yuz berdi"), QStringLiteral("carMapError"));
        co_return;
    }
    if (stops.isEmpty()) {
        showText(QStringLiteral("Mashina yo‘nalishlari mavjud emas"), QStringLiteral("carMapEmpty"));
        co_return;
    }
    RouteMarkerIcon icon;
    if (m_pictureAddress) {
        m_shown = progressRing(this, QStringLiteral("carMapBusy"));
        m_layout->addWidget(m_shown);
        QPointer<CarMapWidget> self(this);
        QCoro::Task<RouteMarkerIcon> making = m_pictures.getNetworkImageMarker(*m_pictureAddress);
        icon = co_await making;
        if (!self)
            co_return;
    } else {
        icon.image = QPixmap(QString::fromLatin1(kMarkerAsset))
                         .scaled(kMarkerAssetSize, kMarkerAssetSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QList<MapView::Pin> pins;
    pins.reserve(stops.size());
    for (const RouteStop& stop : std::as_const(stops))
        pins.append({stop.id, stop.position, QPixmap(), icon.badge ? QString::number(stop.number) : QString()});
    delete m_shown;
    m_shown = nullptr;
    m_map = new MapView(m_tilesBase, stops.first().position, kMapZoom, true, this);
    m_map->setFixedHeight(kMapHeight);
    m_map->setMarkPickedPoint(false);
    m_map->setPins(std::move(pins), icon.image);
    if (icon.badge)
        m_map->setPinBadge(*icon.badge);
    m_layout->addWidget(m_map);
}

}  // namespace kavsar::orders
