#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/router/page_registration.h"

#include <functional>

namespace kavsar {
class AppRouter;
struct TitleBarHooks;
}  // namespace kavsar

namespace kavsar::customers {

struct CustomerServices;

// The application's shared objects for the customer screens, the detail page reached
// through the router.
CustomerServices customerServicesOf(App& app, const AppRouter* router);

// The customer list ("/c"), the customer detail ("customer_detail"), the customer groups
// ("/customer-groups") and the birthday greetings ("/birthday-greetings").
void registerCustomerPages(PageRegistry& pages, App& app);

// The title bar's customer actions: the quick-action sheet (add, import, export), the
// refresh of the shown customer list, the branch QR codes and the customer groups' add
// action. `currentPage`
// gives the page the frame shows.
void installCustomerTitleBarHooks(TitleBarHooks& hooks, App& app, std::function<QWidget*()> currentPage);

}  // namespace kavsar::customers
