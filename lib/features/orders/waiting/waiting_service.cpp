#include "features/orders/waiting/waiting_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/http/api_path.h"
#include "core/repositories/repository_support.h"
#include "features/orders/waiting/waiting_list_text.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcWaitingService, "kavsar.distrebution.waiting")

namespace kavsar::orders {

namespace json = boost::json;

namespace {

void addWaitingFilter(QueryItems& query, const char* key, const std::optional<QString>& value) {
    if (value && !value->isEmpty())
        query.append({QString::fromLatin1(key), *value});
}

// The page is read from the answer's text, without the document in between, unless it holds
// what only the document reader reads as it should.
QList<Waiting> readWaitingPage(const HttpResponse& response) {
    if (response.status != 200)
        throw WaitingListFailure();
    const std::string_view text(response.raw.constData(), std::size_t(response.raw.size()));
    if (std::optional<WaitingListText> read = readWaitingListText(text, true)) {
        if (!read->success)
            throw WaitingListFailure();
        return std::move(read->orders);
    }
    const json::value body = toolkit::json::parse(text);
    if (!successIsTrueIn(body))
        throw WaitingListFailure();
    const json::value* object = body.get_object().if_contains("object");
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
    const json::value* message = body ? body->if_contains("message") : nullptr;
    const json::value* code = body ? body->if_contains("code") : nullptr;
    std::optional<QString> codeText;
    if (code && !code->is_null())
        codeText = toolkit::json::anyAsText(*code);
    return WaitingStatusUpdateException(
        message && !message->is_null() ? toolkit::json::anyAsText(*message) : QStringLiteral("Xatolik yuz berdi"),
        std::move(codeText));
}

bool mentionsNotEnoughProduct(const QString& text) {
    return text.toUpper().contains(QLatin1String("NOT ENOUGH PRODUCT"));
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
    return mentionsNotEnoughProduct(QString::fromUtf8(error.what()));
}

QCoro::Task<QList<Waiting>> WaitingService::fetchWaitingList(QString branchId, int page, int size,
                                                             WaitingListFilter filter) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QString::number(size)}};
    addWaitingFilter(query, "status", filter.status);
    addWaitingFilter(query, "customerId", filter.customerId);
    addWaitingFilter(query, "userId", filter.userId);
    addWaitingFilter(query, "deliveryCarId", filter.deliveryCarId);
    try {
        HttpRequest request = apiRequest("GET", QStringLiteral("/v1/waiting-query/") + pathSegment(branchId), query);
        request.responseType = ResponseType::Bytes;
        auto sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await std::move(sending);
        co_return readWaitingPage(response);
    } catch (const std::exception& failure) {
        qCWarning(lcWaitingService).noquote()
            << QStringLiteral("❌ Buyurtmalarni olishda xatolik: ") + QString::fromUtf8(failure.what());
    }
    throw WaitingListFailure();
}

QCoro::Task<std::optional<Waiting>> WaitingService::getWaitingById(QString id) {
    HttpRequest request = apiRequest("GET", QStringLiteral("/waiting/by-id/") + pathSegment(id));
    auto sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await std::move(sending);
    if (response.status != 200 || !successIsTrueIn(response.data))
        co_return std::nullopt;
    const json::value* object = response.data.get_object().if_contains("object");
    if (!object || object->is_null())
        co_return std::nullopt;
    co_return Waiting::fromJson(*object);
}

QCoro::Task<json::object> WaitingService::updateWaitingStatus(QString waitingId, QString statusId,
                                                              WaitingStatusChange change) {
    HttpRequest request = apiRequest("PUT", QStringLiteral("/v1/waiting-query/update-status/") + pathSegment(waitingId),
                                     {}, json::value(statusChangeBody(statusId, change)));
    std::optional<HttpResponse> answer;
    try {
        auto sending = m_client.http().send(std::move(request));
        answer = co_await std::move(sending);
    } catch (const std::exception& failure) {
        qCWarning(lcWaitingService).noquote()
            << QStringLiteral("❌ Buyurtma holatini o'zgartirishda xatolik: ") + QString::fromUtf8(failure.what());
        throw;
    }
    if (!successIsTrueIn(answer->data))
        throw refusalOf(*answer);
    co_return answer->data.get_object();
}

}  // namespace kavsar::orders
