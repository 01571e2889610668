#include "products/fetch_products/view/register_product_pages.h"

#include "app/root/app.h"
#include "app_router/app_router.h"
#include "app_router/page_registry.h"
#include "products/fetch_products/view/product_screen.h"
#include "products/product_info/view/product_info_page.h"
#include "products/reference/brands/brands_view.h"
#include "products/reference/categories/fetch_categories_view.h"
#include "products/reference/product_types/product_types_view.h"

#include <QUrl>

namespace kavsar::products {

namespace {

CatalogueContext catalogueOf(App& app, ApiClient& client) {
    return {client, app.productRepository(), app.userRepository(), app.unitRepository(), app.tr()};
}

// The product list leaves through the router: a product opens its card, the add button
// the product editor, whose answer says whether something was saved.
ProductListActions listActions(const AppRouter* router) {
    ProductListActions actions;
    actions.openProduct = [router](const QString& productId) {
        if (router->router())
            router->router()->push(QStringLiteral("/info-product?productId=") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(productId)));
    };
    actions.addProduct = [router]() -> QCoro::Task<bool> {
        if (!router->router())
            co_return false;
        const QString location = QStringLiteral("/editProduct");
        QCoro::Task<std::any> pushing = router->router()->push(location);
        const std::any result = co_await pushing;
        const bool* saved = std::any_cast<bool>(&result);
        co_return saved&&* saved;
    };
    return actions;
}

}  // namespace

void registerProductPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ProductScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const int tab =
            request.arguments.contains(QStringLiteral("tab")) ? request.arguments.get<int>(QStringLiteral("tab")) : 0;
        return std::make_unique<ProductScreen>(catalogueOf(app, request.client), listActions(&request.appRouter), tab);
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
                                                   request.client, app.tr());
    });
}

}  // namespace kavsar::products
