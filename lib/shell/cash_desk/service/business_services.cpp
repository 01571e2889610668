#include "shell/cash_desk/service/business_services.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "toolkit/json/json.h"

namespace kavsar {

namespace {

BalanceEntries entriesOf(const ServerAnswer& answer) {
    BalanceEntries entries;
    for (const boost::json::value& element : answer.objectArray()) {
        if (!element.is_object())
            throw toolkit::json::JsonTypeError("object[]", "object", toolkit::json::kindName(element));
        entries.append(element.get_object());
    }
    return entries;
}

QCoro::Task<BalanceEntries> fetchBalance(ApiClient& client, std::optional<QString> branchId) {
    QueryItems query;
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    ServerRequest request =
        ServerRequest::get(QStringLiteral("balance/get-balance/") + kBusinessIdSlot, std::move(query), Accepts::json());
    request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    request.needsToken = true;
    // The balance was never a step of the session: a refused token here does not sign out.
    request.signsOutOnRefusal = false;
    std::optional<ServerAnswer> answer;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        answer = co_await sending;
    } catch (const NoStoredToken&) {
        throw PlainException(QStringLiteral("Token topilmadi yoki yaroqsiz."));
    }
    co_return answer->read([&answer] { return entriesOf(*answer); });
}

}  // namespace

QCoro::Task<BalanceEntries> fetchHomeBalance(ApiClient& client, std::optional<QString> branchId) {
    QCoro::Task<bool> reading = client.hasBusiness();
    const bool signedIn = co_await reading;
    if (!signedIn)
        co_return BalanceEntries{};
    QCoro::Task<BalanceEntries> fetching = fetchBalance(client, std::move(branchId));
    co_return co_await fetching;
}

QCoro::Task<BalanceEntries> fetchPanelBalance(ApiClient& client, std::optional<QString> branchId) {
    QCoro::Task<bool> reading = client.hasBusiness();
    const bool signedIn = co_await reading;
    if (!signedIn)
        throw PlainException(QStringLiteral("Business ID topilmadi."));
    QCoro::Task<BalanceEntries> fetching = fetchBalance(client, std::move(branchId));
    co_return co_await fetching;
}

BalanceEntries aggregateBalance(const BalanceEntries& entries) {
    QList<QString> order;
    QHash<QString, double> sums;
    for (const boost::json::object& entry : entries) {
        const toolkit::json::Reader reader(entry);
        const QString currency = reader.text("currency");
        if (!sums.contains(currency))
            order.append(currency);
        sums[currency] += reader.decimal("balanceSumma");
    }
    BalanceEntries result;
    for (const QString& currency : order) {
        boost::json::object folded;
        toolkit::json::put(folded, "currency", currency);
        toolkit::json::put(folded, "balanceSumma", roundMoney(sums.value(currency)));
        result.append(std::move(folded));
    }
    return result;
}

}  // namespace kavsar
