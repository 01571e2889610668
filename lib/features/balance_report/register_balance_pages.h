#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::balance_report {

// The balance report's pages, opened by name from the reports dashboard's tiles.
void registerBalancePages(PageRegistry& pages, App& app);

}  // namespace kavsar::balance_report
