#pragma once

namespace kavsar {
class App;
class AppRouter;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::customer {

struct CustomerServices;

// The application's shared objects for the customer screens, the detail page reached
// through the router.
CustomerServices customerServicesOf(App& app, const AppRouter* router);

// The customer list ("/c") and the customer detail ("customer_detail").
void registerCustomerPages(PageRegistry& pages, App& app);

}  // namespace kavsar::customer
