#include "features/salaries/types/salary_type_editor.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/repository_support.h"
#include "core/translation/tr.h"
#include "features/salaries/service/salary_json.h"
#include "features/salaries/service/salary_service.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::salaries {

namespace {

Q_LOGGING_CATEGORY(lcAgreement, "kavsar.salaries.agreement")

constexpr std::chrono::milliseconds kAgreementNoticeTime(3000);

struct SalaryTypeChoice {
    const char* value;
    const char* label;
};
constexpr SalaryTypeChoice kSalaryTypes[] = {{"HOUR", "hr_manager.salary_type.hour"},
                                             {"DAY", "hr_manager.salary_type.day"},
                                             {"MONTH", "hr_manager.salary_type.month"},
                                             {"KPI", "hr_manager.salary_type.kpi"}};

QString agreementDate(const boost::json::value* value) {
    if (!value || value->is_null())
        return {};
    if (value->is_int64() || value->is_uint64())
        return QDateTime::fromMSecsSinceEpoch(value->to_number<qint64>()).date().toString(QStringLiteral("yyyy-MM-dd"));
    return textOr(value).left(10);
}

// What the server sent in its own form: 5 stays 5 and 2.5 stays 2.5.
QString priceText(const boost::json::value* price) {
    if (!price || price->is_null())
        return {};
    return textOr(price);
}

}  // namespace

AgreementForm agreementFormOf(const boost::json::value& record) {
    AgreementForm form;
    form.startDate = agreementDate(member(record, "startDate"));
    form.endDate = agreementDate(member(record, "endDate"));
    if (const boost::json::value* entries = member(record, "agreementDtoList"); entries && entries->is_array())
        form.entries = entries->get_array();
    if (const boost::json::value* branches = member(record, "branches"); branches && branches->is_array())
        form.branches = branches->get_array();
    if (const boost::json::value* ids = member(record, "salaryBranchIds"); ids && ids->is_array()) {
        for (const boost::json::value& id : ids->get_array()) {
            if (const std::optional<QString> text = textOf(&id))
                form.tickedBranchIds.append(*text);
        }
    }
    for (const boost::json::value& entry : form.entries) {
        const QString status = textOr(member(entry, "salaryStatus"));
        if (status == u"KPI") {
            form.kpi = priceText(member(entry, "price"));
            continue;
        }
        const boost::json::value* active = member(entry, "active");
        if (active && active->is_bool() && active->get_bool()) {
            form.type = status;
            form.amount = priceText(member(entry, "price"));
        }
    }
    return form;
}

void rewriteAgreementEntries(boost::json::array& entries, const QString& type, double amount, double kpi) {
    for (boost::json::value& entry : entries) {
        boost::json::object* fields = entry.if_object();
        if (!fields)
            continue;
        const QString status = textOr(fields->if_contains("salaryStatus"));
        if (status == type) {
            (*fields)["price"] = amount;
            (*fields)["active"] = true;
        } else if (status != u"KPI") {
            (*fields)["price"] = 0.0;
            (*fields)["active"] = false;
        } else {
            (*fields)["price"] = kpi;
            (*fields)["active"] = true;
        }
    }
}

boost::json::object agreementUpdateBody(const QString& startDate, const QString& endDate,
                                        const boost::json::array& entries, const QStringList& branchIds) {
    boost::json::object body;
    body["startDate"] = toolkit::json::toJsonString(startDate + QStringLiteral("T00:00:00.000"));
    body["endDate"] = toolkit::json::toJsonString(endDate + QStringLiteral("T00:00:00.000"));
    body["agreementDtoList"] = entries;
    boost::json::array ids;
    for (const QString& id : branchIds)
        ids.push_back(toolkit::json::toJsonString(id));
    body["salaryBranchIds"] = std::move(ids);
    return body;
}

QCoro::Task<bool> updateSalary(QString employeeId, QString type, double amount, QString startDate, QString endDate,
                               double kpi, ApiClient& client, boost::json::array& entries, QStringList branchIds) {
    if (employeeId.isEmpty())
        co_return false;
    rewriteAgreementEntries(entries, type, amount, kpi);
    try {
        ServerRequest request =
            ServerRequest::put(QStringLiteral("agreement/") + pathSegment(employeeId),
                               boost::json::value(agreementUpdateBody(startDate, endDate, entries, branchIds)),
                               Accepts::successTrue());
        request.needsToken = true;
        auto calling = sendRequest(client, std::move(request));
        co_await calling;
        co_return true;
    } catch (const std::exception& error) {
        qCWarning(lcAgreement).noquote() << "API Error:" << error.what();
        co_return false;
    }
}

