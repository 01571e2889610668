#include "features/attendance/register_attendance_pages.h"

#include "features/attendance/calendar/attendance_calendar.h"
#include "features/attendance/lateness/hr_lateness_settings_page.h"
#include "features/attendance/month/attendance_page.h"
#include "features/attendance/qr/qr_screen.h"
#include "features/attendance/ranking/attendance_ranking_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

namespace kavsar::attendance {

void registerAttendancePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("AttendancePage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<AttendancePage>(textArgument(request.arguments, QStringLiteral("businessId")),
                                                request.client, app.tr());
    });
    pages.add(QStringLiteral("AttendanceRankingPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<AttendanceRankingPage>(textArgument(request.arguments, QStringLiteral("businessId")),
                                                       request.client, app.tr());
    });
    pages.add(QStringLiteral("QRScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<QRScreen>(request.client, app.tr());
    });
    pages.add(QStringLiteral("HrLatenessSettingsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<HrLatenessSettingsPage>(
            request.client, textArgument(request.arguments, QStringLiteral("businessId")), app.tr());
    });
    pages.add(QStringLiteral("AttendanceCalendar"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<AttendanceCalendar>(request.client, app.tr(),
                                                    textArgument(request.arguments, QStringLiteral("employeeId")));
    });
}

}  // namespace kavsar::attendance
