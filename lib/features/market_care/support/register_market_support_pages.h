#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::market_care {

// The support inbox of the shop's online-market stall ("/market-support", the online-market
// menu, the settings hub and the role dashboards), with the conversations it opens.
void registerMarketSupportPages(PageRegistry& pages, App& app);

}  // namespace kavsar::market_care
