#include "features/statistics/forecast/view/growth_forecast_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "features/reports/service/report_requests.h"
#include "features/reports/widgets/report_widgets.h"
#include "features/statistics/forecast/models/growth_forecast_model.h"
#include "features/statistics/forecast/service/growth_forecast_service.h"
#include "features/statistics/forecast/widgets/forecast_growth_card.h"
#include "features/statistics/forecast/widgets/overall_growth_gauge_widget.h"
#include "kit/style/app_colors.h"
#include "kit/style/surface.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/scrolled_list.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>

namespace kavsar::statistics {

namespace {

enum ForecastPane { forecastBusy, forecastError, forecastContent, forecastNothing };

const char* const kForecastPeriodKeys[][2] = {
    {"7d", "7_days"}, {"1m", "1_month"}, {"3m", "3_months"}, {"6m", "6_months"}, {"1y", "1_year"}};

QComboBox* forecastChoice(QWidget* parent, QHBoxLayout* row, const Tr& tr, const QString& labelKey,
                          const QString& name) {
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    QLabel* caption = reports::reportLabel(parent, name + QStringLiteral("Label"), 12, false, AppColors::mutedText);
    bindText(*caption, tr, labelKey);
    column->addWidget(caption);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    column->addWidget(box);
    row->addLayout(column, 1);
    return box;
}

}  // namespace

QList<reports::BranchOption> GrowthForecastScreen::periodChoices() {
    QList<reports::BranchOption> choices;
    for (const auto& [value, key] : kForecastPeriodKeys)
        choices.append({QString::fromLatin1(value), QString::fromLatin1(key)});
    return choices;
}

GrowthForecastScreen::GrowthForecastScreen(ApiClient& client, UserRepository& users, const Tr& tr,
                                           NumberFormatStore& numberFormat, QWidget* parent)
    : QWidget(parent),
      m_users(users),
      m_tr(tr),
      m_numberFormat(numberFormat),
      m_service(std::make_unique<GrowthForecastService>(client)),
      m_forecast(std::make_unique<std::optional<GrowthForecastModel>>()) {
    setObjectName(QStringLiteral("GrowthForecastScreen"));
    fillBackground(*this, AppColors::white);
    auto* layout = flushColumn(this, 0);

    auto* bar = new reports::RoundedPanel(AppColors::primary, this, 0);
    bar->setObjectName(QStringLiteral("forecastTitleBar"));
    auto* barRow = insetRow(bar, 16, 12);
    QLabel* title = reports::reportLabel(bar, QStringLiteral("forecastTitle"), 18, true, AppColors::white);
    bindText(*title, m_tr, QStringLiteral("O'sish darajasi"));
    markPageTitle(*title, AppColors::white);
    barRow->addWidget(title, 1);
    layout->addWidget(bar);

    auto* body = new QWidget(this);
    auto* column = paddedColumn(body, 16, 16);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(16);
    m_periodBox = forecastChoice(body, choices, m_tr, QStringLiteral("sana"), QStringLiteral("forecastPeriod"));
    m_branchBox = forecastChoice(body, choices, m_tr, QStringLiteral("branch"), QStringLiteral("forecastBranch"));
    for (const reports::BranchOption& choice : periodChoices())
        m_periodBox->addItem(QString(), choice.value);
    followLanguage(*m_periodBox, m_tr, [this] {
        const QList<reports::BranchOption> labels = periodChoices();
        for (int i = 0; i < labels.size(); ++i)
            m_periodBox->setItemText(i, m_tr.text(labels[i].label));
    });
    m_periodBox->setCurrentIndex(m_periodBox->findData(m_period));
    reports::fillBranchChoice(*m_branchBox, m_tr, QStringLiteral("all"), m_branches, m_branch);
    column->addLayout(choices);

    m_body = new QStackedWidget(body);
    m_body->setObjectName(QStringLiteral("forecastBody"));
    auto* busy = busyBar(m_body, QStringLiteral("forecastBusy"));
    busy->setMaximumWidth(160);
    auto* busyPane = new QWidget(m_body);
    auto* busyColumn = new QVBoxLayout(busyPane);
    busyColumn->addWidget(busy, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_body->addWidget(busyPane);
    m_errorLabel = reports::reportLabel(m_body, QStringLiteral("forecastError"), 14, false, AppColors::red);
    m_errorLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_errorLabel->setWordWrap(true);
    m_body->addWidget(m_errorLabel);
    m_cards = insetColumn(nullptr, QMargins(0, 0, 8, 0), 16);
    m_body->addWidget(scrolledList(m_body, *m_cards, QStringLiteral("forecastScroll")));
    m_body->addWidget(new QWidget(m_body));
    column->addWidget(m_body, 1);
    layout->addWidget(body, 1);

    connect(m_periodBox, &QComboBox::activated, this,
            [this](int index) { choosePeriod(m_periodBox->itemData(index).toString()); });
    connect(m_branchBox, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchBox->itemData(index).toString()); });
    connect(&m_numberFormat, &NumberFormatStore::changed, this, [this] { render(); });
    followLanguage(*this, m_tr, [this] { render(); });
    initializeData();
}

