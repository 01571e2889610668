#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::ai_sales {

// The AI catalogue, the beauty AI and the appointment pages, built by name for their routes
// and for the role dashboards' page catalogue, each with the business id it was given.
void registerAiSalesPages(PageRegistry& pages, App& app);

}  // namespace kavsar::ai_sales
