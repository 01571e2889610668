#include "features/statistics/pages/statistics_screens.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/records/branch/branch_model.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/language_locale.h"
#include "core/translation/tr.h"
#include "features/statistics/widgets/date_range_selector.h"
#include "features/statistics/widgets/outlay_profit_charts.h"
#include "features/statistics/widgets/sales_charts.h"
#include "features/statistics/widgets/statistics_figures.h"
#include "features/stock_pages/widgets/branch_selector.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_toast.h"
#include "kit/style/material_colors.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/charts/chart_labels.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>

namespace kavsar::statistics {

namespace {

QLabel* screensLabel(QWidget* parent, const QString& text, int pixels, bool bold, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setPixelFont(*label, pixels, bold ? QFont::Bold : QFont::Normal);
    return label;
}

// The report of the period, kept in `shown` once the screen applies it.
template <typename Service, typename Record>
QCoro::Task<std::function<void()>> reportInto(Service& service, Record& shown, std::optional<QString> branchId,
                                              DateTimeRange range) {
    QCoro::Task<Record> asking = service.getReport(std::move(branchId), std::move(range));
    Record report = co_await asking;
    std::function<void()> apply = [&shown, report = std::move(report)] { shown = report; };
    co_return apply;
}

}  // namespace

// What tells the sales screen and the purchase screen apart.
struct SalesComparisonKind {
    const char* objectName;
    const char* titleKey;
    const char* errorPrefix;
    QCoro::Task<SalesComparisonDto> (*ask)(ApiClient& client, std::optional<QString> branchId, DateTimeRange range);
    // The chart of each day under the bars.
    QWidget* (*dailyChart)(const Tr& tr, const AppNumberFormatter& format, const SalesComparisonDto& report,
                           QWidget* parent);
};

namespace {

template <typename Service>
QCoro::Task<SalesComparisonDto> askReport(ApiClient& client, std::optional<QString> branchId, DateTimeRange range) {
    Service service(client);
    QCoro::Task<SalesComparisonDto> asking = service.getReport(std::move(branchId), std::move(range));
    SalesComparisonDto report = co_await asking;
    co_return report;
}

QWidget* dailySales(const Tr& tr, const AppNumberFormatter& format, const SalesComparisonDto& report, QWidget* parent) {
    return new DatewiseStatisticsLineChart(tr, format, report.currentPeriod, report.previousPeriod,
                                           DatewiseStatisticsLineChart::Kind::sales, parent);
}

QWidget* dailyPurchases(const Tr& tr, const AppNumberFormatter& format, const SalesComparisonDto& report,
                        QWidget* parent) {
    return new DatewisePurchaseLineChart(tr, format, report.currentPeriod, report.previousPeriod, parent);
}

const SalesComparisonKind kSalesScreen{"TradeStatisticsScreen", "Savdolar hisoboti",
                                       "Statistics fetch error: ", &askReport<TradeStatisticsService>, &dailySales};
const SalesComparisonKind kPurchaseScreen{"PurchaseStatisticsScreen", "Xaridlar hisoboti",
                                          "Purchase statistics fetch error: ", &askReport<PurchaseStatisticsService>,
                                          &dailyPurchases};

}  // namespace

StatisticsScreen::StatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                                   const NumberFormatStore& numberFormat, Clock clock, QString objectName,
                                   QString titleKey, QString errorPrefix, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_userStorage(userStorage),
      m_tr(tr),
      m_numberFormat(numberFormat),
      m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      m_errorPrefix(std::move(errorPrefix)),
      m_branches(std::make_unique<QList<BranchModel>>()),
      m_stack(new QStackedWidget(this)),
      m_scroll(new QScrollArea(m_stack)) {
    setObjectName(objectName);
    fillBackground(*this, Qt::white);
    auto* layout = flushColumn(this, 0);
    QLabel* title = screensLabel(this, QString(), 18, true, objectName + QStringLiteral("Title"));
    title->setContentsMargins(16, 12, 16, 12);
    bindText(*title, m_tr, titleKey);
    markPageTitle(*title, AppColors::text);
    layout->addWidget(title);
    m_stack->setObjectName(objectName + QStringLiteral("Body"));
    m_stack->addWidget(progressRing(m_stack, objectName + QStringLiteral("Busy")));
    m_scroll->setObjectName(objectName + QStringLiteral("Content"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_scroll);
    layout->addWidget(m_stack, 1);
}

StatisticsScreen::~StatisticsScreen() = default;

const QList<BranchModel>& StatisticsScreen::branches() const {
    return *m_branches;
}

const AppNumberFormatter& StatisticsScreen::format() const {
    return m_numberFormat.formatter();
}

void StatisticsScreen::start() {
    followLanguage(*this, m_tr, [this] { followInterfaceLanguage(); });
    connect(&m_numberFormat, &NumberFormatStore::changed, this, &StatisticsScreen::render);
    loadInitialData();
}

void StatisticsScreen::followInterfaceLanguage() {
    // The range picker's calendar names its months in the interface language.
    setLocale(languageLocale(m_tr.language()));
    render();
}

QCoro::Task<void> StatisticsScreen::loadInitialData() {
    QPointer<StatisticsScreen> self(this);
    QList<BranchModel> stored;
    try {
        QCoro::Task<QList<BranchModel>> reading = m_userStorage.fetchBranches();
        stored = co_await reading;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        logFailure(m_errorPrefix, error);
        m_failure = std::current_exception();
        render();
        co_return;
    }
    if (!self)
        co_return;
    m_branchesRead = true;
    m_failure = nullptr;
    *m_branches = std::move(stored);
    render();
    QCoro::Task<void> loading = load();
    co_await loading;
}

void StatisticsScreen::chooseBranch(std::optional<QString> branchId) {
    m_selectedBranch = std::move(branchId);
    render();
    load();
}

void StatisticsScreen::chooseRange(DateTimeRange range) {
    m_selectedRange = std::move(range);
    render();
    load();
}

QCoro::Task<void> StatisticsScreen::load() {
    QPointer<StatisticsScreen> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    render();
    const DateTimeRange range = m_selectedRange.value_or(defaultRange(m_clock()));
    const std::optional<QString> branch = m_selectedBranch;
    const QString errorPrefix = m_errorPrefix;
    std::function<void()> apply;
    std::exception_ptr failure;
    try {
        QCoro::Task<std::function<void()>> fetching = fetch(branch, range);
        apply = co_await fetching;
    } catch (const std::exception& error) {
        logFailure(errorPrefix, error);
        failure = std::current_exception();
    }
    // A closed screen is left alone, and an answer overtaken by a later choice is dropped.
    if (!self || generation != m_generation)
        co_return;
    m_failure = nullptr;
    if (apply) {
        apply();
        m_selectedRange = range;
        m_shownBranch = branch;
        m_shownRange = range;
    } else if (m_shownRange) {
        // The figures of the earlier choice stay, told apart from the choice that failed.
        m_selectedBranch = m_shownBranch;
        m_selectedRange = m_shownRange;
        AppToast::errorToast(this, failureText(m_tr.text(QStringLiteral("load_failure.phrase")), failure, m_tr));
    } else {
        // Nothing was read yet: no figures, which would read as a period of zeros.
        m_failure = failure;
    }
    m_loading = false;
    render();
}

void StatisticsScreen::render() {
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // The old controls may be the sender of the choice being handled: they go once it returns.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    auto* area = new QWidget;
    area->setObjectName(objectName() + QStringLiteral("Figures"));
    auto* column = paddedColumn(area, 16, 0);
    auto* branches = new stock_pages::BranchSelector(
        m_tr, [this](const std::optional<QString>& branchId) { chooseBranch(branchId); }, area);
    branches->setBranches(*m_branches, m_selectedBranch);
    column->addWidget(branches);
    column->addSpacing(12);
    const DateTimeRange shown = m_selectedRange.value_or(defaultRange(m_clock()));
    column->addWidget(new DateRangeSelector(
        m_tr, shown, [this](DateTimeRange range) { chooseRange(std::move(range)); }, m_clock, area));
    column->addSpacing(figuresGap() > 0 ? figuresGap() : 12);
    if (m_failure) {
        column->addWidget(loadFailureView(
            m_tr, m_failure,
            [this] {
                if (m_branchesRead)
                    load();
                else
                    loadInitialData();
            },
            area));
    } else {
        buildFigures(*area, *column);
    }
    // Short figures stay at the top. No alignment on the layout: an aligned layout takes its
    // size hint's height, less than the height for the width the scroll area gives the charts
    // that keep their proportions, and an empty tail would stand under them.
    column->addStretch(1);
    m_scroll->setWidget(area);
    m_stack->setCurrentIndex(1);
}

SalesComparisonScreen::SalesComparisonScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                                             const NumberFormatStore& numberFormat, Clock clock,
                                             const SalesComparisonKind& kind, QWidget* parent)
    : StatisticsScreen(client, userStorage, tr, numberFormat, std::move(clock), QString::fromLatin1(kind.objectName),
                       QString::fromUtf8(kind.titleKey), QString::fromLatin1(kind.errorPrefix), parent),
      m_kind(kind) {
    start();
}

QCoro::Task<std::function<void()>> SalesComparisonScreen::fetch(std::optional<QString> branchId, DateTimeRange range) {
    QCoro::Task<SalesComparisonDto> asking = m_kind.ask(client(), std::move(branchId), std::move(range));
    SalesComparisonDto report = co_await asking;
    std::function<void()> apply = [this, report = std::move(report)] { m_report = report; };
    co_return apply;
}

void SalesComparisonScreen::buildFigures(QWidget& area, QVBoxLayout& column) {
    column.addWidget(new StatisticsHorizontalBarChart(texts(), format(), SalesFigures::of(m_report), &area));
    column.addWidget(m_kind.dailyChart(texts(), format(), m_report, &area));
    column.addSpacing(12);
}

TradeStatisticsScreen::TradeStatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                                             const NumberFormatStore& numberFormat, Clock clock, QWidget* parent)
    : SalesComparisonScreen(client, userStorage, tr, numberFormat, std::move(clock), kSalesScreen, parent) {}

