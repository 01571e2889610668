#include "features/manufacturing/requests/production_requests_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "toolkit/json/object_lists.h"
#include "toolkit/json/scalar_values.h"

namespace kavsar::manufacturing {

namespace {

using toolkit::json::numberValue;
using toolkit::json::valueText;

std::optional<QString> optionalText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return valueText(value);
}

bool isTrue(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value && value->is_bool() && value->as_bool();
}

// The answer's body when the server accepted the request; otherwise its message, else
// `fallback` with the status.
boost::json::object acceptedBody(const HttpResponse& response, const QString& fallback) {
    const boost::json::object* body = response.data.if_object();
    const bool refused = response.status >= 400 || !body || (successIn(body) && !successIsTrueIn(*body));
    if (!refused)
        return *body;
    const boost::json::value* said = messageIn(body);
    const std::optional<QString> message =
        said && !said->is_null() ? std::optional<QString>(valueText(said)) : std::nullopt;
    if (message && !message->isEmpty())
        throw PlainException(*message);
    throw PlainException(response.status >= 400 ? fallback + QStringLiteral(": ") + QString::number(response.status)
                                                : fallback);
}

boost::json::object objectOfAnswer(const boost::json::object& body) {
    const boost::json::value* object = objectIn(&body);
    return object && object->is_object() ? object->as_object() : boost::json::object{};
}

}  // namespace

ProductionRequestItem ProductionRequestItem::fromJson(const boost::json::value& value) {
    const boost::json::object& json = value.as_object();
    ProductionRequestItem item;
    item.id = valueText(json.if_contains("id"));
    item.productId = valueText(json.if_contains("productId"));
    item.productName = valueText(json.if_contains("productName"));
    item.barcode = valueText(json.if_contains("barcode"));
    item.quantity = numberValue(json.if_contains("quantity")).value_or(0.0);
    item.description = optionalText(json, "description");
    item.rejectionReason = optionalText(json, "rejectionReason");
    if (const boost::json::value* deadline = json.if_contains("deadline"); deadline && !deadline->is_null()) {
        if (deadline->is_number()) {
            item.deadline = QDateTime::fromMSecsSinceEpoch(qint64(numberValue(deadline).value_or(0.0)));
        } else {
            const QDateTime parsed = QDateTime::fromString(valueText(deadline), Qt::ISODateWithMs);
            if (parsed.isValid())
                item.deadline = parsed;
        }
    }
    item.items = toolkit::json::objectsUnder(json, "items");
    return item;
}

ProductionRequestStatus ProductionRequestStatus::fromJson(const boost::json::value& value) {
    const boost::json::object& json = value.as_object();
    ProductionRequestStatus status;
    status.id = valueText(json.if_contains("id"));
    status.name = valueText(json.if_contains("name"));
    if (const std::optional<QString> color = optionalText(json, "color"))
        status.color = *color;
    status.start = isTrue(json, "start");
    status.isFinal = isTrue(json, "final") || isTrue(json, "finalStatus");
    status.orderNumber = qint64(numberValue(json.if_contains("orderNumber")).value_or(0.0));
    status.audiences = toolkit::json::objectsUnder(json, "audiences");
    return status;
}

boost::json::object ProductionRequestStatus::toJson() const {
    boost::json::array written;
    for (const boost::json::object& audience : audiences)
        written.push_back(audience);
    boost::json::object json;
    json["id"] = id.toStdString();
    json["name"] = name.toStdString();
    json["color"] = color.toStdString();
    json["start"] = start;
    json["final"] = isFinal;
    json["orderNumber"] = orderNumber;
    json["audiences"] = std::move(written);
    return json;
}

QCoro::Task<QList<ProductionRequestItem>> ProductionRequestsService::list(QString businessId,
                                                                          std::optional<QString> branchId,
                                                                          QString statusId) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    query.append({QStringLiteral("statusId"), statusId});
    query.append({QStringLiteral("page"), QStringLiteral("0")});
    query.append({QStringLiteral("size"), QStringLiteral("20")});
    QCoro::Task<HttpResponse> send =
        m_client.http().send(apiRequest("GET", QStringLiteral("/v1/production-requests"), query));
    const HttpResponse response = co_await send;
    const boost::json::object body = acceptedBody(response, QStringLiteral("Zayavkalar yuklanmadi"));
    const boost::json::object object = objectOfAnswer(body);
    QList<ProductionRequestItem> items;
    for (const boost::json::object& entry : toolkit::json::objectsUnder(object, "list"))
        items.append(ProductionRequestItem::fromJson(entry));
    co_return items;
}

QCoro::Task<boost::json::object> ProductionRequestsService::config(QString businessId) {
    QCoro::Task<boost::json::object> reading =
        settingsObject(QStringLiteral("/v1/production-requests/config"), std::move(businessId));
    const boost::json::object object = co_await reading;
    co_return object;
}

