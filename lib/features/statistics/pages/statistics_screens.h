#pragma once

// The four period statistics screens: sales, purchases, expenses by category, and profit
// against expenses, each for a chosen branch and range next to the period before it.

#include "core/page_fwd.h"
#include "features/statistics/models/statistics_records.h"
#include "features/statistics/service/statistics_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class AppNumberFormatter;
class NumberFormatStore;
class UserStorage;
struct BranchModel;
}  // namespace kavsar

namespace kavsar::statistics {

// What the screens share: the title, the busy ring while a load runs, the branch and range
// controls over the figures, and one load at a time in effect: only the answer of the
// latest load is applied. A failed load leaves the figures shown and brings the controls
// back to the branch and range of those figures, with a toast of the failure; with no figures
// read yet it shows the failure and a retry in their place.
class StatisticsScreen : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    ~StatisticsScreen() override;

    bool loading() const { return m_loading; }
    std::optional<QString> selectedBranch() const { return m_selectedBranch; }
    std::optional<DateTimeRange> selectedRange() const { return m_selectedRange; }
    const QList<BranchModel>& branches() const;

    // The choices of the controls: each stores its choice and starts a load.
    void chooseBranch(std::optional<QString> branchId);
    void chooseRange(DateTimeRange range);

protected:
    StatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr, const NumberFormatStore& numberFormat,
                     Clock clock, QString objectName, QString titleKey, QString errorPrefix, QWidget* parent);

    // Starts the screen; the subclass calls it once it is built.
    void start();
    // Asks for the report and answers what applies it to the screen's values.
    virtual QCoro::Task<std::function<void()>> fetch(std::optional<QString> branchId, DateTimeRange range) = 0;
    // Adds the figures under the controls.
    virtual void buildFigures(QWidget& area, QVBoxLayout& column) = 0;
    // The gap between the range control and the figures.
    virtual int figuresGap() const { return 0; }

    const Tr& texts() const { return m_tr; }
    const AppNumberFormatter& format() const;
    ApiClient& client() const { return m_client; }

private:
    QCoro::Task<void> loadInitialData();
    QCoro::Task<void> load();
    void render();
    void followInterfaceLanguage();

    ApiClient& m_client;
    UserStorage& m_userStorage;
    const Tr& m_tr;
    const NumberFormatStore& m_numberFormat;
    Clock m_clock;
    QString m_errorPrefix;
    bool m_loading = false;
    std::unique_ptr<QList<BranchModel>> m_branches;
    std::optional<QString> m_selectedBranch;
    std::optional<DateTimeRange> m_selectedRange;
    // The branch and range of the figures on the screen.
    std::optional<QString> m_shownBranch;
    std::optional<DateTimeRange> m_shownRange;
    int m_generation = 0;
    bool m_branchesRead = false;
    // The failed read shown in place of the figures.
    std::exception_ptr m_failure;
    QStackedWidget* m_stack;
    QScrollArea* m_scroll;
};

struct SalesComparisonKind;

// The sales and the purchase screens are one screen over two reports of the same shape: the
// totals of both periods as bars over each day's line chart. Its kind names the report it asks
// for, the screen's names and the daily chart it draws; the subclasses only give it their class.
class SalesComparisonScreen : public StatisticsScreen {
    Q_OBJECT

public:
    const SalesComparisonDto& report() const { return m_report; }

protected:
    SalesComparisonScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                          const NumberFormatStore& numberFormat, Clock clock, const SalesComparisonKind& kind,
                          QWidget* parent);
    QCoro::Task<std::function<void()>> fetch(std::optional<QString> branchId, DateTimeRange range) override;
    void buildFigures(QWidget& area, QVBoxLayout& column) override;

private:
    const SalesComparisonKind& m_kind;
    SalesComparisonDto m_report;
};

class TradeStatisticsScreen : public SalesComparisonScreen {
    Q_OBJECT

public:
    TradeStatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                          const NumberFormatStore& numberFormat, Clock clock = {}, QWidget* parent = nullptr);
};

class PurchaseStatisticsScreen : public SalesComparisonScreen {
    Q_OBJECT

public:
    PurchaseStatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                             const NumberFormatStore& numberFormat, Clock clock = {}, QWidget* parent = nullptr);
};

class OutlayStatisticsScreen : public StatisticsScreen {
    Q_OBJECT

public:
    OutlayStatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                           const NumberFormatStore& numberFormat, Clock clock = {}, QWidget* parent = nullptr);
    double totalCurrent() const { return m_totalCurrent; }
    double changePercent() const { return m_changePercent; }
    const QList<OutlayCategoryReportDto>& currentByCategory() const { return m_currentByCategory; }
    const QList<OutlayCategoryReportDto>& previousByCategory() const { return m_previousByCategory; }

protected:
    QCoro::Task<std::function<void()>> fetch(std::optional<QString> branchId, DateTimeRange range) override;
    void buildFigures(QWidget& area, QVBoxLayout& column) override;
    int figuresGap() const override { return 16; }

private:
    OutlayStatisticsService m_service;
    double m_totalCurrent = 0.0;
    double m_changePercent = 0.0;
    QList<OutlayCategoryReportDto> m_currentByCategory;
    QList<OutlayCategoryReportDto> m_previousByCategory;
};

class ProfitExpenseScreen : public StatisticsScreen {
    Q_OBJECT

public:
    ProfitExpenseScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                        const NumberFormatStore& numberFormat, Clock clock = {}, QWidget* parent = nullptr);
    const ProfitVsExpenseReportDto& report() const { return m_report; }

protected:
    QCoro::Task<std::function<void()>> fetch(std::optional<QString> branchId, DateTimeRange range) override;
    void buildFigures(QWidget& area, QVBoxLayout& column) override;
    int figuresGap() const override { return 12; }

private:
    ProfitExpenseService m_service;
    ProfitVsExpenseReportDto m_report;
};

}  // namespace kavsar::statistics
