#pragma once

#include "shell/frame/menu_action_runner.h"
#include "shell/router/page_registration.h"

namespace kavsar {

// The pages of the window shell: "ManagementPage". `menuActions` carries out what the
// management menu's entries open (left unset, navigation goes through the page's router).
void registerShellPages(PageRegistry& pages, App& app, MenuActionHooks menuActions = {});

}  // namespace kavsar
