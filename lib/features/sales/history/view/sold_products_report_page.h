#pragma once

// The sold lines of the business ("/sold-products-report"), one row a sale line, to take
// goods back one line at a time; the sales list's chosen branch filters them.

#include "core/api_client/load_guards.h"
#include "features/sales/history/models/list_page.h"
#include "features/sales/receipts/trade_receipt.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

class QTableWidget;

namespace kavsar {
class Debouncer;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::sales {

class FetchTradesBloc;
class ProductReturnService;

class SoldProductsReportPage : public QWidget {
    Q_OBJECT

public:
    // `bloc` is the sales list's state container (borrowed) or, when the page is opened on
    // its own, one the page owns. `openHistory` opens the returns history over the page. The
    // prices follow `formats`, which must outlive the page.
    SoldProductsReportPage(ApiClient& client, ReceiptServices receipts, const NumberFormatStore& formats,
                           FetchTradesBloc& bloc, std::unique_ptr<FetchTradesBloc> ownBloc,
                           std::function<void()> openHistory, QWidget* parent = nullptr);
    ~SoldProductsReportPage() override;

    int pageIndex() const { return m_list.index; }
    // Empties every typed quantity and drops every chosen line.
    void clearControllers();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadPage();
    void showRows();
    void renderBranches();
    void placeHistoryButton();
    void openReturn(const boost::json::object& line);
    void quantityTyped(const boost::json::object& line, const QString& text);
    void returnChosen();

    std::unique_ptr<ProductReturnService> m_service;
    ReceiptServices m_receipts;
    const NumberFormatStore& m_formats;
    std::unique_ptr<FetchTradesBloc> m_ownBloc;
    FetchTradesBloc& m_bloc;
    std::function<void()> m_openHistory;
    std::unique_ptr<Debouncer> m_debouncer;
    std::optional<QString> m_branchId;
    std::optional<QString> m_lastBranchShown;
    std::optional<QString> m_search;
    QList<boost::json::object> m_rows;
    // Typed quantities by sale line, kept across pages, searches and branches; the chosen
    // lines in the order they were chosen, each with its "returnQty".
    QHash<QString, QString> m_quantities;
    QList<boost::json::object> m_chosen;
    ListPage m_list;
    LatestLoad m_loads;

    QPushButton* m_history;
    QPushButton* m_returnChosen;
    QToolButton* m_historyIcon;
    QLineEdit* m_searchField;
    QComboBox* m_branch;
    QToolButton* m_branchClear;
    QTableWidget* m_table;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_loadFailure = nullptr;
    QLabel* m_empty;
    QWidget* m_paging;
    QLabel* m_pageInfo;
    QPushButton* m_prev;
    QPushButton* m_next;
};

}  // namespace kavsar::sales
