#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::statistics {

// The growth forecast, opened by name from the reports dashboard.
void registerForecastPages(PageRegistry& pages, App& app);

}  // namespace kavsar::statistics
