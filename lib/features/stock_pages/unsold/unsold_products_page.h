#pragma once

// The products that stood in stock without a sale, and what they cost the business.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/stock_pages/unsold/unsold_figures.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::stock_pages {

class BranchFilter;
class FailureLine;
class SlicedRows;

class UnsoldProductsPage : public QWidget {
    Q_OBJECT

public:
    // `client` and `tr` must outlive the page; `goBack` leaves the page (the router's way back,
    // else home).
    UnsoldProductsPage(ApiClient& client, const Tr& tr, std::function<void()> goBack, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    bool branchesRead() const;
    std::optional<QString> selectedBranchId() const;
    std::optional<QString> errorText() const { return m_error; }
    const QList<UnsoldItem>& items() const { return m_items; }
    double profitPercent() const { return m_profitPercent; }
    // Cards of the last answer are still to be made.
    bool makingRows() const;

    void chooseBranch(const std::optional<QString>& branchId);

private:
    struct Answer {
        QList<UnsoldItem> items;
        double profitPercent = 0;
        double frozenPercent = 0;
    };
    // The server's unsold products and figures for the branch (none: every branch).
    static QCoro::Task<Answer> readAnswer(ApiClient& client, std::optional<QString> branchId);
    QCoro::Task<void> load();
    void finishLoad(std::optional<Answer> answer, std::optional<QString> failure);

    ApiClient& m_client;
    const Tr& m_tr;
    QList<UnsoldItem> m_items;
    double m_profitPercent = 0;
    bool m_loading = false;
    std::optional<QString> m_error;
    LatestLoad m_loads;
    SlicedRows* m_rows;

    BranchFilter* m_branchFilter;
    QStackedWidget* m_body;
    FailureLine* m_errorLabel;
    QVBoxLayout* m_column;
};

}  // namespace kavsar::stock_pages
