#include "features/manufacturing/requests/production_requests_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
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

// What the production requests take as an answer: a status below 400 whose "success" is not
// false; a refusal reads as its message, else `fallback` (with the status of a 4xx).
ServerRequest accepting(ServerRequest request, const QString& fallback, Accepts::Body body = Accepts::Body::Envelope) {
    QList<int> statuses;
    for (int status = 100; status < 400; ++status)
        statuses.append(status);
    request.accepts = Accepts::envelope(std::move(statuses));
    request.accepts.body = body;
    request.accepts.success = Accepts::Success::FalseRefuses;
    request.refused = [fallback](const ServerRefusal& refusal) {
        throw PlainException(refusal.serverMessage().value_or(
            refusal.status() >= 400 ? fallback + QStringLiteral(": ") + QString::number(refusal.status()) : fallback));
    };
    return request;
}

// The accepted answer's body, which must be an object.
QCoro::Task<boost::json::object> acceptedBody(ApiClient& client, ServerRequest request, QString fallback) {
    QCoro::Task<ServerAnswer> sending = sendRequest(client, accepting(std::move(request), fallback));
    const ServerAnswer answer = co_await sending;
    co_return boost::json::object(answer.body().as_object());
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
    QCoro::Task<boost::json::object> send =
        acceptedBody(m_client, ServerRequest::get(QStringLiteral("/v1/production-requests"), std::move(query)),
                     QStringLiteral("Zayavkalar yuklanmadi"));
    const boost::json::object body = co_await send;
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
    ServerRequest request =
        ServerRequest::put(QStringLiteral("/v1/production-requests/config"), boost::json::value(std::move(config)));
    request.query = {{QStringLiteral("businessId"), businessId}};
    QCoro::Task<boost::json::object> send =
        acceptedBody(m_client, std::move(request), QStringLiteral("Saqlashda xatolik"));
    const boost::json::object body = co_await send;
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
    QCoro::Task<boost::json::object> send =
        acceptedBody(m_client, ServerRequest::get(std::move(path), {{QStringLiteral("businessId"), businessId}}),
                     QStringLiteral("Sozlamalar yuklanmadi"));
    const boost::json::object body = co_await send;
    const boost::json::object object = objectOfAnswer(body);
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
    QCoro::Task<boost::json::object> send = acceptedBody(
        m_client, ServerRequest::post(QStringLiteral("/v1/production-requests"), boost::json::value(std::move(body))),
        QStringLiteral("Zayavka yuborilmadi"));
    const boost::json::object answer = co_await send;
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
    QCoro::Task<boost::json::object> send =
        acceptedBody(m_client,
                     ServerRequest::put(QStringLiteral("/v1/production-requests/") + pathSegment(requestId) +
                                            QStringLiteral("/transition"),
                                        boost::json::value(std::move(body))),
                     QStringLiteral("Status o‘zgartirilmadi"));
    const boost::json::object answer = co_await send;
    if (!successIsTrueIn(answer))
        throw PlainException(QStringLiteral("Status o‘zgartirilmadi"));
}

QCoro::Task<QList<boost::json::object>> ProductionRequestsService::searchProducts(QString branchId, QString name) {
    const QString fallback = QStringLiteral("Mahsulotlar topilmadi");
    QCoro::Task<ServerAnswer> send =
        sendRequest(m_client, accepting(ServerRequest::get(QStringLiteral("/product/search/") + pathSegment(branchId),
                                                           {{QStringLiteral("name"), name}}),
                                        fallback, Accepts::Body::Json));
    const ServerAnswer answer = co_await send;
    // The products come as the answer itself or its "object": a list, or a page whose "content"
    // or "list" holds them.
    const boost::json::value& whole = answer.body();
    if (!whole.is_array() && !whole.is_object())
        throw PlainException(fallback);
    const boost::json::value* payload = objectIn(whole.if_object());
    if (!payload || payload->is_null())
        payload = &whole;
    const boost::json::value* list = payload->is_array() ? payload : nullptr;
    if (!list && payload->is_object()) {
        for (const char* key : {"content", "list"}) {
            if (const boost::json::value* inner = payload->as_object().if_contains(key); inner && inner->is_array()) {
                list = inner;
                break;
            }
        }
    }
    co_return toolkit::json::objectsIn(list);
}

}  // namespace kavsar::manufacturing
