#pragma once

#include "features/customers/list/bloc/fetch_customers_bloc.h"
#include "features/customers/service/customer_rows.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace kavsar::customers {

class CustomerDataSourceAsync;
class CustomerService;
class DynamicSearchAndFilter;

// The customer list: cards of the business's customers, ten more at the end of the scroll,
// filtered by branch, group and balance, with a search on the server. The page has a list
// state of its own.
class FetchCustomersPage : public QWidget {
    Q_OBJECT

public:
    explicit FetchCustomersPage(CustomerServices services, QWidget* parent = nullptr);
    ~FetchCustomersPage() override;

    FetchCustomersBloc& bloc() { return *m_bloc; }
    // The rows the grid shows: the search results when there are any, else the paged rows.
    QList<Customer> shownRows() const;
    bool isLoading() const { return m_loading; }
    bool hasPermission(const QStringList& permissions) const {
        return permissions.contains(QStringLiteral("CREATE_CUSTOMER"));
    }

    QCoro::Task<void> reloadCustomerList();

private:
    QCoro::Task<void> loadPermissions();
    QCoro::Task<void> loadInitialCustomers();
    QCoro::Task<void> onScroll();
    QCoro::Task<void> searchCustomers(QString query);
    void onStateChanged();
    void render();
    QWidget* buildCustomerCard(const Customer& customer);
    QCoro::Task<void> addCustomer();
    QCoro::Task<void> editCustomer(QString customerId);
    QCoro::Task<void> removeCustomer(QString customerId);
    QCoro::Task<void> repayCustomer(QString customerId);
    QCoro::Task<void> importCustomers();
    QCoro::Task<void> shareBranchQr();
    void showLocation(const Customer& customer);

    CustomerServices m_services;
    FetchCustomersBloc* m_bloc;
    FetchCustomersState m_previous;
    CustomerDataSourceAsync* m_source;
    std::unique_ptr<CustomerService> m_search;
    std::optional<QStringList> m_permissions;
    QList<CustomerModel> m_searchResults;
    bool m_loading = false;
    bool m_firstPageHasRows = false;
    int m_loadGeneration = 0;
    int m_searchGeneration = 0;

    DynamicSearchAndFilter* m_filters;
    QStackedWidget* m_stack;
    QWidget* m_emptyState;
    // The first page's failed read, shown in place of the cards.
    QWidget* m_failure = nullptr;
    QWidget* m_actionsPanel;
    QScrollArea* m_scroll;
    QWidget* m_gridHost;
    QGridLayout* m_grid;
    QWidget* m_bottomBar;
};

// Asks to delete the customer, then deletes it through the list state and waits for the
// answer; true when it was deleted.
QCoro::Task<bool> deleteCustomer(QWidget* context, FetchCustomersBloc& bloc, Tr& tr, QString customerId);

}  // namespace kavsar::customers
