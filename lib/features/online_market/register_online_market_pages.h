#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::online_market {

// The market settings page ("/web-settings", the role dashboards, the integrations settings)
// and the market categories page it opens ("/web-categories").
void registerOnlineMarketPages(PageRegistry& pages, App& app);

}  // namespace kavsar::online_market
