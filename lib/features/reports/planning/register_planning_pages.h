#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::reports {

// The sales-planning intro ("PlanningScreen") of the route "/analytics", the planning wizard
// ("SalesPlanChatScreen") and the plan-versus-fact page ("BranchAndSalesDetailsPage").
void registerPlanningPages(PageRegistry& pages, App& app);

}  // namespace kavsar::reports
