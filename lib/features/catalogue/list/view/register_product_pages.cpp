#include "features/catalogue/list/view/register_product_pages.h"

#include "features/catalogue/list/view/product_list_reload_hook.h"
#include "features/catalogue/list/view/product_screen.h"
#include "features/catalogue/product_info/view/product_info_page.h"
#include "features/catalogue/reference/brands/brands_view.h"
#include "features/catalogue/reference/categories/fetch_categories_view.h"
#include "features/catalogue/reference/product_types/product_types_view.h"
#include "features/product_editor/view/product_dialogs.h"
#include "features/product_editor/view/product_pages.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "features/settings/scales/scale_product_sync.h"
#include "kit/style/dialog_result.h"

#include <QApplication>
#include <QUrl>

namespace kavsar::catalogue {

namespace {

CatalogueContext catalogueOf(App& app, ApiClient& client) {
    return {client, app.productRepository(), app.userRepository(), app.unitRepository(), app.tr(),
            app.numberFormatStore()};
}

// Pushes the product form; the answer says whether something was saved. `form` picks the
// add page ("add"), the one-scroll page ("hybrid") or, empty, the edit page.
QCoro::Task<bool> pushProductForm(const AppRouter* router, QString location, QString form) {
    if (!router->router())
        co_return false;
    QCoro::Task<std::any> pushing = router->router()->push(location, form);
    const std::any result = co_await pushing;
    const bool* saved = std::any_cast<bool>(&result);
    co_return saved&&* saved;
}

product_editor::ProductEditorContext editorOf(App& app, ApiClient& client, const AppRouter* router) {
    product_editor::ProductEditorContext context{catalogueOf(app, client),
                                                 app.imageRepository(),
                                                 app.webCategoryRepository(),
                                                 app.numberFormatStore().currentConfig(),
                                                 {},
                                                 {}};
    context.sessionDrafts = &app.sessionDrafts();
    context.leave = [router](bool saved) {
        if (router->router())
            router->router()->pop(saved);
    };
    context.syncScales = [&app, &client](QWidget* context,
                                         QString productId) -> QCoro::Task<std::tuple<int, int, bool>> {
        QCoro::Task<QString> readingId = app.userRepository().getUserBusinessId();
        const QString businessId = co_await readingId;
        const settings::ScaleSyncServices services{client, app.scaleSessionManager(), app.tr()};
        QCoro::Task<settings::ScaleProductSyncResult> syncing =
            settings::syncEditedProductToScales(services, businessId, context, productId);
        const settings::ScaleProductSyncResult result = co_await syncing;
        co_return std::tuple(result.total, result.sent, result.cancelled);
    };
    return context;
}

QString productLocation(const QString& path, const QString& productId) {
    return path + QString::fromLatin1(QUrl::toPercentEncoding(productId));
}

// Inside the warehouse workspace a product form is a tab with no page to go back to: a save
// reloads the list shown and closes the tab, going back only closes it.
void leaveWorkspaceTab(bool saved) {
    if (saved)
        catalogue::product_list_reload_hook::run();
    if (purchases::RoravuzuDashboardScreen::closeTabHook)
        purchases::RoravuzuDashboardScreen::closeTabHook();
    else if (purchases::RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook)
        purchases::RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook();
}

// The add page as a tab while the warehouse workspace is shown (the answer is then false:
// the tab reloads the list itself after its save), otherwise pushed.
QCoro::Task<bool> addProductFrom(App& app, ApiClient& client, const AppRouter* router) {
    if (!purchases::RoravuzuDashboardScreen::openTabHook) {
        QCoro::Task<bool> pushing = pushProductForm(router, QStringLiteral("/editProduct"), QStringLiteral("add"));
        const bool saved = co_await pushing;
        co_return saved;
    }
    purchases::RoravuzuDashboardScreen::openTabHook(
        app.tr().text(QStringLiteral("add_product")), [&app, &client, router]() -> std::unique_ptr<QWidget> {
            product_editor::ProductEditorContext context = editorOf(app, client, router);
            context.leave = leaveWorkspaceTab;
            return std::make_unique<product_editor::AddProductPage>(std::move(context));
        });
    co_return false;
}

// The product list leaves through the router: a product opens its actions (card, edit,
// variants, stock, delete), the add menu the product forms, whose answer says whether
// something was saved.
ProductListActions listActions(App& app, ApiClient& client, const AppRouter* router) {
    ProductListActions actions;
    actions.openProduct = [router](const QString& productId) {
        if (router->router())
            router->router()->push(QStringLiteral("/info-product?productId=") +
                                   QString::fromLatin1(QUrl::toPercentEncoding(productId)));
    };
    actions.addProduct = [&app, &client, router]() { return addProductFrom(app, client, router); };
    actions.addOnlineProduct = [router]() {
        return pushProductForm(router, QStringLiteral("/editProduct"), QStringLiteral("hybrid"));
    };
    actions.chooseProduct = [&app, &client, router](QString productId) -> QCoro::Task<bool> {
        product_editor::ProductActions productActions;
        productActions.openCard = [router](const QString& id) {
            if (router->router())
                router->router()->push(productLocation(QStringLiteral("/info-product?productId="), id));
        };
        productActions.editProduct = [router](QString id) {
            return pushProductForm(router, productLocation(QStringLiteral("/editProduct?productId="), id), {});
        };
        auto* dialog = new product_editor::ProductActionDialog(productId, editorOf(app, client, router), productActions,
                                                               QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        DialogResult closed{dialog};
        dialog->show();
        const int result = co_await closed;
        co_return result == QDialog::Accepted;
    };
    return actions;
}

}  // namespace

product_editor::ProductEditorContext productEditorOf(App& app, ApiClient& client) {
    product_editor::ProductEditorContext context = editorOf(app, client, nullptr);
    context.leave = {};
    return context;
}

std::unique_ptr<QWidget> productListPageOf(App& app, ApiClient& client, const AppRouter* router) {
    return std::make_unique<FetchProductsPage>(catalogueOf(app, client), listActions(app, client, router));
}

void registerProductPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("ProductScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const int tab =
            request.arguments.contains(QStringLiteral("tab")) ? request.arguments.get<int>(QStringLiteral("tab")) : 0;
        return std::make_unique<ProductScreen>(catalogueOf(app, request.client),
                                               listActions(app, request.client, &request.appRouter), tab);
    });
    pages.add(QStringLiteral("FetchProductsPage"), [&app](const PageRequest& request) {
        return productListPageOf(app, request.client, &request.appRouter);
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
    pages.add(QStringLiteral("EditProductPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        product_editor::ProductEditorContext context = editorOf(app, request.client, &request.appRouter);
        const QString* form = request.state.extraIf<QString>();
        if (form && *form == u"add")
            return std::make_unique<product_editor::AddProductPage>(std::move(context));
        if (form && *form == u"hybrid")
            return std::make_unique<product_editor::HybridAddProductPage>(std::move(context));
        std::optional<QString> productId;
        if (request.arguments.contains(QStringLiteral("productId")))
            productId = request.arguments.get<QString>(QStringLiteral("productId"));
        return std::make_unique<product_editor::EditProductPage>(std::move(context), productId);
    });
    pages.add(QStringLiteral("ProductInfoPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ProductInfoLoader>(app.productRepository(),
                                                   request.arguments.get<QString>(QStringLiteral("productId")),
                                                   request.client, app.tr());
    });
}

}  // namespace kavsar::catalogue
