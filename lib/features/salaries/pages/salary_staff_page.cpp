#include "features/salaries/pages/salary_staff_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/repository_support.h"
#include "core/translation/tr.h"
#include "features/salaries/pages/page_title.h"
#include "features/salaries/pages/salary_page_parts.h"
#include "features/salaries/payment/salary_dialog.h"
#include "features/salaries/service/salary_json.h"
#include "features/salaries/types/salary_type_editor.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::salaries {

namespace {

Q_LOGGING_CATEGORY(lcSalaryStaff, "kavsar.salaries.staff")

constexpr std::chrono::milliseconds kStaffPageNoticeTime(3000);

}  // namespace

QString employeeName(const boost::json::value& employee) {
    return textOr(member(employee, "firstName")) + QLatin1Char(' ') + textOr(member(employee, "lastName"));
}

QString firstBranchId(const boost::json::value& employee) {
    const boost::json::value* branches = member(employee, "branches");
    if (!branches || !branches->is_array() || branches->get_array().empty())
        return {};
    return textOr(member(branches->get_array().front(), "id"));
}

SalaryStaffPage::SalaryStaffPage(Mode mode, const Tr& tr, const AppNumberFormatter& money, ApiClient& client,
                                 QString businessId, QWidget* parent)
    : SalaryListShell(tr, client, std::move(businessId), false, parent), m_mode(mode), m_money(money) {
    setObjectName(mode == Mode::assignment ? QStringLiteral("salaryAssignmentPage")
                                           : QStringLiteral("salaryPaymentPage"));
    auto* column = flushColumn(this);
    column->addWidget(
        salaryBandTitle(this, tr, QStringLiteral("salaryStaffTitle"),
                        mode == Mode::assignment ? QStringLiteral("Maosh tayinlash") : QStringLiteral("Maosh berish")));
    addBody(*column, {QStringLiteral("salaryStaffProgress"), QStringLiteral("salaryStaffEmpty"),
                      QStringLiteral("Xodimlar topilmadi"), QStringLiteral("salaryStaffList")});
    load();
}

QCoro::Task<void> SalaryStaffPage::load() {
    const QPointer<SalaryStaffPage> self(this);
    const quint64 generation = startLoad();
    ApiClient& client = m_client;
    std::exception_ptr failure;
    try {
        ServerRequest request = ServerRequest::get(QStringLiteral("user/get-by-business/") + pathSegment(m_businessId),
                                                   {}, Accepts::successTrue());
        request.needsToken = true;
        auto calling = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await calling;
        if (!self || generation != m_generation)
            co_return;
        m_staff = answer.objectArray();
    } catch (const std::exception& error) {
        qCWarning(lcSalaryStaff).noquote() << "Xatolik:" << error.what();
        if (!self || generation != m_generation)
            co_return;
        failure = std::current_exception();
    }
    endLoad(failure);
}

void SalaryStaffPage::render() {
    deleteLayoutItems(*m_rows);
    // Employees that could not be read are no empty list.
    if (!showLoadState())
        return;
    for (const boost::json::value& employee : m_staff) {
        if (const boost::json::object* fields = employee.if_object())
            m_rows->addWidget(row(*fields));
    }
    showRows();
}

QWidget* SalaryStaffPage::row(const boost::json::object& employee) {
    QFrame* card = panelFrame(m_list, QStringLiteral("salaryStaffRow"));
    auto* line = new QHBoxLayout(card);
    const QString name = employeeName(employee);
    const QString trimmed = name.trimmed();
    QLabel* badge = plainLabel(trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper(), card,
                               QStringLiteral("salaryStaffBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(36, 36);
    line->addWidget(badge);
    auto* texts = new QVBoxLayout;
    QLabel* shown = plainLabel(name, card, QStringLiteral("salaryStaffName"));
    texts->addWidget(shown);
    QString branchName;
    if (const boost::json::value* branches = employee.if_contains("branches");
        branches && branches->is_array() && !branches->get_array().empty())
        branchName = textOr(member(branches->get_array().front(), "name"));
    texts->addWidget(plainLabel(m_tr.text(QStringLiteral("salaries.branch")) + QStringLiteral(": ") +
                                    (branchName.isEmpty() ? QStringLiteral("-") : branchName),
                                card, QStringLiteral("salaryStaffBranch")));
    line->addLayout(texts, 1);
    if (m_mode == Mode::assignment) {
        auto* open = new QPushButton(m_tr.text(QStringLiteral("salaries.salary")), card);
        open->setObjectName(QStringLiteral("salaryStaffAssign"));
        open->setIcon(AppStyle::icon(QStringLiteral("attach_money"), AppColors::white, 16));
        const QString id = textOr(employee.if_contains("id"));
        const QPointer<SalaryStaffPage> self(this);
        connect(open, &QPushButton::clicked, this, [this, self, id] {
            showEditSalaryDialog(this, m_tr, id, m_client, [self] {
                if (self)
                    self->load();
            });
        });
        line->addWidget(open);
        return card;
    }
    const boost::json::object record = employee;
    auto* advance = new QPushButton(m_tr.text(QStringLiteral("salaries.advance_tag")), card);
    advance->setObjectName(QStringLiteral("salaryStaffAdvance"));
    auto* salary = new QPushButton(m_tr.text(QStringLiteral("salaries.salary")), card);
    salary->setObjectName(QStringLiteral("salaryStaffSalary"));
    connect(advance, &QPushButton::clicked, this, [this, record] { pay(record, true); });
    connect(salary, &QPushButton::clicked, this, [this, record] { pay(record, false); });
    line->addWidget(advance);
    line->addWidget(salary);
    return card;
}

void SalaryStaffPage::pay(const boost::json::object& employee, bool advance) {
    const std::optional<QString> id = textOf(employee.if_contains("id"));
    const QString branchId = firstBranchId(employee);
    if (!id || branchId.isEmpty()) {
        NoticeBar::show(this, QString(), m_tr.text(QStringLiteral("Xodimning filiali biriktirilmagan")),
                        NoticeBar::kRed, NoticeBar::Edge::Top, kStaffPageNoticeTime,
                        QStringLiteral("salaryStaffNotice"));
        return;
    }
    showSalaryDialog(this, m_tr, m_money, *id, branchId, advance, m_client);
}

void SalaryStaffPage::showEvent(QShowEvent* event) {
    if (auto* title = findChild<QLabel*>(QStringLiteral("salaryStaffTitle")))
        title->setVisible(!salaryPageTitledByStack(this));
    QWidget::showEvent(event);
}

}  // namespace kavsar::salaries
