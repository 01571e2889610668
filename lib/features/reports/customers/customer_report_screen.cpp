#include "features/reports/customers/customer_report_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/service/report_requests.h"
#include "features/reports/widgets/report_widgets.h"
#include "features/reports/widgets/staggered_grow.h"
#include "kit/style/app_colors.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/translated_text.h"

#include <boost/json.hpp>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedWidget>

#include <cmath>

namespace kavsar::reports {

namespace {

const QString kCustomersRefused = QStringLiteral("Failed to load data with status code: ");

QLabel* customersLine(QWidget* parent, const QString& text, const QString& objectName) {
    return reportMutedLine(parent, text, objectName, 13);
}

}  // namespace

struct CustomerReportScreen::Lists {
    QList<boost::json::object> groups;
    QList<boost::json::object> top;
};

CustomerReportScreen::CustomerReportScreen(ApiClient& client, UserRepository& users, const Tr& tr,
                                           const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_users(users),
      m_tr(tr),
      m_formats(formats),
      m_lists(std::make_unique<Lists>()),
      m_grow(new StaggeredGrow(this)) {
    setObjectName(QStringLiteral("CustomerReportScreen"));
    const ReportBody body = reportPage(*this, m_tr, QStringLiteral("customerReportTitle"),
                                       QStringLiteral("Mijozlar hisoboti"), QStringLiteral("customerReport"), 12);
    m_body = body.stack;
    m_branchBox = new QComboBox(body.content);
    m_branchBox->setObjectName(QStringLiteral("customerBranchFilter"));
    body.column->addWidget(m_branchBox);
    m_column = new QVBoxLayout;
    m_column->setSpacing(12);
    body.column->addLayout(m_column);
    body.column->addStretch(1);

    connect(m_branchBox, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchBox->itemData(index).toString()); });
    followLanguage(*this, m_tr, [this] { render(); });
    connect(&m_formats, &NumberFormatStore::changed, this, &CustomerReportScreen::render);
    initializeData();
}

CustomerReportScreen::~CustomerReportScreen() = default;

QCoro::Task<void> CustomerReportScreen::initializeData() {
    QPointer<CustomerReportScreen> self(this);
    QCoro::Task<void> branches = fetchBranches();
    co_await branches;
    if (!self || m_chosenBranch.isEmpty())
        co_return;
    QCoro::Task<void> loading = loadBranch();
    co_await loading;
}

QCoro::Task<void> CustomerReportScreen::fetchBranches() {
    QPointer<CustomerReportScreen> self(this);
    QCoro::Task<QList<BranchOption>> reading = storedBranchOptions(m_users);
    QList<BranchOption> options = co_await reading;
    if (!self)
        co_return;
    m_branches = std::move(options);
    m_chosenBranch = m_branches.isEmpty() ? QString() : m_branches.first().value;
    fillBranchChoice(*m_branchBox, m_tr, QString(), m_branches, m_chosenBranch);
}

QCoro::Task<void> CustomerReportScreen::loadBranch() {
    QPointer<CustomerReportScreen> self(this);
    const int generation = ++m_generation;
    const QString branchId = m_chosenBranch;
    m_failure = nullptr;
    m_countRead = false;
    QCoro::Task<void> counters = fetchCustomerData(branchId, generation);
    co_await counters;
    if (!self || generation != m_generation)
        co_return;
    QCoro::Task<void> groups = fetchCustomerGroups(generation);
    co_await groups;
    if (!self || generation != m_generation)
        co_return;
    QCoro::Task<void> top = fetchTopCustomers(branchId, generation);
    co_await top;
    if (!self || generation != m_generation)
        co_return;
    // Loading ends with the page drawn from this branch's answers, never while it still shows
    // the branch before.
    if (m_failure || m_countRead)
        m_loading = false;
    render();
    startAnimations();
}

