#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/router/page_registration.h"

#include <memory>

namespace kavsar {
class AppRouter;
}  // namespace kavsar

namespace kavsar::product_editor {
struct ProductEditorContext;
}

namespace kavsar::catalogue {

// The catalogue's pages: the products page, the three reference list pages and the
// product card.
void registerProductPages(PageRegistry& pages, App& app);
// The product list with its own state container, for pages that hold it as a part (the
// warehouse workspace's products section).
std::unique_ptr<QWidget> productListPageOf(App& app, ApiClient& client, const AppRouter* router);
// What the product editor is built with, for editors opened outside the router (whose way
// out the opener then sets).
product_editor::ProductEditorContext productEditorOf(App& app, ApiClient& client);

}  // namespace kavsar::catalogue
