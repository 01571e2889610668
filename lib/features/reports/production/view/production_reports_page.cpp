#include "features/reports/production/view/production_reports_page.h"

#include "core/formats/number_format.h"
#include "core/records/branch/branch_model.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/reports/production/models/production_figures.h"
#include "features/reports/production/view/production_details_dialog.h"
#include "features/reports/production/widgets/production_summary_card.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcProductionReports, "kavsar.reports.production.page")

const QString kLoadFailure = QStringLiteral("production_reports.load_failed");
constexpr auto kErrorBarTime = std::chrono::seconds(4);
const QDate kFirstPickableDay(2020, 1, 1);
const QDate kLastPickableDay(2030, 1, 1);

// The server's words, the status or a plain word in the user's language; never the reader's
// or the client's own text, which the service logged.
QString errorText(const Tr& tr, const std::exception& error, std::exception_ptr failure) {
    if (const auto* report = dynamic_cast<const ProductionReportError*>(&error))
        return tr.text(QStringLiteral("production_reports.report_failed")) + shownReason(report->caught(), tr);
    return shownReason(failure, tr);
}

}  // namespace

ProductionReports::ProductionReports(ApiClient& client, UserRepository& repository, const Tr& tr,
                                     const NumberFormatStore& formats, std::function<QDate()> today, QWidget* parent)
    : QWidget(parent),
      m_repository(repository),
      m_tr(tr),
      m_money([&formats](double value) { return formatCurrency(formats.formatter(), value); }),
      m_axisMoney([&formats](double value) { return compactMoney(value, formats.currentConfig()); }),
      m_today(std::move(today)),
      m_service(client) {
    setObjectName(QStringLiteral("productionReportsPage"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = plainLabel(QString(), this, QStringLiteral("productionReportsTitle"));
    title->setProperty("heading", true);
    bindText(*title, tr, QStringLiteral("production_reports.production_report"));
    markPageTitle(*title, AppColors::text);
    layout->addWidget(title);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("productionReportsLoading")));
    auto* scroll = framelessScroll(m_stack, QStringLiteral("productionReportsScroll"));
    auto* column = new QWidget(scroll);
    column->setObjectName(QStringLiteral("productionReportsColumn"));
    auto* columnLayout = insetColumn(column, QMargins(16, 8, 16, 16), 12);

    m_branchFilter = new ProductionBranchFilter(tr, column);
    connect(m_branchFilter, &ProductionBranchFilter::branchChosen, this, &ProductionReports::chooseBranch);
    columnLayout->addWidget(m_branchFilter);
    m_dateFilter = new ProductionDateFilter(tr, column);
    connect(m_dateFilter, &ProductionDateFilter::startTapped, this, [this] { pickDate(true); });
    connect(m_dateFilter, &ProductionDateFilter::endTapped, this, [this] { pickDate(false); });
    columnLayout->addWidget(m_dateFilter);

    m_result = new QWidget(column);
    m_result->setObjectName(QStringLiteral("productionReportsResult"));
    m_resultLayout = flushColumn(m_result, 12);
    columnLayout->addWidget(m_result);
    columnLayout->addStretch();
    scroll->setWidget(column);
    m_stack->addWidget(scroll);
    layout->addWidget(m_stack, 1);

    followLanguage(*this, tr, [this] { render(); });
    connect(&formats, &NumberFormatStore::changed, this, &ProductionReports::renderResult);
    initializeData();
}

ProductionReports::~ProductionReports() {
    // The bar belongs to the window; a page that is gone has nothing more to say.
    delete m_errorBar.data();
}

QCoro::Task<void> ProductionReports::initializeData() {
    const QPointer<ProductionReports> self(this);
    setLoading(true);
    try {
        QCoro::Task<void> branches = fetchBranches();
        co_await branches;
        if (!self)
            co_return;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        showErrorSnackBar(m_tr.text(kLoadFailure) + shownReason(std::current_exception(), m_tr));
        setLoading(false);
        co_return;
    }
    QCoro::Task<void> loading = fetchData();
    co_await loading;
}

QCoro::Task<void> ProductionReports::fetchBranches() {
    const QPointer<ProductionReports> self(this);
    try {
        QCoro::Task<QList<BranchModel>> reading = m_repository.getUserBranches();
        const QList<BranchModel> branches = co_await reading;
        if (!self)
            co_return;
        m_branches.clear();
        for (const BranchModel& branch : branches)
            m_branches.append({branch.id, branch.name});
        render();
    } catch (const std::exception& error) {
        qCWarning(lcProductionReports).noquote() << "Filiallarni olishda xato:" << error.what();
        throw;
    }
}

