#include "features/orders/delivery/customer_delivery_bloc.h"

#include "core/repositories/delivery_repository.h"

namespace kavsar::orders {

namespace {

bool sameCustomer(const CustomerDeliveryDto& a, const CustomerDeliveryDto& b) {
    return a.customerId == b.customerId && a.customerName == b.customerName && a.lastTradeDate == b.lastTradeDate &&
           a.totalRecommendedQuantity == b.totalRecommendedQuantity && a.tradeToday == b.tradeToday;
}

}  // namespace

bool CustomerDeliveryLoaded::operator==(const CustomerDeliveryLoaded& other) const {
    return std::equal(customers.begin(), customers.end(), other.customers.begin(), other.customers.end(), sameCustomer);
}

CustomerDeliveryBloc::CustomerDeliveryBloc(DeliveryRepository& deliveries, QObject* parent)
    : Bloc(CustomerDeliveryInitial{}, parent), m_deliveries(deliveries) {
    // A quick change of branch must not end with the previous branch's customers: the newest
    // request supersedes one still on its way.
    on(&CustomerDeliveryBloc::onLoadCustomerList, toolkit::bloc::restartable());
}

QList<CustomerDeliveryDto> CustomerDeliveryBloc::customersOfTab(const QList<CustomerDeliveryDto>& customers, int tab) {
    QList<CustomerDeliveryDto> shown;
    for (const CustomerDeliveryDto& customer : customers) {
        if (customer.tradeToday == tab + 1 && customer.totalRecommendedQuantity > 0)
            shown.append(customer);
    }
    return shown;
}

QCoro::Task<void> CustomerDeliveryBloc::onLoadCustomerList(const LoadCustomerDeliveryList& event, Emitter& emit) {
    emit(CustomerDeliveryLoading{});
    CustomerDeliveryState next = CustomerDeliveryLoading{};
    try {
        QCoro::Task<QList<CustomerDeliveryDto>> loading = m_deliveries.fetchCustomerList(event.branchId);
        QList<CustomerDeliveryDto> customers = co_await loading;
        next = CustomerDeliveryLoaded{std::move(customers)};
    } catch (const std::exception&) {
        next = CustomerDeliveryError{std::current_exception()};
    }
    emit(std::move(next));
}

}  // namespace kavsar::orders
