#include "features/catalogue/list/view/register_product_pages.h"

#include "features/catalogue/list/view/product_screen.h"
#include "features/catalogue/product_info/view/product_info_page.h"
#include "features/catalogue/reference/brands/brands_view.h"
#include "features/catalogue/reference/categories/fetch_categories_view.h"
#include "features/catalogue/reference/product_types/product_types_view.h"
#include "kit/widgets/workspace_tabs.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <QUrl>

namespace kavsar::catalogue {

namespace {

// Pushes the product form; the answer says whether something was saved. `form` picks the
// add page ("add") or the one-scroll page ("hybrid").
QCoro::Task<bool> pushProductForm(const AppRouter* router, QString location, QString form) {
    if (!router->router())
        co_return false;
    QCoro::Task<std::any> pushing = router->router()->push(location, form);
    const std::any result = co_await pushing;
    const bool* saved = std::any_cast<bool>(&result);
    co_return saved&&* saved;
}

// The add page as a tab while the warehouse workspace is shown (the answer is then false:
// the tab reloads the list itself after its save), otherwise pushed.
QCoro::Task<bool> addProductFrom(decltype(ProductEditorOpeners::addPageTab) addPageTab, ApiClient& client,
                                 const AppRouter* router, const Tr& tr) {
    if (!WorkspaceTabs::openTabHook || !addPageTab) {
        QCoro::Task<bool> pushing = pushProductForm(router, QStringLiteral("/editProduct"), QStringLiteral("add"));
        const bool saved = co_await pushing;
        co_return saved;
    }
    WorkspaceTabs::openTabHook(tr.text(QStringLiteral("add_product")),
                               [build = std::move(addPageTab), &client, router] { return build(client, router); });
    co_return false;
}

// The product list leaves through the router: a product opens its actions (card, edit,
// variants, stock, delete), the add menu the product forms, whose answer says whether
// something was saved.
ProductListActions listActions(App& app, ApiClient& client, const AppRouter* router,
                               const ProductEditorOpeners& openers) {
    ProductListActions actions;
    actions.openProduct = [router](const QString& productId) {
        if (router->router())
            router->router()->push(QStringLiteral("/info-product?productId=") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(productId)));
    };
    actions.addProduct = [&app, &client, router, addPageTab = openers.addPageTab]() {
        return addProductFrom(addPageTab, client, router, app.tr());
    };
    actions.addOnlineProduct = [router]() {
        return pushProductForm(router, QStringLiteral("/editProduct"), QStringLiteral("hybrid"));
    };
    if (openers.productActions) {
        actions.chooseProduct = [&client, router, choose = openers.productActions](QString productId) {
            return choose(client, router, std::move(productId));
        };
    }
    if (openers.importProducts) {
        actions.importProducts = [&client, import = openers.importProducts](QWidget* context) {
            return import(context, client);
        };
    }
    return actions;
}

}  // namespace

CatalogueContext catalogueOf(App& app, ApiClient& client) {
    return {client,   app.productRepository(), app.userRepository(), app.unitRepository(),
            app.tr(), app.numberFormatStore()};
}

void registerProductPages(PageRegistry& pages, App& app, ProductEditorOpeners openers) {
    pages.add(QStringLiteral("ProductScreen"), [&app, openers](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const int tab =
            request.arguments.contains(QStringLiteral("tab")) ? request.arguments.get<int>(QStringLiteral("tab")) : 0;
        return std::make_unique<ProductScreen>(catalogueOf(app, request.client),
                                               listActions(app, request.client, &request.appRouter, openers), tab);
    });
    pages.add(QStringLiteral("FetchProductsPage"),
              [&app, openers](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<FetchProductsPage>(
                      catalogueOf(app, request.client), listActions(app, request.client, &request.appRouter, openers));
              });
    pages.add(QStringLiteral("FetchCategoriesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchCategoriesPage>(catalogueOf(app, request.client));
    });
    pages.add(QStringLiteral("FetchBrandsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchBrandsPage>(catalogueOf(app, request.client));
    });
    pages.add(QStringLiteral("FetchProductTypesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchProductTypesPage>(catalogueOf(app, request.client));
    });
    pages.add(QStringLiteral("ProductInfoPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ProductInfoLoader>(app.productRepository(),
                                                   request.arguments.get<QString>(QStringLiteral("productId")),
                                                   request.client, app.tr(), app.numberFormatStore());
    });
}

}  // namespace kavsar::catalogue
