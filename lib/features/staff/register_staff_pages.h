#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::staff {

// The HR and warehouse keeper homes and the staff pages, by their page names, so that the
// router's routes and other areas (the settings hub, the reports, the management menu) open them.
void registerStaffPages(PageRegistry& pages, App& app);

}  // namespace kavsar::staff
