#pragma once

// The products running low, with the server's purchase analysis, a purchase quantity per
// item and the shopping list made from those quantities.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/stock_pages/low_stock/low_stock_items.h"
#include "features/stock_pages/low_stock/shopping_list.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::stock_pages {

class BranchFilter;
class FailureLine;
class DurationSelector;
class LowStockTable;
class SlicedRows;

class LowStockPage : public QWidget {
    Q_OBJECT

public:
    // The list area is laid out as a table from this width up, as cards below it.
    static constexpr int kWideFrom = 800;

    // `client` and `tr` must outlive the page; `save` keeps the shopping list's bytes.
    LowStockPage(ApiClient& client, const Tr& tr, SaveBytes save = desktopPdfSaver(), QWidget* parent = nullptr);

    // What the page shows, for tests and the demo's walks.
    bool loading() const { return m_loading; }
    bool branchesRead() const;
    std::optional<QString> selectedBranchId() const;
    int days() const { return m_days; }
    const QList<boost::json::object>& items() const { return m_items; }
    QString quantity(const LowStockKey& key) const { return m_quantities.value(key); }
    std::optional<QString> errorText() const { return m_error; }
    // Rows of the last answer are still to be made.
    bool makingRows() const;
    bool wideLayout() const;
    // The last notice of the shopping list ("" before the first).
    QString noticeText() const { return m_notice; }

    // The user's choices, as the filters report them.
    void chooseBranch(const std::optional<QString>& branchId);
    void chooseDays(int days);
    void printShoppingList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> load();
    void finishLoad(std::optional<QList<boost::json::object>> items, std::optional<QString> failure);
    void showItems();
    void showItem(int row);
    void showListArea();
    void edit(const LowStockKey& key, const QString& text, const QLineEdit* from);
    QString branchNameToSend() const;
    void notice(const QString& text, bool failure);

    ApiClient& m_client;
    const Tr& m_tr;
    SaveBytes m_save;
    int m_days = 1;
    QList<boost::json::object> m_items;
    PurchaseQuantities m_quantities;
    QHash<LowStockKey, QList<QPointer<QLineEdit>>> m_boxes;
    bool m_loading = false;
    std::optional<QString> m_error;
    LatestLoad m_loads;
    QString m_notice;

    BranchFilter* m_branchFilter;
    QPushButton* m_print;
    DurationSelector* m_duration;
    QStackedWidget* m_list;
    FailureLine* m_errorLabel;
    QVBoxLayout* m_cards;
    LowStockTable* m_table;
    SlicedRows* m_rows;
};

}  // namespace kavsar::stock_pages
