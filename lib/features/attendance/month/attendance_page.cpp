#include "features/attendance/month/attendance_page.h"

#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/attendance/card/user_attendance_card.h"
#include "features/attendance/widgets/attendance_texts.h"
#include "features/attendance/widgets/month_filters.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::attendance {

namespace {

Q_LOGGING_CATEGORY(lcAttendancePage, "kavsar.attendance.month")

void showMonthNotice(QWidget* context, const QString& text) {
    NoticeBar::show(context, QString(), text, QColor::fromRgba(0xFF323232), NoticeBar::Edge::Bottom,
                    std::chrono::milliseconds(3000), QStringLiteral("attendanceNotice"));
}

}  // namespace

AttendancePage::AttendancePage(QString businessId, ApiClient& client, const Tr& tr, std::function<QDate()> today,
                               QWidget* parent)
    : QWidget(parent), m_businessId(std::move(businessId)), m_client(client), m_tr(tr), m_today(std::move(today)) {
    setObjectName(QStringLiteral("AttendancePage"));
    const QDate now = m_today();
    m_year = now.year();
    m_month = now.month();
    m_workTimeService = std::make_unique<month::WorkTimeService>(m_client);

    auto* column = insetColumn(this, 16, 12, 10);
    addAttendanceTitle(column, this, m_tr, QStringLiteral("attendancePageTitle"),
                       QStringLiteral("attendance.month.title"));
    m_monthLabel = addMonthStepper(column, this, m_tr,
                                   {QStringLiteral("attendancePreviousMonth"), QStringLiteral("attendanceNextMonth"),
                                    QStringLiteral("attendanceMonthLabel")},
                                   [this](int step) { stepMonth(step); });
    m_branchBox = branchFilter(this, QStringLiteral("attendanceBranchFilter"),
                               [this](std::optional<QString> branchId) { onBranchChanged(std::move(branchId)); });
    column->addWidget(m_branchBox);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("attendanceSearch"));
    m_searchField->setClearButtonEnabled(true);
    bindPlaceholder(*m_searchField, m_tr, QStringLiteral("attendance.month.search"));
    column->addWidget(m_searchField);
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(500);
    connect(m_searchField, &QLineEdit::textChanged, this, &AttendancePage::onSearchChanged);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { loadAttendanceData(true); });

    m_scroll = framelessScroll(this, QStringLiteral("attendanceList"));
    auto* body = new QWidget(m_scroll);
    m_list = flushColumn(body);
    m_list->setSpacing(12);
    m_progress = progressRing(body, QStringLiteral("attendanceListProgress"));
    m_progress->hide();
    m_list->addWidget(m_progress);
    m_list->addStretch(1);
    m_scroll->setWidget(body);
    column->addWidget(m_scroll, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_scroll->verticalScrollBar()->maximum())
            loadMore();
    });

    followLanguage(*this, m_tr, [this] {
        renderMonth();
        renderBranches();
    });
    loadBranches();
    loadAttendanceData(false);
}

AttendancePage::~AttendancePage() {
    m_searchTimer->stop();
}

void AttendancePage::renderMonth() {
    m_monthLabel->setText(monthHeading(m_tr.language(), m_year, m_month));
}

void AttendancePage::renderBranches() {
    fillBranchFilter(*m_branchBox, m_tr, m_branches, m_branchId);
}

QCoro::Task<void> AttendancePage::loadBranches() {
    QPointer<AttendancePage> self(this);
    try {
        QCoro::Task<QList<BranchModel>> reading = m_workTimeService->getBranches(m_businessId);
        QList<BranchModel> branches = co_await reading;
        if (!self)
            co_return;
        m_branches = std::move(branches);
        renderBranches();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        const QString reason = shownReason(std::current_exception(), m_tr);
        qCWarning(lcAttendancePage).noquote() << "branches not loaded:" << reason;
        showMonthNotice(this, m_tr.text(QStringLiteral("attendance.month.branches_failed")) + reason);
    }
}

QCoro::Task<void> AttendancePage::loadAttendanceData(bool reset) {
    QPointer<AttendancePage> self(this);
    if (reset) {
        // A new month, branch or search: what is on its way for the old one is dropped.
        ++m_generation;
        m_page = 0;
        m_rows.clear();
        m_hasMore = true;
        while (m_list->count() > 2) {
            QLayoutItem* item = m_list->takeAt(0);
            delete item->widget();
            delete item;
        }
    } else if (m_loading || !m_hasMore) {
        co_return;
    }
    const quint64 generation = m_generation;
    m_loading = true;
    m_progress->show();
    const QString search = m_search.trimmed();
    qCInfo(lcAttendancePage).noquote() << "page" << m_page << "of" << m_year << m_month << "branch"
                                       << m_branchId.value_or(QStringLiteral("all"));
    try {
        QCoro::Task<QList<UserMonthAttendance>> reading = m_workTimeService->getUsersAttendanceByMonth(
            m_businessId, m_year, m_month, m_page, m_branchId,
            search.isEmpty() ? std::nullopt : std::optional<QString>(search));
        const QList<UserMonthAttendance> rows = co_await reading;
        if (!self || generation != m_generation)
            co_return;
        m_rows.append(rows);
        ++m_page;
        m_hasMore = rows.size() == month::WorkTimeService::kPageSize;
        m_loading = false;
        m_progress->hide();
        appendCards(rows);
        fillView();
    } catch (const std::exception&) {
        if (!self || generation != m_generation)
            co_return;
        m_loading = false;
        m_progress->hide();
        showMonthNotice(this, m_tr.text(QStringLiteral("attendance.month.load_failed")) +
                                  shownReason(std::current_exception(), m_tr));
    }
}

void AttendancePage::appendCards(const QList<UserMonthAttendance>& rows) {
    QWidget* body = m_scroll->widget();
    for (const UserMonthAttendance& row : rows)
        m_list->insertWidget(m_list->count() - 2, new UserAttendanceCard(row, m_year, m_month, m_tr, body));
}

void AttendancePage::fillView() {
    // The list keeps loading while it does not fill the view and more pages exist.
    QTimer::singleShot(0, this, [this] {
        if (m_scroll->verticalScrollBar()->maximum() == 0)
            loadMore();
    });
}

void AttendancePage::loadMore() {
    if (m_loading || !m_hasMore)
        return;
    loadAttendanceData(false);
}

void AttendancePage::onSearchChanged(const QString& text) {
    m_search = text;
    m_searchTimer->start();
}

void AttendancePage::onBranchChanged(std::optional<QString> branchId) {
    m_branchId = std::move(branchId);
    qCInfo(lcAttendancePage).noquote() << "branch" << m_branchId.value_or(QStringLiteral("all"));
    loadAttendanceData(true);
}

void AttendancePage::stepMonth(int step) {
    const QDate shown = QDate(m_year, m_month, 1).addMonths(step);
    onMonthChanged(shown.year(), shown.month());
}

void AttendancePage::onMonthChanged(int year, int month) {
    m_year = year;
    m_month = month;
    renderMonth();
    loadAttendanceData(true);
}

}  // namespace kavsar::attendance
