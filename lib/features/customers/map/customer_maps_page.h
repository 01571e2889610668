#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "features/customers/service/customer_services.h"

#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace kavsar {
class MapView;
struct GeoPoint;
}  // namespace kavsar

namespace kavsar::customers {

// The customers handed in, one car marker each on a map of the region; a marker shows the
// customer's name and phone, from where their detail page opens.
class CustomerMapsPage : public QWidget {
    Q_OBJECT

public:
    // `openDetail` goes to a customer's detail page in place of the map.
    CustomerMapsPage(QList<CustomerTradeModel> customers, QUrl tilesBase, Tr& tr,
                     std::function<void(const QString& customerId)> openDetail, QWidget* parent = nullptr);

    MapView& map() const { return *m_map; }
    // Where a customer's marker stands: the latitude held to -90..90, the longitude wrapped
    // into -180..180.
    static GeoPoint markerPoint(const CustomerTradeModel& customer);
    // The details of the customer of a marker.
    void showDetails(const QString& customerId);

private:
    QList<CustomerTradeModel> m_customers;
    Tr& m_tr;
    std::function<void(const QString&)> m_openDetail;
    MapView* m_map;
};

}  // namespace kavsar::customers
