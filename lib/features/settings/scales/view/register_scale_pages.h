#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::settings {

// Adds the scales page ("ScaleManagementPage") to the route table's pages.
void registerScalePages(PageRegistry& pages, App& app);

}  // namespace kavsar::settings
