#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::reports {

// The sales-planning intro ("PlanningScreen") of the route "/analytics".
void registerPlanningPages(PageRegistry& pages, App& app);

}  // namespace kavsar::reports
