#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::seller_dashboard {

// The seller's dashboard ("TraderDashboardPage") over the application's objects.
void registerTraderDashboardPages(PageRegistry& pages, App& app);

}  // namespace kavsar::seller_dashboard
