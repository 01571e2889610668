#pragma once

#include "core/records/purchase/purchase_model.h"
#include "features/purchases/editor/view/purchase_services.h"
#include "features/purchases/list/bloc/fetch_purchases_bloc.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QTableWidget;

namespace kavsar::purchases {

class PurchaseCardTable;
class PurchaseFilterBar;

// Opens the purchase editor over `opener` for a purchase (none: a new one), inside the warehouse
// workspace or not; true when it saved.
using OpenPurchaseEditor =
    std::function<QCoro::Task<bool>(QWidget* opener, bool inWorkspace, std::optional<QString> purchaseId)>;

// The purchases of one branch, 20 a page, read further as the rows near their end; a new
// filter starts over, and only the answer of the newest request is shown. Sorting by a title
// and the filter row under the titles act on the rows loaded.
class PurchaseGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageSize = 20;
    // How near the end of the rows (in pixels) a scroll reads the next page.
    static constexpr int kLoadMoreDistance = 250;
    static constexpr int kIndexColumn = 0;
    static constexpr int kTotalColumn = 5;
    static constexpr int kDebtColumn = 6;
    static constexpr int kPaidColumn = 7;
    static constexpr int kActionsColumn = 9;
    // The columns' widths when the grid is no wider than their sum.
    static constexpr int kColumnWidths[] = {70, 120, 170, 180, 150, 150, 150, 150, 130, 150};

    struct Filter {
        std::optional<QString> branchId;
        std::optional<QString> supplierId;
        std::optional<QString> userId;
        std::optional<QString> date;
        bool operator==(const Filter&) const = default;
    };

    PurchaseGrid(PurchaseServices services, QWidget* parent = nullptr);

    // Starts over when the filter differs from the one shown.
    void setFilter(const Filter& filter);
    void resetAndReload();
    // The edit and delete buttons follow the user's rights.
    void setPermissions(const QStringList& permissions);

    const QList<PurchaseModel>& purchases() const { return m_purchases; }
    qint64 total() const { return m_total; }
    bool hasMore() const { return m_hasMore; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    QTableWidget* table() const { return m_table; }
    // The filter field of a column's filter row; none for the actions column.
    QLineEdit* columnFilter(int column) const;

Q_SIGNALS:
    void viewRequested(const QString& purchaseId);
    void editRequested(const QString& purchaseId);
    void deleteRequested(const QString& purchaseId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> loadPage(int page);
    void appendRows(const QList<PurchaseModel>& purchases);
    // The sums of the rows shown, in the chosen number format and the interface language.
    void writeSums();
    void showFailure(std::exception_ptr error);
    // The next page, unless one is out or none is left.
    void loadMoreWhenNeeded();
    void onScrolled(int value);
    void onSortIndicator(int column, Qt::SortOrder order);
    void applySort();
    void applyColumnFilters();
    // The spinner, the error or the grid with its footer, as the state says.
    void render();

    PurchaseServices m_services;
    Filter m_filter;
    QStringList m_permissions;
    QList<PurchaseModel> m_purchases;
    QHash<QString, int> m_known;  // ids shown
    int m_page = 0;
    qint64 m_total = 0;
    bool m_hasMore = true;
    bool m_loading = true;
    bool m_loadingMore = false;
    // The first page's failed read, shown in place of the grid.
    bool m_failed = false;
    quint64 m_generation = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QStackedLayout* m_views;
    QWidget* m_loadingView;
    QWidget* m_errorView;
    QWidget* m_failureView = nullptr;
    QWidget* m_gridView;
    QTableWidget* m_table;
    QLabel* m_count;
    QWidget* m_moreSpinner;
    QLabel* m_status;
};

// The purchases list: its toolbar, the filter panel that opens under it, and the purchases,
// in a grid in a window of 900 or wider and as a table of cards in a narrower one.
class FetchPurchasesPage : public QWidget {
    Q_OBJECT

public:
    // `inWorkspace`: the page is a tab of the warehouse workspace.
    FetchPurchasesPage(PurchaseServices services, OpenPurchaseEditor editorOpener, bool inWorkspace = false,
                       QWidget* parent = nullptr);
    ~FetchPurchasesPage() override;

    FetchPurchasesBloc& bloc() const { return *m_bloc; }
    PurchaseGrid& grid() const { return *m_grid; }
    // None until the user's rights are read.
    PurchaseCardTable* cardTable() const { return m_cards; }
    bool wide() const;
    bool inWorkspace() const { return m_inWorkspace; }

    // The filtered list as the server's PDF, offered for saving.
    QCoro::Task<void> downloadPurchasesPdf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> readPermissions();
    // What the grid's and the cards' buttons of a purchase ask for.
    void showPurchase(const QString& purchaseId);
    void deletePurchase(const QString& purchaseId);
    void applyWidth();
    void setFilterPanelOpen(bool open);
    void onState();
    void openReport();
    QCoro::Task<void> openEditor(std::optional<QString> purchaseId);
    // A row of the grid is changed in the workspace's frame wherever the list is shown, and
    // the grid reads again however the editor closed.
    QCoro::Task<void> openGridEditor(QString purchaseId);

    PurchaseServices m_services;
    OpenPurchaseEditor m_openEditor;
    bool m_inWorkspace;
    FetchPurchasesBloc* m_bloc;
    std::optional<FetchPurchasesState> m_shown;
    PurchaseFilterBar* m_filterBar;
    QWidget* m_filterPanel;
    QPushButton* m_filterToggle;
    QPushButton* m_add;
    PurchaseGrid* m_grid;
    PurchaseCardTable* m_cards = nullptr;
};

}  // namespace kavsar::purchases
