#include "features/role_dashboards/panels/register_panel_pages.h"

#include "features/role_dashboards/editor/role_dashboard_settings_page.h"
#include "features/role_dashboards/panels/widget_palette.h"
#include "features/role_dashboards/panels/widget_panel_builder_page.h"
#include "features/role_dashboards/panels/widget_panel_loader_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

namespace kavsar::role_dashboards {

void registerPanelPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("RoleDashboardSettingsPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  const AppRouter* router = &request.appRouter;
                  DashboardPageSource source;
                  source.tr = &app.tr();
                  source.hasPage = [router](const QString& page) { return router->hasPage(page); };
                  source.build = [router](const QString& page, const RouteArguments& arguments) {
                      return router->embeddedPage(page, arguments);
                  };
                  return std::make_unique<RoleDashboardSettingsPage>(
                      request.client, app.tr(), textArgument(request.arguments, QStringLiteral("businessId")),
                      std::move(source));
              });
    pages.add(QStringLiteral("WidgetPanelBuilderPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<WidgetPanelBuilderPage>(request.client, app.tr(),
                                                        textArgument(request.arguments, QStringLiteral("businessId")),
                                                        reportWidgetPalette());
    });
    pages.add(QStringLiteral("WidgetPanelView"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<WidgetPanelLoaderPage>(
            request.client, app.tr(), textArgument(request.arguments, QStringLiteral("businessId")),
            textArgument(request.arguments, QStringLiteral("panelId")), reportWidgetCards(request.client, app.tr()));
    });
}

}  // namespace kavsar::role_dashboards
