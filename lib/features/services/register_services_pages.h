#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::services {

// "ServiceCategoryPage" ("/service-categories") and "ServiceListPage" ("/services").
void registerServicesPages(PageRegistry& pages, App& app);

}  // namespace kavsar::services