QCoro::Task<ReportAnswer> CustomerReportScreen::askForBusiness(QString path, std::optional<QString> branchId,
                                                               QString errorText) {
    QueryItems query{{QStringLiteral("businessId"), kBusinessIdSlot}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    QCoro::Task<ReportAnswer> asking = getReport(m_client, path, query, kCustomersRefused, errorText);
    ReportAnswer answer = co_await asking;
    co_return answer;
}

QCoro::Task<std::optional<ReportAnswer>> CustomerReportScreen::currentAnswer(QCoro::Task<ReportAnswer> asking,
                                                                             int generation) {
    QPointer<CustomerReportScreen> self(this);
    ReportAnswer answer = co_await asking;
    if (!self || generation != m_generation)
        co_return std::nullopt;
    noteFailure(answer);
    co_return std::optional<ReportAnswer>(std::move(answer));
}

QCoro::Task<void> CustomerReportScreen::fetchCustomerData(QString branchId, int generation) {
    QCoro::Task<ReportAnswer> asking =
        askForBusiness(QStringLiteral("customer/count"), branchId, QStringLiteral("Error fetching customer data: "));
    QCoro::Task<std::optional<ReportAnswer>> reading = currentAnswer(std::move(asking), generation);
    const std::optional<ReportAnswer> answer = co_await reading;
    if (!answer)
        co_return;
    const boost::json::value* object = objectOf(*answer);
    const boost::json::object* counters = object ? object->if_object() : nullptr;
    if (!counters)
        co_return;
    // A count the server sends with a fraction is cut, not rounded.
    m_count = qint64(std::trunc(finiteNumber(counters->if_contains("count"))));
    m_debt = finiteNumber(counters->if_contains("debt"));
    m_countRead = true;
}

QCoro::Task<void> CustomerReportScreen::fetchCustomerGroups(int generation) {
    QCoro::Task<ReportAnswer> asking = askForBusiness(QStringLiteral("customer/group"), std::nullopt,
                                                      QStringLiteral("Error fetching customer groups: "));
    QCoro::Task<std::optional<ReportAnswer>> reading = currentAnswer(std::move(asking), generation);
    const std::optional<ReportAnswer> answer = co_await reading;
    if (answer && answer->outcome == ReportOutcome::Accepted)
        m_lists->groups = objectRows(objectOf(*answer));
}

QCoro::Task<void> CustomerReportScreen::fetchTopCustomers(QString branchId, int generation) {
    QCoro::Task<ReportAnswer> asking =
        getReport(m_client, QStringLiteral("customer/top/") + kBusinessIdSlot, {{QStringLiteral("branchId"), branchId}},
                  kCustomersRefused, QStringLiteral("Error fetching top customers: "));
    QCoro::Task<std::optional<ReportAnswer>> reading = currentAnswer(std::move(asking), generation);
    const std::optional<ReportAnswer> answer = co_await reading;
    if (answer && answer->outcome == ReportOutcome::Accepted)
        m_lists->top = objectRows(objectOf(*answer));
}

void CustomerReportScreen::noteFailure(const ReportAnswer& answer) {
    if (!m_failure && answer.failure)
        m_failure = answer.failure;
}

void CustomerReportScreen::chooseBranch(const QString& branchId) {
    m_chosenBranch = branchId;
    showChoice(*m_branchBox, branchId);
    m_loading = true;
    render();
    loadBranch();
}

void CustomerReportScreen::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    retireLayoutItems(*m_column);
    m_animated.clear();
    QWidget* host = m_column->parentWidget();
    const QString language = m_tr.language();
    const NumFormatConfig format = m_formats.currentConfig();
    const auto colon = QStringLiteral(": ");
    // Figures that could not be read are no zero customers and no empty lists.
    if (m_failure) {
        m_column->addWidget(loadFailureView(
            m_tr, m_failure,
            [this] {
                m_loading = true;
                render();
                loadBranch();
            },
            host));
        return;
    }

    auto* counters = new QWidget(host);
    counters->setObjectName(QStringLiteral("customerCounters"));
    auto* row = flushRow(counters, 12);
    auto* countCard = new RoundedPanel(QColor(0xE3, 0xF2, 0xFD), counters);
    auto* countLayout = new QVBoxLayout(countCard);
    QLabel* people = iconGlyph(countCard, QStringLiteral("people"), AppColors::primary, 28);
    countLayout->addWidget(people);
    QLabel* count = reportLabel(countCard, QStringLiteral("customerCount"), 22, true);
    count->setText(QString::number(m_count));
    countLayout->addWidget(count);
    countLayout->addWidget(
        customersLine(countCard, m_tr.text(QStringLiteral("customer_count")), QStringLiteral("customerCountCaption")));
    row->addWidget(countCard, 1);
    auto* debtCard = new RoundedPanel(QColor(0xFF, 0xEB, 0xEE), counters);
    debtCard->setObjectName(QStringLiteral("customerDebtCard"));
    auto* debtLayout = new QVBoxLayout(debtCard);
    QLabel* debt = reportLabel(debtCard, QStringLiteral("customerDebt"), 22, true, QColor(0xC6, 0x28, 0x28));
    debt->setText(compactNumber(m_debt, language, format));
    debtLayout->addWidget(debt);
    debtLayout->addWidget(customersLine(debtCard, m_tr.text(QStringLiteral("customer_report.debt_amount")),
                                        QStringLiteral("customerDebtCaption")));
    row->addWidget(debtCard, 1);
    m_column->addWidget(counters);
    m_animated.append(countCard);
    m_animated.append(debtCard);

    // An empty list says so; a button here would lead nowhere, as the report adds nothing.
    if (m_lists->groups.isEmpty()) {
        m_column->addWidget(customersLine(host, m_tr.text(QStringLiteral("customer_report.no_groups")),
                                          QStringLiteral("customerNoGroups")),
                            0, Qt::AlignHCenter);
    }
    for (const boost::json::object& group : m_lists->groups) {
        auto* card = new RoundedPanel(AppColors::white, host);
        card->setObjectName(QStringLiteral("customerGroupRow"));
        auto* line = insetRow(card, 12, 10);
        auto* texts = new QVBoxLayout;
        QLabel* name = reportLabel(card, QStringLiteral("customerGroupName"), 14, true);
        name->setText(m_tr.text(QStringLiteral("group_name")) + colon + reportText(field(group, "group")));
        texts->addWidget(name);
        texts->addWidget(
            customersLine(card, m_tr.text(QStringLiteral("group_count")) + colon + reportText(field(group, "count")),
                          QStringLiteral("customerGroupCount")));
        line->addLayout(texts, 1);
        auto* gauge = new RingGauge(AppColors::primary, 54, card);
        gauge->setObjectName(QStringLiteral("customerGroupGauge"));
        const boost::json::value* percentage = field(group, "percentage");
        gauge->setFill(reportDouble(percentage) / 100.0);
        gauge->setTexts(reportText(percentage) + u'%');
        line->addWidget(gauge);
        m_column->addWidget(card);
        m_animated.append(card);
    }

    QLabel* heading = reportLabel(host, QStringLiteral("customerTopHeading"), 16, true);
    heading->setText(m_tr.text(QStringLiteral("top_customers")));
    m_column->addWidget(heading);
    if (m_lists->top.isEmpty()) {
        m_column->addWidget(customersLine(host, m_tr.text(QStringLiteral("customer_report.no_top_customers")),
                                          QStringLiteral("customerNoTop")),
                            0, Qt::AlignHCenter);
    }
    for (qsizetype i = 0; i < m_lists->top.size(); ++i) {
        const boost::json::object& top = m_lists->top[i];
        const boost::json::value* dtoValue = field(top, "customerDto");
        const boost::json::object* dto = dtoValue ? dtoValue->if_object() : nullptr;
        const boost::json::object empty;
        const boost::json::object& customer = dto ? *dto : empty;
        auto* card = new RoundedPanel(AppColors::white, host);
        card->setObjectName(QStringLiteral("customerTopRow"));
        auto* line = insetRow(card, 12, 10);
        line->addWidget(
            reportPlaceBadge(card, QStringLiteral("customerTopPlace"), i + 1, 28, 13, QColor(0x2E, 0x7D, 0x32)), 0,
            Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        QLabel* name = reportLabel(card, QStringLiteral("customerTopName"), 14, true);
        name->setText(reportText(field(customer, "name")));
        texts->addWidget(name);
        const boost::json::value* groupName = field(customer, "customerGroupName");
        const QString groupText =
            !groupName || groupName->is_null() ? m_tr.text(QStringLiteral("no_group")) : reportText(groupName);
        texts->addWidget(customersLine(card, m_tr.text(QStringLiteral("group")) + colon + groupText,
                                       QStringLiteral("customerTopGroup")));
        texts->addWidget(customersLine(card,
                                       m_tr.text(QStringLiteral("trade_sum")) + colon +
                                           compactNumber(finiteNumber(field(top, "totalTradeSum")), language, format),
                                       QStringLiteral("customerTopTrade")));
        texts->addWidget(customersLine(card,
                                       m_tr.text(QStringLiteral("profit_sum")) + colon +
                                           compactNumber(finiteNumber(field(top, "totalProfitSum")), language, format),
                                       QStringLiteral("customerTopProfit")));
        line->addLayout(texts, 1);
        m_column->addWidget(card);
        m_animated.append(card);
    }
}

void CustomerReportScreen::startAnimations() {
    m_grow->start(m_animated);
}

}  // namespace kavsar::reports
