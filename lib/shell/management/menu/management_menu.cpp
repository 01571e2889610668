#include "shell/management/menu/management_menu.h"

#include <QLoggingCategory>

namespace kavsar {

Q_LOGGING_CATEGORY(lcManagementMenu, "kavsar.managment.menu")

namespace {

MenuCategory entry(const char* title, MenuAction action) {
    MenuCategory category;
    category.title = QString::fromUtf8(title);
    category.titleIsKey = true;
    category.onTap = std::move(action);
    return category;
}

MenuCategory withIcon(MenuCategory category, const char* icon) {
    category.icon = QString::fromUtf8(icon);
    return category;
}

MenuCategory withPicture(MenuCategory category, const char* imagePath) {
    category.imagePath = QString::fromUtf8(imagePath);
    return category;
}

MenuCategory group(const char* title, QList<MenuCategory> subMenu) {
    MenuCategory category = entry(title, std::monostate{});
    category.subMenu = std::move(subMenu);
    return category;
}

// A page that reads the business id first.
OpenPageAction page(const char* name, QList<PageArgument> arguments) {
    return OpenPageAction{QString::fromUtf8(name), std::move(arguments), true, false};
}

// A page that opens at once, without reading anything.
OpenPageAction pageAtOnce(const char* name, QList<PageArgument> arguments) {
    return OpenPageAction{QString::fromUtf8(name), std::move(arguments), false, false};
}

constexpr PageArgument kClient = PageArgument::Client;
constexpr PageArgument kBusinessId = PageArgument::BusinessId;
constexpr PageArgument kUserId = PageArgument::UserId;

QList<MenuCategory> aiAdvisor() {
    OpenPageAction diagnostic = page("DiagnosticDashboardPage", {kClient, kBusinessId});
    diagnostic.reportsMissingBusinessId = true;
    return {
        withPicture(entry("Ai yordam", NavigateAction{QStringLiteral("/aigrid")}), "assets/images/aiyordam.png"),
        withIcon(entry("AI biznes diagnostikasi", diagnostic), "smart_toy_outlined"),
    };
}

QList<MenuCategory> headSection() {
    return {
        withIcon(entry("Missiya & Qadriyatlar", page("HrMissionValuesPage", {kClient, kBusinessId})), "flag_outlined"),
        withIcon(entry("Biznes vizyon", page("BusinessVisionPage", {kClient, kBusinessId})), "visibility_outlined"),
        withPicture(entry("erp_planning", NavigateAction{QStringLiteral("/analytics")}), "assets/images/analiz.png"),
    };
}

QList<MenuCategory> hrDepartment() {
    const QList<MenuCategory> structure = {
        withIcon(entry("Tayyor ORG struktura", page("OrgStructurePage", {kClient, kBusinessId})), "apartment_outlined"),
        withIcon(entry("ORG struktura tuzish", pageAtOnce("OrgGeneratorChatPage", {})), "auto_awesome_outlined"),
        // These two read the stored business id themselves; the menu only checks that there is one.
        withIcon(entry("Qo‘shimcha vazifalar", page("AdditionalTaskPage", {kClient})), "playlist_add_check_outlined"),
        withIcon(entry("Ma'sul shaxslar", page("TaskAssignmentPage", {kClient})), "task_alt_rounded"),
    };
    const QList<MenuCategory> attendance = {
        withIcon(entry("Ish tabeli", page("AttendancePage", {kBusinessId, kClient})), "calendar_month_sharp"),
        withIcon(entry("Kech qolgan va namunaliklar", page("AttendanceRankingPage", {kBusinessId, kClient})),
                 "calendar_month_sharp"),
        withIcon(entry("Kelish-ketish QR", pageAtOnce("QRScreen", {kClient})), "qr_code"),
    };
    const QList<MenuCategory> recruiting = {
        withIcon(entry("Vakansiyalar", page("HrRecruitingVacancyListPage", {kClient, kBusinessId})),
                 "supervised_user_circle_rounded"),
        withIcon(entry("Nomzodlar", page("HrRecruitingApplicationsPage", {kClient, kBusinessId})),
                 "supervised_user_circle_outlined"),
        withIcon(entry("hr_manager.recruiting_statuses", page("HrRecruitingStatusPage", {kClient, kBusinessId})),
                 "account_tree_outlined"),
        withIcon(entry("Adaptatsiya tasklari", page("AdaptationTasksPage", {kClient, kBusinessId})), "quiz_outlined"),
        withIcon(entry("hr_manager.recruiting_settings", page("HrRecruitingSettingsPage", {kClient, kBusinessId})),
                 "settings"),
    };
    const QList<MenuCategory> standards = {
        withIcon(entry("Umumiy standartlar", page("HrStandardsPage", {kClient, kBusinessId})),
                 "supervised_user_circle_rounded"),
    };
    const QList<MenuCategory> salaries = {
        withIcon(entry("Maosh berish", page("SalaryPaymentPage", {kBusinessId, kClient})), "payments_outlined"),
        withIcon(entry("Maosh tayinlash", page("SalaryAssignmentPage", {kBusinessId, kClient})),
                 "monetization_on_outlined"),
        withIcon(entry("Berilgan maoshlar", page("SalaryListPage", {kClient, kBusinessId})), "history_edu_outlined"),
    };
    const QList<MenuCategory> staff = {
        withIcon(entry("Amaldagi hodimlar", page("StaffScreen", {kBusinessId, kClient})), "account_box_outlined"),
        withIcon(entry("Ishdan bo'shaganlar", page("DismissedStaffPage", {kClient, kBusinessId})), "account_box"),
    };
    const QList<MenuCategory> lessons = {
        withIcon(entry("Darsliklar ro'yxati", page("HrLmsPage", {kClient, kBusinessId})), "account_box_outlined"),
        withIcon(entry("Imtihondan o'tish", page("EmployeeLessonList", {kClient, kUserId})), "school"),
    };
    return {
        withIcon(group("Tashkiliy tuzilma", structure), "account_tree_outlined"),
        withIcon(group("Davomad", attendance), "edit_calendar_sharp"),
        withIcon(group("Rekruting (Xodim topish)", recruiting), "bubble_chart_outlined"),
        withIcon(group("Standartlar", standards), "table_rows_rounded"),
        withIcon(group("Oylik va KPI lar", salaries), "money"),
        withIcon(group("Kadrlar bo'limi", staff), "supervised_user_circle_outlined"),
        withIcon(group("LMS darslik", lessons), "book_outlined"),
    };
}

}  // namespace

QList<MenuCategory> ManagementMenuServices::getManagementMenu() {
    return {
        withPicture(group("Ai maslahatchi", aiAdvisor()), "assets/images/aisupport.png"),
        withPicture(group("Rahbar bo‘limi", headSection()), "assets/images/direktor.png"),
        withPicture(group("Hr bo'limi", hrDepartment()), "assets/images/hrmanager.png"),
        withIcon(entry("Online ofis", page("HrGroupChatRoomsPage", {kClient, kBusinessId})), "home_outlined"),
    };
}

QCoro::Task<std::optional<ManagementPageIds>> prepareManagementPage(
    OpenPageAction action, std::function<QCoro::Task<QString>()> readBusinessId,
    std::function<QCoro::Task<QString>()> readUserId) {
    ManagementPageIds ids;
    try {
        if (action.readsBusinessId) {
            ids.businessId = co_await readBusinessId();
            if (ids.businessId.isEmpty()) {
                if (action.reportsMissingBusinessId)
                    qCWarning(lcManagementMenu).noquote() << "❌ Business ID topilmadi";
                co_return std::nullopt;
            }
        }
        if (action.arguments.contains(PageArgument::UserId)) {
            ids.userId = co_await readUserId();
            if (ids.userId.isEmpty())
                co_return std::nullopt;
        }
    } catch (const std::exception& error) {
        qCWarning(lcManagementMenu).noquote() << "Sahifani ochib bo'lmadi:" << error.what();
        co_return std::nullopt;
    }
    co_return ids;
}

}  // namespace kavsar
