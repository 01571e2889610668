#include "features/seller_dashboard/view/register_trader_dashboard_pages.h"

#include "features/counter/view/register_trade_window_pages.h"
#include "features/counter/view/trade_window_page.h"
#include "features/seller_dashboard/view/trader_dashboard_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::seller_dashboard {

namespace {

// The counter window inside the dashboard: order mode, its orders button opening the
// dashboard's orders tab.
std::unique_ptr<QWidget> dashboardCounter(App& app, const AppRouter* router, std::function<void()> onOrderTaken,
                                          std::function<void()> onOpenOrders) {
    counter::TradeWindowArguments args;
    args.onOrderTaken = std::move(onOrderTaken);
    args.onOpenOrders = std::move(onOpenOrders);
    return counter::orderModeCounter(app, app.apiClient(), router, std::move(args));
}

}  // namespace

void registerTraderDashboardPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TraderDashboardPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        AuthenticationBloc* authentication = &app.authenticationBloc();
        TraderDashboardServices services{
            request.client,
            app.notificationProvider(),
            app.tr(),
            app.numberFormatStore(),
            [authentication] { authentication->add(LoggedOut{}); },
            router->locationOpener(),
            [&app, router](std::function<void()> onOrderTaken, std::function<void()> onOpenOrders) {
                return dashboardCounter(app, router, std::move(onOrderTaken), std::move(onOpenOrders));
            },
            [router](const QString& pageName, const QString& title) {
                return router->embeddedPage(pageName, {}, title);
            },
        };
        return std::make_unique<TraderDashboardPage>(std::move(services));
    });
}

}  // namespace kavsar::seller_dashboard
