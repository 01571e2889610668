#include "purchase/register/register_purchase_pages.h"

#include "app/root/app.h"
#include "app_router/app_router.h"
#include "app_router/page_registry.h"
#include "purchase/edit_purchase/view/edit_purchase_page.h"
#include "purchase/fetch_purchases/view/fetch_purchases_page.h"

namespace kavsar::purchase {

namespace {

PurchaseServices purchaseServicesOf(App& app, ApiClient& client) {
    return PurchaseServices{client,      app.purchaseRepository(), app.userRepository(), app.persistentStorage(),
                            app.tr(),    app.numberFormatStore(),  app.scaleSessionManager()};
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
    co_return saved && *saved;
}

}  // namespace

void registerPurchasePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("FetchPurchasesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        return std::make_unique<FetchPurchasesPage>(
            purchaseServicesOf(app, request.client),
            [router](std::optional<QString> purchaseId) { return pushEditor(router, std::move(purchaseId)); });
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

}  // namespace kavsar::purchase
