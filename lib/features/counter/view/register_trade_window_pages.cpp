#include "features/counter/view/register_trade_window_pages.h"

#include "features/assistant/dialogs/add_product_dialog.h"
#include "features/counter/view/dialogs/pos_dialogs.h"
#include "features/counter/view/trade_window_page.h"
#include "features/customers/add_customer/view/add_customer_dialog.h"
#include "features/customers/pages/register_customer_pages.h"
#include "features/customers/repayment/customer_repayment_dialog.h"
#include "features/customers/service/customer_services.h"
#include "features/sales/receipts/trade_receipt.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <QVariantMap>

#include <functional>
#include <memory>

namespace kavsar::counter {

PosDialogServices counterDialogServices(App& app, ApiClient& client) {
    PosDialogServices services{client, app.customerRepository(), app.numberFormatStore(), app.tr()};
    services.addCustomer = [&app](QWidget* context) {
        return customers::showCustomerDialog(context, customers::customerServicesOf(app, nullptr), std::nullopt);
    };
    services.addProduct = [&app, &client](QWidget* context) {
        return assistant::AddProductDialog::show(context, assistant::productCreationServicesOf(app, client));
    };
    services.customerRepayment = [&app](QWidget* context, QString customerId, QString invoice) {
        return customers::showCustomerRepaymentDialog(context, customers::customerServicesOf(app, nullptr),
                                                      std::move(customerId), std::move(invoice));
    };
    return services;
}

namespace {

// The counter on the application's repositories; leaving it goes to the home screen.
std::unique_ptr<QWidget> counterOnAppRepositories(App& app, ApiClient& client, const AppRouter* router,
                                                  std::shared_ptr<PosDialogs> dialogs, std::function<void()> closePage,
                                                  TradeWindowArguments args,
                                                  std::shared_ptr<KeptCarts> keptCarts = {}) {
    auto goHome = [router] {
        if (router->router())
            router->router()->go(QStringLiteral("/a"));
    };
    TradeWindowServices services{client,
                                 app.customerRepository(),
                                 app.productRepository(),
                                 app.tradeRepository(),
                                 app.userRepository(),
                                 app.numberFormatStore(),
                                 app.tr(),
                                 std::move(dialogs),
                                 {},
                                 sales::saleReceiptPrinter(app.persistentStorage(), app.tr()),
                                 goHome,
                                 std::move(closePage),
                                 &app.sessionDrafts(),
                                 std::move(keptCarts)};
    return std::make_unique<TradeWindowPage>(std::move(services), std::move(args));
}

}  // namespace

std::unique_ptr<QWidget> orderModeCounter(App& app, ApiClient& client, const AppRouter* router,
                                          TradeWindowArguments args) {
    args.orderMode = true;
    return counterOnAppRepositories(app, client, router, std::make_shared<PosDialogs>(counterDialogServices(app, client)),
                                    {}, std::move(args));
}

void registerTradeWindowPages(PageRegistry& pages, App& app) {
    // The counter's sale outlives its page for as long as these pages can be opened.
    auto keptCarts = std::make_shared<KeptCarts>(&app.authenticationBloc());
    pages.add(QStringLiteral("TradeWindowPage"),
              [&app, keptCarts](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  TradeWindowArguments args;
                  // A stored sale opened for editing (the sales list): its id, invoice and edit mode.
                  if (const QVariantMap* sale = request.state.extraIf<QVariantMap>()) {
                      args.tradeId = sale->value(QStringLiteral("tradeId")).toString();
                      if (sale->contains(QStringLiteral("invoice")))
                          args.invoice = sale->value(QStringLiteral("invoice")).toString();
                      args.backing = sale->value(QStringLiteral("backing")).toBool();
                  }
                  if (request.arguments.contains(QStringLiteral("customerId")))
                      args.customerId = request.arguments.get<QString>(QStringLiteral("customerId"));
                  const AppRouter* router = &request.appRouter;
                  auto closePage = [router] {
                      if (router->router() && router->router()->canPop())
                          router->router()->pop(true);
                  };
                  PosDialogServices dialogServices = counterDialogServices(app, request.client);
                  dialogServices.openSoldProducts = [router] {
                      if (router->router())
                          router->router()->push(QStringLiteral("/sold-products-report"));
                  };
                  return counterOnAppRepositories(app, request.client, router,
                                                  std::make_shared<PosDialogs>(std::move(dialogServices)), closePage,
                                                  std::move(args), keptCarts);
              });
}

}  // namespace kavsar::counter
