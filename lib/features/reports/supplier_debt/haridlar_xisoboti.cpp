#include "features/reports/supplier_debt/haridlar_xisoboti.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/formats/number_format.h"
#include "core/repositories/repository_failures.h"
#include "core/translation/tr.h"
#include "features/reports/service/report_requests.h"
#include "features/reports/supplier_debt/modern_analytics_card.h"
#include "features/reports/supplier_debt/purchase_analytics_service.h"
#include "features/reports/widgets/report_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QTimer>

namespace kavsar::reports {

namespace {

// The periods the report offers, in the order of its choice, with their labels' keys.
const struct {
    const char* period;
    const char* labelKey;
} kSupplierPeriods[] = {
    {"ALL", "filterPurchase.all"},
    {"WEEK", "filterPurchase.week"},
    {"MONTH", "filterPurchase.month"},
    {"THREE_MONTHS", "filterPurchase.3_months"},
    {"SIX_MONTHS", "filterPurchase.6_months"},
    {"YEAR", "filterPurchase.year"},
};

QLabel* supplierLine(QWidget* parent, const QString& icon, const QString& text, const QString& objectName,
                     QBoxLayout* into) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    QLabel* glyph = iconGlyph(parent, icon, AppColors::mutedText, 16);
    row->addWidget(glyph);
    QLabel* line = reportLabel(parent, objectName, 13, false);
    line->setText(text);
    row->addWidget(line, 1);
    into->addLayout(row);
    return line;
}

}  // namespace

QString timeFilterLabelKey(const QString& period) {
    for (const auto& offered : kSupplierPeriods) {
        if (period == QLatin1String(offered.period))
            return QString::fromLatin1(offered.labelKey);
    }
    return QStringLiteral("filterPurchase.all");
}

std::chrono::milliseconds SupplierCard::appearsAfter(int index) {
    return std::chrono::milliseconds(200 + 100 * index);
}

