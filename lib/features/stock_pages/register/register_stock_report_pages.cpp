#include "features/stock_pages/register/register_stock_report_pages.h"

#include "features/stock_pages/low_stock/low_stock_page.h"
#include "features/stock_pages/turnover/product_turnover_page.h"
#include "features/stock_pages/unsold/unsold_products_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "toolkit/router/router.h"

namespace kavsar::stock_pages {

void registerStockReportPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("LowStockPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<LowStockPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("UnsoldProductsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        // Back on the router when it can go back, else home.
        auto goBack = [router] {
            if (!router->router())
                return;
            if (router->router()->canPop())
                router->router()->pop();
            else
                router->router()->go(QStringLiteral("/a"));
        };
        return std::make_unique<UnsoldProductsPage>(request.client, app.tr(), goBack);
    });
    pages.add(QStringLiteral("ProductTurnoverPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ProductTurnoverPage>(request.client, app.tr());
    });
}

}  // namespace kavsar::stock_pages
