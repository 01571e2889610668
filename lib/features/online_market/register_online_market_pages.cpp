#include "features/online_market/register_online_market_pages.h"

#include "core/config/deployment_config.h"
#include "features/online_market/categories/web_categories_page.h"
#include "features/online_market/settings/web_settings_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::online_market {

namespace {

std::function<void()> pusher(const AppRouter& appRouter, QString location) {
    const AppRouter* router = &appRouter;
    return [router, location] {
        if (toolkit::router::Router* shown = router->router())
            shown->push(location);
    };
}

}  // namespace

void registerOnlineMarketPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("WebSettingsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        WebSettingsPageHooks hooks;
        hooks.openCategories = pusher(request.appRouter, QStringLiteral("/web-categories"));
        hooks.openCampaigns = pusher(request.appRouter, QStringLiteral("/market-customer-campaigns"));
        hooks.tutorialVideoLink = DeploymentConfig::current().webSettingsVideoLink;
        hooks.tilesBase = DeploymentConfig::current().mapTilesBase;
        return std::make_unique<WebSettingsPage>(request.client, app.tr(),
                                                 request.arguments.get<QString>(QStringLiteral("businessId")),
                                                 std::move(hooks));
    });
    pages.add(QStringLiteral("WebCategoriesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<WebCategoriesPage>(request.client, app.tr(),
                                                   request.arguments.get<QString>(QStringLiteral("businessId")));
    });
}

}  // namespace kavsar::online_market
