#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {
class ApiClient;

// Elements of the balance answer's "object"; the panel reads "currency" and "balanceSumma"
// and carries the rest along.
using BalanceEntries = QList<boost::json::object>;

// GET balance/get-balance/{business id}, "branchId" only when given, signed with the stored
// token. Without one nothing is sent and the fetch fails with "Token topilmadi yoki yaroqsiz.";
// another status than 200, or an "object" that is no list of objects, fails as the layer words it.
// The home page's request: the empty list when no business id is stored.
QCoro::Task<BalanceEntries> fetchHomeBalance(ApiClient& client, std::optional<QString> branchId);
// The panel's own refresh: fails with "Business ID topilmadi." when no business id is stored.
QCoro::Task<BalanceEntries> fetchPanelBalance(ApiClient& client, std::optional<QString> branchId);

// One {"currency", "balanceSumma"} per currency, in first-seen order, each sum in whole cents.
// An entry without "currency" counts under the empty text, one without "balanceSumma" as 0;
// a "balanceSumma" that is not a number throws JsonTypeError.
BalanceEntries aggregateBalance(const BalanceEntries& entries);

}  // namespace kavsar