QCoro::Task<void> ProductionReports::fetchData() {
    const QPointer<ProductionReports> self(this);
    const int generation = ++m_generation;
    setLoading(true);
    const std::optional<QString> start =
        m_startDate ? std::optional(m_startDate->toString(Qt::ISODate).left(10)) : std::nullopt;
    const std::optional<QString> end =
        m_endDate ? std::optional(m_endDate->toString(Qt::ISODate).left(10)) : std::nullopt;
    try {
        QCoro::Task<ProductionSummaryResponseDto> asking =
            m_service.fetchProductionSummary(m_selectedBranch, start, end, m_page);
        ProductionSummaryResponseDto answer = co_await asking;
        if (!self || generation != m_generation)
            co_return;
        m_answer = std::move(answer);
    } catch (const std::exception& error) {
        qCWarning(lcProductionReports).noquote() << "FetchData xatosi:" << error.what();
        if (!self || generation != m_generation)
            co_return;
        showErrorSnackBar(m_tr.text(kLoadFailure) + errorText(m_tr, error, std::current_exception()));
    }
    setLoading(false);
}

QCoro::Task<void> ProductionReports::pickDate(bool start) {
    const QPointer<ProductionReports> self(this);
    const DayPickerNames names{QStringLiteral("productionDatePicker"), QStringLiteral("productionDateCalendar"),
                               QStringLiteral("productionDateOk")};
    QCoro::Task<std::optional<QDate>> picking =
        pickDay(window(), kFirstPickableDay, kLastPickableDay, m_today(), names);
    const std::optional<QDate> picked = co_await picking;
    if (!self || !picked)
        co_return;
    (start ? m_startDate : m_endDate) = *picked;
    m_page = 0;
    fetchData();
}

void ProductionReports::chooseBranch(std::optional<QString> branchId) {
    m_selectedBranch = std::move(branchId);
    m_page = 0;
    fetchData();
}

void ProductionReports::stepPage(int by) {
    m_page = std::max(m_page + by, 0);
    fetchData();
}

void ProductionReports::setLoading(bool loading) {
    m_loading = loading;
    render();
}

void ProductionReports::render() {
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    if (m_loading)
        return;
    renderFilters();
    renderResult();
}

void ProductionReports::renderFilters() {
    m_branchFilter->setBranches(m_selectedBranch, m_branches);
    m_dateFilter->setDates(m_startDate, m_endDate);
}

void ProductionReports::renderResult() {
    while (QLayoutItem* item = m_resultLayout->takeAt(0)) {
        // Taken out of the page at once; deleted once whatever event is being handled is done.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    auto centred = [this](const QString& text, const QString& name) {
        QLabel* label = plainLabel(text, m_result, name, LabelWrap::Words);
        label->setAlignment(Qt::AlignCenter);
        m_resultLayout->addWidget(label);
    };
    if (!m_answer) {
        centred(withArgument(m_tr.text(QStringLiteral("production_reports.page")), QString::number(m_page + 1)),
                QStringLiteral("productionNoAnswer"));
        return;
    }
    if (m_answer->content.isEmpty()) {
        centred(m_tr.text(QStringLiteral("production_reports.no_data_found")), QStringLiteral("productionNoData"));
        return;
    }
    for (const ProductionSummaryDto& summary : std::as_const(m_answer->content)) {
        auto open = [this, summary] { ProductionDetailsDialog::show(this, summary, m_money, m_axisMoney, m_tr); };
        m_resultLayout->addWidget(new ProductionSummaryCard(summary, open, m_money, m_tr, m_result));
    }
    auto* pager = new QWidget(m_result);
    pager->setObjectName(QStringLiteral("productionPager"));
    auto* row = new QHBoxLayout(pager);
    row->addStretch();
    auto* back = new QToolButton(pager);
    back->setObjectName(QStringLiteral("productionPreviousPage"));
    AppStyle::setIcon(*back, QStringLiteral("chevron_left"), AppColors::text, 24);
    back->setToolTip(m_tr.text(QStringLiteral("production_reports.previous_page")));
    back->setEnabled(m_page > 0);
    connect(back, &QToolButton::clicked, this, [this] { stepPage(-1); });
    row->addWidget(back);
    row->addWidget(plainLabel(m_tr.text(QStringLiteral("production_reports.page_label")) + QString::number(m_page + 1),
                              pager, QStringLiteral("productionPageNumber")));
    auto* forward = new QToolButton(pager);
    forward->setObjectName(QStringLiteral("productionNextPage"));
    AppStyle::setIcon(*forward, QStringLiteral("chevron_right"), AppColors::text, 24);
    forward->setToolTip(m_tr.text(QStringLiteral("production_reports.next_page")));
    forward->setEnabled(m_page < m_answer->totalPages - 1);
    connect(forward, &QToolButton::clicked, this, [this] { stepPage(1); });
    row->addWidget(forward);
    row->addStretch();
    m_resultLayout->addWidget(pager);
}

void ProductionReports::showErrorSnackBar(const QString& text) {
    if (!isVisible())
        return;
    m_errorBar = NoticeBar::show(this, QString(), m_tr.text(text), NoticeBar::kRed, NoticeBar::Edge::Bottom,
                                 kErrorBarTime, QStringLiteral("productionErrorBar"));
}

}  // namespace kavsar::reports
