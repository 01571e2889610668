#include "features/staff/home/hr_manager_home.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/roles/role_screen.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "shell/menus/home_grid/menu_grid.h"

#include <QLoggingCategory>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::staff {

namespace {

Q_LOGGING_CATEGORY(lcHrHome, "kavsar.staff.home")

// Its title is the Uzbek text itself, translated like the keys of the other tiles.
const QString kLatenessTile = QStringLiteral("Kechikish ballari");

// What a tile opens: its page's registered name and whether it needs the business id, the
// signed-in user's id, or neither.
struct TilePage {
    QString key;
    QString page;
    enum class Needs { nothing, businessId, userId } needs = Needs::businessId;
};

const QList<TilePage>& tilePages() {
    using N = TilePage::Needs;
    static const QList<TilePage> pages{
        {QStringLiteral("hr_manager.staff_list"), QStringLiteral("StaffScreen")},
        {QStringLiteral("hr_manager.mission_values"), QStringLiteral("HrMissionValuesPage")},
        {kLatenessTile, QStringLiteral("HrLatenessSettingsPage")},
        {QStringLiteral("hr_manager.roles"), QStringLiteral("RoleScreen")},
        {QStringLiteral("hr_manager.attendance"), QStringLiteral("AttendancePage")},
        {QStringLiteral("hr_manager.qr"), QStringLiteral("QRScreen"), N::nothing},
        {QStringLiteral("hr_manager.salaries"), QStringLiteral("SalaryListPage")},
        {QStringLiteral("hr_manager.task_type"), QStringLiteral("TaskTypePage")},
        {QStringLiteral("hr_manager.task_statuses"), QStringLiteral("TaskStatusPage"), N::nothing},
        {QStringLiteral("hr_manager.add_task"), QStringLiteral("TaskAddPage"), N::nothing},
        {QStringLiteral("hr_manager.tasks"), QStringLiteral("TaskManagementPage"), N::nothing},
        {QStringLiteral("hr_manager.org_structure"), QStringLiteral("OrgStructurePage")},
        {QStringLiteral("hr_manager.org_generator"), QStringLiteral("OrgGeneratorChatPage"), N::nothing},
        {QStringLiteral("hr_manager.standards"), QStringLiteral("HrStandardsPage")},
        {QStringLiteral("hr_manager.user_scores"), QStringLiteral("HrUserScorePage")},
        {QStringLiteral("hr_manager.user_scores_history"), QStringLiteral("HrUserScoreHistoryPage")},
        {QStringLiteral("hr_manager.group_chat"), QStringLiteral("HrGroupChatRoomsPage")},
        {QStringLiteral("hr_manager.recruiting_settings"), QStringLiteral("HrRecruitingSettingsPage")},
        {QStringLiteral("hr_manager.recruiting_vacancies"), QStringLiteral("HrRecruitingVacancyListPage")},
        {QStringLiteral("hr_manager.recruiting_applications"), QStringLiteral("HrRecruitingApplicationsPage")},
        {QStringLiteral("hr_manager.business_vision"), QStringLiteral("BusinessVisionPage")},
        {QStringLiteral("hr_manager.lms"), QStringLiteral("HrLmsPage")},
        {QStringLiteral("hr_manager.attendance_ranking"), QStringLiteral("AttendanceRankingPage")},
        {QStringLiteral("hr_manager.recruiting_statuses"), QStringLiteral("HrRecruitingStatusPage")},
        {QStringLiteral("hr_manager.my_lessons"), QStringLiteral("EmployeeLessonList"), N::userId},
        {QStringLiteral("hr_manager.adaptation_tasks"), QStringLiteral("AdaptationTasksPage")},
        {QStringLiteral("hr_manager.cashbox_history"), QStringLiteral("CashboxHistoryPage")},
        // The business self-assessment's dashboard, which the management menu also opens.
        {QStringLiteral("hr_manager.business_diagnostic"), QStringLiteral("DiagnosticDashboardPage")},
    };
    return pages;
}

}  // namespace

