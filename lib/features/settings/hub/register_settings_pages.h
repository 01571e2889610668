#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::settings {

// The settings hub ("SettingsPage", in place of the receipt section that stood there before
// it) and the business categories ("BusinessCategoryPage"). Register after the receipt pages.
void registerSettingsPages(PageRegistry& pages, App& app);

}  // namespace kavsar::settings
