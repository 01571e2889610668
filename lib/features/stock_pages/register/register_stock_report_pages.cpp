#include "features/stock_pages/register/register_stock_report_pages.h"

#include "features/stock_pages/low_stock/low_stock_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::stock_pages {

void registerStockReportPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("LowStockPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<LowStockPage>(request.client, app.tr());
    });
}

}  // namespace kavsar::stock_pages
