#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::stock_pages {

// The low-stock, unsold-products and product-turnover pages, by the names the routes use.
void registerStockReportPages(PageRegistry& pages, App& app);

}  // namespace kavsar::stock_pages
