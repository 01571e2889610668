#pragma once

namespace kavsar {
class ApiClient;
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::counter {

struct PosDialogServices;

// The counter's dialogs with the customers feature's: its add-customer dialog and its
// repayment dialog.
PosDialogServices counterDialogServices(App& app, ApiClient& client);

// Adds the counter window ("TradeWindowPage") to the route table's pages.
void registerTradeWindowPages(PageRegistry& pages, App& app);

}  // namespace kavsar::counter
