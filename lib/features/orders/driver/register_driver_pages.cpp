#include "features/orders/driver/register_driver_pages.h"

#include "features/orders/driver/delivery_screen.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::orders {

void registerDriverPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("DeliveryScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        AuthenticationBloc* authentication = &app.authenticationBloc();
        DeliveryScreenServices services{
            request.client,
            app.notificationProvider(),
            app.tr(),
            [authentication] { authentication->add(LoggedOut{}); },
            router->locationOpener(),
            [router](const QString& carId) {
                RouteArguments arguments;
                arguments.set(QStringLiteral("carId"), carId);
                return router->embeddedPage(QStringLiteral("CarDetailsScreen"), arguments);
            },
            [router] { return router->embeddedPage(QStringLiteral("WaitingScreen")); },
            [router] { return router->embeddedPage(QStringLiteral("FetchCustomersPage")); },
        };
        return std::make_unique<DeliveryScreen>(std::move(services),
                                                request.arguments.get<QString>(QStringLiteral("userId")));
    });
}

}  // namespace kavsar::orders