SalaryEditDialog::SalaryEditDialog(const Tr& tr, ApiClient& client, QString employeeId, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_client(client),
      m_employeeId(std::move(employeeId)),
      m_pages(new QStackedWidget(this)),
      m_type(new QComboBox),
      m_amount(new QLineEdit),
      m_kpi(new QLineEdit),
      m_start(new QLineEdit),
      m_end(new QLineEdit),
      m_branchBox(new QWidget),
      m_branchRows(new QVBoxLayout(m_branchBox)) {
    setObjectName(QStringLiteral("salaryEditDialog"));
    setClosable(false);
    setMinimumWidth(420);
    followLanguage(*this, tr, [this] { setTitle(m_tr.text(QStringLiteral("hr_manager.edit_salary_type"))); });
    QWidget* progress = progressRing(m_pages, QStringLiteral("salaryEditProgress"));
    progress->setMinimumHeight(200);
    m_pages->addWidget(progress);
    auto* form = new QWidget(m_pages);
    form->setObjectName(QStringLiteral("salaryEditForm"));
    auto* column = new QVBoxLayout(form);
    auto label = [this, form](const QString& key) {
        QLabel* text = plainLabel(QString(), form);
        bindText(*text, m_tr, key);
        return text;
    };
    column->addWidget(label(QStringLiteral("hr_manager.choose_salary_type")));
    m_type->setParent(form);
    m_type->setObjectName(QStringLiteral("salaryEditType"));
    followLanguage(*m_type, tr, [this] {
        const int chosen = m_type->currentIndex();
        m_type->clear();
        for (const SalaryTypeChoice& choice : kSalaryTypes)
            m_type->addItem(m_tr.text(QString::fromLatin1(choice.label)), QString::fromLatin1(choice.value));
        m_type->setCurrentIndex(chosen);
    });
    m_type->setCurrentIndex(-1);
    column->addWidget(m_type);
    column->addWidget(label(QStringLiteral("hr_manager.salary_amount")));
    m_amount->setParent(form);
    m_amount->setObjectName(QStringLiteral("salaryEditAmount"));
    column->addWidget(m_amount);
    column->addWidget(label(QStringLiteral("hr_manager.kpi_value")));
    m_kpi->setParent(form);
    m_kpi->setObjectName(QStringLiteral("salaryEditKpi"));
    column->addWidget(m_kpi);
    m_branchBox->setParent(form);
    m_branchBox->setObjectName(QStringLiteral("salaryEditBranches"));
    m_branchRows->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_branchBox);
    const auto dateRow = [this, form, column, &label](QLineEdit* field, const QString& key, const QString& name) {
        column->addWidget(label(key));
        auto* row = new QHBoxLayout;
        field->setParent(form);
        field->setObjectName(name);
        field->setReadOnly(true);
        row->addWidget(field, 1);
        auto* pick = tippedToolButton(form, name + QStringLiteral("Pick"), QStringLiteral("calendar_today"),
                                      AppColors::primary, 18, m_tr, key);
        connect(pick, &QToolButton::clicked, this, [this, field, key] { pickDate(field, key); });
        row->addWidget(pick);
        column->addLayout(row);
    };
    dateRow(m_start, QStringLiteral("hr_manager.start_date"), QStringLiteral("salaryEditStart"));
    dateRow(m_end, QStringLiteral("hr_manager.end_date"), QStringLiteral("salaryEditEnd"));
    auto* buttons = new QHBoxLayout;
    auto* cancel = translatedButton(tr, QStringLiteral("hr_manager.cancel"), form, QStringLiteral("salaryEditCancel"));
    QPushButton* save =
        roleButton(form, QStringLiteral("salaryEditSave"), tr, QStringLiteral("hr_manager.save"), ButtonRole::primary);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(save);
    column->addLayout(buttons);
    m_pages->addWidget(form);
    content()->addWidget(m_pages);
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    load();
}

bool SalaryEditDialog::loading() const {
    return m_pages->currentIndex() == 0;
}

QCoro::Task<void> SalaryEditDialog::load() {
    const QPointer<SalaryEditDialog> self(this);
    ApiClient& client = m_client;
    AgreementForm form;
    if (!m_employeeId.isEmpty()) {
        try {
            ServerRequest request = ServerRequest::get(QStringLiteral("agreement/") + pathSegment(m_employeeId), {},
                                                       Accepts::successTrue());
            request.needsToken = true;
            // A refusal, a proxy's page, a fault or no stored token is no agreement to save over.
            auto calling = sendRequest(client, std::move(request));
            const ServerAnswer answer = co_await calling;
            if (!self)
                co_return;
            if (answer.hasObject())
                form = agreementFormOf(answer.object());
        } catch (const std::exception& error) {
            qCWarning(lcAgreement).noquote() << "Error fetching salary data:" << error.what();
            if (!self)
                co_return;
            m_loadFailed = true;
        }
    }
    fill(form);
    m_pages->setCurrentIndex(1);
}

