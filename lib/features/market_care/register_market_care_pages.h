#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::market_care {

// The shop's reviews, the shoppers' identity checks and the push campaigns of its online market.
void registerMarketCarePages(PageRegistry& pages, App& app);

}  // namespace kavsar::market_care
