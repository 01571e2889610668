#include "shell/cash_desk/service/business_services.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBusinessServices, "kavsar.cashdesk.balance")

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

}  // namespace

BusinessServices::BusinessServices(UserStorage& userStorage, HttpClientSettings settings)
    : m_userStorage(userStorage), m_http(std::make_unique<HttpClient>(std::move(settings))) {}

BusinessServices::~BusinessServices() = default;

QCoro::Task<std::optional<QString>> BusinessServices::getToken() {
    try {
        auto readCall = ApiClient::customStorage().read();
        const std::optional<AccessToken> token = co_await readCall;
        if (!token || token->accessToken.isEmpty())
            co_return std::nullopt;
        co_return std::move(token->accessToken);
    } catch (const std::exception& error) {
        qCWarning(lcBusinessServices).noquote() << "Token olishda xatolik:" << error.what();
        co_return std::nullopt;
    }
}

QCoro::Task<BalanceEntries> BusinessServices::fetchBalance(std::optional<QString> branchId, QString businessId) {
    auto getTokenCall = getToken();
    const std::optional<QString> token = co_await getTokenCall;
    if (!token)
        throw PlainException(QStringLiteral("Token topilmadi yoki yaroqsiz."));

    HttpRequest request;
    request.path = QStringLiteral("balance/get-balance/") + pathSegment(businessId);
    if (branchId)
        request.query.append({QStringLiteral("branchId"), *branchId});
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Authorization", "Bearer " + token->toUtf8());
    request.acceptStatus = [](int) { return true; };
    qCDebug(lcBusinessServices).noquote() << "GET" << m_http->urlFor(request).toString();

    auto sendCall = m_http->send(std::move(request));
    const HttpResponse response = co_await sendCall;
    if (response.status != 200)
        qCWarning(lcBusinessServices).noquote()
            << "Xato:" << response.status << "-" << QString::fromUtf8(response.raw.left(2000));
    // A refusal or a fault is told by the server's message, else its status; a proxy's page
    // is no balance.
    const ServerAnswer answer = judgeAnswer(response, Accepts::json());
    co_return answer.read([&answer] { return entriesOf(answer); });
}

QCoro::Task<BalanceEntries> fetchHomeBalance(ApiClient& client, std::optional<QString> branchId) {
    auto fetchBusinessIDCall = client.userStorage().fetchBusinessID();
    const QString businessId = co_await fetchBusinessIDCall;
    if (businessId.isEmpty())
        co_return BalanceEntries{};
    BusinessServices services(client.userStorage(), client.http().settings());
    auto fetchBalanceCall = services.fetchBalance(std::move(branchId), businessId);
    BalanceEntries entries = co_await fetchBalanceCall;
    co_return entries;
}

QCoro::Task<BalanceEntries> fetchPanelBalance(ApiClient& client, std::optional<QString> branchId) {
    auto fetchBusinessIDCall = client.userStorage().fetchBusinessID();
    const QString businessId = co_await fetchBusinessIDCall;
    if (businessId.isEmpty())
        throw PlainException(QStringLiteral("Business ID topilmadi."));
    BusinessServices services(client.userStorage(), client.http().settings());
    auto fetchBalanceCall = services.fetchBalance(std::move(branchId), businessId);
    BalanceEntries entries = co_await fetchBalanceCall;
    co_return entries;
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
