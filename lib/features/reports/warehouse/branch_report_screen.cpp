#include "features/reports/warehouse/branch_report_screen.h"

#include "core/api_client/api_client.h"
#include "core/currency/currency_service.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/service/report_requests.h"
#include "features/reports/warehouse/currency_pill.h"
#include "features/reports/widgets/report_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/money.h"

#include <boost/json.hpp>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedWidget>

namespace kavsar::reports {

namespace {

const QString kWarehouseRefused = QStringLiteral("Failed to load data with status code: ");
const QString kWarehouseFailed = QStringLiteral("Error fetching data: ");

// The two sums of one branch's answer, when it holds them.
std::optional<std::pair<double, double>> warehouseSums(const ReportAnswer& answer) {
    const boost::json::value* object = objectOf(answer);
    const boost::json::object* sums = object ? object->if_object() : nullptr;
    if (!sums)
        return std::nullopt;
    // A figure past a double's range stays infinite, to be shown as no figure rather than 0.
    const auto figure = [sums](std::string_view key) {
        const boost::json::value* value = sums->if_contains(key);
        return value && value->is_number() ? value->to_number<double>() : 0.0;
    };
    return std::pair{figure("totalSumByBuyPrice"), figure("totalSumBySalePrice")};
}

QWidget* warehouseCard(QWidget* parent, const QString& objectName, QLabel*& value, const Tr& tr, const QString& key,
                       const QColor& ink) {
    auto* card = new RoundedPanel(AppColors::white, parent, 12);
    card->setObjectName(objectName);
    auto* layout = insetColumn(card, 16, 14);
    value = reportLabel(card, objectName + QStringLiteral("Value"), 20, true, ink);
    layout->addWidget(value);
    QLabel* caption = reportLabel(card, objectName + QStringLiteral("Caption"), 13, false, AppColors::mutedText);
    bindText(*caption, tr, key);
    layout->addWidget(caption);
    return card;
}

}  // namespace

BranchReportScreen::BranchReportScreen(ApiClient& client, UserRepository& users, PersistentStorage& preferences,
                                       const Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent), m_client(client), m_users(users), m_preferences(preferences), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("BranchReportScreen"));
    auto* layout = flushColumn(this, 0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 10, 16, 10);
    bar->setSpacing(12);
    QLabel* title = reportLabel(this, QStringLiteral("warehouseReportTitle"), 18, true, AppColors::primary);
    title->setWordWrap(true);
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
    bindText(*title, m_tr, QStringLiteral("total_in_warehouse"));
    markPageTitle(*title, AppColors::text);
    bar->addWidget(title, 1);
    m_branchBox = new QComboBox(this);
    m_branchBox->setObjectName(QStringLiteral("warehouseBranchFilter"));
    m_branchBox->setMinimumWidth(180);
    bar->addWidget(m_branchBox);
    m_pill = new CurrencyPill([this] { toggleCurrency(); }, this);
    // The dollar view is offered only once a rate above 0 is known.
    m_pill->setVisible(false);
    bar->addWidget(m_pill);
    layout->addLayout(bar);

    const ReportBody body = reportBody(this, QStringLiteral("warehouseReport"), 14);
    m_body = body.stack;
    QWidget* content = body.content;
    QVBoxLayout* column = body.column;
    m_gauge = new RingGauge(QColor(0x2E, 0x7D, 0x32), 170, content);
    m_gauge->setObjectName(QStringLiteral("warehouseGauge"));
    column->addWidget(m_gauge, 0, Qt::AlignHCenter);
    QLabel* heading = reportLabel(content, QStringLiteral("warehouseHeading"), 16, true);
    bindText(*heading, m_tr, QStringLiteral("total_warehouse_value"));
    column->addWidget(heading);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    cards->addWidget(warehouseCard(content, QStringLiteral("warehouseBuy"), m_buy, m_tr, QStringLiteral("buy_price"),
                                   AppColors::text),
                     1);
    cards->addWidget(warehouseCard(content, QStringLiteral("warehouseSale"), m_sale, m_tr, QStringLiteral("sale_price"),
                                   AppColors::primary),
                     1);
    column->addLayout(cards);
    column->addWidget(warehouseCard(content, QStringLiteral("warehouseProfit"), m_profit, m_tr,
                                    QStringLiteral("profit"), QColor(0x2E, 0x7D, 0x32)));
    column->addStretch(1);
    layout->addWidget(m_body, 1);

    connect(m_branchBox, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchBox->itemData(index).toString()); });
    followLanguage(*this, m_tr, [this] { render(); });
    connect(&m_formats, &NumberFormatStore::changed, this, &BranchReportScreen::render);
    // A rate changed in the settings while the report is open: its dollar figures follow.
    connect(&m_client, &ApiClient::dollarRateChanged, this, [this](double rate) {
        if (!std::isfinite(rate) || rate <= 0)
            return;
        m_figures.dollarRate = rate;
        m_rateKnown = true;
        m_pill->setVisible(true);
        render();
    });
    initializeData();
}

