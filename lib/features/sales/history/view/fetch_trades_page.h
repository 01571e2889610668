#pragma once

// The sales list ("/trades"): the totals of the matching sales, the action row (new sale,
// returns, filters, invoice search), the filter section and a paged list of sale cards.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/sales/history/bloc/fetch_trades_bloc.h"
#include "features/sales/history/models/list_page.h"
#include "features/sales/receipts/trade_receipt.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <any>
#include <exception>
#include <functional>
#include <memory>

namespace kavsar {
class Debouncer;
class TradeRepository;
class UserRepository;
class UserStorage;
class NumberFormatStore;
struct TradeContent;
struct TradeInfoModel;
}  // namespace kavsar

namespace kavsar::sales {

class TradeCardsView;
class TradesDataSource;
struct SaleDetailServices;

struct SalesListServices {
    ApiClient& client;
    TradeRepository& trades;
    UserRepository& users;
    UserStorage& storage;
    ReceiptServices receipts;
    Tr& tr;
    const NumberFormatStore& formats;
    // Stacks the page of a location over the list (the router's push); the list's state
    // container is handed to the pages that follow its branch.
    std::function<void(const QString& location, std::any extra)> push{};
    // Hands a loaded sale's invoice to the print dialog (the detail's print button).
    std::function<void(QWidget* parent, const TradeInfoModel& sale)> printInvoice{};
};

class FetchTradesPage : public QWidget {
    Q_OBJECT

public:
    explicit FetchTradesPage(SalesListServices services, QWidget* parent = nullptr);
    ~FetchTradesPage() override;

    FetchTradesBloc& bloc() { return *m_bloc; }
    TradesDataSource* dataSource() const { return m_source.get(); }
    TradeCardsView& cards() const { return *m_table; }
    int rowsPerPage() const { return m_list.size; }
    int pageIndex() const { return m_list.index; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TradesDataSource& source();
    QCoro::Task<void> readPermissions();
    QCoro::Task<void> loadPage();
    void showRows();
    void showFailure(std::exception_ptr failure);
    void onState();
    void renderFilters();
    void arrange();
    void updateCollapse();
    void goFirstPage();
    void openDatePicker(bool start);

    void editTrade(const TradeContent& trade);
    QCoro::Task<void> printTrade(TradeContent trade);
    void deleteTrade(const TradeContent& trade);
    void viewTrade(const TradeContent& trade);

    SalesListServices m_services;
    std::unique_ptr<FetchTradesBloc> m_bloc;
    std::unique_ptr<TradesDataSource> m_source;
    std::unique_ptr<Debouncer> m_debouncer;
    FetchTradesState m_previous;
    std::optional<QStringList> m_permissions;
    QList<TradeContent> m_rows;
    ListPage m_list{.size = 10};
    bool m_loaded = false;  // the last page load succeeded
    LatestLoad m_loads;
    bool m_deletePending = false;
    bool m_filtersShown = false;
    bool m_wide = true;
    bool m_collapsed = false;

    QWidget* m_header;
    QLabel* m_totalSum;
    QLabel* m_totalCount;
    QWidget* m_actions;
    QPushButton* m_filtersButton;
    QLineEdit* m_search;
    QPushButton* m_returns;
    QPushButton* m_newSale;
    QWidget* m_filters;
    QComboBox* m_branch;
    QToolButton* m_branchClear;
    QComboBox* m_trader;
    QToolButton* m_traderClear;
    QPushButton* m_startDate;
    QToolButton* m_startClear;
    QPushButton* m_endDate;
    QToolButton* m_endClear;
    QComboBox* m_backing;
    QToolButton* m_backingClear;
    TradeCardsView* m_table;
    // A failed page load, told in place of the cards.
    QWidget* m_failure = nullptr;
    QWidget* m_paging;
    QComboBox* m_pageSize;
    QPushButton* m_prev;
    QPushButton* m_next;
    QLabel* m_pageInfo;
};

}  // namespace kavsar::sales
