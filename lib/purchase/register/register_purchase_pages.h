#pragma once

#include <functional>

class QWidget;

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::purchase {

// The purchase pages: the purchases list, the purchase editor, the warehouse keeper's
// workspace and the barcode base reader.
void registerPurchasePages(PageRegistry& pages, App& app);

// The commerce menu's partner connection: once a partner is connected, it offers to open the
// suppliers page, which `openSuppliers` does while `context` is still shown.
void connectPartnerFromMenu(App& app, QWidget* context, std::function<void()> openSuppliers);

}  // namespace kavsar::purchase
