#pragma once

#include "features/purchases/editor/view/purchase_services.h"
#include "features/purchases/list/bloc/fetch_purchases_bloc.h"
#include "kit/style/debouncer.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QTableWidget;

namespace boost::json {
class object;
class value;
}  // namespace boost::json

namespace kavsar {
class Tr;
}

namespace kavsar::purchases {

class PurchaseFilterBar;

// The texts of a report row's cells, as the report shows them.
// The date: epoch milliseconds (a number or a text of one) or an ISO 8601 text as
// "dd.MM.yyyy" in local time; "-" when missing; any other value as its own text.
QString purchasedProductDate(const boost::json::value* value);
// "Olish: ..." and "Sotish: ..." (in the interface language) with the prices as received,
// dollars where the row says so; the two lines apart and together, one under the other.
QString purchasedProductBuyLine(const boost::json::object& row, const Tr& tr);
QString purchasedProductSaleLine(const boost::json::object& row, const Tr& tr);
QString purchasedProductPrices(const boost::json::object& row, const Tr& tr);
// The markup from the so'm prices only: "25.0%", or "0%" without a buy price above 0.
QString purchasedProductMargin(const boost::json::object& row);

// Every purchased line of the business, 20 a page, narrowed by a search and by the branch,
// supplier and date of the purchases list's filters; each row opens its purchase.
class PurchasedProductsReportPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;

    // `filters` is the purchases list's container when the list opened the report (it is
    // used, not owned); without one the page makes and loads its own.
    PurchasedProductsReportPage(PurchaseServices services, FetchPurchasesBloc* filters = nullptr,
                                QWidget* parent = nullptr);
    ~PurchasedProductsReportPage() override;

    QTableWidget* table() const { return m_table; }
    int page() const { return m_page; }
    qint64 total() const { return m_total; }
    bool isLoading() const { return m_loading; }

private:
    void onFilters();
    void reload();
    void showPage(int page);
    QCoro::Task<void> loadPage(int page);
    void fillRows(const QList<boost::json::object>& rows);
    void applyTexts();

    PurchaseServices m_services;
    std::unique_ptr<FetchPurchasesBloc> m_ownFilters;
    FetchPurchasesBloc* m_filters;
    std::optional<FetchPurchasesState> m_seenFilters;
    Debouncer m_debouncer{std::chrono::milliseconds(500)};
    struct Query {
        std::optional<QString> branchId;
        std::optional<QString> supplierId;
        std::optional<QString> startDate;
        std::optional<QString> search;
    };
    Query m_query;
    int m_page = 0;
    qint64 m_total = 0;
    bool m_loading = false;
    quint64 m_generation = 0;

    QLineEdit* m_search;
    QPushButton* m_clear;
    QPushButton* m_filterToggle;
    QWidget* m_filterPanel;
    PurchaseFilterBar* m_filterBar;
    QStackedLayout* m_rowsArea;
    QTableWidget* m_table;
    // In the table's place, centred: that nothing was found, or why the page did not load.
    QLabel* m_message;
    // The rows shown, drawn anew in another language.
    QList<boost::json::object> m_rows;
    // The message under the table: a key to translate, or a failure's own text.
    QString m_messageKey;
    QLabel* m_status;
    QPushButton* m_previous;
    QPushButton* m_next;
};

}  // namespace kavsar::purchases
