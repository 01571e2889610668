#include "customer/customer_pages/register_customer_pages.h"

#include "app/root/app.h"
#include "app_router/app_router.h"
#include "app_router/page_registry.h"
#include "customer/customer_detail/view/customer_detail_page.h"
#include "customer/fetch_customers/view/fetch_customers_page.h"
#include "customer/service/customer_services.h"
#include "toolkit/router/router.h"

#include <QDesktopServices>
#include <QUrl>

namespace kavsar::customer {

namespace {

// Only the schemes the customer screens open: calls, Telegram's web links and map points.
bool openCustomerAddress(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (scheme != u"tel" && scheme != u"https" && scheme != u"geo")
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace

CustomerServices customerServicesOf(App& app, const AppRouter* router) {
    CustomerServices services{app.apiClient(),        app.customerRepository(), app.userRepository(),
                              app.tradeRepository(),  app.userStorage(),        app.numberFormatStore(),
                              app.tr(),               &app.fetchCustomersBloc()};
    services.openDetail = [router](const QString& customerId) {
        if (!router || !router->router())
            return;
        toolkit::router::Router* pages = router->router();
        const QString location =
            pages->namedLocation(QStringLiteral("customer_detail"), {}, {{QStringLiteral("customerId"), customerId}});
        pages->push(location);
    };
    services.openUrl = openCustomerAddress;
    return services;
}

void registerCustomerPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("FetchCustomersPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FetchCustomersPage>(customerServicesOf(app, &request.appRouter));
    });
    pages.add(QStringLiteral("CustomerDetailPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const QString customerId = request.arguments.get<QString>(QStringLiteral("customerId"));
        return std::make_unique<CustomerDetailPage>(customerServicesOf(app, &request.appRouter), customerId);
    });
}

}  // namespace kavsar::customer
