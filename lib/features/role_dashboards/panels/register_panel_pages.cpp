#include "features/role_dashboards/panels/register_panel_pages.h"

#include "features/role_dashboards/editor/role_dashboard_settings_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::role_dashboards {

namespace {

QString panelArgument(const RouteArguments& arguments, const QString& name) {
    return arguments.contains(name) ? arguments.get<QString>(name) : QString();
}

}  // namespace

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
                      request.client, app.tr(), panelArgument(request.arguments, QStringLiteral("businessId")),
                      std::move(source));
              });
}

}  // namespace kavsar::role_dashboards
