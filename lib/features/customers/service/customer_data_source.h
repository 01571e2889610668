#pragma once

#include "core/page_fwd.h"
#include "core/repositories/customer_repository.h"
#include "features/customers/service/customer_rows.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kavsar::customers {

// The paged rows of the customer list, ten at a time, with the list's three filters.
//
// A first-page load started after another supersedes it: only the newest first page is
// applied, and a further page that was asked for under older filters is dropped, so the
// rows never mix two filter settings.
class CustomerDataSourceAsync : public QObject {
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;

    CustomerDataSourceAsync(ApiClient& client, CustomerRepository& customers, QObject* parent = nullptr);

    const QList<Customer>& customers() const { return m_customers; }
    int currentPage() const { return m_currentPage; }
    // False once a page came back short: the server has no further rows for now.
    bool hasMore() const { return m_hasMore; }

    // Loads the first page and replaces the rows with it. Fails with "Internetga ulanish
    // yo'q" when the Internet is not reachable (nothing is sent) and with "Xatolik yuz
    // berdi: " and the error otherwise. The rows of a load that a newer one superseded are
    // not applied; it then gives the rows as they are.
    QCoro::Task<QList<Customer>> getCustomers();
    // Appends the next page; one at a time, failures only logged. An empty page leaves the
    // page number, so the next call asks for the same page again.
    QCoro::Task<void> fetchMoreCustomers();
    // Drops the rows, then loads the first page.
    QCoro::Task<QList<Customer>> refreshDatasource();

    // Record a filter (none clears it); the caller reloads.
    void branchChanged(std::optional<QString> branchId) { m_filter.branchId = std::move(branchId); }
    void customerGroupChanged(std::optional<QString> groupId) { m_filter.groupId = std::move(groupId); }
    void filterCustomerDebt(std::optional<QString> balanceFilter) { m_filter.balanceFilter = std::move(balanceFilter); }
    void clear() { m_customers.clear(); }

private:
    ApiClient& m_client;
    CustomerRepository& m_repository;
    QList<Customer> m_customers;
    CustomerListFilter m_filter;
    int m_currentPage = 0;
    bool m_fetching = false;
    bool m_hasMore = false;
    int m_generation = 0;
    // Lets a load that resumes after the source is gone see that it is.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// The customer search: GET customer/search of the server with the signed-in business and the
// text; the first page of at most ten records. Failures read "Failed to search customers: "
// and the error.
class CustomerService {
public:
    explicit CustomerService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<CustomerModel>> searchCustomers(QString query);

private:
    ApiClient& m_client;
};

// One employee a customer may be given to.
struct TraderChoice {
    QString id;
    QString firstName;
};

// GET user/get-by-business/{business id}: the signed-in business's employees; only an answer
// with "success": true and a list under "object" is one.
QCoro::Task<QList<TraderChoice>> loadTraders(ApiClient& client);

}  // namespace kavsar::customers
