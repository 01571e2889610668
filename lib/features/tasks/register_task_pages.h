#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::tasks {

// The task board ("TaskManagementPage"), its list for home pages ("TaskManagementContent"),
// the task status and type pages, and the additional duties with their responsible persons.
void registerTaskPages(PageRegistry& pages, App& app);

}  // namespace kavsar::tasks
