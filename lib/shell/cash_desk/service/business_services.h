#pragma once

#include "core/api_client/http/http_client.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <memory>
#include <optional>

namespace kavsar {
class ApiClient;
class UserStorage;

// Elements of the balance answer's "object"; the panel reads "currency" and "balanceSumma"
// and carries the rest along.
using BalanceEntries = QList<boost::json::object>;

// The balance figures of the home page. Its one request goes through a plain HTTP client
// with the bearer token of its own, not through the client's steps, so it is made for one
// request and dropped afterwards.
class BusinessServices {
public:
    BusinessServices(UserStorage& userStorage, HttpClientSettings settings);
    ~BusinessServices();

    // GET balance/get-balance/{business id}, "branchId" only when given. Fails with a plain
    // error without a token or for any status but 200, and when "object" is not a list of
    // objects.
    QCoro::Task<BalanceEntries> fetchBalance(std::optional<QString> branchId, QString businessId);

private:
    QCoro::Task<std::optional<QString>> getToken();

    UserStorage& m_userStorage;
    std::unique_ptr<HttpClient> m_http;
};

// The home page's request: the empty list when no business id is stored.
QCoro::Task<BalanceEntries> fetchHomeBalance(ApiClient& client, std::optional<QString> branchId);
// The panel's own refresh: fails with "Business ID topilmadi." when no business id is stored.
QCoro::Task<BalanceEntries> fetchPanelBalance(ApiClient& client, std::optional<QString> branchId);

// One {"currency", "balanceSumma"} per currency, in first-seen order, each sum in whole cents.
// An entry without "currency" counts under the empty text, one without "balanceSumma" as 0;
// a "balanceSumma" that is not a number throws JsonTypeError.
BalanceEntries aggregateBalance(const BalanceEntries& entries);

}  // namespace kavsar
