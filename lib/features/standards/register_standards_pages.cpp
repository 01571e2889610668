#include "features/standards/register_standards_pages.h"

#include "features/standards/panel/staff_score_widget.h"
#include "features/standards/scores/hr_user_score_history_page.h"
#include "features/standards/scores/hr_user_score_page.h"
#include "features/standards/standards/employee_standards_page.h"
#include "features/standards/standards/hr_standards_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

namespace kavsar::standards {

namespace {

template <typename Page>
PageFactory standardsPage(App& app, const char* argument) {
    const QString name = QString::fromLatin1(argument);
    return [&app, name](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<Page>(StandardsContext{request.client, app.tr()},
                                      textArgument(request.arguments, name));
    };
}

}  // namespace

void registerStandardsPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("HrStandardsPage"), standardsPage<HrStandardsPage>(app, "businessId"));
    pages.add(QStringLiteral("HrUserScorePage"), standardsPage<HrUserScorePage>(app, "businessId"));
    pages.add(QStringLiteral("HrUserScoreHistoryPage"), standardsPage<HrUserScoreHistoryPage>(app, "businessId"));
    pages.add(QStringLiteral("EmployeeStandardsPage"), standardsPage<EmployeeStandardsPage>(app, "roleId"));
    pages.add(QStringLiteral("StaffScoreWidget"), standardsPage<StaffScoreWidget>(app, "employeeId"));
}

}  // namespace kavsar::standards