void SalaryEditDialog::fill(const AgreementForm& form) {
    m_form = form;
    m_type->setCurrentIndex(form.type ? m_type->findData(*form.type) : -1);
    m_amount->setText(form.amount);
    m_kpi->setText(form.kpi);
    m_start->setText(form.startDate);
    m_end->setText(form.endDate);
    m_branchBox->setVisible(!form.branches.empty());
    if (form.branches.empty())
        return;
    QLabel* heading = plainLabel(QString(), m_branchBox, QStringLiteral("salaryEditBranchesTitle"));
    bindText(*heading, m_tr, QStringLiteral("Maosh olinadigan filiallar"));
    m_branchRows->addWidget(heading);
    for (const boost::json::value& branch : form.branches) {
        const QString id = textOr(member(branch, "id"));
        auto* box = new QCheckBox(textOr(member(branch, "name"), QStringLiteral("-")), m_branchBox);
        box->setObjectName(QStringLiteral("salaryEditBranch"));
        box->setProperty("branchId", id);
        box->setChecked(m_form.tickedBranchIds.contains(id));
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            m_form.tickedBranchIds.removeAll(id);
            if (on)
                m_form.tickedBranchIds.append(id);
        });
        m_branchRows->addWidget(box);
    }
}

void SalaryEditDialog::pickDate(QLineEdit* field, const QString& titleKey) {
    auto* picker = new AppDialog(m_tr.text(titleKey), this);
    picker->setObjectName(QStringLiteral("salaryEditDatePicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(picker);
    calendar->setObjectName(QStringLiteral("salaryEditCalendar"));
    calendar->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    const QDate typed = QDate::fromString(field->text(), QStringLiteral("yyyy-MM-dd"));
    calendar->setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    picker->content()->addWidget(calendar);
    const QPointer<QLineEdit> target(field);
    connect(calendar, &QCalendarWidget::activated, picker, [picker, target](QDate date) {
        if (target)
            target->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
        picker->accept();
    });
    picker->open();
}

void SalaryEditDialog::notify(const QString& key, const QColor& colour) {
    NoticeBar::show(this, QString(), m_tr.text(key), colour, NoticeBar::Edge::Bottom, kAgreementNoticeTime,
                    QStringLiteral("salaryEditNotice"));
}

QCoro::Task<void> SalaryEditDialog::save() {
    if (loading())
        co_return;
    // An agreement that could not be read would be overwritten with an empty one.
    if (m_loadFailed) {
        notify(QStringLiteral("hr_manager.agreement_not_loaded"), NoticeBar::kRed);
        co_return;
    }
    if (m_type->currentIndex() < 0 || m_amount->text().isEmpty() || m_start->text().isEmpty() ||
        m_end->text().isEmpty()) {
        notify(QStringLiteral("hr_manager.fill_all_fields"), NoticeBar::kOrange);
        co_return;
    }
    // A salary typed wrong would be stored as 0: the form stays as typed and says why.
    const std::optional<double> amount = typedAmount(m_amount->text());
    const std::optional<double> kpi =
        m_kpi->text().trimmed().isEmpty() ? std::optional<double>(0.0) : typedAmount(m_kpi->text());
    if (!amount || *amount < 0 || !kpi || *kpi < 0) {
        notify(QStringLiteral("hr_manager.invalid_amount"), NoticeBar::kOrange);
        co_return;
    }
    const QPointer<SalaryEditDialog> self(this);
    m_pages->setCurrentIndex(0);
    auto saving = updateSalary(m_employeeId, m_type->currentData().toString(), *amount, m_start->text(), m_end->text(),
                               *kpi, m_client, m_form.entries, m_form.tickedBranchIds);
    const bool saved = co_await saving;
    if (!self)
        co_return;
    m_pages->setCurrentIndex(1);
    if (saved) {
        done(QDialog::Accepted);
        co_return;
    }
    notify(QStringLiteral("Xatolik yuz berdi"), NoticeBar::kRed);
}

QCoro::Task<void> showEditSalaryDialog(QWidget* context, const Tr& tr, QString employeeId, ApiClient& client,
                                       std::function<void()> afterSave) {
    const QPointer<QWidget> opener(context);
    auto* dialog = new SalaryEditDialog(tr, client, std::move(employeeId), context ? context->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->open();
    const int result = co_await closed;
    if (result != QDialog::Accepted)
        co_return;
    if (afterSave)
        afterSave();
    if (opener)
        NoticeBar::show(opener, QString(), tr.text(QStringLiteral("Maosh turi muvaffaqiyatli yangilandi!")),
                        NoticeBar::kGreen, NoticeBar::Edge::Top, kAgreementNoticeTime,
                        QStringLiteral("salaryTypeSavedNotice"));
}

}  // namespace kavsar::salaries
