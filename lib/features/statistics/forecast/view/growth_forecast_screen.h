#pragma once

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/reports/models/branch_option.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar {
class NumberFormatStore;
class UserRepository;
}  // namespace kavsar

namespace kavsar::statistics {

struct GrowthForecastModel;
class GrowthForecastService;

// The growth of ten figures of the business over a chosen period against the period before,
// for all branches or one: an overall gauge and a card per figure.
class GrowthForecastScreen : public QWidget {
    Q_OBJECT

public:
    GrowthForecastScreen(ApiClient& client, UserRepository& users, const Tr& tr, NumberFormatStore& numberFormat,
                         QWidget* parent = nullptr);
    ~GrowthForecastScreen() override;

    // The period values in the order offered ("7d", "1m", "3m", "6m", "1y").
    static QList<reports::BranchOption> periodChoices();

    bool loading() const { return m_loading; }
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<GrowthForecastModel>& forecast() const;
    QString period() const { return m_period; }
    // Empty for all branches.
    QString branch() const { return m_branch; }
    void choosePeriod(const QString& period);
    void chooseBranch(const QString& branchId);

private:
    QCoro::Task<void> initializeData();
    QCoro::Task<void> fetchForecast();
    void render();

    UserRepository& m_users;
    const Tr& m_tr;
    NumberFormatStore& m_numberFormat;
    std::unique_ptr<GrowthForecastService> m_service;
    std::unique_ptr<std::optional<GrowthForecastModel>> m_forecast;
    bool m_loading = false;
    std::optional<QString> m_error;
    QString m_period = QStringLiteral("1m");
    QString m_branch;
    QList<reports::BranchOption> m_branches;
    LatestLoad m_loads;

    QComboBox* m_periodBox = nullptr;
    QComboBox* m_branchBox = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_errorLabel = nullptr;
    QVBoxLayout* m_cards = nullptr;
};

}  // namespace kavsar::statistics
