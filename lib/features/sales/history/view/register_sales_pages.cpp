#include "features/sales/history/view/register_sales_pages.h"

#include "features/sales/history/view/fetch_trades_page.h"
#include "features/sales/history/view/sold_products_report_page.h"
#include "features/sales/instalments/nasiya_sales_page.h"
#include "features/sales/receipts/dialog/sale_invoice.h"
#include "features/sales/receipts/dialog/trade_info_dialog.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "toolkit/router/router.h"

namespace kavsar::sales {

SaleDetailServices saleDetailServicesOf(App& app) {
    SaleDetailServices services{app.tradeRepository(), app.apiClient(), app.tr(), app.numberFormatStore()};
    services.printInvoice = [&app](QWidget* parent, const TradeInfoModel& sale) {
        printSaleInvoice(parent, sale, app.tr());
    };
    return services;
}

void registerSalesPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("FetchTradesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        SalesListServices services{request.client,
                                   app.tradeRepository(),
                                   app.userRepository(),
                                   app.userStorage(),
                                   ReceiptServices{request.client, app.persistentStorage(), app.tr()},
                                   app.tr(),
                                   app.numberFormatStore()};
        services.printInvoice = saleDetailServicesOf(app).printInvoice;
        services.push = [router](const QString& location, std::any extra) {
            if (router->router())
                router->router()->push(location, std::move(extra));
        };
        return std::make_unique<FetchTradesPage>(std::move(services));
    });
    pages.add(QStringLiteral("SoldProductsReportPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        // Over the sales list's state container when the list opened it (it stays beneath),
        // else over one of its own.
        FetchTradesBloc* const* lent = request.state.extraIf<FetchTradesBloc*>();
        std::unique_ptr<FetchTradesBloc> own;
        if (!lent || !*lent) {
            own = std::make_unique<FetchTradesBloc>(app.tradeRepository(), app.userRepository());
            own->add(BranchLoaded{});
        }
        FetchTradesBloc& bloc = own ? *own : **lent;
        auto openHistory = [router] {
            if (router->router())
                router->router()->push(QStringLiteral("/returned-products-history"));
        };
        return std::make_unique<SoldProductsReportPage>(
            request.client, ReceiptServices{request.client, app.persistentStorage(), app.tr()}, app.numberFormatStore(),
            bloc, std::move(own),
            std::move(openHistory));
    });
    pages.add(QStringLiteral("HalolNasiyaSalesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<NasiyaSalesPage>(NasiyaSalesServices{request.client, app.channels(), app.tr(), app.numberFormatStore()});
    });
}

}  // namespace kavsar::sales
