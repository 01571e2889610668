#pragma once

// The customers of a branch to visit with goods, as the delivery recommendations page lists
// them.

#include "core/records/delivery/customer_delivery_dto.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <exception>
#include <variant>

namespace kavsar {
class DeliveryRepository;
}

namespace kavsar::orders {

struct CustomerDeliveryInitial {
    bool operator==(const CustomerDeliveryInitial&) const = default;
};
struct CustomerDeliveryLoading {
    bool operator==(const CustomerDeliveryLoading&) const = default;
};
struct CustomerDeliveryLoaded {
    QList<CustomerDeliveryDto> customers;  // in the server's order
    bool operator==(const CustomerDeliveryLoaded& other) const;
};
struct CustomerDeliveryError {
    // Worded by the page in the user's language when it is shown.
    std::exception_ptr failure;
    bool operator==(const CustomerDeliveryError&) const = default;
};

using CustomerDeliveryState =
    std::variant<CustomerDeliveryInitial, CustomerDeliveryLoading, CustomerDeliveryLoaded, CustomerDeliveryError>;

struct LoadCustomerDeliveryList {
    QString branchId;
};

using CustomerDeliveryEvent = std::variant<LoadCustomerDeliveryList>;

class CustomerDeliveryBloc : public toolkit::bloc::Bloc<CustomerDeliveryEvent, CustomerDeliveryState> {
public:
    explicit CustomerDeliveryBloc(DeliveryRepository& deliveries, QObject* parent = nullptr);

    // The customers of one tab (0, 1 or 2): those of group tab + 1 with something recommended,
    // in the server's order.
    static QList<CustomerDeliveryDto> customersOfTab(const QList<CustomerDeliveryDto>& customers, int tab);

private:
    QCoro::Task<void> onLoadCustomerList(const LoadCustomerDeliveryList& event, Emitter& emit);

    DeliveryRepository& m_deliveries;
};

}  // namespace kavsar::orders
