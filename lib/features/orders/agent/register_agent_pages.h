#pragma once

#include "shell/frame/menu_action_runner.h"

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::orders {

// The sales agent's home ("AgentDashboardPage"); `menuActions` carries out what its menu's
// entries cannot do by themselves, as in the main frame.
void registerAgentPages(PageRegistry& pages, App& app, MenuActionHooks menuActions = {});

}  // namespace kavsar::orders
