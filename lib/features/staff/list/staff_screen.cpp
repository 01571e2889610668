#include "features/staff/list/staff_screen.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/staff/details/staff_details_page.h"
#include "features/staff/dismissal/dismissal_dialogs.h"
#include "features/staff/form/add_staff_screen.h"
#include "features/staff/form/edit_staff_screen.h"
#include "features/staff/list/staff_list_widget.h"
#include "features/staff/service/dismissal_service.h"
#include "features/staff/service/hr_requests.h"
#include "features/staff/widgets/list_read.h"
#include "features/staff/widgets/page_stack.h"
#include "features/staff/widgets/round_add_button.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::staff {

namespace {

Q_LOGGING_CATEGORY(lcStaffList, "kavsar.staff.list")

constexpr std::chrono::milliseconds kStaffNoticeTime(3000);

}  // namespace

StaffScreen::StaffScreen(HrServices services, QString businessId, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_businessId(std::move(businessId)),
      m_body(new QStackedWidget(this)),
      m_list(nullptr) {
    setObjectName(QStringLiteral("staffScreen"));
    StaffListActions actions;
    actions.view = [this](const StaffEntry& entry) { viewStaffDetails(entry); };
    actions.remove = [this](const QString& id) { confirmDelete(id); };
    actions.edit = [this](const StaffEntry& entry) { editStaff(entry); };
    actions.warn = [this](const StaffEntry& entry) { warn(entry); };
    actions.removeWarning = [this](const StaffEntry& entry) { removeWarning(entry); };
    actions.dismiss = [this](const StaffEntry& entry) { dismiss(entry); };
    actions.taskChat = [this](const StaffEntry& entry) { taskChat(entry); };
    actions.pay = [this](QWidget* context, const StaffEntry& entry, bool advance) { pay(context, entry, advance); };
    actions.viewSalaries = [this](const StaffEntry& entry) {
        openOtherPage(QStringLiteral("SalaryViewDialog"), {{QStringLiteral("employeeId"), entry.id}},
                      QStringLiteral("hr_manager.view_salaries"));
    };
    actions.editSalaryType = [this](const StaffEntry& entry) {
        openOtherPage(QStringLiteral("EditSalaryDialog"), {{QStringLiteral("employeeId"), entry.id}},
                      QStringLiteral("hr_manager.edit_salary_type"));
    };
    m_list = new StaffListWidget(m_services.tr, m_services.images, std::move(actions));

    auto* column = flushColumn(this, 0);
    QLabel* title = translatedLabel(m_services.tr, QStringLiteral("Hodimlar"), this, QStringLiteral("staffTitle"));
    m_title = title;
    // One blue bar in the window: under the shell's title bar the page's title is plain.
    followShellTitleBar(*this, [title](bool under) {
        title->setProperty("underTitleBar", under);
        repolish(*title);
    });
    markPageTitle(*title, AppColors::text);
    column->addWidget(title);
    column->addWidget(m_body, 1);
    m_body->addWidget(progressRing(m_body, QStringLiteral("staffProgress")));
    QScrollArea* scroll = framelessScroll(m_body, QStringLiteral("staffList"));
    scroll->setWidget(m_list);
    m_body->addWidget(scroll);
    m_body->setCurrentIndex(1);

    QPushButton* add = addRoundAddButton(*column, m_services.tr, QStringLiteral("addStaffButton"),
                                         QStringLiteral("hr_manager.add_staff"), this);
    connect(add, &QPushButton::clicked, this, [this] { navigateToAddStaff(); });
    connect(&m_services.tr, &Tr::languageChanged, this, [this] { m_list->setEntries(m_entries); });
    fetchStaff();
}

void StaffScreen::showEvent(QShowEvent* event) {
    m_title->setVisible(!property(PageStack::kTitledByStack).toBool());
    QWidget::showEvent(event);
}

void StaffScreen::setLoading(bool loading) {
    m_loading = loading;
    // Employees that could not be read are no empty staff.
    showListRead(*m_body, loading, m_failure);
}

void StaffScreen::strip(const QString& message) {
    NoticeBar::show(this, QString(), message, QColor::fromRgba(0xFF323232), NoticeBar::Edge::Bottom,
                    std::chrono::milliseconds(4000), QStringLiteral("staffStrip"));
}

QCoro::Task<void> StaffScreen::fetchStaff() {
    QPointer<StaffScreen> self(this);
    // A reload started later wins over one still on its way.
    const quint64 generation = ++m_generation;
    setLoading(true);
    std::exception_ptr failure;
    try {
        auto asking = fetchStaffList(m_services.client, m_businessId);
        QList<StaffEntry> entries = co_await asking;
        if (!self || generation != m_generation)
            co_return;
        m_entries = std::move(entries);
    } catch (const NoStoredToken&) {
        qCWarning(lcStaffList).noquote() << "Token topilmadi";
    } catch (const std::exception& error) {
        qCWarning(lcStaffList).noquote() << "Hodimlar ro'yxatini olishda xatolik:" << error.what();
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    m_failure = replaceLoadFailure(m_failure, *m_body, m_services.tr, failure, [this] { fetchStaff(); });
    m_list->setEntries(m_entries);
    setLoading(false);
}

void StaffScreen::confirmDelete(const QString& id) {
    askBeforeDeleting(*this, m_services.tr,
                      {QStringLiteral("Tasdiqlash"), QStringLiteral("Hodimni o‘chirasizmi?"),
                       QStringLiteral("hr_manager.delete"), QStringLiteral("Bekor qilish")},
                      [this, id] { deleteStaff(id); });
}

QCoro::Task<void> StaffScreen::deleteStaff(QString id) {
    QPointer<StaffScreen> self(this);
    const Tr& tr = m_services.tr;
    const quint64 generation = ++m_generation;
    setLoading(true);
    try {
        auto deleting = requestStaffDeletion(m_services.client, id);
        co_await deleting;
        if (!self)
            co_return;
        m_entries.removeIf([&id](const StaffEntry& entry) { return entry.id == id; });
        strip(tr.text(QStringLiteral("Hodim muvaffaqiyatli o‘chirildi.")));
    } catch (const NoStoredToken&) {
        if (self)
            strip(tr.text(QStringLiteral("Token topilmadi.")));
    } catch (const ServerRefusal&) {
        if (self)
            strip(tr.text(QStringLiteral("Hodimni o‘chirishda xatolik: ")) + shownReason(std::current_exception(), tr));
    } catch (const std::exception&) {
        if (self)
            strip(tr.text(QStringLiteral("Xatolik yuz berdi: ")) + shownReason(std::current_exception(), tr));
    }
    if (!self)
        co_return;
    if (generation == m_generation) {
        m_list->setEntries(m_entries);
        setLoading(false);
    }
}

QCoro::Task<void> StaffScreen::viewStaffDetails(StaffEntry entry) {
    QPointer<StaffScreen> self(this);
    const Tr& tr = m_services.tr;
    bool signedIn = false;
    try {
        auto reading = m_services.client.hasToken();
        signedIn = co_await reading;
    } catch (const std::exception& failure) {
        logFailure(QStringLiteral("Xatolik yuz berdi"), failure);
        if (self)
            strip(tr.text(QStringLiteral("Xatolik yuz berdi.")));
        co_return;
    }
    if (!self)
        co_return;
    if (!signedIn) {
        strip(tr.text(QStringLiteral("Token mavjud emas!")));
        co_return;
    }
    if (entry.id.isEmpty() || firstBranchId(entry.json).isEmpty()) {
        strip(tr.text(QStringLiteral("Hodim ID yoki filial ID topilmadi.")));
        co_return;
    }
    if (PageStack* stack = PageStack::of(this))
        stack->push(std::make_unique<StaffDetailsPage>(m_services, entry), QStringLiteral("hr_manager.details"));
}

void StaffScreen::navigateToAddStaff() {
    PageStack* stack = PageStack::of(this);
    if (!stack)
        return;
    QPointer<StaffScreen> self(this);
    stack->push(std::make_unique<AddStaffScreen>(m_services), QStringLiteral("hr_manager.add_staff"),
                [self](const std::any& result) {
                    const bool* saved = std::any_cast<bool>(&result);
                    if (self && saved && *saved)
                        self->fetchStaff();
                });
}

void StaffScreen::editStaff(const StaffEntry& entry) {
    PageStack* stack = PageStack::of(this);
    if (!stack)
        return;
    QPointer<StaffScreen> self(this);
    stack->push(std::make_unique<EditStaffScreen>(m_services, entry.id), QStringLiteral("Hodimni tahrirlash"),
                [self](const std::any& result) {
                    const bool* saved = std::any_cast<bool>(&result);
                    if (!self || !saved || !*saved)
                        return;
                    self->fetchStaff();
                    NoticeBar::show(self, QString(),
                                    self->m_services.tr.text(QStringLiteral("Hodim muvaffaqiyatli tahrirlandi!")),
                                    NoticeBar::kGreen, NoticeBar::Edge::Bottom, kStaffNoticeTime);
                });
}

void StaffScreen::warn(const StaffEntry& entry) {
    QPointer<StaffScreen> self(this);
    const QString id = entry.id;
    showWarningDialog(m_services.tr, this, [self, id](QString reason) { return changeWarning(self, id, reason); });
}

void StaffScreen::removeWarning(const StaffEntry& entry) {
    const Tr& tr = m_services.tr;
    QPointer<StaffScreen> self(this);
    const QString id = entry.id;
    AppDialog::confirm(this,
                       {tr.text(QStringLiteral("Tasdiqlash")),
                        tr.text(QStringLiteral("Haqiqatan ham ogohlantirishni olib tashlamoqchimisiz?")),
                        tr.text(QStringLiteral("Ha")), tr.text(QStringLiteral("Yo'q")), false},
                       [self, id] { takeWarningBack(self, id); });
}

QCoro::Task<void> StaffScreen::takeWarningBack(QPointer<StaffScreen> page, QString id) {
    QCoro::Task<std::optional<QString>> changing = changeWarning(page, id, std::nullopt);
    const std::optional<QString> failure = co_await changing;
    if (page && failure)
        NoticeBar::show(page, QString(), *failure, NoticeBar::kRed, NoticeBar::Edge::Top, kStaffNoticeTime);
}

QCoro::Task<std::optional<QString>> StaffScreen::changeWarning(QPointer<StaffScreen> page, QString id,
                                                               std::optional<QString> reason) {
    if (!page)
        co_return std::nullopt;
    DismissalService service(page->m_services.client);
    bool done = false;
    if (reason) {
        auto warning = service.addWarning(id, *reason);
        done = co_await warning;
    } else {
        auto removing = service.removeWarning(id);
        done = co_await removing;
    }
    if (!page)
        co_return std::nullopt;
    const Tr& tr = page->m_services.tr;
    if (!done)
        co_return tr.text(QStringLiteral("Xatolik yuz berdi"));
    if (reason)
        NoticeBar::show(page, QString(), tr.text(QStringLiteral("Ogohlantirish berildi")), NoticeBar::kOrange,
                        NoticeBar::Edge::Top, kStaffNoticeTime);
    else
        NoticeBar::show(page, QString(), tr.text(QStringLiteral("Ogohlantirish olib tashlandi")), NoticeBar::kGreen,
                        NoticeBar::Edge::Top, kStaffNoticeTime);
    page->fetchStaff();
    co_return std::nullopt;
}

void StaffScreen::dismiss(const StaffEntry& entry) {
    QPointer<StaffScreen> self(this);
    showDismissDialog(
        m_services, this,
        [self] {
            if (self)
                self->fetchStaff();
        },
        entry.id, entry.fullName());
}

void StaffScreen::taskChat(const StaffEntry& entry) {
    if (entry.id.isEmpty())
        return;
    const QString name = entry.fullName().trimmed();
    PageArguments arguments{{QStringLiteral("userId"), entry.id},
                            {QStringLiteral("userName"), name.isEmpty() ? QStringLiteral("Hodim") : name}};
    if (const std::optional<QString> branch = taskChatBranchOf(entry.json))
        arguments.insert(QStringLiteral("branchId"), *branch);
    openOtherPage(QStringLiteral("TaskChatPage"), arguments, QStringLiteral("Vazifa (chat)"));
}

void StaffScreen::pay(QWidget* context, const StaffEntry& entry, bool advance) {
    const Tr& tr = m_services.tr;
    QWidget* where = context ? context : this;
    if (!entry.json.contains("id") || entry.json.at("id").is_null()) {
        NoticeBar::show(where, QString(), tr.text(QStringLiteral("❌ Foydalanuvchi ma’lumotlari to‘liq emas!")),
                        NoticeBar::kRed, NoticeBar::Edge::Top, kStaffNoticeTime);
        return;
    }
    const SalaryBranch branch = salaryBranchOf(entry.json);
    switch (branch.kind) {
    case SalaryBranch::Kind::direct:
        openSalaryDialog(entry.id, branch.branchId, advance);
        return;
    case SalaryBranch::Kind::choose:
        showBranchSelectionDialog(entry.id, entry.json.at("branches").as_array(), advance);
        return;
    case SalaryBranch::Kind::none:
        NoticeBar::show(where, QString(), tr.text(QStringLiteral("❌ Foydalanuvchi filialga bog‘lanmagan!")),
                        NoticeBar::kRed, NoticeBar::Edge::Top, kStaffNoticeTime);
        return;
    }
}

void StaffScreen::showBranchSelectionDialog(const QString& employeeId, const boost::json::array& branches,
                                            bool advance) {
    auto* dialog = new AppDialog(m_services.tr.text(QStringLiteral("select_branch")), this);
    dialog->setObjectName(QStringLiteral("staffBranchChoice"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<StaffScreen> self(this);
    for (const boost::json::value& element : branches) {
        const boost::json::object* branch = element.if_object();
        if (!branch)
            continue;
        auto* choice = new QPushButton(memberText(*branch, "name").value_or(QString()), dialog);
        choice->setObjectName(QStringLiteral("staffBranchChoiceEntry"));
        const QString branchId = memberText(*branch, "id").value_or(QString());
        connect(choice, &QPushButton::clicked, dialog, [dialog, self, employeeId, branchId, advance] {
            dialog->accept();
            if (self)
                self->openSalaryDialog(employeeId, branchId, advance);
        });
        dialog->content()->addWidget(choice);
    }
    dialog->open();
}

void StaffScreen::openSalaryDialog(const QString& employeeId, const QString& branchId, bool advance) {
    openOtherPage(QStringLiteral("SalaryDialog"),
                  {{QStringLiteral("employeeId"), employeeId},
                   {QStringLiteral("branchId"), branchId},
                   {QStringLiteral("advance"), advance ? QStringLiteral("true") : QStringLiteral("false")}},
                  advance ? QStringLiteral("hr_manager.give_advance") : QStringLiteral("hr_manager.give_salary"));
}

void StaffScreen::openOtherPage(const QString& pageName, const PageArguments& arguments, const QString& title) {
    PageStack* stack = PageStack::of(this);
    if (!stack || !m_services.page)
        return;
    stack->push(m_services.page(pageName, arguments, m_services.tr.text(title)), title);
}

}  // namespace kavsar::staff