const QList<HrManagerHome::Tile>& HrManagerHome::tiles() {
    static const QList<Tile> list{
        {QStringLiteral("hr_manager.staff_list"), QStringLiteral("people")},
        {QStringLiteral("hr_manager.mission_values"), QStringLiteral("flag")},
        {QStringLiteral("hr_manager.roles"), QStringLiteral("apartment")},
        {QStringLiteral("hr_manager.attendance"), QStringLiteral("schedule")},
        {QStringLiteral("hr_manager.attendance_ranking"), QStringLiteral("leaderboard")},
        {QStringLiteral("hr_manager.qr"), QStringLiteral("qr_code")},
        {QStringLiteral("hr_manager.salaries"), QStringLiteral("monetization_on")},
        {QStringLiteral("hr_manager.task_type"), QStringLiteral("category")},
        {QStringLiteral("hr_manager.task_statuses"), QStringLiteral("account_tree")},
        {QStringLiteral("hr_manager.add_task"), QStringLiteral("add_task")},
        {QStringLiteral("hr_manager.tasks"), QStringLiteral("task_alt")},
        {QStringLiteral("hr_manager.org_generator"), QStringLiteral("auto_awesome")},
        {QStringLiteral("hr_manager.org_structure"), QStringLiteral("account_tree")},
        {QStringLiteral("hr_manager.standards"), QStringLiteral("rule_folder")},
        {QStringLiteral("hr_manager.user_scores"), QStringLiteral("stars")},
        {QStringLiteral("hr_manager.user_scores_history"), QStringLiteral("history")},
        {QStringLiteral("hr_manager.group_chat"), QStringLiteral("forum")},
        {QStringLiteral("hr_manager.recruiting_settings"), QStringLiteral("settings")},
        {QStringLiteral("hr_manager.recruiting_vacancies"), QStringLiteral("work_outline")},
        {QStringLiteral("hr_manager.recruiting_applications"), QStringLiteral("people")},
        {QStringLiteral("hr_manager.recruiting_statuses"), QStringLiteral("timeline")},
        {QStringLiteral("hr_manager.lms"), QStringLiteral("school")},
        {QStringLiteral("hr_manager.business_diagnostic"), QStringLiteral("chat")},
        {QStringLiteral("hr_manager.business_vision"), QStringLiteral("visibility")},
        {QStringLiteral("hr_manager.my_lessons"), QStringLiteral("menu_book")},
        {QStringLiteral("hr_manager.adaptation_tasks"), QStringLiteral("checklist")},
        {QStringLiteral("hr_manager.cashbox_history"), QStringLiteral("history")},
        {kLatenessTile, QStringLiteral("timer_off")},
    };
    return list;
}

