#pragma once

#include "shell/frame/menu_action_runner.h"
#include "shell/router/page_registration.h"

namespace kavsar::orders {

// The sales agent's home ("AgentDashboardPage"); `menuActions` carries out what its menu's
// entries cannot do by themselves, as in the main frame.
void registerAgentPages(PageRegistry& pages, App& app, MenuActionHooks menuActions = {});

}  // namespace kavsar::orders
