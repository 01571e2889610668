#include "features/product_editor/view/register_product_editor_pages.h"

#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "features/catalogue/list/view/product_list_reload_hook.h"
#include "features/product_editor/view/import_product_dialog.h"
#include "features/product_editor/view/product_dialogs.h"
#include "features/product_editor/view/product_pages.h"
#include "features/settings/scales/scale_product_sync.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/workspace_tabs.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <QApplication>
#include <QUrl>

namespace kavsar::product_editor {

namespace {

// Pushes the edit form of a product; the answer says whether it was saved.
QCoro::Task<bool> pushEditForm(const AppRouter* router, QString location) {
    if (!router->router())
        co_return false;
    QCoro::Task<std::any> pushing = router->router()->push(location);
    const std::any result = co_await pushing;
    const bool* saved = std::any_cast<bool>(&result);
    co_return saved&&* saved;
}

ProductEditorContext editorOf(App& app, ApiClient& client, const AppRouter* router) {
    ProductEditorContext context{catalogue::catalogueOf(app, client),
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
    if (WorkspaceTabs::closeTabHook)
        WorkspaceTabs::closeTabHook();
    else if (WorkspaceTabs::closeTabAndRefreshPurchasesHook)
        WorkspaceTabs::closeTabAndRefreshPurchasesHook();
}

// A product's actions (card, edit, variants, stock, delete); true when something was changed.
QCoro::Task<bool> chooseProduct(App& app, ApiClient& client, const AppRouter* router, QString productId) {
    ProductActions productActions;
    productActions.openCard = [router](const QString& id) {
        if (router->router())
            router->router()->push(productLocation(QStringLiteral("/info-product?productId="), id));
    };
    productActions.editProduct = [router](QString id) {
        return pushEditForm(router, productLocation(QStringLiteral("/editProduct?productId="), id));
    };
    auto* dialog =
        new ProductActionDialog(productId, editorOf(app, client, router), productActions, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->show();
    const int result = co_await closed;
    co_return result == QDialog::Accepted;
}

}  // namespace

ProductEditorContext productEditorOf(App& app, ApiClient& client) {
    ProductEditorContext context = editorOf(app, client, nullptr);
    context.leave = {};
    return context;
}

catalogue::ProductEditorOpeners productEditorOpeners(App& app) {
    catalogue::ProductEditorOpeners openers;
    openers.addPageTab = [&app](ApiClient& client, const AppRouter* router) -> std::unique_ptr<QWidget> {
        ProductEditorContext context = editorOf(app, client, router);
        context.leave = leaveWorkspaceTab;
        return std::make_unique<AddProductPage>(std::move(context));
    };
    openers.productActions = [&app](ApiClient& client, const AppRouter* router, QString productId) {
        return chooseProduct(app, client, router, std::move(productId));
    };
    openers.importProducts = [&app](QWidget* context, ApiClient& client) {
        return showImportProductDialog(context, client, app.tr());
    };
    return openers;
}

void registerProductEditorPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("EditProductPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        ProductEditorContext context = editorOf(app, request.client, &request.appRouter);
        const QString* form = request.state.extraIf<QString>();
        if (form && *form == u"add")
            return std::make_unique<AddProductPage>(std::move(context));
        if (form && *form == u"hybrid")
            return std::make_unique<HybridAddProductPage>(std::move(context));
        std::optional<QString> productId;
        if (request.arguments.contains(QStringLiteral("productId")))
            productId = request.arguments.get<QString>(QStringLiteral("productId"));
        return std::make_unique<EditProductPage>(std::move(context), productId);
    });
}

}  // namespace kavsar::product_editor