HrManagerHome::HrManagerHome(HrServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_body(nullptr), m_stack(nullptr), m_grid(nullptr) {
    setObjectName(QStringLiteral("hrManagerHome"));
    const Tr& tr = m_services.tr;
    auto home = std::make_unique<QStackedWidget>();
    m_body = home.get();
    m_body->addWidget(progressRing(m_body, QStringLiteral("hrHomeProgress")));
    QScrollArea* scroll = framelessScroll(m_body, QStringLiteral("hrHomeScroll"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("hrHomeContent"));
    auto* column = insetColumn(content, QMargins(20, 16, 20, 20), 12);
    column->addWidget(new seller_dashboard::PersistentCheckInToggle(m_services.client, tr, {}, content));
    QLabel* title = translatedLabel(tr, QStringLiteral("hr_manager.title"), content, QStringLiteral("hrHomeTitle"));
    column->addWidget(title);
    QLabel* subtitle = translatedLabel(tr, QStringLiteral("hr_manager.subtitle"), content,
                                       QStringLiteral("hrHomeSubtitle"), LabelWrap::Words);
    column->addWidget(subtitle);
    m_grid = new MenuGrid(
        tr, [this](QWidget*, const MenuCategory& entry) { openModule(entry.title); }, content);
    m_grid->setObjectName(QStringLiteral("hrHomeGrid"));
    column->addWidget(m_grid);
    column->addStretch(1);
    scroll->setWidget(content);
    m_body->addWidget(scroll);

    auto* outer = flushColumn(this);
    m_stack = new PageStack(tr, std::move(home), this);
    outer->addWidget(m_stack);
    fillGrid();
    connect(&m_services.tr, &Tr::languageChanged, this, [this] { fillGrid(); });
    initializeData();
}

void HrManagerHome::fillGrid() {
    QList<MenuCategory> entries;
    for (const Tile& tile : tiles()) {
        MenuCategory entry;
        entry.title = m_services.tr.text(tile.title);
        entry.icon = tile.icon;
        entries.append(entry);
    }
    m_grid->setEntries(entries);
}

QCoro::Task<void> HrManagerHome::initializeData() {
    QPointer<HrManagerHome> self(this);
    m_loading = true;
    m_body->setCurrentIndex(0);
    const Tr& tr = m_services.tr;
    try {
        auto readingUser = m_services.client.userStorage().fetchUserId();
        QString userId = co_await readingUser;
        if (!self)
            co_return;
        m_userId = std::move(userId);
        auto readingToken = m_services.client.hasToken();
        const bool signedIn = co_await readingToken;
        if (!self)
            co_return;
        if (!signedIn)
            throw std::runtime_error(tr.text(QStringLiteral("hr_manager.token_not_found")).toStdString());
        auto readingBusiness = m_services.client.businessId();
        const QString businessId = co_await readingBusiness;
        if (!self)
            co_return;
        if (businessId.isEmpty())
            throw std::runtime_error(tr.text(QStringLiteral("hr_manager.business_id_not_found")).toStdString());
        m_businessId = businessId;
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        qCWarning(lcHrHome).noquote() << "session not read:" << shownReason(failure);
        NoticeBar::show(
            this, QString(),
            tr.text(QStringLiteral("hr_manager.error")).replace(QStringLiteral("{error}"), shownReason(failure)),
            QColor::fromRgba(0xFF323232), NoticeBar::Edge::Bottom, std::chrono::milliseconds(4000),
            QStringLiteral("hrHomeStrip"));
    }
    m_loading = false;
    m_body->setCurrentIndex(1);
}

void HrManagerHome::openModule(const QString& title) {
    for (const TilePage& page : tilePages()) {
        if (m_services.tr.text(page.key) == title) {
            open(page.key);
            return;
        }
    }
}

void HrManagerHome::open(const QString& key) {
    const auto found =
        std::find_if(tilePages().begin(), tilePages().end(), [&key](const TilePage& page) { return page.key == key; });
    if (found == tilePages().end())
        return;
    const Tr& tr = m_services.tr;
    if (found->needs != TilePage::Needs::nothing && !m_businessId) {
        // Without the business these pages would open empty; the reason is shown again.
        NoticeBar::show(this, QString(), tr.text(QStringLiteral("hr_manager.business_id_not_found")), NoticeBar::kRed,
                        NoticeBar::Edge::Bottom, std::chrono::milliseconds(4000), QStringLiteral("hrHomeStrip"));
        return;
    }
    const QString businessId = m_businessId.value_or(QString());
    if (found->page == u"StaffScreen") {
        m_stack->push(std::make_unique<StaffScreen>(m_services, businessId), QStringLiteral("Hodimlar"));
        return;
    }
    if (found->page == u"RoleScreen") {
        m_stack->push(std::make_unique<RoleScreen>(m_services, businessId), QStringLiteral("Lavozimlar"));
        return;
    }
    if (!m_services.page)
        return;
    PageArguments arguments;
    if (found->needs == TilePage::Needs::businessId)
        arguments.insert(QStringLiteral("businessId"), businessId);
    if (found->needs == TilePage::Needs::userId)
        arguments.insert(QStringLiteral("userId"), m_userId);
    m_stack->push(m_services.page(found->page, arguments, tr.text(key)), key);
}

}  // namespace kavsar::staff
