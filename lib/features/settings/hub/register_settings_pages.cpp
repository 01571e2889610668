#include "features/settings/hub/register_settings_pages.h"

#include "core/config/deployment_config.h"
#include "features/settings/business/business_category_page.h"
#include "features/settings/hub/settings_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::settings {

void registerSettingsPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("SettingsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        SettingsContext context{
            request.client,
            app.tr(),
            app.numberFormatStore(),
            app.persistentStorage(),
            app.channels(),
            DeploymentConfig::current().mapTilesBase,
            [router](const QString& pageName, const QString& businessId) {
                RouteArguments arguments;
                arguments.set(QStringLiteral("businessId"), businessId);
                return router->embeddedPage(pageName, arguments);
            },
            {},
        };
        return std::make_unique<SettingsPage>(std::move(context),
                                              request.arguments.get<QString>(QStringLiteral("businessId")));
    });
    pages.add(QStringLiteral("BusinessCategoryPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<BusinessCategoryPage>(request.client, app.tr());
    });
}

}  // namespace kavsar::settings
