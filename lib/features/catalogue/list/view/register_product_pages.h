#pragma once

#include "core/page_fwd.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/router/page_registration.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace kavsar {
class AppRouter;
}  // namespace kavsar

namespace kavsar::catalogue {

// What the product list opens of the product editor, which registers the editor's pages.
struct ProductEditorOpeners {
    // The add form as a tab of the warehouse workspace: its way out closes the tab, and a save
    // reloads the list shown.
    std::function<std::unique_ptr<QWidget>(ApiClient& client, const AppRouter* router)> addPageTab;
    // A product's actions; true when something was changed.
    std::function<QCoro::Task<bool>(ApiClient& client, const AppRouter* router, QString productId)> productActions;
    // The products of a spreadsheet over `context`; true once the server took a file.
    std::function<QCoro::Task<bool>(QWidget* context, ApiClient& client)> importProducts;
};

// The catalogue's pages: the products page, the product list, the three reference list pages
// and the product card.
void registerProductPages(PageRegistry& pages, App& app, ProductEditorOpeners openers);
// What the catalogue's pages and the product editor are built with.
CatalogueContext catalogueOf(App& app, ApiClient& client);

}  // namespace kavsar::catalogue
