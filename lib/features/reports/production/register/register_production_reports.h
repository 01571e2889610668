#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::reports {

// The production report, under its page name "ProductionReports" (the "/pr-report" route,
// and whatever opens the page by that name).
void registerProductionReportPages(PageRegistry& pages, App& app);

}  // namespace kavsar::reports