QCoro::Task<void> ProductionRequestsService::saveConfig(QString businessId, boost::json::object config) {
    QCoro::Task<HttpResponse> send = m_client.http().send(
        apiRequest("PUT", QStringLiteral("/v1/production-requests/config"),
                   {{QStringLiteral("businessId"), businessId}}, boost::json::value(std::move(config))));
    const HttpResponse response = co_await send;
    const boost::json::object body = acceptedBody(response, QStringLiteral("Saqlashda xatolik"));
    if (!successIsTrueIn(body))
        throw PlainException(QStringLiteral("Saqlashda xatolik"));
}

QCoro::Task<boost::json::object> ProductionRequestsService::options(QString businessId) {
    QCoro::Task<boost::json::object> reading =
        settingsObject(QStringLiteral("/v1/production-requests/config-options"), std::move(businessId));
    const boost::json::object object = co_await reading;
    co_return object;
}

QCoro::Task<boost::json::object> ProductionRequestsService::settingsObject(QString path, QString businessId) {
    QCoro::Task<HttpResponse> send =
        m_client.http().send(apiRequest("GET", std::move(path), {{QStringLiteral("businessId"), businessId}}));
    const HttpResponse response = co_await send;
    const boost::json::object object = objectOfAnswer(acceptedBody(response, QStringLiteral("Sozlamalar yuklanmadi")));
    co_return object;
}

QCoro::Task<void> ProductionRequestsService::create(QString branchId, QString businessId, QList<Line> items,
                                                    std::optional<QDate> deadline, QString description) {
    boost::json::array lines;
    for (const Line& line : items)
        lines.push_back(boost::json::object{{"productId", line.productId.toStdString()}, {"quantity", line.quantity}});
    boost::json::object body;
    body["businessId"] = businessId.toStdString();
    body["branchId"] = branchId.toStdString();
    body["items"] = std::move(lines);
    if (deadline)
        body["deadline"] = QDateTime(*deadline, QTime(0, 0)).toMSecsSinceEpoch();
    else
        body["deadline"] = nullptr;
    body["description"] = description.toStdString();
    QCoro::Task<HttpResponse> send = m_client.http().send(
        apiRequest("POST", QStringLiteral("/v1/production-requests"), {}, boost::json::value(std::move(body))));
    const HttpResponse response = co_await send;
    const boost::json::object answer = acceptedBody(response, QStringLiteral("Zayavka yuborilmadi"));
    if (!successIsTrueIn(answer))
        throw PlainException(QStringLiteral("Zayavka yuborilmadi"));
}

QCoro::Task<void> ProductionRequestsService::transition(QString requestId, QString targetStatusId,
                                                        std::optional<QString> comment) {
    boost::json::object body;
    body["targetStatusId"] = targetStatusId.toStdString();
    if (comment)
        body["comment"] = comment->toStdString();
    else
        body["comment"] = nullptr;
    QCoro::Task<HttpResponse> send = m_client.http().send(apiRequest(
        "PUT", QStringLiteral("/v1/production-requests/") + pathSegment(requestId) + QStringLiteral("/transition"), {},
        boost::json::value(std::move(body))));
    const HttpResponse response = co_await send;
    const boost::json::object answer = acceptedBody(response, QStringLiteral("Status o‘zgartirilmadi"));
    if (!successIsTrueIn(answer))
        throw PlainException(QStringLiteral("Status o‘zgartirilmadi"));
}

QCoro::Task<QList<boost::json::object>> ProductionRequestsService::searchProducts(QString branchId, QString name) {
    QCoro::Task<HttpResponse> send = m_client.http().send(apiRequest(
        "GET", QStringLiteral("/product/search/") + pathSegment(branchId), {{QStringLiteral("name"), name}}));
    const HttpResponse response = co_await send;
    // The products come as the answer itself or its "object": a list, or a page whose "content"
    // or "list" holds them.
    boost::json::value whole = response.data;
    if (!(response.status < 400 && whole.is_array()))
        whole = acceptedBody(response, QStringLiteral("Mahsulotlar topilmadi"));
    const boost::json::value* payload = objectIn(whole.if_object());
    if (!payload || payload->is_null())
        payload = &whole;
    QList<boost::json::object> found;
    const boost::json::array* list = payload->if_array();
    if (!list && payload->is_object()) {
        for (const char* key : {"content", "list"}) {
            if (const boost::json::value* inner = payload->as_object().if_contains(key); inner && inner->is_array()) {
                list = &inner->as_array();
                break;
            }
        }
    }
    if (list) {
        for (const boost::json::value& entry : *list) {
            if (entry.is_object())
                found.append(entry.as_object());
        }
    }
    co_return found;
}

}  // namespace kavsar::manufacturing
