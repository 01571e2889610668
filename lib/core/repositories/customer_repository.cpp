#include "core/repositories/customer_repository.h"

#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/api_client/server_request.h"
#include "core/repositories/repository_support.h"

#include "core/repositories/trade_repository.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcCustomer, "kavsar.customer", QtWarningMsg)

using toolkit::json::readList;

qint64 centsOf(double amount) {
    return std::llround(toolkit::numbers::roundMoney(amount) * 100.0);
}

// A repayment as the customer's payment events show it.
QString repaymentKey(const QString& customerId, const CustomerRepaymentModel& repayment) {
    return customerId + u'\n' + QString::number(centsOf(repayment.repayment)) + u'\n' + repayment.description;
}

qint64 repaymentSentAt(const CustomerRepaymentModel& repayment) {
    const QDateTime sent = QDateTime::fromString(repayment.payDate, Qt::ISODateWithMs);
    return sent.isValid() ? sent.toMSecsSinceEpoch() : 0;
}

// GET customer/get-by-branchId/{branchId}: a branch without customers is a failure too.
QCoro::Task<QList<CustomerTradeModel>> fetchCustomersForTradeRequest(ApiClient& client, QString branchId) {
    const bool connected = co_await client.networkInfo().isConnected();
    if (!connected) {
        qCInfo(lcCustomer).noquote() << QStringLiteral("Internet aloqasi yo‘q");
        throw NoInternetConnection();
    }
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(
            client, ServerRequest::get(QStringLiteral("customer/get-by-branchId/") + pathSegment(branchId)));
        const ServerAnswer answer = co_await sending;
        const QList<CustomerTradeModel> customers =
            answer.hasObject() ? answer.records<CustomerTradeModel>() : QList<CustomerTradeModel>();
        if (customers.isEmpty())
            throw PlainException(QStringLiteral("Mijozlar ro‘yxati bo‘sh!"));
        co_return customers;
    } catch (const HttpFailure& failure) {
        qCWarning(lcCustomer).noquote() << QStringLiteral("Tarmoq xatosi: ") + failure.message();
        ApiClient::rethrowInErrorModel();
    } catch (const toolkit::json::JsonTypeError&) {
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcCustomer).noquote() << QStringLiteral("Noma’lum xato: ") + QString::fromUtf8(error.what());
        ApiClient::rethrowInErrorModel();
    }
}

// GET customer/izla/search: the answer body itself is the list. Every failure ends as
// NetworkExceptions.
QCoro::Task<QList<CustomerSearchDto>> searchCustomersByBranch(ApiClient& client, QString branchId, QString search) {
    const bool connected = co_await client.networkInfo().isConnected();
    if (!connected) {
        qCInfo(lcCustomer).noquote() << QStringLiteral("Internet aloqasi yo‘q");
        throw NoInternetConnection();
    }
    try {
        // The answer body itself is the list.
        ServerRequest request =
            ServerRequest::get(QStringLiteral("customer/izla/search"),
                               {{QStringLiteral("branchId"), branchId}, {QStringLiteral("search"), search}},
                               Accepts::json());
        request.accepts.otherAnswersRefuse = true;
        request.refused = [](const ServerRefusal& refusal) {
            throw NetworkExceptions(QStringLiteral("Server javobi xato: %1").arg(refusal.status()), refusal.status());
        };
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        const boost::json::value& body = answer.body();
        if (body.is_null() || (body.is_array() && body.get_array().empty()))
            co_return QList<CustomerSearchDto>();
        co_return readList<CustomerSearchDto>(body, "body");
    } catch (const NetworkExceptions&) {
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcCustomer).noquote() << QStringLiteral("Umumiy xatolik: ") + QString::fromUtf8(error.what());
        // The reader's words stay for the log: without a status the failure is never shown so.
        throw NetworkExceptions(UnknownExceptions::standingFor(error).text(), std::nullopt);
    }
}

}  // namespace

QCoro::Task<CustomerPaginationModel> fetchCustomers(ApiClient& client, int page, int size, CustomerListFilter filter,
                                                    std::optional<QString> name) {
    const QString business = co_await businessSegment(client);
    QueryItems query{
        {QStringLiteral("page"), QString::number(page)},
        {QStringLiteral("size"), QString::number(size)},
        {QStringLiteral("isName"), QStringLiteral("false")},
        {QStringLiteral("isDebt"), filter.isDebt.value_or(false) ? QStringLiteral("true") : QStringLiteral("false")}};
    if (filter.branchId)
        query.append({QStringLiteral("branchId"), *filter.branchId});
    query.append({QStringLiteral("balanceFilter"), filter.balanceFilter.value_or(QString())});
    if (filter.groupId)
        query.append({QStringLiteral("groupId"), *filter.groupId});
    if (name)
        query.append({QStringLiteral("name"), *name});
    HttpRequest request = apiRequest("GET", QStringLiteral("customer/get-all-pageable/") + business, std::move(query));
    co_return co_await client.fetchObject<CustomerPaginationModel>(std::move(request));
}

