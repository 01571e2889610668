#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::balance_report {

// "BranchOverallBalancePage", which the reports dashboard opens by name.
void registerBranchBalancePages(PageRegistry& pages, App& app);

}  // namespace kavsar::balance_report
