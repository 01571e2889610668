#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::balance_report {

// The balance report's pages, opened by name from the reports dashboard's tiles.
void registerBalancePages(PageRegistry& pages, App& app);

}  // namespace kavsar::balance_report
