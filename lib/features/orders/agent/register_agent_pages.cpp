#include "features/orders/agent/register_agent_pages.h"

#include "features/orders/agent/agent_dashboard_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::orders {

namespace {

// The pages of the standards and the tasks areas, by their names in the page registry.
AgentHomePages agentHomePages(const AppRouter& router) {
    const AppRouter* shown = &router;
    AgentHomePages pages;
    pages.rules = [shown](const QString& roleId) {
        RouteArguments arguments;
        arguments.set(QStringLiteral("roleId"), roleId);
        return shown->embeddedPage(QStringLiteral("EmployeeStandardsPage"), arguments,
                                   QStringLiteral("Lavozim qoidalari"));
    };
    pages.taskBoard = [shown]() -> std::unique_ptr<QWidget> {
        if (!shown->hasPage(QStringLiteral("TaskManagementContent")))
            return nullptr;
        return shown->embeddedPage(QStringLiteral("TaskManagementContent"));
    };
    return pages;
}

}  // namespace

void registerAgentPages(PageRegistry& pages, App& app, MenuActionHooks menuActions) {
    MenuActionRunner runAction = makeMenuActionRunner(std::move(menuActions));
    pages.add(QStringLiteral("AgentDashboardPage"),
              [&app, runAction](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<AgentDashboardPage>(
                      request.arguments.get<QString>(QStringLiteral("username")), request.client, app.tr(), runAction,
                      agentHomePages(request.appRouter));
              });
}

}  // namespace kavsar::orders
