#include "features/customers/service/customer_data_source.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "features/customers/service/customer_failure.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerSource, "kavsar.customer.list")

QList<Customer> convertedRows(const QList<CustomerTradeModel>& records) {
    QList<Customer> rows;
    rows.reserve(records.size());
    for (const CustomerTradeModel& record : records)
        rows << convertToCustomer(record);
    return rows;
}

}  // namespace

CustomerDataSourceAsync::CustomerDataSourceAsync(ApiClient& client, CustomerRepository& customers, QObject* parent)
    : QObject(parent), m_client(client), m_repository(customers) {}

namespace {

QCoro::Task<CustomerPaginationModel> firstCustomerPage(ApiClient& client, CustomerRepository& customers,
                                                       CustomerListFilter filter) {
    std::exception_ptr failure;
    bool offline = false;
    try {
        auto connectedCall = client.networkInfo().isConnected();
        const bool connected = co_await connectedCall;
        if (!connected)
            throw NoInternetConnection();
        auto pageCall = customers.fetchCustomers(std::nullopt, 0, CustomerDataSourceAsync::kPageSize, filter);
        co_return co_await pageCall;
    } catch (const NoInternetConnection&) {
        offline = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (offline) {
        qCWarning(lcCustomerSource) << "No internet connection error: NoInternetConnection";
        throw PlainException(QStringLiteral("Internetga ulanish yo'q"));
    }
    qCWarning(lcCustomerSource).noquote() << "Error: " + customerErrorText(failure);
    // As it came: the page words it, with the server's reason.
    std::rethrow_exception(failure);
}

}  // namespace

QCoro::Task<QList<Customer>> CustomerDataSourceAsync::getCustomers() {
    const int generation = ++m_generation;
    std::weak_ptr<int> alive = m_alive;
    auto load = firstCustomerPage(m_client, m_repository, m_filter);
    const CustomerPaginationModel page = co_await load;
    if (alive.expired())
        co_return convertedRows(page.data);
    if (generation == m_generation) {
        m_customers = convertedRows(page.data);
        m_currentPage = 0;
        m_hasMore = page.data.size() >= kPageSize;
    }
    // A copy first: GCC 12 moves a member named in co_return out of the object.
    QList<Customer> rows = m_customers;
    co_return rows;
}

QCoro::Task<void> CustomerDataSourceAsync::fetchMoreCustomers() {
    if (m_fetching) {
        qCDebug(lcCustomerSource) << "Already fetching, skipping...";
        co_return;
    }
    std::weak_ptr<int> alive = m_alive;
    m_fetching = true;
    qCDebug(lcCustomerSource) << "Fetching more customers...";
    const int generation = m_generation;
    const int nextPage = m_currentPage + 1;
    try {
        auto pageCall = m_repository.fetchCustomers(std::nullopt, nextPage, kPageSize, m_filter);
        const CustomerPaginationModel page = co_await pageCall;
        if (alive.expired())
            co_return;
        if (generation != m_generation) {
            qCDebug(lcCustomerSource) << "A newer first page superseded this page; dropped.";
        } else if (page.data.isEmpty()) {
            m_hasMore = false;
            qCDebug(lcCustomerSource) << "No more customers to fetch.";
        } else {
            m_customers << convertedRows(page.data);
            m_currentPage = nextPage;
            m_hasMore = page.data.size() >= kPageSize;
            qCDebug(lcCustomerSource).noquote() << QStringLiteral("Successfully fetched %1 customers. Total now: %2")
                                                       .arg(page.data.size())
                                                       .arg(m_customers.size());
        }
    } catch (...) {
        if (alive.expired())
            co_return;
        qCWarning(lcCustomerSource).noquote()
            << "Error fetching customers: " + customerErrorText(std::current_exception());
    }
    m_fetching = false;
}

QCoro::Task<QList<Customer>> CustomerDataSourceAsync::refreshDatasource() {
    m_customers.clear();
    auto load = getCustomers();
    co_return co_await load;
}

QCoro::Task<QList<CustomerModel>> CustomerService::searchCustomers(QString query) {
    try {
        QueryItems items{{QStringLiteral("businessId"), kBusinessIdSlot},
                         {QStringLiteral("query"), query},
                         {QStringLiteral("page"), QStringLiteral("0")},
                         {QStringLiteral("size"), QStringLiteral("10")}};
        ServerRequest request = ServerRequest::get(QStringLiteral("customer/search"), std::move(items));
        request.needsToken = true;
        auto calling = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await calling;
        const boost::json::object* found = answer.object().if_object();
        const boost::json::value* customers = found ? found->if_contains("customers") : nullptr;
        if (!customers || !customers->is_array()) {
            qCInfo(lcCustomerSource) << "Javobda \"customers\" topilmadi";
            co_return QList<CustomerModel>();
        }
        QList<CustomerModel> results;
        for (const boost::json::value& record : customers->as_array())
            results << CustomerModel::fromJson(record);
        co_return results;
    } catch (...) {
        const QString text = customerErrorText(std::current_exception());
        qCWarning(lcCustomerSource).noquote() << "Search customersda xato: " + text;
        throw PlainException(QStringLiteral("Failed to search customers: ") + text);
    }
}

QCoro::Task<QList<TraderChoice>> loadTraders(ApiClient& client) {
    ServerRequest request =
        ServerRequest::get(QStringLiteral("user/get-by-business/") + kBusinessIdSlot, {}, Accepts::successTrue());
    request.needsToken = true;
    auto calling = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await calling;
    const boost::json::array& entries = answer.objectArray();
    co_return answer.read([&entries] {
        QList<TraderChoice> traders;
        for (const boost::json::value& entry : entries) {
            if (!entry.is_object())
                continue;
            const toolkit::json::Reader reader(entry, "user");
            traders << TraderChoice{reader.anyAsText("id"), reader.text("firstName", QStringLiteral("Unknown"))};
        }
        return traders;
    });
}

}  // namespace kavsar::customers
