#include "features/org_structure/register_org_pages.h"

#include "features/org_structure/live/org_structure_page.h"
#include "features/org_structure/settings/chart_export.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::org_structure {

void registerOrgPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("OrgStructurePage"), [&app](const PageRequest& request) {
        QString businessId;
        if (request.arguments.contains(QStringLiteral("businessId")))
            businessId = request.arguments.get<QString>(QStringLiteral("businessId"));
        const AppRouter* router = &request.appRouter;
        OrgPageHooks hooks;
        // The staff area's permission editor, reached by its page name.
        hooks.permissionEditor = [router, businessId](const QString& roleId, const QString& name) {
            RouteArguments arguments;
            arguments.set(QStringLiteral("businessId"), businessId);
            arguments.set(QStringLiteral("id"), roleId);
            arguments.set(QStringLiteral("name"), name);
            return router->embeddedPage(QStringLiteral("AddRolePage"), arguments);
        };
        hooks.printer = std::make_shared<SystemChartPrinter>();
        return std::make_unique<OrgStructurePage>(request.client, app.tr(), businessId, std::move(hooks));
    });
}

}  // namespace kavsar::org_structure