SupplierCard::SupplierCard(const Tr& tr, const AppNumberFormatter& money, const SupplierDebtRankingDto& supplier,
                           int index, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("supplierCard"));
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.0);
    setGraphicsEffect(effect);
    auto* layout = flushRow(this);
    auto* card = new RoundedPanel(AppColors::white, this);
    layout->addWidget(card);
    auto* row = insetRow(card, 12, 10, 12);
    row->addWidget(reportPlaceBadge(card, QStringLiteral("supplierRank"), index + 1, 32, 14, AppColors::primary), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    QLabel* name = reportLabel(card, QStringLiteral("supplierName"), 15, true);
    name->setText(supplier.supplierName);
    texts->addWidget(name);
    const QString colon = QStringLiteral(": ");
    const QString som = u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
    supplierLine(card, QStringLiteral("account_balance_wallet"),
                 tr.text(QStringLiteral("supplierReport.debt")) + colon + money.format(supplier.debtSum) + som,
                 QStringLiteral("supplierDebt"), texts);
    supplierLine(
        card, QStringLiteral("shopping_cart"),
        tr.text(QStringLiteral("supplierReport.purchase_count")) + colon + QString::number(supplier.purchaseCount),
        QStringLiteral("supplierPurchases"), texts);
    supplierLine(
        card, QStringLiteral("payments"),
        tr.text(QStringLiteral("supplierReport.total_sum")) + colon + money.format(supplier.totalPurchaseSum) + som,
        QStringLiteral("supplierTotal"), texts);
    row->addLayout(texts, 1);

    QPointer<QGraphicsOpacityEffect> fading(effect);
    QTimer::singleShot(appearsAfter(index), this, [fading] {
        if (!fading)
            return;
        auto* animation = new QPropertyAnimation(fading, "opacity", fading);
        animation->setDuration(500);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

double SupplierCard::opacity() const {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

Haridlarxisoboti::Haridlarxisoboti(ApiClient& client, UserRepository& users, const Tr& tr,
                                   const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_formats(formats),
      m_users(users),
      m_service(std::make_unique<PurchaseAnalyticsService>(client)),
      m_result(std::make_unique<std::optional<PurchaseAnalyticsResponseDto>>()) {
    setObjectName(QStringLiteral("Haridlarxisoboti"));
    const ReportBody body = reportPage(*this, m_tr, QStringLiteral("supplierReportTitle"),
                                       QStringLiteral("Ta’minotchilar hisoboti"), QStringLiteral("supplierReport"), 12);
    m_body = body.stack;
    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    const auto filterBox = [&body, filters](const QString& icon, QComboBox*& box, const QString& name) {
        box = new QComboBox(body.content);
        box->setObjectName(name);
        filters->addWidget(reportFilterBox(body.content, icon, box, 2), 1);
    };
    filterBox(QStringLiteral("home"), m_branchBox, QStringLiteral("supplierBranchFilter"));
    filterBox(QStringLiteral("calendar_today"), m_periodBox, QStringLiteral("supplierPeriodFilter"));
    for (const auto& offered : kSupplierPeriods)
        m_periodBox->addItem(QString(), QString::fromLatin1(offered.period));
    followLanguage(*m_periodBox, m_tr, [this] {
        for (int i = 0; i < m_periodBox->count(); ++i)
            m_periodBox->setItemText(i, m_tr.text(timeFilterLabelKey(m_periodBox->itemData(i).toString())));
    });
    body.column->addLayout(filters);
    m_results = new QVBoxLayout;
    m_results->setSpacing(12);
    body.column->addLayout(m_results);
    body.column->addStretch(1);

    connect(m_branchBox, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchBox->itemData(index).toString()); });
    connect(m_periodBox, &QComboBox::activated, this,
            [this](int index) { choosePeriod(m_periodBox->itemData(index).toString()); });
    followLanguage(*this, m_tr, [this] { render(); });
    connect(&m_formats, &NumberFormatStore::changed, this, [this] { render(); });
    initializeData();
}

Haridlarxisoboti::~Haridlarxisoboti() = default;

const std::optional<PurchaseAnalyticsResponseDto>& Haridlarxisoboti::result() const {
    return *m_result;
}

QCoro::Task<void> Haridlarxisoboti::initializeData() {
    QPointer<Haridlarxisoboti> self(this);
    // Unreadable stored branches leave the all-branches report, not a page that never loads.
    QCoro::Task<void> branches = openBranchChoiceOnAll(this, m_users, *m_branchBox, m_tr, m_branches, m_chosenBranch);
    co_await branches;
    if (!self)
        co_return;
    m_loading = false;
    render();
    QCoro::Task<void> analytics = fetchAnalyticsData();
    co_await analytics;
}

QCoro::Task<void> Haridlarxisoboti::fetchAnalyticsData() {
    m_loading = true;
    render();
    const std::optional<QString> branch =
        m_chosenBranch.isEmpty() ? std::nullopt : std::optional<QString>(m_chosenBranch);
    auto asking = newestAnswer(this, m_loads, m_service->fetchPurchaseAnalytics(branch, m_period));
    std::optional<LoadAnswer<PurchaseAnalyticsResponseDto>> answer = co_await asking;
    if (!answer)
        co_return;
    m_failure = answer->failure();
    if (m_failure)
        qCWarning(reportsLog()).noquote()
            << QStringLiteral("Ma'lumotlarni olishda xato: ") + QString::fromStdString(technicalText(m_failure));
    else
        *m_result = std::move(answer->value());
    m_loading = false;
    render();
}

void Haridlarxisoboti::chooseBranch(const QString& branchId) {
    m_chosenBranch = branchId;
    showBranchChoice(*m_branchBox, branchId);
    fetchAnalyticsData();
}

void Haridlarxisoboti::choosePeriod(const QString& period) {
    m_period = period;
    showChoice(*m_periodBox, period);
    fetchAnalyticsData();
}

void Haridlarxisoboti::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    if (m_loading)
        return;
    retireLayoutItems(*m_results);
    QWidget* host = m_results->parentWidget();
    // Figures that could not be read are no zero sums and no "Qarzdorlik yo‘q", nor the figures
    // of another branch or period.
    if (m_failure) {
        m_results->addWidget(loadFailureView(
            m_tr, m_failure, [this] { fetchAnalyticsData(); }, host));
        return;
    }
    m_results->addWidget(new ModernAnalyticsCard(m_tr, m_formats.formatter(), *m_result, host));
    const QList<SupplierDebtRankingDto> suppliers =
        *m_result ? (*m_result)->topDebtSuppliers : QList<SupplierDebtRankingDto>{};
    if (suppliers.isEmpty()) {
        QLabel* none = reportLabel(host, QStringLiteral("supplierNoTop"), 16, true);
        none->setText(m_tr.text(QStringLiteral("report_purchase.no_top_suppliers")));
        m_results->addWidget(none);
        return;
    }
    QLabel* heading = reportLabel(host, QStringLiteral("supplierTopHeading"), 18, true);
    heading->setText(m_tr.text(QStringLiteral("report_purchase.top_debtors")));
    m_results->addWidget(heading);
    for (int i = 0; i < suppliers.size(); ++i)
        m_results->addWidget(new SupplierCard(m_tr, m_formats.formatter(), suppliers[i], i, host));
}

}  // namespace kavsar::reports
