#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/router/page_registration.h"

#include <memory>

namespace kavsar {
class AppRouter;
}  // namespace kavsar

namespace kavsar::counter {

struct PosDialogServices;
struct TradeWindowArguments;

// The counter's dialogs with the customers feature's: its add-customer dialog and its
// repayment dialog.
PosDialogServices counterDialogServices(App& app, ApiClient& client);

// The counter window in order mode inside another page (a role home's counter tab, the orders
// page's order window), with `args` and order mode on; its home button goes to "/a".
std::unique_ptr<QWidget> orderModeCounter(App& app, ApiClient& client, const AppRouter* router,
                                          TradeWindowArguments args);

// Adds the counter window ("TradeWindowPage") to the route table's pages.
void registerTradeWindowPages(PageRegistry& pages, App& app);

}  // namespace kavsar::counter
