#include "core/orders/waiting_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/orders/waiting_list_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <boost/json.hpp>

namespace kavsar {

namespace json = boost::json;

namespace {

void addWaitingFilter(QueryItems& query, const char* key, const std::optional<QString>& value) {
    if (value && !value->isEmpty())
        query.append({QString::fromLatin1(key), *value});
}

// The page is read from the answer's text, without the document in between, unless it holds
// what only the document reader reads as it should.
QList<Waiting> readWaitingPage(const HttpResponse& response) {
    const std::string_view text(response.raw.constData(), std::size_t(response.raw.size()));
    if (std::optional<WaitingListText> read = readWaitingListText(text, true)) {
        if (!read->success)
            throw ServerRefusal(response.status, std::nullopt);
        return std::move(read->orders);
    }
    const json::value body = toolkit::json::parse(text);
    if (!successIsTrueIn(body))
        throw ServerRefusal(response.status, std::nullopt);
    const json::value* object = objectIn(body.if_object());
    const json::value* content = object && object->is_object() ? object->get_object().if_contains("content") : nullptr;
    if (!content || content->is_null())
        return {};
    return toolkit::json::readList<Waiting>(*content, "content");
}

json::value optionalValue(const std::optional<QString>& text) {
    return text ? json::value(toolkit::json::toJsonString(*text)) : json::value(nullptr);
}

// Money goes out rounded to the sum's minor unit, so the server never books a fraction of
// a tiyin that no screen showed.
json::value optionalValue(const std::optional<double>& number, bool money = false) {
    if (!number)
        return nullptr;
    return money ? toolkit::numbers::roundMoney(*number) : *number;
}

json::object statusChangeBody(const QString& statusId, const WaitingStatusChange& change) {
    json::array products;
    products.reserve(std::size_t(change.updatedProducts.size()));
    for (const WaitingProductUpdate& product : change.updatedProducts) {
        json::object line;
        line["productId"] = toolkit::json::toJsonString(product.productId);
        line["productTypePriceId"] = toolkit::json::toJsonString(product.productTypePriceId);
        line["quantity"] = product.quantity;
        line["salePrice"] = toolkit::numbers::roundMoney(product.salePrice);
        line["totalPrice"] = toolkit::numbers::roundMoney(product.totalPrice);
        products.push_back(std::move(line));
    }
    json::object body;
    body["statusId"] = toolkit::json::toJsonString(statusId);
    body["description"] = toolkit::json::toJsonString(change.description.value_or(QString()));
    body["deliveryCarId"] = optionalValue(change.deliveryCarId);
    body["latitude"] = optionalValue(change.latitude);
    body["longitude"] = optionalValue(change.longitude);
    body["updatedProducts"] = std::move(products);
    body["paymentAmount"] = optionalValue(change.paymentAmount, true);
    body["paymentMethodId"] = optionalValue(change.paymentMethodId);
    return body;
}

WaitingStatusUpdateException refusalOf(const HttpResponse& response) {
    const json::object* body = response.data.if_object();
    const json::value* message = messageIn(body);
    const json::value* code = body ? body->if_contains("code") : nullptr;
    std::optional<QString> codeText;
    if (code && !code->is_null())
        codeText = toolkit::json::anyAsText(*code);
    return WaitingStatusUpdateException(
        message && !message->is_null() ? toolkit::json::anyAsText(*message) : QStringLiteral("Xatolik yuz berdi"),
        std::move(codeText));
}

// The sale made from the order, as the status change's answer names it.
std::optional<QString> tradeIdOf(const json::object& answer) {
    const json::value* object = objectIn(&answer);
    if (!object)
        return std::nullopt;
    if (const json::object* map = object->if_object()) {
        const json::value* tradeId = map->if_contains("tradeId");
        if (tradeId && !tradeId->is_null())
            return toolkit::json::anyAsText(*tradeId);
        return std::nullopt;
    }
    if (const json::string* text = object->if_string(); text && !text->empty())
        return toolkit::json::toQString(*text);
    return std::nullopt;
}

QCoro::Task<json::object> sendStatusChange(ApiClient& client, QString waitingId, QString statusId,
                                           WaitingStatusChange change) {
    // A refusal's body names its code (a stock shortage), so every answer below 500 is read here.
    ServerRequest request =
        ServerRequest::put(QStringLiteral("/v1/waiting-query/update-status/") + pathSegment(waitingId),
                           json::value(statusChangeBody(statusId, change)), Accepts::anyAnswerBelow500(Accepts::json()));
    // An advance paid with the change would be booked again by a resend.
    request.atMostOnce = true;
    auto sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!successIsTrueIn(answer.body()))
        throw refusalOf(answer.response());
    co_return answer.body().get_object();
}

// Whether the order as the server holds it has moved to `statusId`: the sale made from it
// (empty when none) when it has, none when not. A read that fails or does not give the order
// cannot say, and throws.
QCoro::Task<std::optional<QString>> findStatusChange(ApiClient& client, QString waitingId, QString statusId) {
    auto reading =
        sendRequest(client, ServerRequest::get(QStringLiteral("/waiting/by-id/") + pathSegment(waitingId), {},
                                               Accepts::successTrue()));
    const ServerAnswer answer = co_await std::move(reading);
    const Waiting order = answer.read([&answer] { return Waiting::fromJson(answer.requiredObject()); });
    if (order.statusId != statusId)
        co_return std::nullopt;
    co_return order.tradeId.value_or(QString());
}

bool mentionsNotEnoughProduct(const QString& text) {
    return text.toUpper().contains(QLatin1String(WaitingService::kNotEnoughProduct));
}

}  // namespace