QCoro::Task<bool> connectBusinesses(ApiClient& client, BusinessConnection connection) {
    boost::json::object body;
    body["branchId"] = toolkit::json::toJsonString(connection.branchId);
    body["businessName"] = toolkit::json::toJsonString(connection.businessName);
    body["phoneNumber"] = toolkit::json::toJsonString(connection.phoneNumber);
    body["address"] = toolkit::json::toJsonString(connection.address);
    body["traderId"] = connection.traderId ? boost::json::value(toolkit::json::toJsonString(*connection.traderId))
                                           : boost::json::value(nullptr);
    ServerRequest request =
        ServerRequest::post(QStringLiteral("business-connection/connect"), std::move(body), Accepts::statusOnly());
    co_await client.requireConnection();
    // A refusal connects nothing; a fault or no answer is the layer's failure.
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    co_return answer.has_value();
}

CustomerRepository::CustomerRepository(ApiClient& client) : m_client(client) {}

QCoro::Task<bool> CustomerRepository::addCustomerRepayment(QString customerId, CustomerRepaymentModel repayment) {
    return inRepositoryShape<AddCustomerRepaymentFailure>([this, customerId, repayment]() -> QCoro::Task<bool> {
        ServerRequest request = ServerRequest::post(QStringLiteral("customer/repayment/") + customerSegment(customerId),
                                                    repayment.toJson(), Accepts::statusOnly({200, 201}));
        // A repayment sent twice is booked twice: only a look-up may send it again.
        request.atMostOnce = true;
        co_await m_client.requireConnection();
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        co_await sending;
        m_client.writesInDoubt().addKnown(QString::fromLatin1(kRepaymentWrites), repaymentKey(customerId, repayment),
                                          repaymentSentAt(repayment));
        co_return true;
    });
}

QString CustomerRepository::repaymentIdentity(const QString& customerId, const CustomerRepaymentModel& repayment) {
    return QStringList{customerId,
                       QString::number(centsOf(repayment.repayment)),
                       QString::number(centsOf(repayment.repaymentDollar)),
                       repayment.isDollar ? QStringLiteral("$") : QString(),
                       repayment.paymentMethodId,
                       repayment.description,
                       repayment.branchId}
        .join(QChar(0x1f));
}

QCoro::Task<std::optional<QString>> CustomerRepository::findLostRepayment(QString customerId,
                                                                          CustomerRepaymentModel repayment,
                                                                          qint64 sentAt) {
    const qint64 cents = centsOf(repayment.repayment);
    const QList<CustomerPreventedInfoModel> events = co_await getCustomerPreventedInfo(customerId);
    const auto held = std::count_if(events.begin(), events.end(), [&](const CustomerPreventedInfoModel& event) {
        const std::optional<PreventedDto>& paid = event.customerDebtRepaymentDto;
        return paid && paid->createAt >= WritesInDoubt::since(sentAt) && centsOf(paid->paidSum) == cents &&
               paid->description == repayment.description;
    });
    if (!m_client.writesInDoubt().claim(QString::fromLatin1(kRepaymentWrites), repaymentKey(customerId, repayment),
                                        sentAt, held))
        co_return std::nullopt;
    co_return QString();
}

QCoro::Task<QList<AddCustomerGroupModel>> CustomerRepository::getAllCustomerGroup() {
    return inRepositoryShape<GetAllCustomerGroupFailure>([this]() -> QCoro::Task<QList<AddCustomerGroupModel>> {
        const QString business = co_await businessSegment(m_client);
        HttpRequest request = apiRequest("GET", QStringLiteral("customerGroup/get/") + business);
        co_return co_await m_client.fetchList<AddCustomerGroupModel>(std::move(request));
    });
}

QCoro::Task<AddCustomerModel> CustomerRepository::getCustomerById(QString customerId) {
    return inRepositoryShape<GetCustomerByIdFailure>([this, customerId]() -> QCoro::Task<AddCustomerModel> {
        ServerRequest request = ServerRequest::get(QStringLiteral("customer/") + customerSegment(customerId));
        // Named, not a temporary of the co_await expression, which GCC 12 mishandles.
        const auto read = [](const HttpResponse& response) { return ApiClient::readObject<AddCustomerModel>(response); };
        QCoro::Task<AddCustomerModel> sending = sendInRequestShape(m_client, std::move(request), read);
        AddCustomerModel customer = co_await sending;
        co_return customer;
    });
}

