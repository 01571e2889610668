#pragma once

#include "core/page_fwd.h"
#include "features/reports/models/report_values.h"
#include "features/reports/warehouse/warehouse_figures.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

namespace kavsar {
class NumberFormatStore;
class PersistentStorage;
class UserRepository;
}  // namespace kavsar

namespace kavsar::reports {

class CurrencyPill;
class RingGauge;

// What the goods in stock are worth at buy and at sale prices, with the expected profit and
// its margin, for one branch or summed over all of the user's, in som or (once a dollar rate
// is known) in dollars. Failures are console lines; the page keeps its figures.
class BranchReportScreen : public QWidget {
    Q_OBJECT

public:
    // The figures follow the chosen number format's decimal mark, anew when it changes.
    BranchReportScreen(ApiClient& client, UserRepository& users, PersistentStorage& preferences, const Tr& tr,
                       const NumberFormatStore& formats, QWidget* parent = nullptr);
    ~BranchReportScreen() override;

    bool loading() const { return m_loading; }
    const WarehouseFigures& figures() const { return m_figures; }
    const QList<BranchOption>& branches() const { return m_branches; }
    // Empty for all branches.
    void chooseBranch(const QString& branchId);
    void toggleCurrency();

private:
    QCoro::Task<void> initializeData();
    QCoro::Task<void> fetchCurrencyCourse();
    QCoro::Task<void> fetchBranches();
    QCoro::Task<void> fetchDataForAllBranches();
    QCoro::Task<void> fetchData(QString branchId);
    void render();

    ApiClient& m_client;
    UserRepository& m_users;
    PersistentStorage& m_preferences;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    bool m_loading = true;
    QList<BranchOption> m_branches;
    QString m_chosenBranch;
    WarehouseFigures m_figures;
    bool m_rateKnown = false;
    int m_generation = 0;

    QStackedWidget* m_body = nullptr;
    QComboBox* m_branchBox = nullptr;
    CurrencyPill* m_pill = nullptr;
    RingGauge* m_gauge = nullptr;
    QLabel* m_buy = nullptr;
    QLabel* m_sale = nullptr;
    QLabel* m_profit = nullptr;
};

}  // namespace kavsar::reports
