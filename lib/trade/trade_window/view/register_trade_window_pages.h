#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::trade {

// Adds the counter window ("TradeWindowPage") to the route table's pages.
void registerTradeWindowPages(PageRegistry& pages, App& app);

}  // namespace kavsar::trade
