#include "features/recruiting/bot_settings/register_bot_settings_page.h"

#include "features/recruiting/bot_settings/hr_recruiting_settings_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::recruiting {

void registerBotSettingsPage(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("HrRecruitingSettingsPage"), [&app](const PageRequest& request) {
        const QString businessId = request.arguments.contains(QStringLiteral("businessId"))
                                       ? request.arguments.get<QString>(QStringLiteral("businessId"))
                                       : QString();
        return std::make_unique<HrRecruitingSettingsPage>(app.tr(), request.client, businessId);
    });
}

}  // namespace kavsar::recruiting
