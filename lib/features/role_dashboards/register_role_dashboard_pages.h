#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::role_dashboards {

// The resolver behind the single-role start routes, with the dashboard it may choose, and
// the web view's video player for the video help buttons.
void registerRoleDashboardPages(PageRegistry& pages, App& app);

}  // namespace kavsar::role_dashboards
