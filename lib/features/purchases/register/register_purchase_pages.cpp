#include "features/purchases/register/register_purchase_pages.h"

#include "features/assistant/dialogs/add_product_dialog.h"
#include "features/product_editor/view/product_pages.h"
#include "features/product_editor/view/register_product_editor_pages.h"
#include "features/purchases/barcode_parser/barcode_parser_page.h"
#include "features/purchases/editor/view/edit_purchase_page.h"
#include "features/purchases/editor/view/product_edit_in_purchase_dialog.h"
#include "features/purchases/list/view/fetch_purchases_page.h"
#include "features/purchases/list/view/purchase_editor_opening.h"
#include "features/purchases/list/view/purchase_expenses_page.h"
#include "features/purchases/list/view/purchased_products_report_page.h"
#include "features/purchases/vision/warehouse_image_search_page.h"
#include "features/purchases/workspace/warehouse_edit_frame.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/transfers/view/transfer_list_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::purchases {

namespace {

PurchaseServices purchaseServicesOf(App& app, ApiClient& client) {
    PurchaseServices services{client,   app.purchaseRepository(), app.userRepository(),     app.persistentStorage(),
                              app.tr(), app.numberFormatStore(),  app.scaleSessionManager()};
    services.productCreation =
        std::make_shared<const assistant::ProductCreationServices>(assistant::productCreationServicesOf(app, client));
    services.showFramed = [&app](QWidget* opener, std::unique_ptr<QWidget> page, const QString& title) {
        showInWarehouseFrame({app.tr(), [&app] { app.authenticationBloc().add(LoggedOut{}); }}, opener, std::move(page),
                             title);
    };
    services.sessionDrafts = &app.sessionDrafts();
    services.editProduct = [&app, &client](QWidget* context, QString productId) {
        return ProductEditInPurchaseDialog::show(context, product_editor::productEditorOf(app, client), app.tr(),
                                                 std::move(productId));
    };
    return services;
}

QCoro::Task<bool> pushEditor(const AppRouter* router, std::optional<QString> purchaseId) {
    toolkit::router::Router* pages = router ? router->router() : nullptr;
    if (!pages)
        co_return false;
    QList<std::pair<QString, QString>> query;
    if (purchaseId)
        query.append({QStringLiteral("purchaseId"), *purchaseId});
    const QString location = pages->namedLocation(QStringLiteral("editPurchasePage"), {}, query);
    QCoro::Task<std::any> opened = pages->push(location);
    const std::any result = co_await opened;
    const bool* saved = std::any_cast<bool>(&result);
    co_return saved&&* saved;
}

// The editor where the list that opens it is: the router's page, or inside the warehouse
// workspace a tab or the workspace's frame.
QCoro::Task<bool> openEditorIn(App& app, ApiClient& client, const AppRouter* router, QWidget* opener, bool inWorkspace,
                               std::optional<QString> purchaseId) {
    const PurchaseEditorPlaces places{
        app.tr(), [router](std::optional<QString> id) { return pushEditor(router, std::move(id)); },
        [&app, &client](std::optional<QString> id, std::function<void(bool)> close) -> std::unique_ptr<QWidget> {
            return std::make_unique<EditPurchasePage>(purchaseServicesOf(app, client), std::move(id), std::move(close));
        },
        [&app](QWidget* over, std::unique_ptr<QWidget> page, const QString& title) -> QWidget* {
            return showInWarehouseFrame({app.tr(), [&app] { app.authenticationBloc().add(LoggedOut{}); }}, over,
                                        std::move(page), title);
        }};
    QCoro::Task<bool> opened = openPurchaseEditor(places, opener, inWorkspace, std::move(purchaseId));
    const bool saved = co_await opened;
    co_return saved;
}

std::unique_ptr<QWidget> purchasesListOf(App& app, ApiClient& client, const AppRouter* router, bool inWorkspace) {
    return std::make_unique<FetchPurchasesPage>(
        purchaseServicesOf(app, client),
        [&app, &client, router](QWidget* opener, bool workspace, std::optional<QString> purchaseId) {
            return openEditorIn(app, client, router, opener, workspace, std::move(purchaseId));
        },
        inWorkspace);
}

}  // namespace

void registerPurchasePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("FetchPurchasesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return purchasesListOf(app, request.client, &request.appRouter, false);
    });
    pages.add(
        QStringLiteral("RoravuzuDashboardScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
            ApiClient* client = &request.client;
            const AppRouter* router = &request.appRouter;
            auto sections = [&app, client, router](int section, const QString& title) -> std::unique_ptr<QWidget> {
                if (section == 0)
                    return purchasesListOf(app, *client, router, true);
                if (section == 1)
                    return router->embeddedPage(QStringLiteral("FetchProductsPage"));
                if (section == 2)
                    return std::make_unique<WarehouseImageSearchPage>(*client, app.tr());
                if (section == 3) {
                    // The suppliers, by their page's name.
                    RouteArguments arguments;
                    arguments.set(QStringLiteral("add"), false);
                    return router->embeddedPage(QStringLiteral("TaminotchiScreen"), arguments, title);
                }
                if (section == 4)
                    return std::make_unique<transfers::BarzadanBazagaScreen>(*client, app.tr(), nullptr,
                                                                             &app.sessionDrafts());
                // The orders, by their page's name.
                return router->embeddedPage(QStringLiteral("WaitingScreen"), {}, title);
            };
            return std::make_unique<RoravuzuDashboardScreen>(app.tr(), sections,
                                                             [&app] { app.authenticationBloc().add(LoggedOut{}); });
        });
    pages.add(QStringLiteral("PurchasedProductsReportPage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<PurchasedProductsReportPage>(purchaseServicesOf(app, request.client));
              });
    pages.add(QStringLiteral("HaridXarajatlari"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<HaridXarajatlari>(request.arguments.get<QString>(QStringLiteral("businessId")),
                                                  request.client, app.tr());
    });
    pages.add(QStringLiteral("BarcodeParserPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<BarcodeParserPage>(request.client, app.tr(), QDate::currentDate());
    });
    pages.add(QStringLiteral("EditPurchasePage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        std::optional<QString> purchaseId;
        if (request.arguments.contains(QStringLiteral("purchaseId")))
            purchaseId = request.arguments.get<QString>(QStringLiteral("purchaseId"));
        const AppRouter* router = &request.appRouter;
        auto close = [router](bool result) {
            if (router->router() && router->router()->canPop())
                router->router()->pop(result);
        };
        return std::make_unique<EditPurchasePage>(purchaseServicesOf(app, request.client), purchaseId, close);
    });
}

}  // namespace kavsar::purchases
