#include "core/repositories/delivery_repository.h"

#include "core/repositories/repository_support.h"

#include "core/api_client/server_request.h"

#include <QLoggingCategory>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcDelivery, "kavsar.delivery", QtWarningMsg)

QString kindOf(const boost::json::value& value) {
    switch (value.kind()) {
    case boost::json::kind::array:
        return QStringLiteral("array");
    case boost::json::kind::object:
        return QStringLiteral("object");
    case boost::json::kind::string:
        return QStringLiteral("text");
    case boost::json::kind::bool_:
        return QStringLiteral("boolean");
    case boost::json::kind::null:
        return QStringLiteral("null");
    default:
        return QStringLiteral("number");
    }
}

QCoro::Task<void> requireConnection(ApiClient& client) {
    const bool connected = co_await client.networkInfo().isConnected();
    if (!connected) {
        qCWarning(lcDelivery).noquote() << QStringLiteral("❌ Internet mavjud emas");
        throw NoInternetConnection();
    }
}

QList<CustomerDeliveryDto> customersOf(const boost::json::array& elements) {
    QList<CustomerDeliveryDto> customers;
    for (const boost::json::value& element : elements) {
        if (!element.is_object()) {
            qCWarning(lcDelivery).noquote() << QStringLiteral("⚠️ Element not Map: ") + kindOf(element) +
                                                   QStringLiteral(" | ") + jsonText(element);
            throw PlainException(QStringLiteral("JSON element tipi noto‘g‘ri: ") + kindOf(element));
        }
        customers.append(CustomerDeliveryDto::fromJson(element));
    }
    return customers;
}

// The customers of a bare list, or of a page's "content"; any other form is none.
QList<CustomerDeliveryDto> customersIn(const boost::json::value& body) {
    if (const boost::json::array* elements = body.if_array())
        return customersOf(*elements);
    const boost::json::object* page = body.if_object();
    const boost::json::value* content = page ? page->if_contains("content") : nullptr;
    if (content && content->is_array())
        return toolkit::json::readList<CustomerDeliveryDto>(*content, "content");
    qCWarning(lcDelivery).noquote() << QStringLiteral("❌ Nomaʼlum formatdagi data: ") +
                                           kindOf(content ? *content : body);
    return {};
}

}  // namespace

DeliveryRepository::DeliveryRepository(ApiClient& client) : m_client(client) {}

QCoro::Task<QList<CustomerDeliveryDto>> DeliveryRepository::fetchCustomerList(QString branchId) {
    co_await requireConnection(m_client);
    const QueryItems query{{QStringLiteral("branchId"), branchId},
                           {QStringLiteral("page"), QStringLiteral("0")},
                           {QStringLiteral("size"), QStringLiteral("10")}};
    // A refusal or a page in place of the answer is a failed read, never a day without customers.
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, ServerRequest::get(QStringLiteral("delivery/customers"), query, Accepts::json()));
    const ServerAnswer answer = co_await sending;
    try {
        co_return customersIn(answer.body());
    } catch (const std::exception& error) {
        throw UnknownExceptions::standingFor(error);
    }
}

QCoro::Task<QList<ProductSuggestionDto>> DeliveryRepository::fetchCustomerProductSuggestions(QString customerId,
                                                                                             QString branchId) {
    co_await requireConnection(m_client);
    ServerRequest request =
        ServerRequest::get(QStringLiteral("delivery/suggestions/") + customerSegment(customerId),
                           {{QStringLiteral("branchId"), branchId}}, Accepts::json());
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read(
        [&answer] { return toolkit::json::readList<ProductSuggestionDto>(answer.body(), "suggestions"); });
}

}  // namespace kavsar