BranchReportScreen::~BranchReportScreen() = default;

QCoro::Task<void> BranchReportScreen::initializeData() {
    QPointer<BranchReportScreen> self(this);
    QCoro::Task<void> rate = fetchCurrencyCourse();
    co_await rate;
    if (!self)
        co_return;
    QCoro::Task<void> branches = fetchBranches();
    co_await branches;
    if (!self)
        co_return;
    QCoro::Task<void> all = fetchDataForAllBranches();
    co_await all;
}

QCoro::Task<void> BranchReportScreen::fetchCurrencyCourse() {
    QPointer<BranchReportScreen> self(this);
    std::optional<double> course;
    try {
        CurrencyService service(m_client, m_preferences);
        QCoro::Task<std::optional<double>> reading = service.fetchCurrencyCourse();
        course = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(reportsLog()).noquote()
            << QStringLiteral("Kursni olishda xatolik: ") + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (course && std::isfinite(*course) && *course > 0) {
        m_figures.dollarRate = *course;
        m_rateKnown = true;
    }
    m_pill->setVisible(m_rateKnown);
}

QCoro::Task<void> BranchReportScreen::fetchBranches() {
    QPointer<BranchReportScreen> self(this);
    QCoro::Task<QList<BranchOption>> reading = storedBranchOptions(m_users);
    QList<BranchOption> options = co_await reading;
    if (!self)
        co_return;
    m_branches = std::move(options);
    fillBranchChoice(*m_branchBox, m_tr, QStringLiteral("warehouse_report.all_branches"), m_branches, m_chosenBranch);
}

QCoro::Task<void> BranchReportScreen::fetchDataForAllBranches() {
    QPointer<BranchReportScreen> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    render();
    QCoro::Task<bool> reading = m_client.hasToken();
    const bool signedIn = co_await reading;
    if (!self || generation != m_generation)
        co_return;
    if (!signedIn) {
        qCWarning(reportsLog()) << "Token not found";
        co_return;
    }
    double buy = 0.0;
    double sale = 0.0;
    const QList<BranchOption> options = m_branches;
    for (const BranchOption& option : options) {
        QCoro::Task<ReportAnswer> asking =
            getReport(m_client, QStringLiteral("reports/amounts-branch"), {{QStringLiteral("branchId"), option.value}},
                      kWarehouseRefused, kWarehouseFailed);
        const ReportAnswer answer = co_await asking;
        if (!self || generation != m_generation)
            co_return;
        if (answer.outcome == ReportOutcome::NoToken)
            co_return;
        if (const std::optional<std::pair<double, double>> sums = warehouseSums(answer)) {
            buy = toolkit::numbers::roundMoney(buy + sums->first);
            sale = toolkit::numbers::roundMoney(sale + sums->second);
        }
    }
    m_figures.buyTotal = buy;
    m_figures.saleTotal = sale;
    m_loading = false;
    render();
}

QCoro::Task<void> BranchReportScreen::fetchData(QString branchId) {
    QPointer<BranchReportScreen> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    render();
    QCoro::Task<ReportAnswer> asking =
        getReport(m_client, QStringLiteral("reports/amounts-branch"), {{QStringLiteral("branchId"), branchId}},
                  kWarehouseRefused, kWarehouseFailed);
    const ReportAnswer answer = co_await asking;
    if (!self || generation != m_generation)
        co_return;
    const std::optional<std::pair<double, double>> sums = warehouseSums(answer);
    if (!sums)
        co_return;
    m_figures.buyTotal = toolkit::numbers::roundMoney(sums->first);
    m_figures.saleTotal = toolkit::numbers::roundMoney(sums->second);
    m_loading = false;
    render();
}

void BranchReportScreen::chooseBranch(const QString& branchId) {
    m_chosenBranch = branchId;
    showBranchChoice(*m_branchBox, branchId);
    if (branchId.isEmpty())
        fetchDataForAllBranches();
    else
        fetchData(branchId);
}

void BranchReportScreen::toggleCurrency() {
    if (!m_rateKnown)
        return;
    m_figures.dollars = !m_figures.dollars;
    m_pill->setDollars(m_figures.dollars);
    render();
}

void BranchReportScreen::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    m_gauge->setFill(m_figures.gaugeFill());
    m_gauge->setTexts(m_figures.profitPercentText(), m_tr.text(QStringLiteral("profit")));
    const NumFormatConfig format = m_formats.currentConfig();
    m_buy->setText(m_figures.formatCurrency(m_figures.inCurrency(m_figures.buyTotal), m_tr, format));
    m_sale->setText(m_figures.formatCurrency(m_figures.inCurrency(m_figures.saleTotal), m_tr, format));
    m_profit->setText(m_figures.formatCurrency(m_figures.displayProfit(), m_tr, format));
}

}  // namespace kavsar::reports
