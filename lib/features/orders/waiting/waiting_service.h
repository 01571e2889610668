#pragma once

#include "features/orders/waiting/waiting.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kavsar {
class ApiClient;
}

namespace kavsar::orders {

// The one failure of the order list, whatever went wrong.
class WaitingListFailure : public std::runtime_error {
public:
    WaitingListFailure() : std::runtime_error("API dan ma'lumot olishda xatolik") {}
};

// The optional filters of the order list; each is sent only when given and not empty.
struct WaitingListFilter {
    std::optional<QString> status;  // the status's name
    std::optional<QString> customerId;
    std::optional<QString> userId;
    std::optional<QString> deliveryCarId;
};

// The orders of a branch, over the shared client. A page makes one for itself.
class WaitingService {
public:
    explicit WaitingService(ApiClient& client) : m_client(client) {}

    // GET /v1/waiting-query/{branchId}: the orders of "object"."content" in the server's
    // order; any other answer or failure is a WaitingListFailure.
    QCoro::Task<QList<Waiting>> fetchWaitingList(QString branchId, int page, int size, WaitingListFilter filter = {});

private:
    ApiClient& m_client;
};

}  // namespace kavsar::orders
