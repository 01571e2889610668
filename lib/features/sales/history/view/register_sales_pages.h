#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::sales {

struct SaleDetailServices;

// The sale detail over the application's shared objects (the customers' sales calendar
// opens it too).
SaleDetailServices saleDetailServicesOf(App& app);

// The sales history's pages: the sales list ("/trades"), the sold lines
// ("/sold-products-report") and the instalment sales ("/nasiya-sales").
void registerSalesPages(PageRegistry& pages, App& app);

}  // namespace kavsar::sales
