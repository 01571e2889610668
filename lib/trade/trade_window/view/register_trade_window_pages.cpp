#include "trade/trade_window/view/register_trade_window_pages.h"

#include "app/root/app.h"
#include "app_router/app_router.h"
#include "app_router/page_registry.h"
#include "trade/trade_info/trade_receipt.h"
#include "trade/trade_window/view/dialogs/pos_dialogs.h"
#include "trade/trade_window/view/trade_window_page.h"

namespace kavsar::trade {

void registerTradeWindowPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TradeWindowPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        TradeWindowArguments args;
        if (request.arguments.contains(QStringLiteral("customerId")))
            args.customerId = request.arguments.get<QString>(QStringLiteral("customerId"));
        const AppRouter* router = &request.appRouter;
        auto goHome = [router] {
            if (router->router())
                router->router()->go(QStringLiteral("/a"));
        };
        auto closePage = [router] {
            if (router->router() && router->router()->canPop())
                router->router()->pop(true);
        };
        auto dialogs = std::make_shared<PosDialogs>(
            PosDialogServices{request.client, app.customerRepository(), app.numberFormatStore(), app.tr()});
        TradeWindowServices services{request.client,
                                     app.customerRepository(),
                                     app.productRepository(),
                                     app.tradeRepository(),
                                     app.userRepository(),
                                     app.numberFormatStore(),
                                     app.tr(),
                                     std::move(dialogs),
                                     {},
                                     saleReceiptPrinter(app.persistentStorage(), app.tr()),
                                     goHome,
                                     closePage};
        return std::make_unique<TradeWindowPage>(std::move(services), std::move(args));
    });
}

}  // namespace kavsar::trade
