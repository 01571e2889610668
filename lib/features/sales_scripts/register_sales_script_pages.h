#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::sales_scripts {

// "SalesScriptsPage" (the list, also opened by name from the role dashboards) and
// "SalesScriptDetailPage" (one script, by the route's "id").
void registerSalesScriptPages(PageRegistry& pages, App& app);

}  // namespace kavsar::sales_scripts
