#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::reports {

// The reports dashboard ("GridDashboard") and the report pages it opens by name.
void registerReportPages(PageRegistry& pages, App& app);

}  // namespace kavsar::reports