GrowthForecastScreen::~GrowthForecastScreen() = default;

const std::optional<GrowthForecastModel>& GrowthForecastScreen::forecast() const {
    return *m_forecast;
}

QCoro::Task<void> GrowthForecastScreen::initializeData() {
    QPointer<GrowthForecastScreen> self(this);
    m_loading = true;
    render();
    // Unreadable branches leave the forecast of all branches, still worth showing.
    QCoro::Task<void> branches =
        reports::openBranchChoiceOnAll(this, m_users, *m_branchBox, m_tr, m_branches, m_branch);
    co_await branches;
    if (!self)
        co_return;
    QCoro::Task<void> forecast = fetchForecast();
    co_await forecast;
}

QCoro::Task<void> GrowthForecastScreen::fetchForecast() {
    m_loading = true;
    m_error.reset();
    render();
    const std::optional<QString> branch = m_branch.isEmpty() ? std::nullopt : std::optional<QString>(m_branch);
    // Only the answer to the latest choice is shown; an older one arriving late is dropped.
    auto asking = newestAnswer(this, m_loads, m_service->fetchGrowthForecast(branch, m_period));
    std::optional<LoadAnswer<GrowthForecastModel>> answer = co_await asking;
    if (!answer)
        co_return;
    m_error.reset();
    if (answer->failed())
        m_error = failureText(m_tr.text(QStringLiteral("forecast.load_failed")), answer->failure(), m_tr);
    else
        *m_forecast = std::move(answer->value());
    m_loading = false;
    render();
}

void GrowthForecastScreen::choosePeriod(const QString& period) {
    m_period = period;
    reports::showChoice(*m_periodBox, period);
    fetchForecast();
}

void GrowthForecastScreen::chooseBranch(const QString& branchId) {
    m_branch = branchId;
    reports::showBranchChoice(*m_branchBox, branchId);
    fetchForecast();
}

void GrowthForecastScreen::render() {
    if (m_error)
        m_errorLabel->setText(*m_error);
    if (showReadPage(*m_body,
                     {.busy = m_body->widget(forecastBusy),
                      .failure = m_body->widget(forecastError),
                      .empty = m_body->widget(forecastNothing)},
                     {.loading = m_loading, .failed = m_error.has_value(), .empty = !*m_forecast}))
        return;
    retireLayoutItems(*m_cards);
    QWidget* host = m_cards->parentWidget();
    const GrowthForecastModel& forecast = **m_forecast;
    m_cards->addWidget(new OverallGrowthGaugeWidget(forecast, m_tr, host));
    const QString currentLabel = m_tr.text(QStringLiteral("current"));
    const QString previousLabel = m_tr.text(QStringLiteral("previous"));
    for (const GrowthMetric& metric : growthMetrics(forecast)) {
        m_cards->addWidget(new ForecastGrowthCard(m_tr.text(QString::fromLatin1(metric.titleKey)), metric.current,
                                                  metric.previous, metric.growth, m_numberFormat.formatter(),
                                                  currentLabel, previousLabel, host));
    }
    m_cards->addStretch(1);
    m_body->setCurrentIndex(forecastContent);
}

}  // namespace kavsar::statistics