PurchaseStatisticsScreen::PurchaseStatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                                                   const NumberFormatStore& numberFormat, Clock clock, QWidget* parent)
    : SalesComparisonScreen(client, userStorage, tr, numberFormat, std::move(clock), kPurchaseScreen, parent) {}

OutlayStatisticsScreen::OutlayStatisticsScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                                               const NumberFormatStore& numberFormat, Clock clock, QWidget* parent)
    : StatisticsScreen(client, userStorage, tr, numberFormat, std::move(clock),
                       QStringLiteral("OutlayStatisticsScreen"), QStringLiteral("Xarajatlar hisoboti"),
                       QStringLiteral("Outlay report error: "), parent),
      m_service(client) {
    start();
}

QCoro::Task<std::function<void()>> OutlayStatisticsScreen::fetch(std::optional<QString> branchId, DateTimeRange range) {
    QCoro::Task<OutlayComparisonDto> asking = m_service.getReport(std::move(branchId), std::move(range));
    OutlayComparisonDto report = co_await asking;
    std::function<void()> apply = [this, report = std::move(report)] {
        m_totalCurrent = report.totalCurrent;
        m_changePercent = report.changePercent;
        m_currentByCategory = report.currentByCategory;
        m_previousByCategory = report.previousByCategory;
    };
    co_return apply;
}