WaitingStatusUpdateException::WaitingStatusUpdateException(QString message, std::optional<QString> code)
    : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_code(std::move(code)) {}

bool WaitingStatusUpdateException::isNotEnoughProduct() const {
    return m_code.value_or(QString()).toUpper() == QLatin1String("NOT_ENOUGH_PRODUCT") ||
           mentionsNotEnoughProduct(m_message);
}

bool WaitingService::isNotEnoughProductError(const std::exception& error) {
    if (const auto* refusal = dynamic_cast<const WaitingStatusUpdateException*>(&error))
        return refusal->isNotEnoughProduct();
    // Only looked at for the words; the text is never shown.
    return QByteArray(error.what()).toUpper().contains(kNotEnoughProduct);
}

QCoro::Task<QList<Waiting>> WaitingService::fetchWaitingList(QString branchId, int page, int size,
                                                             WaitingListFilter filter) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QString::number(size)}};
    addWaitingFilter(query, "status", filter.status);
    addWaitingFilter(query, "customerId", filter.customerId);
    addWaitingFilter(query, "userId", filter.userId);
    addWaitingFilter(query, "deliveryCarId", filter.deliveryCarId);
    std::exception_ptr failure;
    try {
        ServerRequest request = ServerRequest::get(QStringLiteral("/v1/waiting-query/") + pathSegment(branchId),
                                                   std::move(query), Accepts::statusOnly());
        request.responseType = ResponseType::Bytes;
        auto sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        co_return answer.read([&answer] { return readWaitingPage(answer.response()); });
    } catch (...) {
        failure = std::current_exception();
    }
    throw WaitingListFailure(failure);
}

QCoro::Task<std::optional<Waiting>> WaitingService::getWaitingById(QString id) {
    auto sending =
        sendForAnswer(m_client, ServerRequest::get(QStringLiteral("/waiting/by-id/") + pathSegment(id), {},
                                                   Accepts::successTrue()));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer || !answer->hasObject())
        co_return std::nullopt;
    co_return answer->record<Waiting>();
}

QCoro::Task<json::object> WaitingService::updateWaitingStatus(QString waitingId, QString statusId,
                                                              WaitingStatusChange change) {
    return sendStatusChange(m_client, std::move(waitingId), std::move(statusId), std::move(change));
}

WaitingService::WaitingService(ApiClient& client)
    : m_client(client), m_changes(client.writesInDoubt(), QStringLiteral("order-status")) {}

QCoro::Task<std::optional<QString>> WaitingService::changeWaitingStatus(QString waitingId, QString statusId,
                                                                        WaitingStatusChange change) {
    ApiClient& client = m_client;
    // A change whose answer was lost is looked for first; found, and this one another, this one
    // still goes out.
    QCoro::Task<WriteResult> sending = m_changes.sendWhole(
        waitingId + u'\n' + statusId,
        [&client, waitingId, statusId, change]() -> QCoro::Task<QString> {
            auto updating = sendStatusChange(client, waitingId, statusId, change);
            const json::object answer = co_await std::move(updating);
            co_return tradeIdOf(answer).value_or(QString());
        },
        [&client, waitingId, statusId](qint64) -> FindWrite {
            return [&client, waitingId, statusId] { return findStatusChange(client, waitingId, statusId); };
        });
    const WriteResult result = co_await sending;
    if (result.outcome == WriteOutcome::Failed)
        std::rethrow_exception(result.failure);
    if (result.outcome == WriteOutcome::Unknown)
        throw WaitingStatusUnknown();
    if (result.id.isEmpty())
        co_return std::nullopt;
    co_return QString(result.id);
}

}  // namespace kavsar
