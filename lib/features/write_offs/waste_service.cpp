#include "features/write_offs/waste_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "features/stock/stock_requests.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::write_offs {

namespace {

Q_LOGGING_CATEGORY(lcWaste, "kavsar.products.waste")

// The stored token is read before the request: a member coroutine of a page's service
// would touch a destroyed service after its page closed.
QCoro::Task<boost::json::object> readWaste(ApiClient& client, QString path, QueryItems query) {
    try {
        QCoro::Task<std::optional<QString>> readingToken = stock::storedAccessToken(client);
        const std::optional<QString> token = co_await readingToken;
        HttpRequest request = stock::bearerRequest("GET", path, token.value_or(QString()), std::move(query));
        QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
        const HttpResponse response = co_await sending;
        qCDebug(lcWaste).noquote() << path << response.status;
        // "success" true decides, whatever the status.
        const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::anyAnswerBelow500(Accepts::successTrue()));
        if (!answer || !answer->object().is_object())
            co_return boost::json::object();
        co_return answer->object().as_object();
    } catch (const std::exception& error) {
        qCWarning(lcWaste).noquote() << path << "failed:" << error.what();
        co_return boost::json::object();
    }
}

}  // namespace

WasteLine WasteLine::fromSearchEntry(const boost::json::object& entry) {
    WasteLine line;
    line.productId = stock::shownValue(entry.if_contains("productId"));
    // An empty variant id names no variant.
    if (const QString variant = stock::shownValue(entry.if_contains("productTypePriceId")); !variant.isEmpty())
        line.productTypePriceId = variant;
    line.name = stock::shownValue(entry.if_contains("name"));
    line.measurementName = stock::shownValue(entry.if_contains("measurementName"));
    line.stockText = stock::shownValue(entry.if_contains("amount"));
    return line;
}

std::optional<double> WasteLine::wasteAmount() const {
    if (amountText.trimmed().isEmpty())
        return 1.0;
    return stock::readTypedQuantity(amountText);
}

bool WasteLine::sameProduct(const WasteLine& other) const {
    return productId == other.productId &&
           productTypePriceId.value_or(QString()) == other.productTypePriceId.value_or(QString());
}

QCoro::Task<boost::json::object> WasteService::getGroupedWaste(QString branchId, QString name, int page) {
    QueryItems query;
    if (!name.isEmpty())
        query.append({QStringLiteral("name"), name});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(kPageSize)});
    QCoro::Task<boost::json::object> reading =
        readWaste(m_client, QStringLiteral("waste/grouped/") + pathSegment(branchId), query);
    co_return co_await reading;
}

QCoro::Task<boost::json::object> WasteService::getWasteHistory(QString branchId, int page,
                                                               std::optional<QString> productId,
                                                               std::optional<QString> productTypePriceId) {
    QueryItems query;
    if (productId)
        query.append({QStringLiteral("productId"), *productId});
    if (productTypePriceId)
        query.append({QStringLiteral("productTypePriceId"), *productTypePriceId});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(kPageSize)});
    QCoro::Task<boost::json::object> reading =
        readWaste(m_client, QStringLiteral("waste/history/") + pathSegment(branchId), query);
    co_return co_await reading;
}

boost::json::object WasteService::saveBody(const WasteLine& line, const QString& branchId, const QString& description) {
    boost::json::object body;
    body["productId"] = toolkit::json::toJsonString(line.productId);
    body["productTypePriceId"] = line.productTypePriceId
                                     ? boost::json::value(toolkit::json::toJsonString(*line.productTypePriceId))
                                     : boost::json::value(nullptr);
    body["branchId"] = toolkit::json::toJsonString(branchId);
    body["amount"] = line.wasteAmount().value_or(0);
    body["description"] = toolkit::json::toJsonString(
        description.isEmpty() ? QStringLiteral("Yaroqsiz mahsulot hisobdan chiqarildi") : description);
    return body;
}

QCoro::Task<bool> WasteService::save(WasteLine line, QString branchId, QString description, QString token) {
    HttpRequest request = stock::bearerRequest("POST", QStringLiteral("waste"), token, {},
                                               boost::json::value(saveBody(line, branchId, description)));
    request.setHeader("Content-Type", "application/json");
    try {
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await sending;
        // A proxy's page sent with 200 stored nothing.
        co_return acceptedAnswer(response, Accepts::statusOnly({200, 201})).has_value();
    } catch (const std::exception& error) {
        qCWarning(lcWaste).noquote() << "write-off not saved:" << error.what();
        co_return false;
    }
}

}  // namespace kavsar::write_offs
