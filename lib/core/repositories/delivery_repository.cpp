#include "core/repositories/delivery_repository.h"

#include "core/repositories/repository_support.h"

#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"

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

QString bodyOf(const std::optional<HttpResponse>& response) {
    return response ? bodyText(*response) : QStringLiteral("null");
}

QString statusOf(const std::optional<HttpResponse>& response) {
    return response ? QString::number(response->status) : QStringLiteral("null");
}

void printAnswer(const HttpResponse& response) {
    qCInfo(lcDelivery).noquote() << QStringLiteral("📥 Javob status: %1").arg(response.status);
    qCInfo(lcDelivery).noquote() << QStringLiteral("📥 Javob turi: ") + kindOf(response.data);
    qCInfo(lcDelivery).noquote() << QStringLiteral("📥 Javob body: ") + bodyOf(response);
}

QCoro::Task<void> requireConnection(ApiClient& client) {
    const bool connected = co_await client.networkInfo().isConnected();
    if (!connected) {
        qCWarning(lcDelivery).noquote() << QStringLiteral("❌ Internet mavjud emas");
        throw NoInternetConnection();
    }
}

void printUnknown(const std::exception& error) {
    qCWarning(lcDelivery).noquote() << QStringLiteral("🛑 Unknown exception: ") + QString::fromUtf8(error.what());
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

}  // namespace

DeliveryRepository::DeliveryRepository(ApiClient& client) : m_client(client) {}

QCoro::Task<QList<CustomerDeliveryDto>> DeliveryRepository::fetchCustomerList(QString branchId) {
    co_await requireConnection(m_client);
    try {
        qCInfo(lcDelivery).noquote() << QStringLiteral("📡 [API] So‘rov: /delivery/customers");
        qCInfo(lcDelivery).noquote()
            << QStringLiteral("➡️ Parametrlar: page=0, branchId=%1, traderId=null").arg(branchId);
        HttpRequest request = apiRequest("GET", QStringLiteral("delivery/customers"),
                                         {{QStringLiteral("branchId"), branchId},
                                          {QStringLiteral("page"), QStringLiteral("0")},
                                          {QStringLiteral("size"), QStringLiteral("10")}});
        const HttpResponse response = co_await m_client.http().send(std::move(request));
        printAnswer(response);
        if (response.status != 200) {
            qCWarning(lcDelivery).noquote() << QStringLiteral("❌ Status OK emas: %1").arg(response.status);
            co_return QList<CustomerDeliveryDto>();
        }
        if (const boost::json::array* elements = response.data.if_array())
            co_return customersOf(*elements);
        const boost::json::object* page = response.data.if_object();
        if (page && page->contains("content")) {
            const boost::json::value& content = page->at("content");
            if (content.is_array())
                co_return toolkit::json::readList<CustomerDeliveryDto>(content, "content");
            qCWarning(lcDelivery).noquote() << QStringLiteral("❌ \"content\" list emas: ") + kindOf(content);
            co_return QList<CustomerDeliveryDto>();
        }
        qCWarning(lcDelivery).noquote() << QStringLiteral("❌ Nomaʼlum formatdagi data: ") + kindOf(response.data);
        co_return QList<CustomerDeliveryDto>();
    } catch (const HttpFailure& failure) {
        const std::optional<HttpResponse>& answer = failure.response();
        qCWarning(lcDelivery).noquote() << QStringLiteral("❌ Tarmoq xatosi: ") + kindName(failure.kind());
        qCWarning(lcDelivery).noquote() << QStringLiteral("🔗 URL: ") + failure.request().url.toString();
        qCWarning(lcDelivery).noquote() << QStringLiteral("🧾 Status: ") + statusOf(answer);
        qCWarning(lcDelivery).noquote() << QStringLiteral("📩 Response body: ") + bodyOf(answer);
        // Told by the server's words or the status; the body, perhaps a stack trace, stays here.
        rethrowJudged(Accepts::json());
    } catch (const std::exception& error) {
        printUnknown(error);
        throw UnknownExceptions::standingFor(error);
    }
}

QCoro::Task<QList<ProductSuggestionDto>> DeliveryRepository::fetchCustomerProductSuggestions(QString customerId,
                                                                                             QString branchId) {
    co_await requireConnection(m_client);
    // A refusal, a fault or a list that does not read is told by the server's words or the
    // status (server_call.h); the body and the reader's words go to the log alone.
    QList<ProductSuggestionDto> products;
    try {
        qCInfo(lcDelivery).noquote() << QStringLiteral("📡 [API] So‘rov yuborilmoqda: /delivery/suggestions/") +
                                            customerId;
        qCInfo(lcDelivery).noquote() << QStringLiteral("➡️ Parametrlar: branchId=") + branchId;
        HttpRequest request = apiRequest("GET", QStringLiteral("delivery/suggestions/") + customerSegment(customerId),
                                         {{QStringLiteral("branchId"), branchId}});
        QCoro::Task<ServerAnswer> calling = callServer(m_client, std::move(request), Accepts::json());
        const ServerAnswer answer = co_await calling;
        printAnswer(answer.response());
        products = answer.read(
            [&answer] { return toolkit::json::readList<ProductSuggestionDto>(answer.body(), "suggestions"); });
        qCInfo(lcDelivery).noquote() << QStringLiteral("✅ %1 ta mahsulot tavsiya qilindi").arg(products.size());
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("❌ /delivery/suggestions"), error);
        throw;
    }
    co_return products;
}

}  // namespace kavsar
