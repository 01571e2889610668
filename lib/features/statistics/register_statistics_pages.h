#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::statistics {

// The four period statistics screens, by their class names.
void registerStatisticsPages(PageRegistry& pages, App& app);

}  // namespace kavsar::statistics