void OutlayStatisticsScreen::buildFigures(QWidget& area, QVBoxLayout& column) {
    // A rise carries its plus, so the change reads as up or down.
    QString percent = toolkit::charts::fixedNumber(m_changePercent, 1);
    if (m_changePercent > 0 && percent != u"0.0")
        percent.prepend(u'+');
    const QString total = texts()
                              .text(QStringLiteral("expense.report.total_against_previous"))
                              .replace(QStringLiteral("{sum}"), outlayTotalSum(format(), m_totalCurrent))
                              .replace(QStringLiteral("{percent}"), percent);
    column.addWidget(screensLabel(&area, total, 16, true, QStringLiteral("outlayTotal")));
    column.addSpacing(16);
    auto* current =
        new OutlayPieChart(m_currentByCategory, texts().text(QStringLiteral("expense.report.current_period")), &area);
    current->setObjectName(QStringLiteral("outlayPieCurrent"));
    column.addWidget(current);
    column.addSpacing(16);
    auto* previous =
        new OutlayPieChart(m_previousByCategory, texts().text(QStringLiteral("expense.report.previous_period")), &area);
    previous->setObjectName(QStringLiteral("outlayPiePrevious"));
    column.addWidget(previous);
    column.addSpacing(30);
    // A radar of fewer than three axes shows no shape.
    if (radarNames(m_currentByCategory, m_previousByCategory).size() >= 3) {
        column.addWidget(new OutlayRadarChart(texts(), m_currentByCategory, m_previousByCategory, &area));
        return;
    }
    QLabel* hint = screensLabel(&area, texts().text(QStringLiteral("expense.report.not_enough_data")), 13, false,
                                QStringLiteral("outlayNotEnoughData"));
    setTextColour(*hint, MaterialColors::grey);
    column.addWidget(hint);
}

ProfitExpenseScreen::ProfitExpenseScreen(ApiClient& client, UserStorage& userStorage, const Tr& tr,
                                         const NumberFormatStore& numberFormat, Clock clock, QWidget* parent)
    : StatisticsScreen(client, userStorage, tr, numberFormat, std::move(clock), QStringLiteral("ProfitExpenseScreen"),
                       QStringLiteral("Foyda va zarar hisoboti"), QStringLiteral("❌ Profit vs Expense fetch error: "),
                       parent),
      m_service(client) {
    start();
}

QCoro::Task<std::function<void()>> ProfitExpenseScreen::fetch(std::optional<QString> branchId, DateTimeRange range) {
    return reportInto(m_service, m_report, std::move(branchId), std::move(range));
}

void ProfitExpenseScreen::buildFigures(QWidget& area, QVBoxLayout& column) {
    column.addWidget(new ProfitExpenseBarChart(texts(), format(), ProfitTotals::of(m_report), &area));
    column.addSpacing(12);
    column.addWidget(
        new ProfitExpenseLineChart(texts(), format(), m_report.currentPeriod, m_report.previousPeriod, &area));
}

}  // namespace kavsar::statistics
