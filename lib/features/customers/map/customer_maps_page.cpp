#include "features/customers/map/customer_maps_page.h"

#include "core/translation/tr.h"
#include "kit/map/map_view.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"

#include <QCoroTask>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerMap, "kavsar.customer.map")

const GeoPoint kRegionCentre{41.2995, 69.2401};
constexpr int kRegionZoom = 8;

QCoro::Task<void> askToOpen(QPointer<QWidget> page, CustomerTradeModel customer, Tr& tr,
                            std::function<void(const QString&)> openDetail) {
    auto* box = new AppDialog(customer.name, page);
    box->setObjectName(QStringLiteral("customerMapDetails"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QLabel* phone = plainLabel(tr.text(QStringLiteral("Telefon: ")) + customer.phoneNumber, box,
                               QStringLiteral("customerMapPhone"));
    box->content()->addWidget(phone);
    QPushButton* view = addCancelAndConfirm(*box, *box->content(),
                                            {tr.text(QStringLiteral("close")), QStringLiteral("customerMapClose")},
                                            {tr.text(QStringLiteral("view")), QStringLiteral("customerMapView")});
    QObject::connect(view, &QPushButton::clicked, box, &QDialog::accept);
    QCoro::Task<bool> opening = openUntilAccepted(box);
    const bool accepted = co_await opening;
    const bool chosen = accepted;
    // Answered after the page went away: nowhere to go from.
    if (page && chosen && openDetail)
        openDetail(customer.id);
}

}  // namespace

CustomerMapsPage::CustomerMapsPage(QList<CustomerTradeModel> customers, QUrl tilesBase, Tr& tr,
                                   std::function<void(const QString& customerId)> openDetail, QWidget* parent)
    : QWidget(parent),
      m_customers(std::move(customers)),
      m_tr(tr),
      m_openDetail(std::move(openDetail)),
      m_map(new MapView(std::move(tilesBase), kRegionCentre, kRegionZoom, true, this)) {
    setObjectName(QStringLiteral("customerMapsPage"));
    auto* layout = flushColumn(this);
    layout->addWidget(m_map);
    QPixmap marker(QStringLiteral(":/customer/car_marker.png"));
    if (marker.isNull()) {
        qCWarning(lcCustomerMap) << "❌ Marker image missing; the map shows no customers";
    } else {
        QList<MapView::Pin> pins;
        pins.reserve(m_customers.size());
        for (const CustomerTradeModel& customer : std::as_const(m_customers))
            pins.append({customer.id, markerPoint(customer), QPixmap(), QString()});
        m_map->setPins(std::move(pins), marker);
    }
    connect(m_map, &MapView::pinClicked, this, &CustomerMapsPage::showDetails);
}

GeoPoint CustomerMapsPage::markerPoint(const CustomerTradeModel& customer) {
    const double latitude = std::clamp(customer.latitude, -90.0, 90.0);
    double longitude = std::fmod(customer.longitude + 180.0, 360.0);
    if (longitude < 0)
        longitude += 360.0;
    return {latitude, longitude - 180.0};
}

void CustomerMapsPage::showDetails(const QString& customerId) {
    const auto found =
        std::find_if(m_customers.cbegin(), m_customers.cend(),
                     [&customerId](const CustomerTradeModel& customer) { return customer.id == customerId; });
    if (found != m_customers.cend())
        askToOpen(this, *found, m_tr, m_openDetail);
}

}  // namespace kavsar::customers
