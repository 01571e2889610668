#include "features/orders/agent/register_agent_pages.h"

#include "features/orders/agent/agent_dashboard_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::orders {

void registerAgentPages(PageRegistry& pages, App& app, MenuActionHooks menuActions) {
    MenuActionRunner runAction = makeMenuActionRunner(std::move(menuActions));
    pages.add(QStringLiteral("AgentDashboardPage"),
              [&app, runAction](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<AgentDashboardPage>(
                      request.arguments.get<QString>(QStringLiteral("username")), request.client, app.tr(), runAction);
              });
}

}  // namespace kavsar::orders
