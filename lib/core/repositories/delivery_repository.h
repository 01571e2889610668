#pragma once

#include "core/api_client/api_client.h"
#include "core/records/delivery/customer_delivery_dto.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace kavsar {

// The two reads of the delivery screens. Their failures reach the caller as the requests
// raise them (no failure classes of their own).
class DeliveryRepository {
public:
    explicit DeliveryRepository(ApiClient& client);

    // GET delivery/customers (first page of 10): the customers of a branch with their
    // delivery statistics. An answer other than 200, or of an unknown form, gives the empty list.
    QCoro::Task<QList<CustomerDeliveryDto>> fetchCustomerList(QString branchId);
    // GET delivery/suggestions/{customerId}: the products suggested for one customer.
    QCoro::Task<QList<ProductSuggestionDto>> fetchCustomerProductSuggestions(QString customerId, QString branchId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar
