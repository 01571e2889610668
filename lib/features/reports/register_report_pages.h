#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::reports {

// The reports dashboard ("GridDashboard") and the report pages it opens by name.
void registerReportPages(PageRegistry& pages, App& app);

}  // namespace kavsar::reports
