#pragma once

// The production report: ten products a page, what each product's runs produced and cost in
// the chosen branch and period, each card opening the product's details.

#include "core/page_fwd.h"
#include "features/reports/production/models/production_summary.h"
#include "features/reports/production/service/production_service.h"
#include "features/reports/production/widgets/production_filters.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace kavsar {
class NumberFormatStore;
class UserRepository;
}  // namespace kavsar

namespace kavsar::reports {

class ProductionReports : public QWidget {
    Q_OBJECT

public:
    // `repository`, `tr` and `formats` must outlive the page; the amounts follow `formats`;
    // `today` is the date pickers' first day.
    ProductionReports(ApiClient& client, UserRepository& repository, const Tr& tr, const NumberFormatStore& formats,
                      std::function<QDate()> today = &QDate::currentDate, QWidget* parent = nullptr);
    ~ProductionReports() override;

    bool loading() const { return m_loading; }
    int page() const { return m_page; }
    const std::optional<QString>& selectedBranch() const { return m_selectedBranch; }
    const QList<BranchOption>& branchOptions() const { return m_branches; }
    const std::optional<ProductionSummaryResponseDto>& answer() const { return m_answer; }

private:
    QCoro::Task<void> initializeData();
    QCoro::Task<void> fetchBranches();
    QCoro::Task<void> fetchData();
    QCoro::Task<void> pickDate(bool start);
    void chooseBranch(std::optional<QString> branchId);
    void stepPage(int by);
    void setLoading(bool loading);
    void render();
    void renderFilters();
    void renderResult();
    void showErrorSnackBar(const QString& text);

    UserRepository& m_repository;
    const Tr& m_tr;
    // The report's one way of writing money, and its short form on the charts' axes.
    MoneyFormatter m_money;
    MoneyFormatter m_axisMoney;
    std::function<QDate()> m_today;
    ProductionService m_service;
    bool m_loading = true;
    QList<BranchOption> m_branches;
    std::optional<QString> m_selectedBranch;
    std::optional<QDate> m_startDate;
    std::optional<QDate> m_endDate;
    int m_page = 0;
    std::optional<ProductionSummaryResponseDto> m_answer;
    // Only the answer of the latest request is shown, however the answers arrive.
    int m_generation = 0;

    QStackedWidget* m_stack;
    ProductionBranchFilter* m_branchFilter;
    ProductionDateFilter* m_dateFilter;
    QWidget* m_result;
    QVBoxLayout* m_resultLayout;
    QPointer<QFrame> m_errorBar;
};

}  // namespace kavsar::reports