QCoro::Task<bool> CustomerRepository::editCustomer(QString customerId, AddCustomerModel customer) {
    return inRepositoryShape<EditCustomerFailure>([this, customerId, customer] {
        return m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("customer/") + customerSegment(customerId), {}, customer.toJson()), {200});
    });
}

QCoro::Task<bool> CustomerRepository::addCustomer(AddCustomerModel customer) {
    return inRepositoryShape<AddCustomerFailure>([this, customer] {
        return m_client.fetchAccepted(apiRequest("POST", QStringLiteral("customer"), {}, customer.toJson()),
                                      {200, 201});
    });
}

QCoro::Task<bool> CustomerRepository::addCustomerGroup(AddCustomerGroupModel group) {
    return inRepositoryShape<AddCustomerGroupFailure>([this, group] {
        return m_client.fetchAccepted(apiRequest("POST", QStringLiteral("customerGroup"), {}, group.toJson()),
                                      {200, 201});
    });
}

QCoro::Task<CustomerPaginationModel> CustomerRepository::fetchCustomers(std::optional<QString> name, int page, int size,
                                                                        CustomerListFilter filter) {
    return inRepositoryShape<FetchCustomersFailure>(
        kavsar::fetchCustomers(m_client, page, size, std::move(filter), std::move(name)));
}

QCoro::Task<QList<PayMethodModel>> CustomerRepository::getPaymethods() {
    return inRepositoryShape<PaymethodsFailure>(kavsar::getPaymethods(m_client));
}

QCoro::Task<CustomerInfoModel> CustomerRepository::getCustomerInfo(QString customerId) {
    return inRepositoryShape<GetCustomerInfoFailure>([this, customerId] {
        ServerRequest request =
            ServerRequest::get(QStringLiteral("customer/get-customer-info/") + customerSegment(customerId));
        return sendInRequestShape(m_client, std::move(request), [](const HttpResponse& response) {
            return ApiClient::readObject<CustomerInfoModel>(response);
        });
    });
}

QCoro::Task<QList<CustomerTradeModel>> CustomerRepository::fetchCustomersForTrade(QString branchId) {
    return inRepositoryShape<FetchCustomersForTradeFailure>(
        fetchCustomersForTradeRequest(m_client, std::move(branchId)));
}

QCoro::Task<QList<CustomerPreventedInfoModel>> CustomerRepository::getCustomerPreventedInfo(QString customerId) {
    return inRepositoryShape<GetCustomerPreventedInfoFailure>([this, customerId] {
        return m_client.fetchList<CustomerPreventedInfoModel>(
            apiRequest("GET", QStringLiteral("customer/get-customer-prevented-info/") + customerSegment(customerId)));
    });
}

QCoro::Task<QList<CustomerTradeInfoModel>> CustomerRepository::getCustomerTradeInfo(QString customerId) {
    return inRepositoryShape<GetCustomerTradeInfoFailure>([this, customerId] {
        ServerRequest request =
            ServerRequest::get(QStringLiteral("customer/get-customer-trade-info/") + customerSegment(customerId));
        return sendInRequestShape(m_client, std::move(request), [](const HttpResponse& response) {
            return ApiClient::readObjectList<CustomerTradeInfoModel>(response);
        });
    });
}

QCoro::Task<QList<CustomerSearchDto>> CustomerRepository::searchCustomers(QString branchId, QString search) {
    try {
        const QList<CustomerSearchDto> customers =
            co_await searchCustomersByBranch(m_client, std::move(branchId), std::move(search));
        qCInfo(lcCustomer).noquote() << QStringLiteral("searchCustomers Results: %1 ta").arg(customers.size());
        co_return customers;
    } catch (const std::exception& error) {
        qCWarning(lcCustomer).noquote() << QStringLiteral("searchCustomers Error: ") + QString::fromUtf8(error.what());
        throw SearchCustomersForTradeFailure(std::current_exception());
    }
}

QCoro::Task<bool> CustomerRepository::deleteCustomer(QString customerId) {
    return inRepositoryShape<DeleteCustomerFailure>([this, customerId] {
        ServerRequest request = ServerRequest::remove(QStringLiteral("customer/") + customerSegment(customerId), {},
                                                      Accepts::statusOnly());
        return sendInRequestShape(m_client, std::move(request), [](const HttpResponse&) { return true; });
    });
}

}  // namespace kavsar
