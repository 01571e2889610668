#pragma once

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/repositories/repositories_fwd.h"
#include "features/reports/models/report_values.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace kavsar {
class AppNumberFormatter;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::reports {

struct PurchaseAnalyticsResponseDto;
struct SupplierDebtRankingDto;
class PurchaseAnalyticsService;

// The translation key of a period's label.
QString timeFilterLabelKey(const QString& period);

// One supplier the business owes, fading in after those above it.
class SupplierCard : public QWidget {
    Q_OBJECT

public:
    SupplierCard(const Tr& tr, const AppNumberFormatter& money, const SupplierDebtRankingDto& supplier, int index,
                 QWidget* parent = nullptr);
    // When the card starts to appear, counted from when it was made.
    static std::chrono::milliseconds appearsAfter(int index);
    double opacity() const;
};

// The suppliers report: purchase totals, paid and owed, for a period and a branch, and the
// suppliers owed most. A failed load is a console line; the previous figures stay.
class Haridlarxisoboti : public QWidget {
    Q_OBJECT

public:
    Haridlarxisoboti(ApiClient& client, UserRepository& users, const Tr& tr, const NumberFormatStore& formats,
                     QWidget* parent = nullptr);
    ~Haridlarxisoboti() override;

    bool loading() const { return m_loading; }
    const std::optional<PurchaseAnalyticsResponseDto>& result() const;
    // Empty for all branches.
    void chooseBranch(const QString& branchId);
    void choosePeriod(const QString& period);

private:
    QCoro::Task<void> initializeData();
    QCoro::Task<void> fetchAnalyticsData();
    void render();

    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    UserRepository& m_users;
    std::unique_ptr<PurchaseAnalyticsService> m_service;
    std::unique_ptr<std::optional<PurchaseAnalyticsResponseDto>> m_result;
    bool m_loading = true;
    // The last analytics read's failure, shown in place of the figures.
    std::exception_ptr m_failure;
    QList<BranchOption> m_branches;
    QString m_chosenBranch;
    QString m_period = QStringLiteral("ALL");
    LatestLoad m_loads;

    QStackedWidget* m_body = nullptr;
    QComboBox* m_branchBox = nullptr;
    QComboBox* m_periodBox = nullptr;
    QVBoxLayout* m_results = nullptr;
};

}  // namespace kavsar::reports
