#include "features/salaries/list/salary_list_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/salary_requests.h"
#include "core/translation/tr.h"
#include "features/salaries/pages/page_title.h"
#include "features/salaries/pages/salary_page_parts.h"
#include "features/salaries/pages/salary_staff_page.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/tap_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::salaries {

namespace {

Q_LOGGING_CATEGORY(lcSalaryList, "kavsar.salaries.list")

QString branchNameOf(const boost::json::object& record) {
    const boost::json::value* branch = record.if_contains("branch");
    return branch ? textOr(member(*branch, "name")) : QString();
}

}  // namespace

QStringList branchNamesOf(const QList<boost::json::object>& records) {
    QStringList names{QStringLiteral("All")};
    for (const boost::json::object& record : records) {
        const QString name = branchNameOf(record);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

SalaryListPage::SalaryListPage(const Tr& tr, const NumberFormatStore& formats, ApiClient& client, QString businessId,
                               OpenHistory openHistory, QWidget* parent)
    : SalaryListShell(tr, client, std::move(businessId), true, parent),
      m_formats(formats),
      m_openHistory(std::move(openHistory)),
      m_chips(new QWidget(this)),
      m_chipRow(new QHBoxLayout(m_chips)) {
    setObjectName(QStringLiteral("salaryListPage"));
    auto* column = flushColumn(this);
    column->addWidget(
        salaryBandTitle(this, tr, QStringLiteral("salaryListTitle"), QStringLiteral("Berilgan maoshlar")));
    m_chips->setObjectName(QStringLiteral("salaryListBranches"));
    m_chipRow->setAlignment(Qt::AlignLeft);
    column->addWidget(m_chips);
    addBody(*column, {QStringLiteral("salaryListProgress"), QStringLiteral("salaryListEmpty"),
                      QStringLiteral("Ma'lumot topilmadi"), QStringLiteral("salaryListScroll")});
    connect(&m_formats, &NumberFormatStore::changed, this, [this] { render(); });
    load();
}

QCoro::Task<void> SalaryListPage::load() {
    const QPointer<SalaryListPage> self(this);
    const quint64 generation = startLoad();
    ApiClient& client = m_client;
    std::exception_ptr failure;
    try {
        auto reading = fetchSalariesByBusiness(client, m_businessId);
        QList<boost::json::object> records = co_await reading;
        if (!self || generation != m_generation)
            co_return;
        m_records = std::move(records);
        m_branchNames = branchNamesOf(m_records);
        // The marked chip and the shown records agree: a branch gone from the answer goes back to all.
        if (!m_branchNames.contains(m_chosen))
            m_chosen = QStringLiteral("All");
    } catch (const std::exception& error) {
        qCWarning(lcSalaryList).noquote() << "Xatolik:" << error.what();
        if (!self || generation != m_generation)
            co_return;
        failure = std::current_exception();
    }
    endLoad(failure);
}

void SalaryListPage::choose(const QString& branchName) {
    m_chosen = branchName;
    render();
}

void SalaryListPage::render() {
    deleteLayoutItems(*m_chipRow);
    deleteLayoutItems(*m_rows);
    m_chips->setVisible(!m_loading && !m_failure);
    // Salaries that could not be read are no "Ma'lumot topilmadi".
    if (!showLoadState())
        return;
    for (const QString& name : m_branchNames) {
        auto* chip = new QPushButton(name == u"All" ? m_tr.text(QStringLiteral("Barchasi")) : name, m_chips);
        chip->setObjectName(QStringLiteral("salaryListBranch"));
        chip->setCheckable(true);
        chip->setChecked(name == m_chosen);
        chip->setProperty("branchName", name);
        chip->setProperty("chosen", name == m_chosen);
        connect(chip, &QPushButton::clicked, this, [this, name] { choose(name); });
        m_chipRow->addWidget(chip);
    }
    for (const boost::json::object& record : m_records) {
        if (m_chosen != u"All" && branchNameOf(record) != m_chosen)
            continue;
        m_rows->addWidget(card(record));
    }
    showRows();
}

QWidget* SalaryListPage::card(const boost::json::object& record) {
    const boost::json::value value(record);
    const boost::json::value* user = record.if_contains("user");
    const boost::json::value* branch = record.if_contains("branch");
    const QString userId = user ? textOr(member(*user, "id")) : QString();
    const QString name = user ? employeeName(*user) : QStringLiteral(" ");
    const QString branchId = branch ? textOr(member(*branch, "id")) : QString();
    const QPointer<SalaryListPage> self(this);
    auto* box = new TapFrame(
        [self, userId, name, branchId] {
            if (!self || userId.isEmpty() || !self->m_openHistory)
                return;
            self->m_openHistory(userId, name, branchId, [self] {
                if (self)
                    self->load();
            });
        },
        m_list);
    box->setObjectName(QStringLiteral("salaryListCard"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(box);
    auto* top = new QHBoxLayout;
    const QString first = user ? textOr(member(*user, "firstName")) : QString();
    QLabel* badge =
        plainLabel(first.isEmpty() ? QStringLiteral("?") : first.left(1), box, QStringLiteral("salaryListInitial"));
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    top->addWidget(badge);
    auto* names = new QVBoxLayout;
    QLabel* shown = plainLabel(name, box, QStringLiteral("salaryListName"));
    names->addWidget(shown);
    const QString branchName = branchNameOf(record);
    names->addWidget(plainLabel(branchName.isEmpty() ? QStringLiteral("-") : branchName, box,
                                QStringLiteral("salaryListBranchName")));
    top->addLayout(names, 1);
    const boost::json::value* activeValue = record.if_contains("active");
    const bool active = activeValue && activeValue->is_bool() && activeValue->get_bool();
    QLabel* status =
        plainLabel(m_tr.text(active ? QStringLiteral("salaries.open_record") : QStringLiteral("salaries.closed_badge")),
                   box, QStringLiteral("salaryListStatus"));
    // Pale pills, as on the salary history: a filled one read as a button beside the real ones.
    status->setProperty("active", active);
    top->addWidget(status);
    column->addLayout(top);
    QFrame* divider = horizontalRule(box);
    column->addWidget(divider);
    const double salary = numberOr(member(value, "salary"));
    const double paid = numberOr(member(value, "payedSum"));
    const double remaining = salary - paid;
    auto* figures = new QHBoxLayout;
    const auto figure = [this, box, figures](const QString& label, double amount, const QString& objectName) {
        auto* cell = new QVBoxLayout;
        cell->addWidget(plainLabel(m_tr.text(label), box));
        QLabel* number = plainLabel(m_formats.formatter().format(amount, 0), box, objectName);
        cell->addWidget(number);
        figures->addLayout(cell);
        return number;
    };
    figure(QStringLiteral("salaries.monthly_salary"), salary, QStringLiteral("salaryListSalary"));
    figure(QStringLiteral("salaries.paid"), paid, QStringLiteral("salaryListPaid"));
    figure(QStringLiteral("salaries.remaining"), remaining, QStringLiteral("salaryListRemaining"))
        ->setProperty("owed", remaining > 0);
    column->addLayout(figures);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    const std::optional<QString> id = textOf(record.if_contains("id"));
    auto* toggle = new QPushButton(
        m_tr.text(active ? QStringLiteral("salaries.deactivate") : QStringLiteral("salaries.activate")), box);
    toggle->setObjectName(QStringLiteral("salaryListToggle"));
    toggle->setIcon(AppStyle::icon(active ? QStringLiteral("block") : QStringLiteral("check"), AppColors::primary, 16));
    actions->addWidget(toggle);
    auto* remove = new QToolButton(box);
    remove->setObjectName(QStringLiteral("salaryListDelete"));
    AppStyle::setIcon(*remove, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 18);
    remove->setToolTip(m_tr.text(QStringLiteral("Butunlay o'chirish")));
    actions->addWidget(remove);
    column->addLayout(actions);
    if (id) {
        const QString recordId = *id;
        connect(toggle, &QPushButton::clicked, this, [this, recordId, active] { toggleActive(recordId, !active); });
        connect(remove, &QToolButton::clicked, this, [this, recordId] { confirmDelete(recordId); });
    }
    return box;
}

QCoro::Task<void> SalaryListPage::toggleActive(QString id, bool active) {
    const QPointer<SalaryListPage> self(this);
    ApiClient& client = m_client;
    bool accepted = false;
    try {
        auto changing = setSalaryActive(client, id, active);
        accepted = co_await changing;
    } catch (const std::exception& error) {
        qCWarning(lcSalaryList).noquote() << "Xatolik:" << error.what();
    }
    if (self && accepted)
        self->load();
}

void SalaryListPage::confirmDelete(const QString& id) {
    const QPointer<SalaryListPage> self(this);
    ApiClient* client = &m_client;
    AppDialog::Confirmation confirmation;
    confirmation.title = m_tr.text(QStringLiteral("Maoshni o'chirish"));
    confirmation.message =
        m_tr.text(QStringLiteral("Bu Salary yozuvi va uning tarixini butunlay o'chirishni tasdiqlaysizmi?"));
    confirmation.cancelText = m_tr.text(QStringLiteral("Bekor qilish"));
    confirmation.confirmText = m_tr.text(QStringLiteral("O'chirish"));
    confirmation.destructive = true;
    AppDialog::confirm(this, confirmation, [self, client, id]() {
        [](QPointer<SalaryListPage> page, ApiClient* api, QString recordId) -> QCoro::Task<void> {
            bool accepted = false;
            try {
                auto removing = deleteSalary(*api, recordId);
                accepted = co_await removing;
            } catch (const std::exception& error) {
                qCWarning(lcSalaryList).noquote() << "Xatolik:" << error.what();
            }
            if (page && accepted)
                page->load();
        }(self, client, id);
    });
}

void SalaryListPage::showEvent(QShowEvent* event) {
    if (auto* title = findChild<QLabel*>(QStringLiteral("salaryListTitle")))
        title->setVisible(!salaryPageTitledByStack(this));
    QWidget::showEvent(event);
}

}  // namespace kavsar::salaries
