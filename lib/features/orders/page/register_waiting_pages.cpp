#include "features/orders/page/register_waiting_pages.h"

#include "core/config/deployment_config.h"
#include "core/formats/number_format.h"
#include "features/counter/view/dialogs/pos_dialogs.h"
#include "features/counter/view/register_trade_window_pages.h"
#include "features/counter/view/trade_window_page.h"
#include "features/orders/page/waiting_screen.h"
#include "features/orders/page/workflow_move_dialogs.h"
#include "kit/map/qt_position_provider.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <QDesktopServices>

namespace kavsar::orders {

namespace {

// The counter window in order mode; a saved order closes it.
std::unique_ptr<QWidget> orderWindow(App& app, ApiClient& client, const AppRouter* router,
                                     std::function<void()> onOrderTaken) {
    counter::TradeWindowArguments args;
    args.onOrderTaken = std::move(onOrderTaken);
    return counter::orderModeCounter(app, client, router, std::move(args));
}

// The route hands the query over as it came; the page reads its two values itself.
std::optional<QString> queryValue(const PageRequest& request, const QString& name) {
    if (!request.state.queryParams.contains(name))
        return std::nullopt;
    return request.state.query(name);
}

}  // namespace

void registerWaitingPages(PageRegistry& pages, App& app) {
    // Each opening gets a workflow holder of its own, which goes with the page.
    pages.add(QStringLiteral("WaitingScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        ApiClient& client = request.client;
        WaitingScreenServices services{
            .client = client,
            .tr = app.tr(),
            .users = app.userRepository(),
            .formats = app.numberFormatStore(),
            .dialogs = std::make_shared<WorkflowMoveDialogs>(client, app.tr(), app.numberFormatStore()),
            .position = std::make_shared<QtPositionProvider>(),
            .orderWindow =
                [&app, &client, router](std::function<void()> onOrderTaken) {
                    return orderWindow(app, client, router, std::move(onOrderTaken));
                },
            // Directions only ever go to the web map service's own address.
            .openUrl =
                [](const QUrl& address) { return address.scheme() == u"https" && QDesktopServices::openUrl(address); },
            .go = router->locationOpener(),
            .sessionDrafts = &app.sessionDrafts(),
            .mapsBase = DeploymentConfig::current().googleMapsBase,
            .customers = &app.customerRepository(),
            .products = &app.productRepository(),
            .trades = &app.tradeRepository(),
            .counterDialogs = std::make_shared<counter::PosDialogs>(counter::counterDialogServices(app, client)),
        };
        return std::make_unique<WaitingScreen>(
            std::move(services), WaitingScreenArguments{queryValue(request, QStringLiteral("branchId")),
                                                        queryValue(request, QStringLiteral("waitingId"))});
    });
}

}  // namespace kavsar::orders
