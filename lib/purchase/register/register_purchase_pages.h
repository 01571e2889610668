#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::purchase {

// The purchase pages: the purchases list and the purchase editor.
void registerPurchasePages(PageRegistry& pages, App& app);

}  // namespace kavsar::purchase
