#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::seller_dashboard {

// The seller's dashboard ("TraderDashboardPage") over the application's objects.
void registerTraderDashboardPages(PageRegistry& pages, App& app);

}  // namespace kavsar::seller_dashboard
