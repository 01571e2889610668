#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::balance_report {

// "BranchOverallBalancePage", which the reports dashboard opens by name.
void registerBranchBalancePages(PageRegistry& pages, App& app);

}  // namespace kavsar::balance_report
