#include "features/stock_pages/turnover/product_turnover_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/json.h"

#include <cmath>

namespace kavsar::stock_pages {

namespace {

QueryItems turnoverQuery(const QString& businessId, const std::optional<QString>& branchId,
                         std::optional<qint64> startDate, std::optional<qint64> endDate) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    if (startDate)
        query.append({QStringLiteral("startDate"), QString::number(*startDate)});
    if (endDate)
        query.append({QStringLiteral("endDate"), QString::number(*endDate)});
    query.append({QStringLiteral("page"), QStringLiteral("0")});
    query.append({QStringLiteral("size"), QStringLiteral("20")});
    return query;
}

// The answer's "object"."list": only 200 with "success" true carries it; a refusal, or what is
// no answer of the server, is thrown.
template <typename T>
QCoro::Task<QList<T>> fetchTurnover(ApiClient& client, QString path, QueryItems query) {
    QCoro::Task<ServerAnswer> sending =
        sendRequest(client, ServerRequest::get(std::move(path), std::move(query), Accepts::successTrue()));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        QList<T> lines;
        const boost::json::object* inner = answer.object().if_object();
        const boost::json::value* list = inner ? inner->if_contains("list") : nullptr;
        if (!list || list->is_null())
            return lines;
        if (!list->is_array())
            throw toolkit::json::JsonTypeError("list", "array", toolkit::json::kindName(*list));
        for (const boost::json::value& line : list->get_array())
            lines.append(T::fromJson(line));
        return lines;
    });
}

}  // namespace

SoldProductModel SoldProductModel::fromJson(const boost::json::value& json) {
    using toolkit::json::readValue;
    const boost::json::object& object = json.as_object();
    SoldProductModel line;
    const auto present = [&object](std::string_view key) {
        const boost::json::value* value = object.if_contains(key);
        return value && !value->is_null();
    };
    if (present("id"))
        line.id = readValue<QString>(object.at("id"), "id");
    if (present("productName"))
        line.productName = readValue<QString>(object.at("productName"), "productName");
    if (present("quantity"))
        line.quantity = readValue<double>(object.at("quantity"), "quantity");
    if (present("totalSalePrice"))
        line.totalSalePrice = readValue<double>(object.at("totalSalePrice"), "totalSalePrice");
    if (present("date")) {
        const boost::json::value& date = object.at("date");
        // Epoch milliseconds are whole: a fraction means the line is not what it claims.
        if (date.is_double() && date.get_double() != std::trunc(date.get_double()))
            throw toolkit::json::JsonTypeError("date", "integer", "decimal");
        line.date = readValue<qint64>(date, "date");
    }
    if (present("branchName"))
        line.branchName = readValue<QString>(object.at("branchName"), "branchName");
    if (present("invoice"))
        line.invoice = readValue<QString>(object.at("invoice"), "invoice");
    return line;
}

QCoro::Task<QList<SoldProductModel>> ProductTurnoverService::fetchSoldProducts(QString businessId,
                                                                               std::optional<QString> branchId,
                                                                               std::optional<qint64> startDate,
                                                                               std::optional<qint64> endDate) {
    return fetchTurnover<SoldProductModel>(m_client, QStringLiteral("reportproduct/sold-products"),
                                           turnoverQuery(businessId, branchId, startDate, endDate));
}

QCoro::Task<QList<returns::ReturnedProductModel>> ProductTurnoverService::fetchReturnedProducts(
    QString businessId, std::optional<QString> branchId, std::optional<qint64> startDate,
    std::optional<qint64> endDate) {
    return fetchTurnover<returns::ReturnedProductModel>(m_client, QStringLiteral("reportproduct/returned-products"),
                                                        turnoverQuery(businessId, branchId, startDate, endDate));
}

}  // namespace kavsar::stock_pages
