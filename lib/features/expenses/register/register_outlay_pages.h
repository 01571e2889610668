#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::expenses {

// The expense pages: the list, the categories, the kitchen and construction expenses and
// the cars.
void registerOutlayPages(PageRegistry& pages, App& app);

}  // namespace kavsar::expenses
